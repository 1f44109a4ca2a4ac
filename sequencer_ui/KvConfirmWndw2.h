#pragma once

#include "ui_common/ConfirmWindowBase.h"

/** The three-way question a block's drag handle asks when another block is dropped on it: swap the two
    blocks (command 1001), copy the source into the target (command 1000) or cancel. A confirming
    button hands the operands to the target and posts the command; every button closes the call-out
    box that holds the window. Message thread only. */
class KvConfirmWndw2 : public ConfirmWindowBase
{
public:
    /** The message is kept but not drawn. */
    KvConfirmWndw2 (int srcTrack,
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

    /** A confirming press; sends commandId. */
    void sendConfirmation();

    /** "Block1" .. "Block8" for blocks 0..7; empty outside. */
    static juce::String blockName (int block);

    static constexpr int copyCommand = 1000, swapCommand = 1001;

    int commandId = copyCommand;

    AniButton swapButton, copyButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvConfirmWndw2)
};
