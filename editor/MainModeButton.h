#pragma once

#include "ui_common/ChoiceSwitch.h"
#include "lookandfeel/KvCLAF_DirButton.h"

/** The SEQ / ARP switch of the main mode ("Z_a"); every change refreshes the editor's play mode. */
class MainModeButton : public ChoiceSwitch
{
public:
    MainModeButton();
    ~MainModeButton() override;

protected:
    void valueApplied (int index) override;
    void attached() override;

private:
    void refreshEditorPlayMode();

    juce::SharedResourcePointer<KvCLAF_DirButton> style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainModeButton)
};
