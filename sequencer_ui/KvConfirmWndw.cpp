/*
 * Builds a small window with one line of text above two buttons and routes their clicks to the
 * base class, which dismisses the window or confirms with a fixed command. The layout step
 * computes the text area that painting later uses, so the window needs a size before its message
 * can show.
 */
#include "KvConfirmWndw.h"

#include "lookandfeel/KvStyleTools.h"

KvConfirmWndw::KvConfirmWndw (int srcTrack,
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
    setUpButton (cancelButton, "Cancel", false, 16.0, true);
    setUpButton (okButton, "OK", true, 16.0, true);

    cancelButton.onClick = [this] { dismiss(); };
    okButton.onClick = [this] { sendConfirmation(); };
}

void KvConfirmWndw::sendConfirmation() { confirm (commandId); }

void KvConfirmWndw::paint (juce::Graphics& g)
{
    g.fillAll (colours.background);
    g.setColour (colours.text);
    g.setFont (KvStyleTools::boldWeightFont ("Regular", 14.0f));
    // The text stays on a single line and may be squeezed to a tenth of its normal width before it
    // is cut short.
    g.drawFittedText (message, textArea, juce::Justification::centred, 1, 0.1f);
}

void KvConfirmWndw::resized()
{
    const auto w = getWidth(), h = getHeight();
    // At 200 by 100 the content is 160 by 70, the text takes the top 19 pixels and the button row
    // is 30 high before its own margins.
    auto content = getLocalBounds().reduced ((int) (0.1 * w), (int) (0.15 * h));
    textArea = content.removeFromTop ((int) (0.28 * content.getHeight()));

    auto row = content.removeFromBottom ((int) (0.6 * content.getHeight()));
    row = row.reduced ((int) (0.02 * row.getWidth()), (int) (0.05 * row.getHeight()));

    const auto buttonWidth = (int) (0.435 * row.getWidth());
    cancelButton.setBounds (row.withWidth (buttonWidth));
    // Trimming from the left keeps OK flush with the row's right edge. In a row 154 wide both
    // buttons are 66 wide, with 22 between them.
    okButton.setBounds (row.withTrimmedLeft (row.getWidth() - buttonWidth));
}
