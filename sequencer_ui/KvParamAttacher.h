#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "processor/ParamAttacherLink.h"

/** Binds a button, combo box or slider to one property of a value-tree node, so the control edits the
    property through the shared undo manager and follows it when anything else changes it. The binding
    lives in the control's own value object; nothing is recorded here.
*/
class KvParamAttacher : public ParamAttacherLink
{
public:
    KvParamAttacher() = default;

    void attachButton (juce::ValueTree tree, const juce::Identifier& property, juce::Button& button);
    void
        attachComboBox (juce::ValueTree tree, const juce::Identifier& property, int defaultItemId, juce::ComboBox& box);
    void attachSlider (juce::ValueTree tree,
                       const juce::Identifier& property,
                       float defaultValue,
                       juce::NormalisableRange<double> range,
                       juce::Slider& slider);

private:
    static void writeDefaultIfMissing (juce::ValueTree& tree, const juce::Identifier& property, const juce::var& value);
    juce::Value valueFor (juce::ValueTree& tree, const juce::Identifier& property) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvParamAttacher)
};
