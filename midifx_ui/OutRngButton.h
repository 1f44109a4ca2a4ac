#pragma once

#include "lookandfeel/KvCLAF_DirButton.h"
#include "ui_common/ChoiceSwitch.h"

/** The RANGE unit's two-way choice "Remove" / "Clip" over a hidden slider bound to its out-of-range
    parameter (0..2). A value of 2 ("Fold"), which only the host can set, lights neither button. */
class OutRngButton : public ChoiceSwitch
{
public:
    OutRngButton();
    ~OutRngButton() override;

    void resized() override;

    /** Button colours from the unit colour: a lighter on colour, darker off and text colours. */
    void setColour (juce::uint32 colour);

    /** The chosen index (2 while the host holds "Fold"). */
    int current = 0;

private:
    void setSelectedIndex (int index) override;
    static constexpr double fontSize = 0.95;

    juce::SharedResourcePointer<KvCLAF_DirButton> style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutRngButton)
};
