/*
 * Paints a rotary slider in two stages that share one layout: knobLayout works out the geometry
 * and the active state, then paintKnobArcs draws from it. An inactive knob stops there, while an
 * active one also gets its value in the centre and its name below.
 */
#include "KvCLAF_HarmKnob.h"

#include "KvStylePaint.h"

#include <cmath>

KvCLAF_HarmKnob::KvCLAF_HarmKnob() = default;

KvCLAF_HarmKnob::~KvCLAF_HarmKnob() = default;

void KvCLAF_HarmKnob::drawRotarySlider (juce::Graphics& g,
                                        int,
                                        int,
                                        int,
                                        int,
                                        float sliderPosProportional,
                                        float rotaryStartAngle,
                                        float rotaryEndAngle,
                                        juce::Slider& slider)
{
    const auto knob = KvStylePaint::knobLayout (slider, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);
    KvStylePaint::paintKnobArcs (g, slider, knob, sliderPosProportional);

    if (! knob.active)
        return;

    const auto colour = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto gw = knob.textWidth;
    // A square with sides of textWidth, centred on the knob; the top of the name is measured from
    // the same square.
    const juce::Rectangle<float> valueArea (knob.centreX - gw / 2.0f, knob.centreY - gw / 2.0f, gw, gw);

    drawTextAsPath (g,
                    slider.getTextFromValue (slider.getValue()),
                    "Medium",
                    valueArea,
                    12.0f,
                    colour,
                    juce::Justification::centred,
                    0.95f);

    const auto bottom = (float) (knob.height + 1);
    // The name starts 80 percent down the value square. With centreY 20, gw 20 and height 40 it
    // starts at 26 and is 15 high; jmin keeps that height from going negative.
    const auto nameTop = juce::jmin (bottom, std::floor (knob.centreY - gw / 2.0f + 0.8f * gw));
    drawTextAsPath (g,
                    slider.getName(),
                    "Medium",
                    { 1.0f, nameTop, (float) knob.width, bottom - nameTop },
                    14.0f,
                    colour,
                    juce::Justification::centred,
                    0.95f);
}
