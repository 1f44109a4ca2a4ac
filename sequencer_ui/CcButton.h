#pragma once

#include "lookandfeel/KvCLAF_DirButton.h"
#include "ui_common/ChoiceSwitch.h"

/** The lane selector "1" to "4" of the CC panel, bound to "Z_c": which of the four CC lanes the block
    columns show and edit. After every change its CC panel shows that lane's widgets. */
class CcButton : public ChoiceSwitch
{
public:
    CcButton();
    ~CcButton() override;

    void resized() override;

    /** The lane shown, 0 to 3. */
    int currentLane = 0;

    /** The hidden slider that carries "Z_c". */
    juce::Slider& laneValue { hiddenSlider };

protected:
    void setSelectedIndex (int index) override;
    void valueApplied (int index) override;

private:
    juce::SharedResourcePointer<KvCLAF_DirButton> style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcButton)
};
