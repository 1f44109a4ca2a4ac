#pragma once

#include "lookandfeel/AniButton.h"
#include "lookandfeel/KvCLAF_DirButton.h"
#include "ui_common/ConfirmWindowTools.h"

/** What the two confirm windows share: the operands they hand to their target, the message, the colours
    they are opened with, the style of their buttons and what a button press does. Message thread only. */
class ConfirmWindowBase : public juce::Component
{
public:
    ConfirmWindowBase (ConfirmOperands operands, juce::Component& target, juce::String message, ConfirmColours colours);
    ~ConfirmWindowBase() override;

    const ConfirmOperands operands;
    const juce::String message;
    const ConfirmColours colours;

protected:
    /** Makes the button a visible child of the window with its text, style, "fnth" and colours; with
        hoverBrightens the hover fade brightens it (0.2 on, 0.09 off), else it keeps its colours. */
    void setUpButton (AniButton& button,
                      const juce::String& text,
                      bool confirming,
                      double fontHeight,
                      bool hoverBrightens);

    /** A confirming button's press: unless source and target are the same block and snapshot, writes
        "srctrk", "srcsnp" and "tarsnp" on the target (when it still exists) and posts the command to it;
        then closes the window. */
    void confirm (int commandId);

    /** Dismisses the call-out box that holds the window, which deletes it. */
    void dismiss();

private:
    // Declared before the derived windows' buttons are built, so it outlives them.
    juce::SharedResourcePointer<KvCLAF_DirButton> style;
    juce::Component::SafePointer<juce::Component> target;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmWindowBase)
};
