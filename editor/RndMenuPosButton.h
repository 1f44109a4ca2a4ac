#pragma once

#include "lookandfeel/KvCLAF_FlatButton.h"
#include "ui_common/ChoiceSwitch.h"

/** Where the block randomizer pops up ("Z_q"): 0 at the top, 1 beside the block's column. */
class RndMenuPosButton : public ChoiceSwitch
{
public:
    RndMenuPosButton();
    ~RndMenuPosButton() override;

private:
    juce::SharedResourcePointer<KvCLAF_FlatButton> style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RndMenuPosButton)
};
