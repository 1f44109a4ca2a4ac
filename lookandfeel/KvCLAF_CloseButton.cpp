/*
 * Draws a cross icon as the entire button, with no frame or fill behind it. The button's state
 * picks one of its own text or button colours, and the "reducefactor" property sets how far the
 * icon is inset.
 */
#include "KvCLAF_CloseButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "OrvexoIcons.h"

KvCLAF_CloseButton::KvCLAF_CloseButton() = default;

KvCLAF_CloseButton::~KvCLAF_CloseButton() = default;

void KvCLAF_CloseButton::drawButtonBackground (juce::Graphics& g,
                                               juce::Button& button,
                                               const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted,
                                               bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The inset is a share of the height but is used on all four sides: a 20 by 20 button at 0.03
    // gives r = 0.6 and an icon area of 18.8 by 18.8.
    const auto r = (float) KvComponentProps::getNumber (button, "reducefactor", 0.03) * h;

    // The on state is tested first, so a button that is on does not change colour on hover.
    if (KvStylePaint::isOn (button))
        g.setColour (button.findColour (juce::TextButton::textColourOnId));
    else if (shouldDrawButtonAsHighlighted)
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
    else
        g.setColour (button.findColour (juce::TextButton::textColourOffId));

    KvStylePaint::fillIcon (g,
                            OrvexoIcons::load (OrvexoIcons::cross),
                            { r, r, juce::jmax (w - 2.0f * r, 0.0f), juce::jmax (h - 2.0f * r, 0.0f) });
}

// Stays empty so that a caption set on the button is not painted over the icon.
void KvCLAF_CloseButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
