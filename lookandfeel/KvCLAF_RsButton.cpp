/*
 * Turns the button's text into an icon and paints it in the background pass, which is why the text
 * pass is empty. The on state picks the colour, hovering lightens it, and the icon is then fitted
 * into an inset area.
 */
#include "KvCLAF_RsButton.h"

#include "KvStylePaint.h"
#include "OrvexoIcons.h"

namespace
{
// The comparison is exact and case-sensitive, so the texts set on the buttons must match these
// words. Any other text yields numIcons.
OrvexoIcons::Id iconForText (const juce::String& text)
{
    if (text == "dice")
        return OrvexoIcons::dice;
    if (text == "reset")
        return OrvexoIcons::eraseKey;
    if (text == "col")
        return OrvexoIcons::threeCircles;
    if (text == "lock")
        return OrvexoIcons::padlockClosedFilled;
    return OrvexoIcons::numIcons;
}
} // namespace

KvCLAF_RsButton::KvCLAF_RsButton() = default;

KvCLAF_RsButton::~KvCLAF_RsButton() = default;

void KvCLAF_RsButton::drawButtonBackground (juce::Graphics& g,
                                            juce::Button& button,
                                            const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted,
                                            bool)
{
    if (! button.isEnabled())
        return;

    const auto h = (float) button.getHeight();
    // Truncated to whole pixels: a height of 30 gives a margin of 2, while 12 or less gives none.
    // The height sets the margin on both axes.
    const auto k = (float) (int) (0.08f * h);
    const auto innerW = juce::jmax ((float) button.getWidth() - 2.0f * k, 0.0f);
    const auto innerH = juce::jmax (h - 2.0f * k, 0.0f);

    if (KvStylePaint::isOn (button))
    {
        const auto colour = button.findColour (juce::TextButton::buttonOnColourId);
        g.setColour (shouldDrawButtonAsHighlighted ? colour.brighter (0.25f) : colour);
    }
    else
    {
        const auto colour = button.findColour (juce::TextButton::buttonColourId);
        g.setColour (shouldDrawButtonAsHighlighted ? colour.brighter (0.1f) : colour);
    }

    // A further 1% is left free on each side. For a 30 by 30 button the inner side is 26, so the
    // icon starts at 2.26 and is 25.48 wide.
    KvStylePaint::fillIcon (g,
                            OrvexoIcons::load (iconForText (button.getButtonText())),
                            { k + 0.01f * innerW, k + 0.01f * innerH, 0.98f * innerW, 0.98f * innerH });
}

void KvCLAF_RsButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
