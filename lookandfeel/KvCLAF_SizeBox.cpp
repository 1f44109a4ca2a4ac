#include "KvCLAF_SizeBox.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

KvCLAF_SizeBox::KvCLAF_SizeBox()
{
    auto bracket = [this] (float x1, float y1, float x2, float y2, float x3, float y3)
    {
        cornerBrackets.startNewSubPath (x1, y1);
        cornerBrackets.lineTo (x2, y2);
        cornerBrackets.lineTo (x3, y3);
    };

    bracket (15.0f, 0.0f, 0.0f, 0.0f, 0.0f, 15.0f);
    bracket (15.0f, 60.0f, 0.0f, 60.0f, 0.0f, 45.0f);
    bracket (165.0f, 0.0f, 180.0f, 0.0f, 180.0f, 15.0f);
    bracket (165.0f, 60.0f, 180.0f, 60.0f, 180.0f, 45.0f);
}

KvCLAF_SizeBox::~KvCLAF_SizeBox() = default;

void KvCLAF_SizeBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);

    auto brackets = cornerBrackets;
    brackets.applyTransform (
        juce::AffineTransform::scale ((w - 1.0f) / 180.0f, (h - 0.7f) / 60.0f).translated (0.5f, 0.5f));
    g.setColour (outline);
    g.strokePath (brackets, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    const auto fade = KvComponentProps::getNumber (slider, "fade", 0.0);
    g.setColour (KvStylePaint::withFadeAlpha (outline.brighter (0.1f), fade));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);

    if (! slider.isEnabled())
        return;

    drawTextAsPath (g,
                    slider.getTextFromValue (slider.getValue()),
                    "Regular",
                    { 1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.2f) },
                    (float) KvComponentProps::getNumber (slider, "fnth", 16.0),
                    slider.findColour (juce::Slider::textBoxTextColourId),
                    juce::Justification::centred,
                    0.95f);
}
