/*
 * Draws the whole indicator in the background pass: an optional hover plate first, then one bar
 * for each target over it. The targets' states are looked up as properties of the button on every
 * paint, so a changed property shows only after a repaint.
 */
#include "KvCLAF_RndButton.h"

#include "KvComponentProps.h"

KvCLAF_RndButton::KvCLAF_RndButton() = default;

KvCLAF_RndButton::~KvCLAF_RndButton() = default;

void KvCLAF_RndButton::drawButtonBackground (juce::Graphics& g,
                                             juce::Button& button,
                                             const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted,
                                             bool)
{
    const auto d = juce::jmax ((float) button.getWidth() - 2.0f, 0.0f);
    const auto e = juce::jmax ((float) button.getHeight() - 2.0f, 0.0f);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0x30ffffff));
        g.fillRoundedRectangle ({ 1.0f, 1.0f, d, e }, 1.0f);
    }

    const auto onColour = button.findColour (juce::TextButton::textColourOnId);
    const auto offColour = button.findColour (juce::TextButton::textColourOffId);
    auto slotTop = 1.0f;

    for (int i = 0; i < numTargets; ++i)
    {
        // Each slot is about a fifteenth of the inner height, and jmin keeps it within what is
        // left. With e at 30 a slot is about 2 px, so the first bars start at about 1.5 and 3.5.
        const auto slotHeight = juce::jmin (e - (slotTop - 1.0f), e * 0.0666666f);
        // Reads "rnd0" to "rnd14", with 0, which means off, as the fallback.
        const auto targetOn = KvComponentProps::getFlag (button, "rnd" + juce::String (i), 0) > 0;

        g.setColour (targetOn ? onColour : offColour);
        g.fillRect (juce::Rectangle<float> (1.0f + 0.1f * d,
                                            slotTop + slotHeight / 2.0f - 0.5f,
                                            juce::jmax (0.8f * d, 0.0f),
                                            1.0f));
        slotTop += slotHeight;
    }
}

void KvCLAF_RndButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
