#include "KvStyleTools.h"

#include "OrvexoFonts.h"

juce::Colour KvStyleTools::scaled (juce::Colour colour, float factor) noexcept
{
    auto channel = [factor] (juce::uint8 c) { return (juce::uint8) ((float) c * factor); };
    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()), colour.getAlpha());
}

juce::Colour KvStyleTools::withLevelAlpha (juce::Colour colour, double level) noexcept
{
    return colour.withAlpha ((float) juce::jlimit (0.0, 1.0, level));
}

bool KvStyleTools::fitInto (juce::Path& icon, juce::Rectangle<float> box)
{
    if (icon.isEmpty() || ! (box.getWidth() > 0.0f) || ! (box.getHeight() > 0.0f))
        return false;

    icon.applyTransform (icon.getTransformToScaleToFit (box, true, juce::Justification::centred));
    return true;
}

void KvStyleTools::fillIcon (juce::Graphics& g, juce::Path icon, juce::Rectangle<float> box)
{
    if (fitInto (icon, box))
        g.fillPath (icon);
}

juce::Path KvStyleTools::textPath (const juce::String& text,
                                   const juce::String& fontName,
                                   juce::Rectangle<float> area,
                                   float pointSize,
                                   juce::Justification justification,
                                   float minimumHorizontalScale)
{
    juce::Path path;

    if (text.isEmpty())
        return path;

    const auto font = juce::Font (OrvexoFonts::getTypefaceForName (fontName)).withPointHeight (pointSize);

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font,
                          text,
                          area.getX(),
                          area.getY(),
                          area.getWidth(),
                          area.getHeight(),
                          justification,
                          1,
                          minimumHorizontalScale);
    glyphs.createPath (path);
    return path;
}

juce::Font KvStyleTools::boldWeightFont (const juce::String& fontName, float pointHeight)
{
    return juce::Font (fontName, 10.0f, juce::Font::bold).withPointHeight (pointHeight);
}

bool KvStyleTools::isOn (const juce::Button& button) noexcept
{
    return button.getToggleState() || button.getState() == juce::Button::buttonDown;
}

juce::Path KvStyleTools::connectedFrame (const juce::Button& button, juce::Rectangle<float> area, float cornerSize)
{
    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    juce::Path path;
    path.addRoundedRectangle (area.getX(),
                              area.getY(),
                              area.getWidth(),
                              area.getHeight(),
                              cornerSize,
                              cornerSize,
                              ! (left || top),
                              ! (right || top),
                              ! (left || bottom),
                              ! (right || bottom));
    return path;
}

juce::Path KvStyleTools::mirroredVertically (juce::Path path)
{
    path.applyTransform (juce::AffineTransform::scale (1.0f, -1.0f));
    return path;
}

juce::Path KvStyleTools::mirroredHorizontally (juce::Path path)
{
    path.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f));
    return path;
}
