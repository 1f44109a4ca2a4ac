/*
 * Paints the key and its caption in one background pass. The body comes first, filled or outlined,
 * then the caption, then the highlight ring over both. The body and the ring share a single path,
 * so they stay aligned at any size.
 */
#include "KvCLAF_ScaleNoteButton.h"

#include "KvStylePaint.h"

KvCLAF_ScaleNoteButton::KvCLAF_ScaleNoteButton() = default;

KvCLAF_ScaleNoteButton::~KvCLAF_ScaleNoteButton() = default;

void KvCLAF_ScaleNoteButton::drawButtonBackground (juce::Graphics& g,
                                                   juce::Button& button,
                                                   const juce::Colour&,
                                                   bool shouldDrawButtonAsHighlighted,
                                                   bool)
{
    // Shrinking by 1 and starting at 0.5 centres the 1 px outline on whole pixels: a 30 px wide
    // key runs from 0.5 to 29.5. The clamp keeps the size from going negative.
    const auto ww = (float) juce::jmax (button.getWidth() - 1, 0);
    const auto hh = (float) juce::jmax (button.getHeight() - 1, 0);

    juce::Path key;
    key.addRoundedRectangle (0.5f, 0.5f, ww, hh, 4.0f);

    const auto on = KvStylePaint::isOn (button);
    const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);

    if (on)
    {
        g.setColour (onColour);
        g.fillPath (key);
    }
    else
    {
        // Only the outline is painted when off, so whatever lies behind the button shows through
        // its middle.
        g.setColour (button.findColour (juce::TextButton::buttonColourId));
        g.strokePath (key, juce::PathStrokeType (1.0f));
    }

    // The inset is a tenth of the height on both axes. With hh at 30 it is 3, so the caption is 24
    // high, and a key whose ww is 6 or less has no caption width left.
    const auto n = 0.1f * hh;
    const juce::Rectangle<float> caption (0.5f + n,
                                          0.5f + n,
                                          juce::jmax (ww - 2.0f * n, 0.0f),
                                          juce::jmax (hh - 2.0f * n, 0.0f));

    // A key with no room for its caption draws none, rather than glyphs spilling out of nowhere.
    if (! caption.isEmpty())
        drawTextAsPath (g,
                        button.getButtonText(),
                        "Medium",
                        caption,
                        12.0f,
                        KvStylePaint::captionColour (button),
                        juce::Justification::centred,
                        0.8f);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (onColour.brighter (0.5f));
        g.strokePath (key, juce::PathStrokeType (1.5f));
    }
}

void KvCLAF_ScaleNoteButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
