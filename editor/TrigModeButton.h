#pragma once

#include "ui_common/ChoiceSwitch.h"
#include "lookandfeel/KvCLAF_DirButton.h"

/** The MIDI trigger mode OFF / 1 / 2 ("Z_i"); its trig panel shows the note caption unless it is off. */
class TrigModeButton : public ChoiceSwitch
{
public:
    TrigModeButton();
    ~TrigModeButton() override;

protected:
    void valueApplied (int index) override;

private:
    juce::SharedResourcePointer<KvCLAF_DirButton> style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigModeButton)
};
