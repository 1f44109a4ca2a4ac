#include "KvStylePaint.h"

#include "KvComponentProps.h"
#include "OrvexoFonts.h"

bool KvStylePaint::fitIcon (juce::Path& icon, juce::Rectangle<float> box)
{
    if (icon.isEmpty() || ! (box.getWidth() > 0.0f) || ! (box.getHeight() > 0.0f))
        return false;

    icon.applyTransform (icon.getTransformToScaleToFit (box, true, juce::Justification::centred));
    return true;
}

void KvStylePaint::fillIcon (juce::Graphics& g, juce::Path icon, juce::Rectangle<float> box)
{
    if (fitIcon (icon, box))
        g.fillPath (icon);
}

juce::Font KvStylePaint::weightFont (const juce::String& weightWord, float height)
{
    return juce::Font (OrvexoFonts::getTypefaceForName (weightWord)).withHeight (juce::jmax (0.0f, height));
}

juce::Colour KvStylePaint::withFadeAlpha (juce::Colour colour, double fade)
{
    if (! (fade > 0.0))
        return colour.withAlpha ((juce::uint8) 0);

    if (fade >= 1.0)
        return colour.withAlpha ((juce::uint8) 255);

    return colour.withAlpha ((juce::uint8) juce::roundToInt (fade * 255.0));
}

bool KvStylePaint::isOn (const juce::Button& button) { return button.getToggleState() || button.isDown(); }

juce::Path KvStylePaint::framePath (juce::Rectangle<float> frame, float cornerSize, const juce::Button& button)
{
    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    juce::Path path;
    path.addRoundedRectangle (frame.getX(),
                              frame.getY(),
                              frame.getWidth(),
                              frame.getHeight(),
                              cornerSize,
                              cornerSize,
                              ! (left || top),
                              ! (right || top),
                              ! (left || bottom),
                              ! (right || bottom));
    return path;
}

void KvStylePaint::paintFrame (juce::Graphics& g,
                               const juce::Path& frame,
                               const juce::Button& button,
                               juce::Colour outlineColour,
                               bool highlighted)
{
    const auto enabled = button.isEnabled();
    const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);

    g.setColour (enabled && isOn (button) ? onColour : button.findColour (juce::TextButton::buttonColourId));
    g.fillPath (frame);

    g.setColour (outlineColour);
    g.strokePath (frame, juce::PathStrokeType (0.8f));

    if (enabled && highlighted)
    {
        g.setColour (onColour.brighter (0.1f));
        g.strokePath (frame, juce::PathStrokeType (1.0f));
    }
}

juce::Colour KvStylePaint::captionColour (const juce::Button& button)
{
    return button.findColour (isOn (button) ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
}

juce::Colour KvStylePaint::comboArrowColour (const juce::ComboBox& box)
{
    return box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.4f);
}

void KvStylePaint::fillDownArrow (juce::Graphics& g, const juce::ComboBox& box, juce::Rectangle<float> area)
{
    const auto ax = area.getX();
    const auto h = area.getHeight();
    const auto b = area.getWidth() - juce::jmin (area.getWidth(), 2.0f);
    const auto top = 0.39f * h;

    juce::Path arrow;
    arrow.addTriangle (ax, top, ax + b, top, ax + b / 2.0f, top + juce::jmax (0.0f, h - 0.78f * h));

    g.setColour (comboArrowColour (box));
    g.fillPath (arrow);
}

KvStylePaint::KnobLayout
    KvStylePaint::knobLayout (const juce::Slider& slider, float position, float startAngle, float endAngle)
{
    KnobLayout knob;
    knob.width = juce::jmax (0, slider.getWidth() - 2);
    knob.height = juce::jmax (0, slider.getHeight() - 2);
    knob.nameBand = juce::jmin (knob.height, (int) (0.25f * (float) knob.height));

    const auto zone = knob.height - knob.nameBand;
    const auto square = zone >= knob.width;
    const auto side = (float) (square ? knob.width : zone);
    const auto offset = square ? 0.02f * (float) zone : 1.0f;

    knob.radius = juce::jmax (0.0f, side - 2.0f) / 2.0f;
    knob.centreX = (float) (knob.width / 2 + 1);
    knob.centreY = offset + 1.0f + knob.radius;
    knob.textWidth = juce::jmax (0.0f, (float) juce::jmax (0, knob.width - 2) - 0.2f * knob.radius);
    knob.angle = startAngle + position * (endAngle - startAngle);
    knob.active = slider.isEnabled() && slider.getName() != "----";
    return knob;
}

void KvStylePaint::paintKnobArcs (juce::Graphics& g, const juce::Slider& slider, const KnobLayout& knob, float position)
{
    constexpr auto pi = juce::MathConstants<float>::pi;
    constexpr auto trackStart = 1.25f * pi;
    constexpr auto trackEnd = 2.75f * pi;
    constexpr auto top = 2.0f * pi;

    if (knob.radius <= 0.0f)
        return;

    auto fillArc = [&] (float from, float to)
    {
        juce::Path arc;
        arc.addCentredArc (knob.centreX, knob.centreY, knob.radius, knob.radius, 0.0f, from, to, true);
        juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (arc, arc);
        g.fillPath (arc);
    };

    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId)
                     .withAlpha ((juce::uint8) (knob.active ? 0xff : 0x80)));
    fillArc (trackStart, trackEnd);

    if (! knob.active)
        return;

    g.setColour (slider.findColour (juce::Slider::trackColourId));

    if (KvComponentProps::getFlag (slider, "iscent", 0) == 0)
        fillArc (trackStart, knob.angle);
    else if (position < 0.5f)
        fillArc (knob.angle, top);
    else if (position > 0.5f)
        fillArc (top, knob.angle);
}
