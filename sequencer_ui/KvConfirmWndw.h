#pragma once

#include "ui_common/ConfirmWindowBase.h"

/** The OK / Cancel question a snapshot button asks before a dropped snapshot is copied onto it. "OK"
    hands the operands to the target and posts command 1000 to it; both buttons close the call-out box
    that holds the window. Changes nothing itself. Message thread only. */
class KvConfirmWndw : public ConfirmWindowBase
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
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The "OK" press. */
    void sendConfirmation();

    static constexpr int commandId = 1000;

    juce::Rectangle<int> textArea;

    AniButton cancelButton, okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvConfirmWndw)
};
