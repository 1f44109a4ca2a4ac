/*
 * Draws a slider as an outlined box with an arrow, through the rotary callback, so the slider
 * needs a rotary style for it to run.
 */
#include "KvCLAF_NumbBox.h"

#include "KvStylePaint.h"
#include "OrvexoIcons.h"

KvCLAF_NumbBox::KvCLAF_NumbBox() = default;

KvCLAF_NumbBox::~KvCLAF_NumbBox() = default;

void KvCLAF_NumbBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto w = (float) juce::jmax (0, slider.getWidth() - 2);
    const auto h = (float) juce::jmax (0, slider.getHeight() - 2);
    const auto hovered = isComponentHovered (slider) || slider.isMouseButtonDown();

    const auto outline = slider.findColour (juce::Slider::thumbColourId);
    g.setColour (hovered ? outline.brighter (0.4f) : outline);
    g.drawRect (1.0f, 1.0f, w, h, 1.0f);

    const auto text = slider.getTextFromValue (slider.getValue());
    OrvexoIcons::Id icon;

    // The value's text picks the icon, not its number. The match is exact and case sensitive, and
    // any other text leaves the outline alone.
    if (text == "Flat")
        icon = OrvexoIcons::arrowRight;
    else if (text == "Up")
        icon = OrvexoIcons::arrowUpRight;
    else if (text == "Down")
        icon = OrvexoIcons::arrowDownRight;
    else
        return;

    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    // h is already 2 less than the slider's height: a slider 22 high gives an icon box from 5 to
    // 17.
    KvStylePaint::fillIcon (g, OrvexoIcons::load (icon), { 1.0f, 5.0f, w, juce::jmax (0.0f, h - 8.0f) });
}
