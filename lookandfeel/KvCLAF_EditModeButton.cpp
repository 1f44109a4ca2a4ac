/*
 * Paints the whole button in the background pass: two fills over the full area, the pencil icon,
 * then a frame while hovered. The on state selects the icon's colour and the enabled state its
 * form, filled or outlined. drawButtonText is empty so that no text lands on the icon.
 */
#include "KvCLAF_EditModeButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "OrvexoIcons.h"

KvCLAF_EditModeButton::KvCLAF_EditModeButton() = default;

KvCLAF_EditModeButton::~KvCLAF_EditModeButton() = default;

void KvCLAF_EditModeButton::drawButtonBackground (juce::Graphics& g,
                                                  juce::Button& button,
                                                  const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted,
                                                  bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const juce::Rectangle<float> whole (0.0f, 0.0f, w, h);
    const auto enabled = button.isEnabled();

    g.setColour (button.findColour (juce::TextButton::buttonColourId));
    g.fillRect (whole);
    // The default colour has zero alpha, so this layer shows only once the property is set.
    g.setColour (KvComponentProps::getColour (button, "bglayercolor", juce::String ("0x00202020")));
    g.fillRect (whole);

    // The margin is a share of the height on both axes: 0.03 of 40 is 1.2 px on each side. A large
    // factor ends in an empty area, not a negative one.
    const auto r = (float) KvComponentProps::getNumber (button, "reducefactor", 0.03) * h;
    const juce::Rectangle<float> area (r, r, juce::jmax (w - 2.0f * r, 0.0f), juce::jmax (h - 2.0f * r, 0.0f));
    const auto offText = button.findColour (juce::TextButton::textColourOffId);

    auto icon = OrvexoIcons::load (OrvexoIcons::pencil);

    // fitIcon changes the path in place, so it must run before the drawing; if it fails, only the
    // icon is left out.
    if (KvStylePaint::fitIcon (icon, area))
    {
        g.setColour (KvStylePaint::isOn (button) ? button.findColour (juce::TextButton::textColourOnId) : offText);

        if (enabled)
            g.fillPath (icon);
        else
            g.strokePath (icon, juce::PathStrokeType (0.5f));
    }

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        // The frame uses the off text colour at half alpha even when the button is on.
        g.setColour (offText.withAlpha (0.5f));
        g.drawRect (whole, 1.0f);
    }
}

void KvCLAF_EditModeButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
