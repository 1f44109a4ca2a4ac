/*
 * Draws a slider as a flat box: body, outline, value bar, then the value as text. Painting runs in
 * that order, so the bar tints the body and the text stays on top. The bar's geometry is a pure
 * function of size, value and mode, separate from the drawing.
 */
#include "KvCLAF_ArpTpBox.h"

#include "KvComponentProps.h"

KvCLAF_ArpTpBox::KvCLAF_ArpTpBox() = default;

KvCLAF_ArpTpBox::~KvCLAF_ArpTpBox() = default;

juce::Rectangle<float> KvCLAF_ArpTpBox::valueBar (float w, float h, double value, bool fromCentre) noexcept
{
    // Maps 0..24 to -1..1, with 12 at 0.
    const auto o = (float) ((value - 12.0) / 12.0);
    const auto a = (w - 4.0f) / 2.0f;

    if (! fromCentre)
        return { 1.0f, 1.0f, juce::jmax (0.0f, w * o - 2.0f), juce::jmax (0.0f, h - 2.0f) };

    // With w = 44, a is 20; value 18 gives o = 0.5, a bar from x = 23, 8 wide.
    if (o > 0.0f)
        return { a + 3.0f, 1.5f, juce::jmax (0.0f, a * o - 2.0f), juce::jmax (0.0f, h - 3.0f) };

    // The mirror case: value 6 at w = 44 starts at x = 13 and ends at 21, short of the middle at
    // 22.
    if (o < 0.0f)
        return { 3.0f + (1.0f - std::abs (o)) * a,
                 1.5f,
                 juce::jmax (0.0f, std::abs (o) * a - 2.0f),
                 juce::jmax (0.0f, h - 3.0f) };

    // Exactly 12 still shows a one-pixel line on the middle.
    return { a + 1.5f, 0.5f, 1.0f, h - 1.0f };
}

void KvCLAF_ArpTpBox::drawRotarySlider (juce::Graphics& g,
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
    const auto fade = (float) KvComponentProps::getNumber (slider, "fade", 0.0);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);

    const juce::Rectangle<float> body (2.0f, 0.5f, w - 4.0f, h - 1.0f);
    g.setColour (background.brighter (0.1f * fade));
    g.fillRect (body);

    juce::Path outline;
    outline.addRectangle (body);
    g.setColour (background.darker (1.0f));
    g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (slider.findColour (juce::Slider::trackColourId).withAlpha ((juce::uint8) 38));
    g.fillRect (valueBar (w, h, slider.getValue(), KvComponentProps::getFlag (slider, "centflag", 0) > 0));

    // A disabled box keeps its body and bar but shows no number.
    if (! slider.isEnabled())
        return;

    drawTextAsPath (g,
                    slider.getTextFromValue (slider.getValue()),
                    "Medium",
                    { 2.5f, 1.0f, juce::jmax (0.0f, w - 5.0f), juce::jmax (0.0f, h - 2.0f) },
                    12.0f,
                    slider.findColour (juce::Slider::textBoxTextColourId),
                    juce::Justification::centred,
                    0.95f);
}
