#pragma once

#include "lookandfeel/KvCLAF_DirButton.h"
#include "ui_common/ChoiceSwitch.h"

/** The OCTAVE unit's column of five choice buttons, "+2" at the top down to "-2" at the bottom, over a
    hidden slider that holds the octave parameter (0..4, 2 = no shift). Exactly one button is lit; a
    click writes its index, and the host's changes relight the column asynchronously. */
class OctButton : public ChoiceSwitch
{
public:
    OctButton();
    ~OctButton() override;

    void resized() override;

    /** Back to octave 0 (value 2), through the parameter. */
    void resetToDefault();

    /** The four button colours and the two hover base colours from one colour. */
    void setColour (juce::uint32 colour);

    /** The index of the lit button. */
    int current = 0;

    static constexpr int defaultIndex = 2;

private:
    void setSelectedIndex (int index) override;
    static constexpr double fontSize = 0.95;

    juce::SharedResourcePointer<KvCLAF_DirButton> style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctButton)
};
