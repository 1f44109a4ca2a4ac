#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** JUCE's software renderer, with one more way to draw an image: one the caller knows to be opaque.

    JUCE copies an image drawn at a whole-pixel offset row by row with memcpy only from RGB to RGB;
    every other pair of formats blends each pixel, even where the image is opaque and the blend comes
    to a copy. The window's image is ARGB wherever the X server shares memory, so a repaint of the
    editor's background went pixel by pixel. drawOpaqueImage() copies those rows instead, and leaves
    every pixel the clip covers only in part to JUCE's own fill, so that the result is the same pixels
    as drawImage() gives. Under a clip of whole rectangles (a peer's dirty areas) it copies the rows of
    each rectangle alone. Anything its fast path does not cover is drawn by drawImage().

    It also fills an outline from the edge table kept for it at the same transform and clip sides
    (KvOutlineCache), the table JUCE builds there, rather than flattening and scanning it again.

    The editor's look-and-feel makes its windows paint through this renderer (see KvCLAF_Base).
*/
class KvSoftwareRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit KvSoftwareRenderer (const juce::Image& imageToRenderOn);
    KvSoftwareRenderer (const juce::Image& imageToRenderOn,
                        juce::Point<int> origin,
                        const juce::RectangleList<int>& initialClip);

    /** Draws the image as drawImage() does, given that each of its pixels is opaque (an RGB image, or
        an ARGB one whose alpha is 255 throughout). Where the fast path copies, a pixel that is not
        opaque lands as it is rather than blended. */
    void drawOpaqueImage (const juce::Image& image, const juce::AffineTransform& transform);

    /** Fills the outline as JUCE does, from its kept edge table. */
    void fillPath (const juce::Path& path, const juce::AffineTransform& transform) override;

    /** Draws an opaque image through g: by drawOpaqueImage() when g draws through one of these, else by
        g.drawImageTransformed(). */
    static void drawOpaqueImage (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform);

    /** The format of the image g draws into when g draws through one of these, else UnknownFormat: what
        an image to be copied there often is best kept in. */
    static juce::Image::PixelFormat targetFormat (juce::Graphics& g);

    /** Where a component's local area lands in the image, in its pixels. */
    struct KeepableArea
    {
        juce::Rectangle<int> pixels;
        juce::AffineTransform transform;
    };

    /** The pixels that an area in the current coordinates covers, when what is painted there may be read
        back and written again as it is: drawn straight into the image (not into a transparency layer),
        under a transform that only scales and moves, inside the area this context repaints, and not cut
        by the clip at its edges. Else nothing. */
    std::optional<KeepableArea> keepableArea (juce::Rectangle<int> area) const;

    /** The image this context draws into, whose pixels a keepable area names. */
    const juce::Image& getTarget() const noexcept { return target; }

private:
    using RendererState = juce::RenderingHelpers::SoftwareRendererSavedState;

    void fillRegion (RendererState::EdgeTableRegionType* newRegion);
    bool copyRows (const juce::Image& image, const juce::AffineTransform& transform);

    juce::Image target;
    juce::RectangleList<int> repainted;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvSoftwareRenderer)
};
