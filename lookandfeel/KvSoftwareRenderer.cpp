#include "KvSoftwareRenderer.h"

#include "KvOutlineCache.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace
{
/** Fills an edge table with an opaque image at a whole-pixel offset: runs the table covers in full
    are copied, everything else goes to JUCE's own image fill. That fill copies a run from a level of
    0xfe up too (at full opacity its extra alpha leaves the level as it is), and for an opaque source
    its copy and its blend are both the source pixel, which is what set() writes. */
template <class DestPixel, class SrcPixel>
class OpaqueRowFill
{
public:
    OpaqueRowFill (const juce::Image::BitmapData& d, const juce::Image::BitmapData& s, int x, int y) noexcept
        : dest (d), src (s), blender (d, s, 255, x, y), xOffset (x), yOffset (y)
    {
    }

    void setEdgeTableYPos (int y) noexcept
    {
        blender.setEdgeTableYPos (y);
        destLine = dest.getLinePointer (y);
        srcLine = src.getLinePointer (y - yOffset);
    }

    void handleEdgeTablePixel (int x, int alpha) noexcept { blender.handleEdgeTablePixel (x, alpha); }
    void handleEdgeTablePixelFull (int x) noexcept { blender.handleEdgeTablePixelFull (x); }

    void handleEdgeTableLine (int x, int width, int level) noexcept
    {
        if (level < 0xfe)
            blender.handleEdgeTableLine (x, width, level);
        else
            copy (x, width);
    }

    void handleEdgeTableLineFull (int x, int width) noexcept { copy (x, width); }

private:
    void copy (int x, int width) const noexcept
    {
        auto* d = destLine + x * dest.pixelStride;
        const auto* s = srcLine + (x - xOffset) * src.pixelStride;

        if (std::is_same_v<DestPixel, SrcPixel> && dest.pixelStride == src.pixelStride)
        {
            std::memcpy (d, s, (size_t) (width * dest.pixelStride));
            return;
        }

        for (; width > 0; --width, d += dest.pixelStride, s += src.pixelStride)
            reinterpret_cast<DestPixel*> (d)->set (*reinterpret_cast<const SrcPixel*> (s));
    }

    const juce::Image::BitmapData& dest;
    const juce::Image::BitmapData& src;
    juce::RenderingHelpers::EdgeTableFillers::ImageFill<DestPixel, SrcPixel, false> blender;
    const int xOffset, yOffset;
    juce::uint8* destLine = nullptr;
    const juce::uint8* srcLine = nullptr;
};

/** Calls fill with the OpaqueRowFill for the two images' formats (each RGB or ARGB). */
template <typename Fill>
void withOpaqueRowFill (const juce::Image::BitmapData& dest,
                        const juce::Image::BitmapData& src,
                        int x,
                        int y,
                        Fill&& fill)
{
    const auto destIsArgb = dest.pixelFormat == juce::Image::ARGB, srcIsArgb = src.pixelFormat == juce::Image::ARGB;

    if (destIsArgb && srcIsArgb)
    {
        OpaqueRowFill<juce::PixelARGB, juce::PixelARGB> filler (dest, src, x, y);
        fill (filler);
    }
    else if (destIsArgb)
    {
        OpaqueRowFill<juce::PixelARGB, juce::PixelRGB> filler (dest, src, x, y);
        fill (filler);
    }
    else if (srcIsArgb)
    {
        OpaqueRowFill<juce::PixelRGB, juce::PixelARGB> filler (dest, src, x, y);
        fill (filler);
    }
    else
    {
        OpaqueRowFill<juce::PixelRGB, juce::PixelRGB> filler (dest, src, x, y);
        fill (filler);
    }
}

void copyOpaqueTable (const juce::EdgeTable& table,
                      const juce::Image::BitmapData& dest,
                      const juce::Image::BitmapData& src,
                      int x,
                      int y)
{
    withOpaqueRowFill (dest, src, x, y, [&table] (auto& filler) { table.iterate (filler); });
}

/** Copies the part of each rectangle within the area. */
void copyOpaqueRects (const juce::RectangleList<int>& rects,
                      juce::Rectangle<int> area,
                      const juce::Image::BitmapData& dest,
                      const juce::Image::BitmapData& src,
                      int x,
                      int y)
{
    withOpaqueRowFill (dest,
                       src,
                       x,
                       y,
                       [&rects, area] (auto& filler)
                       {
                           for (const auto& rect : rects)
                           {
                               const auto r = rect.getIntersection (area);

                               for (int row = r.getY(); row < r.getBottom(); ++row)
                               {
                                   filler.setEdgeTableYPos (row);
                                   filler.handleEdgeTableLineFull (r.getX(), r.getWidth());
                               }
                           }
                       });
}

/** JUCE's fill of an opaque colour into ARGB pixels, with its full runs written as whole words in a
    loop the compiler vectorises, where JUCE steps by a stride it knows only at run time. The pixels
    are the same: JUCE sets a run the colour covers in full to the colour too. */
class OpaqueArgbFill
{
public:
    OpaqueArgbFill (const juce::Image::BitmapData& d, juce::PixelARGB c) noexcept
        : dest (d), juces (d, c), word (c.getNativeARGB())
    {
    }

    void setEdgeTableYPos (int y) noexcept
    {
        juces.setEdgeTableYPos (y);
        line = reinterpret_cast<juce::uint32*> (dest.getLinePointer (y));
    }

    void handleEdgeTablePixel (int x, int alpha) noexcept { juces.handleEdgeTablePixel (x, alpha); }
    void handleEdgeTablePixelFull (int x) noexcept { juces.handleEdgeTablePixelFull (x); }

    void handleEdgeTableLine (int x, int width, int level) noexcept
    {
        if (level >= 0xff)
            std::fill_n (line + x, width, word);
        else
            juces.handleEdgeTableLine (x, width, level);
    }

    void handleEdgeTableLineFull (int x, int width) noexcept { std::fill_n (line + x, width, word); }

private:
    const juce::Image::BitmapData& dest;
    juce::RenderingHelpers::EdgeTableFillers::SolidColour<juce::PixelARGB, false> juces;
    const juce::uint32 word;
    juce::uint32* line = nullptr;
};

bool isCopyableFormat (juce::Image::PixelFormat format) noexcept
{
    return format == juce::Image::RGB || format == juce::Image::ARGB;
}
} // namespace

KvSoftwareRenderer::KvSoftwareRenderer (const juce::Image& imageToRenderOn)
    : juce::LowLevelGraphicsSoftwareRenderer (imageToRenderOn)
    , target (imageToRenderOn)
    , repainted (imageToRenderOn.getBounds())
{
}

KvSoftwareRenderer::KvSoftwareRenderer (const juce::Image& imageToRenderOn,
                                        juce::Point<int> origin,
                                        const juce::RectangleList<int>& initialClip)
    : juce::LowLevelGraphicsSoftwareRenderer (imageToRenderOn, origin, initialClip)
    , target (imageToRenderOn)
    , repainted (initialClip)
{
    repainted.clipTo (imageToRenderOn.getBounds());
}

std::optional<KvSoftwareRenderer::KeepableArea> KvSoftwareRenderer::keepableArea (juce::Rectangle<int> area) const
{
    const auto& state = *stack;

    // Inside a transparency layer the state draws into an image of its own.
    if (state.clip == nullptr || state.image.getPixelData() != target.getPixelData()
        || ! isCopyableFormat (target.getFormat()))
        return {};

    const auto t = state.transform.getTransformWith ({});

    if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 <= 0.0f || t.mat11 <= 0.0f)
        return {};

    const auto pixels = area.toFloat().transformedBy (t).getSmallestIntegerContainer();

    if (pixels.isEmpty() || ! state.clip->getClipBounds().contains (pixels))
        return {};

    // Most often one dirty area holds the widget whole; containsRectangle() copies the list to find out.
    if (std::none_of (repainted.begin(), repainted.end(), [pixels] (const auto& r) { return r.contains (pixels); })
        && ! repainted.containsRectangle (pixels))
        return {};

    return KeepableArea { pixels, t };
}

void KvSoftwareRenderer::fillPath (const juce::Path& path, const juce::AffineTransform& transform)
{
    auto& state = *stack;

    if (state.clip == nullptr)
        return;

    const auto t = state.transform.getTransformWith (transform);
    const auto clipBounds = state.clip->getClipBounds();
    const auto container = path.getBoundsTransformed (t).getSmallestIntegerContainer();

    if (! container.intersects (clipBounds))
        return; // as JUCE's own check

    // JUCE builds the table for the clip's bounds, and pulls the edges beyond their sides onto their
    // last columns. An outline inside them (with a pixel's margin for the rounding of edges) has no
    // edge pulled, and its table is the same whatever the clip; one reaching past them is kept for
    // those very bounds, as JUCE builds it.
    const auto box = container.expanded (1);
    const auto tableBounds = clipBounds.contains (box) ? box : clipBounds;

    const auto* table = KvOutlineCache::find (path, t, tableBounds);
    fillRegion (table != nullptr ? new RendererState::EdgeTableRegionType (*table)
                                 : new RendererState::EdgeTableRegionType (clipBounds, path, t));
}

/** SavedStateBase::fillShape() for a new region, with an opaque colour filled by OpaqueArgbFill. */
void KvSoftwareRenderer::fillRegion (RendererState::EdgeTableRegionType* newRegion)
{
    auto& state = *stack;
    RendererState::BaseRegionType::Ptr region (newRegion);
    const auto colour = state.fillType.colour.getPixelARGB();

    if (! state.fillType.isColour() || colour.getAlpha() != 0xff || state.image.getFormat() != juce::Image::ARGB)
    {
        state.fillShape (region, false);
        return;
    }

    // The clip narrows the region's own table, as in fillShape().
    region = state.clip->applyClipTo (region);
    if (region == nullptr)
        return;

    const juce::Image::BitmapData dest (state.image, juce::Image::BitmapData::readWrite);
    auto* clipped = dynamic_cast<RendererState::EdgeTableRegionType*> (region.get());

    if (clipped == nullptr || dest.pixelStride != (int) sizeof (juce::uint32))
    {
        region->fillAllWithColour (state, colour, false);
        return;
    }

    OpaqueArgbFill filler (dest, colour);
    clipped->edgeTable.iterate (filler);
}

void KvSoftwareRenderer::drawOpaqueImage (const juce::Image& image, const juce::AffineTransform& transform)
{
    if (! copyRows (image, transform))
        drawImage (image, transform);
}

/** The untransformed path of JUCE's SavedStateBase::renderImage, step by step, with its fill made an
    OpaqueRowFill; false where that path would not be taken, or the formats are not RGB or ARGB. */
bool KvSoftwareRenderer::copyRows (const juce::Image& image, const juce::AffineTransform& transform)
{
    auto& state = *stack;

    if (state.clip == nullptr || image.isNull())
        return true; // drawImage() draws nothing either

    if (state.fillType.colour.getAlpha() != 255 || ! isCopyableFormat (image.getFormat())
        || ! isCopyableFormat (state.image.getFormat()))
        return false;

    const auto t = state.transform.getTransformWith (transform);

    if (! RendererState::isOnlyTranslationAllowingError (t, 0.002f))
        return false;

    auto tx = (int) (t.getTranslationX() * 256.0f);
    auto ty = (int) (t.getTranslationY() * 256.0f);

    if (state.interpolationQuality != juce::Graphics::lowResamplingQuality && ((tx | ty) & 224) != 0)
        return false;

    tx = (tx + 128) >> 8;
    ty = (ty + 128) >> 8;

    // renderImage() starts from the image's area within the destination; this starts from the part
    // of it within the clip's bounds, which the clip leaves as it is and which spares clipping lines
    // the clip does not reach (a small dirty area in the large image a peer keeps).
    const auto area = juce::Rectangle<int> (tx, ty, image.getWidth(), image.getHeight())
                          .getIntersection (state.getMaximumBounds())
                          .getIntersection (state.clip->getClipBounds());

    if (area.isEmpty())
        return true;

    const juce::Image::BitmapData dest (state.image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);

    // A clip of rectangles covers each of its pixels in full, so its rectangles are copied row by
    // row as they are: the edge table renderImage() would make of them holds just those runs, and
    // cutting it from the clip's bounds costs more than the copy where the dirty cells lie apart.
    if (const auto* rects = dynamic_cast<const RendererState::RectangleListRegionType*> (state.clip.get()))
    {
        copyOpaqueRects (rects->clip, area, dest, src, tx, ty);
        return true;
    }

    const juce::ReferenceCountedObjectPtr<RendererState::EdgeTableRegionType> region (
        new RendererState::EdgeTableRegionType (area));

    // The clip narrows the region's own table, as it does in renderImage().
    if (state.clip->applyClipTo (RendererState::BaseRegionType::Ptr (region.get())) == nullptr)
        return true;

    copyOpaqueTable (region->edgeTable, dest, src, tx, ty);
    return true;
}

void KvSoftwareRenderer::drawOpaqueImage (juce::Graphics& g,
                                          const juce::Image& image,
                                          const juce::AffineTransform& transform)
{
    if (auto* renderer = dynamic_cast<KvSoftwareRenderer*> (&g.getInternalContext());
        renderer != nullptr && image.isValid())
        renderer->drawOpaqueImage (image, transform);
    else
        g.drawImageTransformed (image, transform, false);
}

juce::Image::PixelFormat KvSoftwareRenderer::targetFormat (juce::Graphics& g)
{
    if (auto* renderer = dynamic_cast<KvSoftwareRenderer*> (&g.getInternalContext()))
        return renderer->stack->image.getFormat();

    return juce::Image::UnknownFormat;
}
