/*
 * Paints a number box with a value bar behind the text. The layers go from background to bar,
 * hover frame and text, and a disabled slider gets only the background and the frame. The bar has
 * two modes, growing from the left edge or from the centre, and both use the same signed share of
 * the range's top.
 */
#include "KvCLAF_SizeBox2.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

#include <cmath>

KvCLAF_SizeBox2::KvCLAF_SizeBox2() = default;

KvCLAF_SizeBox2::~KvCLAF_SizeBox2() = default;

void KvCLAF_SizeBox2::drawRotarySlider (juce::Graphics& g,
                                        int,
                                        int,
                                        int,
                                        int,
                                        float,
                                        float,
                                        float,
                                        juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const auto enabled = slider.isEnabled();
    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);

    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillRect (0.5f, 0.5f, w - 1.0f, h - 1.2f);

    // The bar is the value's share of the range's top; a top that is not above 0 shows no bar.
    const auto top = juce::jmax (slider.getMinimum(), slider.getMaximum());

    if (enabled && top > 0.0)
    {
        // The minimum is not subtracted: 30 in a range of 0 to 120 gives 0.25, and 20 in a range
        // of 20 to 120 gives a sixth, not 0. Negative values give a negative share.
        const auto p = (float) (slider.getValue() / top);
        const auto barH = juce::jmax (0.0f, h - 4.0f);
        juce::Rectangle<float> bar;

        if (KvComponentProps::getFlag (slider, "centflag", 0) <= 0)
        {
            // Takes 2 px off each end: a width of 100 at 0.25 gives a bar from 2 to 23. A share
            // worth 4 px or less leaves it empty, and so does a negative one.
            bar = { 2.0f, 2.0f, juce::jmax (0.0f, juce::jmax (0.0f, w * p) - 4.0f), barH };
        }
        else
        {
            const auto half = w / 2.0f;

            if (p > 0.0f)
            {
                // Grows right from the centre: a width of 100 at 0.5 gives a bar from 52 to 73.
                bar = { half + 2.0f, 2.0f, juce::jmax (0.0f, juce::jmax (0.0f, half * p) - 4.0f), barH };
            }
            else if (p < 0.0f)
            {
                // Mirrors the positive case: at -0.5 in a width of 100, left is 25 and the bar
                // runs from 27 to 48, ending 2 px short of the centre.
                const auto left = (1.0f - std::abs (p)) * half;
                bar = { left + 2.0f, 2.0f, juce::jmax (0.0f, juce::jmax (0.0f, half - left) - 4.0f), barH };
            }
            else
            {
                // Reached when the share is exactly 0, where a bar would have no width; the line
                // spans the full height to mark the neutral value.
                bar = { half - 0.5f, 0.0f, 1.0f, h }; // the centre line
            }
        }

        // An alpha of 0x26 is about 15%, which keeps the text readable over a bar of the same
        // colour.
        g.setColour (textColour.withAlpha ((juce::uint8) 0x26));
        g.fillRect (bar);
    }

    // The hover frame is invisible at rest.
    if (const auto hover =
            KvStylePaint::withFadeAlpha (slider.findColour (juce::Slider::textBoxOutlineColourId).brighter (0.1f),
                                         KvComponentProps::getNumber (slider, "fade", 0.0));
        ! hover.isTransparent())
    {
        g.setColour (hover);
        g.drawRect (0.0f, 0.0f, w, h, 1.0f);
    }

    // The exit comes after the hover frame, so a disabled box can still show it.
    if (! enabled)
        return;

    drawTextAsPath (g,
                    slider.getTextFromValue (slider.getValue()),
                    "Regular",
                    { 1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.2f) },
                    (float) KvComponentProps::getNumber (slider, "fnth", 14.0),
                    textColour,
                    juce::Justification::centred,
                    0.95f);
}
