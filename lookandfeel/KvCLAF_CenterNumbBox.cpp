/*
 * Draws a slider as a flat box in layers: background, then an optional value bar, then the text on
 * top. The bar and text settings are read from the slider's properties at each paint, and the
 * value and colours come from the slider itself, so nothing is cached here. A disabled slider
 * stops after the background.
 */
#include "KvCLAF_CenterNumbBox.h"

#include "KvComponentProps.h"

#include <cmath>

KvCLAF_CenterNumbBox::KvCLAF_CenterNumbBox() = default;

KvCLAF_CenterNumbBox::~KvCLAF_CenterNumbBox() = default;

void KvCLAF_CenterNumbBox::drawRotarySlider (juce::Graphics& g,
                                             int,
                                             int,
                                             int,
                                             int,
                                             float,
                                             float,
                                             float,
                                             juce::Slider& slider)
{
    // The size comes from the slider and not from the ignored x, y, width and height arguments, so
    // the box covers the whole component.
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    // The pressed mouse button counts as hover, so the highlight stays on while a drag leaves the
    // box.
    const auto hovered = isComponentHovered (slider) || slider.isMouseButtonDown();

    const auto boxColour = slider.findColour (juce::Slider::textBoxBackgroundColourId);
    g.setColour (hovered ? boxColour.brighter (0.08f) : boxColour);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 1.0f);

    if (! slider.isEnabled())
        return;

    // The side margin is 11% of the width, cut to whole pixels and at least 2: a width of 60 gives
    // 6 and leaves 48 for text.
    const auto m = (float) juce::jmax (2, (int) (0.11f * w));
    const juce::Rectangle<float> textArea (m, 0.0f, juce::jmax (0.0f, w - 2.0f * m), h);

    const auto v = slider.getValue();
    const auto bipolar = KvComponentProps::getFlag (slider, "bipolar", 0) >= 1;
    const auto maxValue = KvComponentProps::getNumber (slider, "maxval", 1.0);

    // A top of 0 (or one that is not a number) gives no bar rather than a division by zero.
    if (KvComponentProps::getFlag (slider, "barflag", 0) > 0 && (v != slider.getMinimum() || bipolar) && maxValue != 0.0
        && std::isfinite (maxValue))
    {
        // The share is measured from 0, not from the slider minimum: 25 with a "maxval" of 100
        // gives 0.25. Bipolar values are then shifted so that 0 falls on 0.5, and -0.5 of 1 also
        // gives 0.25.
        auto p = v / maxValue;

        if (bipolar)
            p = (p + 1.0) * 0.5;

        juce::Rectangle<float> bar;

        // Bipolar bars span the gap between the middle and p: at a width of 80, p = 0.25 fills
        // from 20 to 40 and p = 0.75 from 40 to 60. At exactly 0.5 no branch applies and the bar
        // stays empty.
        if (! bipolar)
            bar = { 0.0f, 0.0f, juce::jmax (0.0f, w * (float) p), h };
        else if (p < 0.5)
            bar = { w * (float) p, 0.0f, juce::jmax (0.0f, w / 2.0f - w * (float) p), h };
        else if (p > 0.5)
            bar = { w / 2.0f, 0.0f, juce::jmax (0.0f, w * (float) p - w / 2.0f), h };

        if (! bar.isEmpty())
        {
            const auto barColour = slider.findColour (juce::Slider::trackColourId);
            g.setColour (hovered ? barColour.brighter (0.3f) : barColour);
            g.fillRoundedRectangle (bar, 1.0f);
        }
    }

    const auto colour = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto face = KvComponentProps::getWord (slider, "fontface", "Medium");
    // The slider formats its own value, so its text conversion also applies here.
    const auto valueText = slider.getTextFromValue (v);
    const auto name = slider.getName();

    if (name.isNotEmpty())
    {
        // Name and value share one area and are kept apart only by their alignment.
        drawTextAsPath (g, name, face, textArea, 14.0f, colour, juce::Justification::centredLeft, 0.95f);
        drawTextAsPath (g, valueText, face, textArea, 14.0f, colour, juce::Justification::centredRight, 0.95f);
    }
    else
    {
        drawTextAsPath (g, valueText, face, textArea, 14.0f, colour, juce::Justification::centred, 0.95f);
    }
}
