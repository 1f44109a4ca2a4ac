/*
 * Draws a button as a single icon in one colour, with no fill behind it, so the parent shows
 * through around the symbol.
 */
#include "KvCLAF_MfxPwrButton.h"

#include "KvStylePaint.h"
#include "OrvexoIcons.h"

KvCLAF_MfxPwrButton::KvCLAF_MfxPwrButton() = default;

KvCLAF_MfxPwrButton::~KvCLAF_MfxPwrButton() = default;

void KvCLAF_MfxPwrButton::drawButtonBackground (juce::Graphics& g,
                                                juce::Button& button,
                                                const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted,
                                                bool)
{
    // The toggle state alone: holding the button down does not light it.
    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                             : juce::TextButton::buttonColourId);
    // Applied after the state's colour is chosen, so both on and off brighten.
    if (shouldDrawButtonAsHighlighted)
        colour = colour.brighter (0.3f);

    g.setColour (colour);
    // The box is inset half a pixel on each side: a 20 by 20 button gives 19 by 19 at 0.5. The
    // clamps hold an empty button at zero size.
    KvStylePaint::fillIcon (
        g,
        OrvexoIcons::load (OrvexoIcons::powerA),
        { 0.5f, 0.5f, (float) juce::jmax (button.getWidth() - 1, 0), (float) juce::jmax (button.getHeight() - 1, 0) });
}

void KvCLAF_MfxPwrButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
