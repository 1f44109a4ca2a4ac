/*
 * Paints a toggle button whose measurements follow from its height. drawToggleButton works out a
 * square box and hands it to drawTickBox, which draws the outline, asks tickArea for the space
 * inside and stretches the tick into it; the text then goes to the right of the box. The
 * width-fitting pair works apart from painting, from its own font height. Nothing is stored
 * between calls.
 */
#include "KvTickButton.h"

KvTickButton::KvTickButton() = default;

KvTickButton::~KvTickButton() = default;

void KvTickButton::drawToggleButton (juce::Graphics& g,
                                     juce::ToggleButton& button,
                                     bool shouldDrawButtonAsHighlighted,
                                     bool shouldDrawButtonAsDown)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The box is a square of 94% of the height, centred vertically: a height of 20 gives a box of
    // 18.8 with 0.6 left above and below.
    const auto b = 0.94f * h;

    drawTickBox (g,
                 button,
                 4.0f,
                 (h - b) / 2.0f,
                 b,
                 b,
                 button.getToggleState(),
                 button.isEnabled(),
                 shouldDrawButtonAsHighlighted,
                 shouldDrawButtonAsDown);

    g.setFont (juce::Font ("Regular", b, juce::Font::bold));
    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    // The text starts at 1.6 box sides, so at x = 30 for a height of 20. The jmax keeps the width
    // from going negative on a button narrower than that. Long text is squeezed to no less than
    // half its width on its single line.
    g.drawFittedText (button.getButtonText(),
                      juce::Rectangle<int> (juce::roundToInt (1.6f * b),
                                            0,
                                            juce::roundToInt (juce::jmax (w - 1.6f * b, 0.0f)),
                                            juce::roundToInt (h)),
                      juce::Justification::centredLeft,
                      1,
                      0.5f);
}

juce::Rectangle<float> KvTickButton::tickArea (juce::Rectangle<float> box) noexcept
{
    const juce::Rectangle<float> area (box.getX() + 4.0f,
                                       box.getY() + 5.0f,
                                       box.getWidth() - 8.0f,
                                       box.getHeight() - 10.0f);

    // Written as negated comparisons so that a NaN size is turned away along with zero and
    // negative ones.
    if (! (area.getWidth() > 0.0f) || ! (area.getHeight() > 0.0f))
        return {};

    return area.getIntersection (box);
}

// The last three flags are ignored: a disabled, hovered or held box looks the same as an idle one.
void KvTickButton::drawTickBox (juce::Graphics& g,
                                juce::Component& component,
                                float x,
                                float y,
                                float w,
                                float h,
                                bool ticked,
                                bool,
                                bool,
                                bool)
{
    const juce::Rectangle<float> box (x, y, w, h);

    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle (box, 2.0f, 1.0f);

    if (! ticked)
        return;

    const auto area = tickArea (box);

    if (area.isEmpty())
        return;

    // The requested height has no effect on the result, since the transform below stretches the
    // shape to the area without keeping its proportions.
    const auto tick = getTickShape (0.75f);
    g.setColour (component.findColour (juce::ToggleButton::tickColourId));
    g.fillPath (tick, tick.getTransformToScaleToFit (area, false));
}

int KvTickButton::widthToFitText (const juce::String& text, int height)
{
    // The font height stops growing at 15, reached at a button height of 20. At a height of 10 it
    // is 7.5, the tick counts as 8, and the result is the text width plus 22.
    const auto fontHeight = juce::jmin (0.75f * (float) height, 15.0f);
    const auto tickWidth = 1.1f * fontHeight;
    const auto textWidth = (int) std::ceil (juce::Font (fontHeight).getStringWidthFloat (text));

    return textWidth + juce::roundToInt (tickWidth) + 14;
}

void KvTickButton::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    button.setSize (widthToFitText (button.getButtonText(), button.getHeight()), button.getHeight());
}
