#pragma once

#include "lookandfeel/KvCLAF_DirButton.h"
#include "ui_common/ChoiceSwitch.h"

struct EditorContext;

/** The SEQ / ARP switch of the main mode ("Z_a"); every change refreshes the editor's play mode. */
class MainModeButton : public ChoiceSwitch
{
public:
    MainModeButton();
    ~MainModeButton() override;

    /** The main panel hands it the context once it has attached it; without one nothing is refreshed. */
    void setContext (EditorContext& contextToUse);

protected:
    void valueApplied (int index) override;
    void attached() override;

private:
    void refreshEditorPlayMode();

    juce::SharedResourcePointer<KvCLAF_DirButton> style;
    EditorContext* context = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainModeButton)
};
