#pragma once

#include "lookandfeel/AniButton.h"
#include "lookandfeel/KvCLAF_DirButton.h"
#include "sequencer_ui/ConfirmWindowTools.h"

/** The OK / Cancel question a snapshot button asks before a dropped snapshot is copied onto it. "OK"
    hands the operands to the target and posts command 1000 to it; both buttons close the call-out box
    that holds the window. Changes nothing itself. Message thread only. */
class KvConfirmWndw : public juce::Component
{
public:
    KvConfirmWndw (int srcTrack,
                   int tarTrack,
                   int srcSnapshot,
                   int tarSnapshot,
                   juce::Component& target,
                   juce::String message,
                   juce::Colour backgroundColour,
                   juce::Colour textColour,
                   juce::Colour buttonColour,
                   juce::Colour buttonOnColour,
                   juce::Colour buttonTextColour,
                   juce::Colour buttonTextOnColour);
    ~KvConfirmWndw() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The "OK" press. */
    void sendConfirmation();

    static constexpr int commandId = 1000;

    const ConfirmOperands operands;
    const juce::String message;
    const ConfirmColours colours;
    juce::Rectangle<int> textArea;

    AniButton cancelButton, okButton;

private:
    juce::SharedResourcePointer<KvCLAF_DirButton> style;
    juce::Component::SafePointer<juce::Component> target;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvConfirmWndw)
};
