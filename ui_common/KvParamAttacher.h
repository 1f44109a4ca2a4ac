#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "processor/ParamAttacherLink.h"

/** Binds a button, combo box or slider to one property of a value-tree node, so that the control edits
    the property through the undo manager of the processor whose tree it is (under that processor's
    lock) and follows it when anything else changes it. Edits join the undo manager's current
    transaction; nothing here begins one. The binding lives in the control's own value object; nothing is
    recorded here. A node of a tree that no processor entered is edited without undo.

    One shared instance (juce::SharedResourcePointer); message thread.
*/
class KvParamAttacher
{
public:
    KvParamAttacher() = default;

    void attachButton (juce::ValueTree tree, const juce::Identifier& property, juce::Button& button);

    /** The same for a tick box. */
    void attachButton (juce::ValueTree tree, const juce::Identifier& property, juce::ToggleButton& tickBox);

    void
        attachComboBox (juce::ValueTree tree, const juce::Identifier& property, int defaultItemId, juce::ComboBox& box);
    void attachSlider (juce::ValueTree tree,
                       const juce::Identifier& property,
                       float defaultValue,
                       juce::NormalisableRange<double> range,
                       juce::Slider& slider);

    /** Runs read, which reads node's tree, under the lock of the processor whose tree it is when that
        lock is free (see TreeOwner::tryRead), at once for a tree no processor entered; false when it did
        not run, and the caller should read on a later pass. */
    bool tryReadTree (const juce::ValueTree& node, const std::function<void()>& read) const;

    /** The shared tree list's entries (ParamAttacherLink), for a tree that no processor owns. */
    void addTreeOwner (juce::ValueTree root, juce::UndoManager& undoManager, StateLock& lock);
    void removeTreeOwner (const juce::ValueTree& root);
    ParamAttacherLink::TreeOwner::Ptr findTreeOwner (const juce::ValueTree& node) const;

private:
    // The processors enter their trees here; it outlives this attacher while any processor is there.
    juce::SharedResourcePointer<ParamAttacherLink> link;

    void writeDefaultIfMissing (juce::ValueTree& tree, const juce::Identifier& property, const juce::var& value);
    juce::Value valueFor (juce::ValueTree& tree, const juce::Identifier& property, const juce::var& defaultValue) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvParamAttacher)
};
