/*
 * Makes colours, fonts and paths for the styles to draw with, and draws nothing itself. Text
 * becomes a path through textPath(), which looks among the outlines its thread has kept and calls
 * buildTextPath() only on a miss. The other functions keep no state and work on copies.
 */
#include "KvStyleTools.h"

#include "OrvexoFonts.h"
#include "OrvexoIcons.h"

#include <array>

juce::Colour KvStyleTools::scaled (juce::Colour colour, float factor) noexcept
{
    // The fraction is cut off, so 25 at 0.5 gives 12. The factor must keep each product within 0
    // to 255, as nothing limits it before the cast.
    auto channel = [factor] (juce::uint8 c) { return (juce::uint8) ((float) c * factor); };
    return juce::Colour (channel (colour.getRed()),
                         channel (colour.getGreen()),
                         channel (colour.getBlue()),
                         colour.getAlpha());
}

juce::Path KvStyleTools::textPath (const juce::String& text,
                                   const juce::String& fontName,
                                   juce::Rectangle<float> area,
                                   float pointSize,
                                   juce::Justification justification,
                                   float minimumHorizontalScale)
{
    struct Kept
    {
        bool used = false;
        juce::String text, fontName;
        juce::Rectangle<float> area;
        float pointSize = 0.0f;
        int justification = 0;
        float minimumHorizontalScale = 0.0f;
        juce::Path path;
    };

    // Enough for the captions of a panel's worth of widgets that repaint together; per thread, as
    // nothing stops a picture from being painted off the message thread.
    thread_local std::array<Kept, 96> kept;
    thread_local size_t next = 0;

    const auto flags = justification.getFlags();

    // The entry must match in every argument, with floats compared exactly, so a caption moved by
    // a fraction of a pixel is built anew. Numbers are compared before the strings, which cost
    // more.
    for (const auto& entry : kept)
        if (entry.used && entry.area == area && entry.pointSize == pointSize && entry.justification == flags
            && entry.minimumHorizontalScale == minimumHorizontalScale && entry.text == text
            && entry.fontName == fontName)
            return entry.path;

    // The slots are overwritten in turn, the oldest entry first; a hit does not renew an entry's
    // place. An empty text is kept as well, with its empty path.
    auto& entry = kept[next];
    next = (next + 1) % kept.size();
    entry = { true, text, fontName, area, pointSize, flags, minimumHorizontalScale, {} };
    entry.path = buildTextPath (text, fontName, area, pointSize, justification, minimumHorizontalScale);
    return entry.path;
}

juce::Path KvStyleTools::buildTextPath (const juce::String& text,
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
    // The text is limited to one line and may be squeezed down to the given horizontal scale to
    // fit the area.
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
    // The 10 is only a starting height, which withPointHeight() replaces.
    return juce::Font (fontName, 10.0f, juce::Font::bold).withPointHeight (pointHeight);
}

juce::Path KvStyleTools::mirroredVertically (juce::Path path)
{
    // The mirror line is y = 0, not the path's middle, so the result also changes place and the
    // caller has to position it.
    path.applyTransform (juce::AffineTransform::scale (1.0f, -1.0f));
    return path;
}

juce::Path KvStyleTools::mirroredHorizontally (juce::Path path)
{
    path.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f));
    return path;
}

std::array<juce::Path, 2> KvStyleTools::hookArrowPair()
{
    std::array<juce::Path, 2> pair;

    // The second entry is the icon after a quarter turn clockwise, the first its mirror image.
    auto turned = OrvexoIcons::load (OrvexoIcons::hookArrow);
    turned.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi));
    pair[1] = turned;

    const auto width = turned.getBounds().getWidth();
    // Each x becomes width - x, so a shape 10 wide that spans -10 to 0 lands at 10 to 20.
    turned.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (width, 0.0f));
    pair[0] = turned;
    return pair;
}
