/*
 * Offers three stacked buttons, two of which confirm with different commands while the third
 * dismisses. The confirming buttons share one send path: the click first stores its command in a
 * member, then sendConfirmation passes that member to the base class. The labels are composed once
 * in the constructor from the source and target block numbers.
 */
#include "KvConfirmWndw2.h"

KvConfirmWndw2::KvConfirmWndw2 (int srcTrack,
                                int tarTrack,
                                int srcSnapshot,
                                int tarSnapshot,
                                juce::Component& targetComponent,
                                juce::String messageText,
                                juce::Colour backgroundColour,
                                juce::Colour textColour,
                                juce::Colour buttonColour,
                                juce::Colour buttonOnColour,
                                juce::Colour buttonTextColour,
                                juce::Colour buttonTextOnColour)
    : ConfirmWindowBase (
        { srcTrack, tarTrack, srcSnapshot, tarSnapshot },
        targetComponent,
        std::move (messageText),
        { backgroundColour, textColour, buttonColour, buttonOnColour, buttonTextColour, buttonTextOnColour })
{
    const auto from = blockName (srcTrack), to = blockName (tarTrack);

    // These buttons keep their colours under the mouse.
    setUpButton (swapButton, "Swap " + from + " and " + to, true, 15.0, false);
    setUpButton (copyButton, "Copy from " + from + " into " + to, true, 15.0, false);
    setUpButton (cancelButton, "Cancel", false, 15.0, false);

    swapButton.onClick = [this]
    {
        // The command has to be stored before the call, because sendConfirmation reads the member
        // and takes no argument.
        commandId = swapCommand;
        sendConfirmation();
    };
    copyButton.onClick = [this]
    {
        commandId = copyCommand;
        sendConfirmation();
    };
    cancelButton.onClick = [this] { dismiss(); };
}

juce::String KvConfirmWndw2::blockName (int block)
{
    // Block 2 reads "Block3". An index outside the range gives an empty name, which leaves a blank
    // in the button labels.
    return juce::isPositiveAndBelow (block, 8) ? "Block" + juce::String (block + 1) : juce::String();
}

void KvConfirmWndw2::sendConfirmation() { confirm (commandId); }

void KvConfirmWndw2::paint (juce::Graphics& g) { g.fillAll (colours.background); }

void KvConfirmWndw2::resized()
{
    // Both margins come from the height, so they are equal on all sides whatever the width.
    auto area = getLocalBounds().reduced ((int) (0.06 * getHeight()));
    const auto r = (int) (0.33333 * area.getHeight());
    const auto inset = (int) (0.05 * r);

    const auto row1 = area.removeFromTop (r);
    const auto row2 = area.removeFromTop (juce::jmin (r, area.getHeight()));

    swapButton.setBounds (row1.reduced (0, inset));
    copyButton.setBounds (row2.reduced (0, inset));
    // Cancel takes what the first two rows leave, including the rounding remainder: 88 pixels
    // split into 29, 29 and 30.
    cancelButton.setBounds (area.reduced (0, inset));
}
