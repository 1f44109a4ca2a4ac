/*
 * Paints a rotary knob from a layout computed once per call: the arcs first, then a dark body, a
 * coloured disc, a pointer and the slider's name. Later shapes cover earlier ones, so the order
 * matters. An inactive knob stops after a half transparent body. drawLabel is independent of the
 * knob and draws a label's text in the same path-based way.
 */
#include "KvCLAF_FxKnob.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

#include <cmath>

KvCLAF_FxKnob::KvCLAF_FxKnob() = default;

KvCLAF_FxKnob::~KvCLAF_FxKnob() = default;

void KvCLAF_FxKnob::drawRotarySlider (juce::Graphics& g,
                                      int,
                                      int,
                                      int,
                                      int,
                                      float sliderPosProportional,
                                      float rotaryStartAngle,
                                      float rotaryEndAngle,
                                      juce::Slider& slider)
{
    // The position and size arguments are ignored; the layout works from the slider itself.
    const auto knob = KvStylePaint::knobLayout (slider, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);
    KvStylePaint::paintKnobArcs (g, slider, knob, sliderPosProportional);

    const auto cx = knob.centreX;
    const auto cy = knob.centreY;
    const auto r = knob.radius;

    juce::Path body;
    body.addCentredArc (cx, cy, 0.78f * r, 0.78f * r, 0.0f, 0.0f, juce::MathConstants<float>::twoPi, true);
    body.closeSubPath();
    // The cast selects the withAlpha overload that takes 0 to 255, not the one for a float from 0
    // to 1; 0x80 is about half.
    g.setColour (juce::Colour (0xff101010).withAlpha ((juce::uint8) (knob.active ? 0xff : 0x80)));
    g.fillPath (body);

    if (! knob.active)
        return;

    auto disc = body;
    // Shrinking about the knob's centre leaves a dark rim: the disc's radius is 0.86 of 0.78 r,
    // about 0.67 r.
    disc.applyTransform (juce::AffineTransform::scale (0.86f, 0.86f, cx, cy));
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (disc);

    juce::Path pointer;
    // The pointer is built upright around the origin, then turned, then moved to the centre.
    // Moving it first would swing it around the component's corner. With r at 50 it is 10 wide and
    // reaches from 30 to 6.5 above the centre.
    pointer.addRoundedRectangle (-0.1f * r, -0.6f * r, 0.2f * r, 0.47f * r, 2.0f);
    pointer.applyTransform (juce::AffineTransform::rotation (knob.angle).translated (cx, cy));
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.fillPath (pointer);

    const auto gw = knob.textWidth;
    drawTextAsPath (g,
                    slider.getName(),
                    "Medium",
                    { 1.0f, std::floor (cy - gw / 2.0f + 0.95f * gw), (float) knob.width, (float) knob.nameBand },
                    14.0f,
                    slider.findColour (juce::Slider::textBoxTextColourId),
                    juce::Justification::centred,
                    0.95f);
}

void KvCLAF_FxKnob::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A disabled label shows no text at all.
    if (! label.isEnabled())
        return;

    drawTextAsPath (g,
                    label.getText(),
                    KvComponentProps::getWord (label, "fontface", "Medium"),
                    { (float) label.getWidth(), (float) label.getHeight() },
                    14.0f,
                    label.findColour (juce::Label::textColourId),
                    label.getJustificationType(),
                    0.95f);
}
