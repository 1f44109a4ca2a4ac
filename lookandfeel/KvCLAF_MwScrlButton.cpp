/*
 * Paints a button as a filled rectangle, an outlined rounded frame and a caption. Background and
 * caption are separate calls from TextButton, and both repeat the same size test, so the two tests
 * have to stay alike.
 */
#include "KvCLAF_MwScrlButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

KvCLAF_MwScrlButton::KvCLAF_MwScrlButton() = default;

KvCLAF_MwScrlButton::~KvCLAF_MwScrlButton() = default;

void KvCLAF_MwScrlButton::drawButtonBackground (juce::Graphics& g,
                                                juce::Button& button,
                                                const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted,
                                                bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    g.setColour (KvComponentProps::getColour (button, "bgcolor", juce::String ("ff000000")));
    // Fills the full rectangle, so this colour also shows in the corners outside the rounded
    // frame.
    g.fillRect (0, 0, w, h);

    if (w - 1 <= 0 || h - 1 <= 0)
        return;

    const auto corner = (float) KvComponentProps::getNumber (button, "curvefactor", 2.0);
    // Half a pixel is left free on each side: a 40 by 20 button gets a 39 by 19 frame.
    const auto frame = KvStylePaint::framePath ({ 0.5f, 0.5f, (float) (w - 1), (float) (h - 1) }, corner, button);
    KvStylePaint::paintOutlinedFrame (g, frame, button, shouldDrawButtonAsHighlighted);
}

void KvCLAF_MwScrlButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto h = button.getHeight();

    // A button too small for its frame shows its fill alone.
    if (! button.isEnabled() || button.getWidth() - 1 <= 0 || h - 1 <= 0)
        return;

    const auto colour = KvStylePaint::captionColour (button);
    g.setColour (colour);

    // Cut to whole pixels: a height of 30 gives a margin of 2, and heights of 12 or less give
    // none.
    const auto m = (int) ((float) h * 0.08f);
    const juce::Rectangle<int> area (m, m, juce::jmax (button.getWidth() - 2 * m, 0), juce::jmax (h - 2 * m, 0));

    auto text = button.getButtonText();

    // Only the local copy of the text changes, so the button keeps "onoff" and the word follows
    // its state at each paint.
    if (text == "onoff")
        text = KvStylePaint::isOn (button) ? "ON" : "OFF";

    drawTextAsPath (g, text, "SemiBold", area.toFloat(), 14.0f, colour, juce::Justification::centred, 0.95f);
}
