#pragma once

#include "lookandfeel/KvCLAF_DirButton.h"
#include "ui_common/ChoiceSwitch.h"

#include <functional>

/** The MIDI trigger mode OFF / 1 / 2 ("Z_i"); its trig panel shows the note caption unless it is off. */
class TrigModeButton : public ChoiceSwitch
{
public:
    TrigModeButton();
    ~TrigModeButton() override;

    /** Called with the index of each value the switch applies; the trig panel sets it. */
    std::function<void (int)> onValueApplied;

protected:
    void valueApplied (int index) override;

private:
    juce::SharedResourcePointer<KvCLAF_DirButton> style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigModeButton)
};
