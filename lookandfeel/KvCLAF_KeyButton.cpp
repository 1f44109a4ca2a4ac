/*
 * Paints a rounded pad in layers: a fading hover layer first, then either a piano icon or a filled
 * pad with its caption. The icon branch returns before the fill, so there the hover layer is the
 * only background. The on state selects the text colour for both forms, but the fill colour only
 * for the caption form.
 */
#include "KvCLAF_KeyButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "OrvexoIcons.h"

KvCLAF_KeyButton::KvCLAF_KeyButton() = default;

KvCLAF_KeyButton::~KvCLAF_KeyButton() = default;

void KvCLAF_KeyButton::drawButtonBackground (juce::Graphics& g,
                                             juce::Button& button,
                                             const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted,
                                             bool)
{
    // One pixel less than the button, starting at 0.5, which leaves half a pixel free on each side
    // for the smooth edge.
    const auto ww = (float) juce::jmax (button.getWidth() - 1, 0);
    const auto hh = (float) juce::jmax (button.getHeight() - 1, 0);
    const juce::Rectangle<float> pad (0.5f, 0.5f, ww, hh);

    juce::Path padPath;
    padPath.addRoundedRectangle (pad, 2.0f);

    const auto offColour = button.findColour (juce::TextButton::buttonColourId);
    // The hover layer is invisible at rest.
    if (const auto hover = KvStylePaint::withFadeAlpha (offColour, KvComponentProps::getNumber (button, "fade", 0.0));
        ! hover.isTransparent())
    {
        g.setColour (hover);
        g.fillPath (padPath);
    }

    // A margin of one percent of the height on both axes: at hh 40, n is 0.4 and the inner height
    // 39.2.
    const auto n = 0.01f * hh;
    const juce::Rectangle<float> inner (0.5f + n,
                                        0.5f + n,
                                        juce::jmax (ww - 2.0f * n, 0.0f),
                                        juce::jmax (hh - 2.0f * n, 0.0f));

    const auto on = KvStylePaint::isOn (button);
    // A disabled pad keeps the off text colour even while it is on.
    const auto textColour = button.findColour (on && button.isEnabled() ? juce::TextButton::textColourOnId
                                                                        : juce::TextButton::textColourOffId);

    // The word is only tested for being empty; its content does not choose the icon.
    if (KvComponentProps::getWord (button, "svgname", {}).isNotEmpty())
    {
        auto icon = OrvexoIcons::load (OrvexoIcons::pianoFramed);

        if (! KvStylePaint::fitIcon (icon, inner))
            return;

        const auto scale = (float) KvComponentProps::getNumber (button, "scale", 1.0);
        // Scaling about the centre of the inner area keeps the fitted icon in place while it grows
        // or shrinks; 1.0 leaves it as fitted.
        icon.applyTransform (juce::AffineTransform::scale (scale, scale, inner.getCentreX(), inner.getCentreY()));

        g.setColour (shouldDrawButtonAsHighlighted ? textColour.brighter (0.75f) : textColour);
        g.fillPath (icon);
        return;
    }

    g.setColour (on ? button.findColour (juce::TextButton::buttonOnColourId) : offColour);
    g.fillPath (padPath);

    if (! inner.isEmpty())
        drawTextAsPath (g,
                        button.getButtonText(),
                        KvComponentProps::getWord (button, "fontface", "Medium"),
                        inner,
                        14.0f,
                        textColour,
                        juce::Justification::centred,
                        0.95f);
}

void KvCLAF_KeyButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
