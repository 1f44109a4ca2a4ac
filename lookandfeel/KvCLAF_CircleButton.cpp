/*
 * Draws a square pad centred in a button, its caption and a hover outline, all in the background
 * pass, so the text pass has nothing left to do. The on state picks the fill colour, while hover
 * and press arguments are ignored in favour of the button's "fade" property.
 */
#include "KvCLAF_CircleButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

KvCLAF_CircleButton::KvCLAF_CircleButton() = default;

KvCLAF_CircleButton::~KvCLAF_CircleButton() = default;

void KvCLAF_CircleButton::drawButtonBackground (juce::Graphics& g,
                                                juce::Button& button,
                                                const juce::Colour&,
                                                bool,
                                                bool)
{
    // Keeps one pixel free on each side and never goes below zero. A 40 by 30 button gives w = 38,
    // h = 28 and side = 28, with the pad at x = 6, y = 1.
    const auto w = (float) juce::jmax (button.getWidth() - 2, 0);
    const auto h = (float) juce::jmax (button.getHeight() - 2, 0);
    const auto side = juce::jmin (w, h);
    const juce::Rectangle<float> pad (w / 2.0f + 1.0f - side / 2.0f, h / 2.0f + 1.0f - side / 2.0f, side, side);

    // One path serves both fill and outline, so they cannot drift apart. The corner radius of 0
    // makes it a plain square.
    juce::Path path;
    path.addRoundedRectangle (pad, 0.0f);

    const auto on = KvStylePaint::isOn (button);
    g.setColour (button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillPath (path);

    // Skips the caption when the button is too small to leave a pad.
    if (! pad.isEmpty())
        drawTextAsPath (g,
                        button.getButtonText(),
                        KvComponentProps::getWord (button, "fontface", "Medium"),
                        pad,
                        13.0f,
                        KvStylePaint::captionColour (button),
                        juce::Justification::centred,
                        0.95f);

    // Hover shows only through the fade of the animated button.
    const auto ring =
        KvStylePaint::withFadeAlpha (juce::Colour (0xffa0a0a0), KvComponentProps::getNumber (button, "fade", 0.0));

    if (ring.isTransparent())
        return;

    g.setColour (ring);
    // The stroke is centred on the edge, so half a pixel falls outside the pad, within the
    // one-pixel margin kept above.
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void KvCLAF_CircleButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
