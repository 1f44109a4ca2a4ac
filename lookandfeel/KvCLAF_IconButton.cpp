/*
 * Paints a button as two stacked background fills and one icon chosen by the button's text. The
 * icon colour depends on the on state, on hover and on whether clicks toggle the button. The text
 * serves only as a key and is not drawn.
 */
#include "KvCLAF_IconButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "OrvexoIcons.h"

namespace
{
OrvexoIcons::Id iconForText (const juce::String& text)
{
    // The comparison is exact and case-sensitive; any other text falls through to numIcons, which
    // is none of the four icons.
    if (text == "Close")
        return OrvexoIcons::cross;
    if (text == "Sort")
        return OrvexoIcons::sortArrow;
    if (text == "Eraser")
        return OrvexoIcons::eraser;
    if (text == "Key")
        return OrvexoIcons::pianoPlain;
    return OrvexoIcons::numIcons;
}
} // namespace

KvCLAF_IconButton::KvCLAF_IconButton() = default;

KvCLAF_IconButton::~KvCLAF_IconButton() = default;

void KvCLAF_IconButton::drawButtonBackground (juce::Graphics& g,
                                              juce::Button& button,
                                              const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted,
                                              bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const juce::Rectangle<float> whole (0.0f, 0.0f, w, h);

    g.setColour (button.findColour (juce::TextButton::buttonColourId));
    g.fillRect (whole);
    g.setColour (KvComponentProps::getColour (button, "bglayercolor", juce::String ("0x00202020")));
    g.fillRect (whole);

    // The inset comes from the height alone and is used on both axes: a 40 by 24 button at 0.03
    // loses 0.72 on every side.
    const auto r = (float) KvComponentProps::getNumber (button, "reducefactor", 0.03) * h;
    const juce::Rectangle<float> area (r, r, juce::jmax (w - 2.0f * r, 0.0f), juce::jmax (h - 2.0f * r, 0.0f));

    const auto on = KvStylePaint::isOn (button);
    const auto onText = button.findColour (juce::TextButton::textColourOnId);
    const auto offText = button.findColour (juce::TextButton::textColourOffId);
    const auto buttonOn = button.findColour (juce::TextButton::buttonOnColourId);
    juce::Colour colour;

    if (button.getClickingTogglesState())
    {
        if (shouldDrawButtonAsHighlighted)
        {
            // A toggle shows hover as a faint tint behind the icon, so the icon colour still tells
            // on from off.
            g.setColour (buttonOn.withAlpha (0.1f));
            g.fillRect (whole);
        }

        colour = on ? onText : offText;
    }
    else
    {
        // Without toggling, hover recolours the icon itself, but the on colour wins over it.
        colour = on ? onText : shouldDrawButtonAsHighlighted ? buttonOn : offText;
    }

    auto icon = OrvexoIcons::load (iconForText (button.getButtonText()));

    // The fit changes this local path in place; when it reports failure only the background
    // remains.
    if (! KvStylePaint::fitIcon (icon, area))
        return;

    g.setColour (colour);

    if (button.isEnabled())
        g.fillPath (icon);
    else
        g.strokePath (icon, juce::PathStrokeType (0.5f));
}

// Left empty so that JUCE's text pass does not print the key word over the icon.
void KvCLAF_IconButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
