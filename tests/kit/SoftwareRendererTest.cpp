#include <gtest/gtest.h>

#include "lookandfeel/KvCLAF_Base.h"
#include "lookandfeel/KvOutlineCache.h"
#include "lookandfeel/KvSoftwareRenderer.h"

#include <functional>
#include <vector>

namespace
{
constexpr int destWidth = 160, destHeight = 120;
const juce::Point<int> origin { -13, -9 }; // as a peer paints a dirty area that starts at (13, 9)

/** A pixel pattern in which a pixel out of place, or a blend where a copy belongs, shows. */
juce::Colour patternColour (int x, int y, juce::uint8 alpha)
{
    const auto h = (juce::uint32) x * 73856093u ^ (juce::uint32) y * 19349663u;
    return juce::Colour ((juce::uint8) h, (juce::uint8) (h >> 8), (juce::uint8) (h >> 16), alpha);
}

juce::Image patternImage (juce::Image::PixelFormat format, int w, int h, juce::uint8 alpha, int seed)
{
    juce::Image image (format, w, h, false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.setPixelColour (x, y, patternColour (x + seed, y, alpha));
    return image;
}

/** A fresh copy of the old pixels; where the destination is ARGB they are part transparent, so that a
    wrong blend shows too. */
juce::Image destination (juce::Image::PixelFormat format)
{
    static const juce::Image argb = patternImage (juce::Image::ARGB, destWidth, destHeight, 0xa0, 977),
                             rgb = patternImage (juce::Image::RGB, destWidth, destHeight, 0xff, 977);
    return (format == juce::Image::ARGB ? argb : rgb).createCopy();
}

struct Drawing
{
    juce::AffineTransform transform; // of the image, under the context's scale
    juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality;
    float opacity = 1.0f;
};

/** The transform that puts the image's pixel (0, 0) at the device point given, under the scale. A
    whole pixel undone by the scale's rounding error lands a hair below it, where JUCE resamples; the
    bias keeps it a hair above, where JUCE copies. */
juce::AffineTransform toDevice (float scale, float x, float y)
{
    constexpr float bias = 1.0f / 512.0f;
    return juce::AffineTransform::scale (1.0f / scale)
        .translated (((float) -origin.x + x + bias) / scale, ((float) -origin.y + y + bias) / scale);
}

using ClipSetup = std::function<void (juce::LowLevelGraphicsContext&)>;

struct ClipCase
{
    const char* name;
    juce::RectangleList<int> initial; // in device pixels of the dirty area, as a peer gives it
    ClipSetup reduce; // then, under the scale
};

std::vector<ClipCase> clipCases()
{
    juce::RectangleList<int> dirty;
    dirty.add ({ 5, 4, 60, 50 });
    dirty.add ({ 70, 10, 80, 30 });
    dirty.add ({ 20, 70, 130, 45 });

    const auto path = [] (juce::Path p) { return [p] (juce::LowLevelGraphicsContext& c) { c.clipToPath (p, {}); }; };
    juce::Path fractional, shape;
    fractional.addRectangle (10.3f, 7.6f, 120.45f, 80.2f);
    shape.addEllipse (4.0f, 3.0f, 110.0f, 90.0f);
    shape.addRoundedRectangle (60.5f, 40.25f, 70.0f, 60.0f, 9.0f);

    return {
        { "the whole area", juce::Rectangle<int> (destWidth, destHeight), {} },
        { "a rectangle list", dirty, {} },
        { "excluded rectangles",
          juce::Rectangle<int> (destWidth, destHeight),
          [] (juce::LowLevelGraphicsContext& c)
          {
              c.excludeClipRectangle ({ 30, 20, 25, 15 });
              c.excludeClipRectangle ({ 90, 60, 7, 40 });
          } },
        { "a fractional rectangle (an edge table)", juce::Rectangle<int> (destWidth, destHeight), path (fractional) },
        { "a path", juce::Rectangle<int> (destWidth, destHeight), path (shape) },
        { "a rectangle list and a fractional rectangle", dirty, path (fractional) },
    };
}

/** Draws the image through a renderer made as a peer makes it, scaled as the editor scales it. */
template <typename Renderer>
juce::Image render (const ClipCase& clip,
                    float scale,
                    juce::Image::PixelFormat destFormat,
                    const juce::Image& image,
                    const Drawing& drawing)
{
    auto dest = destination (destFormat);
    Renderer renderer (dest, origin, clip.initial);
    renderer.addTransform (juce::AffineTransform::scale (scale));
    if (clip.reduce)
        clip.reduce (renderer);
    renderer.setFill (juce::Colours::black.withAlpha (drawing.opacity));
    renderer.setInterpolationQuality (drawing.quality);

    if constexpr (std::is_same_v<Renderer, KvSoftwareRenderer>)
        renderer.drawOpaqueImage (image, drawing.transform);
    else
        renderer.drawImage (image, drawing.transform);

    return dest;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += pa.getPixelColour (x, y) != pb.getPixelColour (x, y) ? 1 : 0;
    return differing;
}
} // namespace

// Whatever path it takes, the opaque image lands as JUCE's own drawImage() puts it: over every clip,
// scale, offset (whole pixels, offsets JUCE rounds to them, offsets it resamples, the image partly off
// the destination) and pair of formats, and with the fills that must fall back.
TEST (SoftwareRenderer, drawsAnOpaqueImageExactlyAsDrawImage)
{
    struct Offset
    {
        float x, y;
        juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality;
        float opacity = 1.0f;
    };
    const Offset offsets[] = {
        { 0.0f, 0.0f },
        { 20.0f, 15.0f },
        { 20.1f, 15.05f }, // rounded to whole pixels
        { 20.0f, 14.95f }, // resampled: JUCE rounds only up to an eighth past
        { -30.0f, -12.0f }, // partly off at the left and top
        { 100.0f, 90.0f }, // partly off at the right and bottom
        { 20.5f, 15.0f }, // resampled
        { 20.5f, 15.25f, juce::Graphics::lowResamplingQuality }, // rounded at low quality
        { 20.0f, 15.0f, juce::Graphics::mediumResamplingQuality, 0.5f }, // a translucent fill
    };
    const float scales[] = { 0.7f, 1.0f, 1.09f, 1.4f, 2.0f };
    const juce::Image::PixelFormat formats[] = { juce::Image::ARGB, juce::Image::RGB };

    const juce::Image images[] = { patternImage (juce::Image::ARGB, 97, 61, 0xff, 0),
                                   patternImage (juce::Image::RGB, 97, 61, 0xff, 0) };

    for (const auto& clip : clipCases())
        for (auto scale : scales)
            for (const auto& offset : offsets)
                for (auto destFormat : formats)
                    for (const auto& image : images)
                    {
                        const auto srcFormat = image.getFormat();
                        const Drawing drawing { toDevice (scale, offset.x, offset.y), offset.quality, offset.opacity };
                        const auto ours = render<KvSoftwareRenderer> (clip, scale, destFormat, image, drawing);
                        const auto juces =
                            render<juce::LowLevelGraphicsSoftwareRenderer> (clip, scale, destFormat, image, drawing);
                        EXPECT_EQ (differingPixels (ours, juces), 0)
                            << clip.name << ", scale " << scale << ", offset " << offset.x << ", " << offset.y
                            << ", opacity " << offset.opacity << ", into "
                            << (destFormat == juce::Image::ARGB ? "ARGB" : "RGB") << " from "
                            << (srcFormat == juce::Image::ARGB ? "ARGB" : "RGB");
                    }
}

// An image that breaks the promise of being opaque shows which path drew it: a row copied takes its
// pixels as they are, JUCE blends them. So the fast path is taken exactly where JUCE would copy.
TEST (SoftwareRenderer, copiesRowsOnlyWhereJuceDrawsUntransformedAtFullOpacity)
{
    struct Case
    {
        const char* what;
        float scale, x, y;
        juce::Graphics::ResamplingQuality quality;
        float opacity;
        bool copies;
        juce::AffineTransform extra = {}; // after the placement
    };
    const auto medium = juce::Graphics::mediumResamplingQuality, low = juce::Graphics::lowResamplingQuality;
    const Case cases[] = {
        { "whole pixels", 0.7f, 20.0f, 15.0f, medium, 1.0f, true },
        { "whole pixels at 1.09", 1.09f, 20.0f, 15.0f, medium, 1.0f, true },
        { "an eighth of a pixel off, rounded", 1.0f, 20.1f, 15.0f, medium, 1.0f, true },
        { "half a pixel off", 1.0f, 20.5f, 15.0f, medium, 1.0f, false },
        { "half a pixel off at low quality", 1.0f, 20.5f, 15.0f, low, 1.0f, true },
        { "a translucent fill", 1.0f, 20.0f, 15.0f, medium, 0.99f, false },
        { "within JUCE's tolerance of no scale",
          1.0f,
          20.0f,
          15.0f,
          medium,
          1.0f,
          true,
          juce::AffineTransform::scale (1.001f) },
        { "scaled", 1.0f, 20.0f, 15.0f, medium, 1.0f, false, juce::AffineTransform::scale (1.01f) },
        { "rotated", 1.0f, 20.0f, 15.0f, medium, 1.0f, false, juce::AffineTransform::rotation (0.01f) },
    };

    const auto translucent = patternImage (juce::Image::ARGB, 97, 61, 0x80, 0);
    const auto clip = clipCases()[3]; // an edge table with partly covered edges

    for (const auto& c : cases)
    {
        const Drawing drawing { toDevice (c.scale, c.x, c.y).followedBy (c.extra), c.quality, c.opacity };
        const auto ours = render<KvSoftwareRenderer> (clip, c.scale, juce::Image::ARGB, translucent, drawing);
        const auto juces =
            render<juce::LowLevelGraphicsSoftwareRenderer> (clip, c.scale, juce::Image::ARGB, translucent, drawing);
        const auto differing = differingPixels (ours, juces);
        if (c.copies)
            EXPECT_GT (differing, 1000) << c.what;
        else
            EXPECT_EQ (differing, 0) << c.what;
    }
}

// Through a Graphics: the look's context copies, any other context draws as drawImageTransformed().
TEST (SoftwareRenderer, theHelperCopiesOnlyThroughTheLooksContext)
{
    KvCLAF_Base look;
    const auto translucent = patternImage (juce::Image::ARGB, 97, 61, 0x80, 0);
    const auto at = juce::AffineTransform::translation (20.0f, 15.0f);

    auto throughLook = destination (juce::Image::ARGB), plain = destination (juce::Image::ARGB),
         drawn = destination (juce::Image::ARGB);
    {
        const auto context = look.createGraphicsContext (throughLook, {}, juce::Rectangle<int> (destWidth, destHeight));
        juce::Graphics g (*context);
        EXPECT_EQ (KvSoftwareRenderer::targetFormat (g), juce::Image::ARGB);
        KvSoftwareRenderer::drawOpaqueImage (g, translucent, at);
    }
    {
        juce::Graphics g (plain);
        EXPECT_EQ (KvSoftwareRenderer::targetFormat (g), juce::Image::UnknownFormat);
        KvSoftwareRenderer::drawOpaqueImage (g, translucent, at);
    }
    {
        juce::Graphics g (drawn);
        g.drawImageTransformed (translucent, at);
    }

    EXPECT_EQ (differingPixels (plain, drawn), 0);
    EXPECT_GT (differingPixels (throughLook, drawn), 1000);
    EXPECT_EQ (throughLook.getPixelAt (20 + 5, 15 + 7), translucent.getPixelAt (5, 7));
}

namespace
{
/** Fills the outline through a renderer made as a peer makes it, scaled as the editor scales it. */
template <typename Renderer>
juce::Image fill (const ClipCase& clip, float scale, const juce::Path& shape, const juce::FillType& fillType)
{
    auto dest = destination (juce::Image::ARGB);
    Renderer renderer (dest, origin, clip.initial);
    renderer.addTransform (juce::AffineTransform::scale (scale));
    if (clip.reduce)
        clip.reduce (renderer);
    renderer.setFill (fillType);
    renderer.fillPath (shape, juce::AffineTransform::translation (0.37f, 0.0f));
    return dest;
}
} // namespace

// An outline lands as JUCE fills it, whether it is scanned anew or filled from the table kept for it:
// over every clip and scale, inside the clip's bounds and across their edges (where JUCE's table is
// not the whole outline's), partly off the image, in each kind of fill, twice in a row, and after one
// point of it has moved.
TEST (SoftwareRenderer, fillsOutlinesAsJuceDoesFromTheirKeptTablesToo)
{
    juce::Path ellipse, rounded, star, offImage, triangle, nudged;
    ellipse.addEllipse (30.3f, 20.6f, 40.0f, 30.0f);
    rounded.addRoundedRectangle (3.25f, 5.5f, 150.0f, 40.0f, 6.0f);
    star.addStar ({ 80.0f, 60.0f }, 7, 12.0f, 35.0f, 0.3f);
    star.addPieSegment (10.0f, 60.0f, 40.0f, 40.0f, 0.2f, 4.0f, 0.4f);
    offImage.addEllipse (140.0f, 100.0f, 60.0f, 50.0f);
    triangle.addTriangle (12.0f, 14.0f, 52.0f, 18.0f, 30.0f, 48.0f);
    nudged.addTriangle (12.0f, 14.0f, 52.0f, 18.0f, 30.0f, 48.0f + 1.0f / 64.0f);

    const std::pair<const char*, const juce::Path*> outlines[] = {
        { "an ellipse", &ellipse },     { "a rounded box", &rounded }, { "a star and a pie", &star },
        { "off the image", &offImage }, { "a triangle", &triangle },   { "the triangle nudged", &nudged },
    };
    const juce::FillType fills[] = {
        juce::FillType (juce::Colour (0xff3a7bd5)),
        juce::FillType (juce::Colour (0x80e0a030)),
        juce::FillType (
            juce::ColourGradient (juce::Colours::red, 0.0f, 0.0f, juce::Colours::blue, 120.0f, 90.0f, false)),
    };
    const float scales[] = { 0.7f, 1.0f, 1.37f, 2.0f };

    KvOutlineCache::forgetAll();
    const auto before = KvOutlineCache::getCounts();

    for (const auto& clip : clipCases())
        for (auto scale : scales)
            for (const auto& [name, outline] : outlines)
                for (const auto& fillType : fills)
                {
                    const auto juces = fill<juce::LowLevelGraphicsSoftwareRenderer> (clip, scale, *outline, fillType);
                    for (const char* pass : { "first", "second" })
                        EXPECT_EQ (differingPixels (fill<KvSoftwareRenderer> (clip, scale, *outline, fillType), juces),
                                   0)
                            << clip.name << ", scale " << scale << ", " << name << ", " << pass << " fill";
                }

    const auto after = KvOutlineCache::getCounts();
    EXPECT_GT (after.reused - before.reused, after.kept - before.kept); // the kept tables were used
    EXPECT_LE (after.bytes, KvOutlineCache::maxBytes);
}

// Tables of outlines filled once each come and go within the budget, the oldest first.
TEST (SoftwareRenderer, keepsOutlineTablesWithinTheirBudget)
{
    KvOutlineCache::forgetAll();
    juce::Image dest (juce::Image::ARGB, 400, 400, true);
    KvSoftwareRenderer renderer (dest);
    renderer.setFill (juce::Colours::white);

    juce::Path first;
    first.addEllipse (10.0f, 10.0f, 380.0f, 380.0f);
    renderer.fillPath (first, {});

    for (int i = 0; i < 3000; ++i)
    {
        juce::Path ring;
        ring.addEllipse (10.0f, 10.0f, 380.0f, 380.0f - (float) i / 16.0f);
        ring.addEllipse (40.0f, 40.0f, 320.0f, 320.0f);
        ring.setUsingNonZeroWinding (false);
        renderer.fillPath (ring, {});
    }

    const auto full = KvOutlineCache::getCounts();
    EXPECT_LE (full.bytes, KvOutlineCache::maxBytes);
    EXPECT_LT (full.entries, (size_t) full.kept);

    const auto reusedBefore = full.reused;
    renderer.fillPath (first, {}); // long gone: built again
    EXPECT_EQ (KvOutlineCache::getCounts().reused, reusedBefore);
    renderer.fillPath (first, {});
    EXPECT_EQ (KvOutlineCache::getCounts().reused, reusedBefore + 1);
}

TEST (SoftwareRenderer, keepsAnAreaOnlyWhereTheDirtyAreasHoldItWhole)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> area;
        bool keepable;
    };

    // Dirty areas in the image's pixels as a peer's list holds them, two side by side and one apart. The
    // areas asked about are in the renderer's coordinates, which the origin moves onto the image.
    const juce::Rectangle<int> dirty[] = { { 20, 20, 30, 40 }, { 50, 20, 20, 40 }, { 100, 70, 30, 30 } };
    const Case cases[] = {
        { "inside one area", { 30, 25, 10, 20 }, true },        { "across two side by side", { 40, 30, 25, 20 }, true },
        { "one pixel out of both", { 40, 30, 31, 20 }, false }, { "between areas apart", { 60, 40, 50, 40 }, false },
        { "inside the second", { 105, 75, 20, 20 }, true },
    };

    juce::Image dest (juce::Image::ARGB, destWidth, destHeight, true);
    juce::RectangleList<int> region;
    for (const auto& r : dirty)
        region.add (r);

    for (const auto& c : cases)
    {
        KvSoftwareRenderer renderer (dest, origin, region);
        const auto kept = renderer.keepableArea (c.area - origin);
        EXPECT_EQ (kept.has_value(), c.keepable) << c.name;

        if (kept.has_value())
        {
            EXPECT_EQ (kept->pixels, c.area) << c.name;
        }
    }
}
