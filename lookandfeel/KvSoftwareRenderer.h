#pragma once

#include <juce_graphics/juce_graphics.h>

/** JUCE's software renderer, with one more way to draw an image: one the caller knows to be opaque.

    JUCE copies an image drawn at a whole-pixel offset row by row with memcpy only from RGB to RGB;
    every other pair of formats blends each pixel, even where the image is opaque and the blend comes
    to a copy. The window's image is ARGB wherever the X server shares memory, so a repaint of the
    editor's background went pixel by pixel. drawOpaqueImage() copies those rows instead, and leaves
    every pixel the clip covers only in part to JUCE's own fill, so that the result is the same pixels
    as drawImage() gives. Anything its fast path does not cover is drawn by drawImage().

    The editor's look-and-feel makes its windows paint through this renderer (see KvCLAF_Base).
*/
class KvSoftwareRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    /** Draws the image as drawImage() does, given that each of its pixels is opaque (an RGB image, or
        an ARGB one whose alpha is 255 throughout). Where the fast path copies, a pixel that is not
        opaque lands as it is rather than blended. */
    void drawOpaqueImage (const juce::Image& image, const juce::AffineTransform& transform);

    /** Draws an opaque image through g: by drawOpaqueImage() when g draws through one of these, else by
        g.drawImageTransformed(). */
    static void drawOpaqueImage (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform);

    /** The format of the image g draws into when g draws through one of these, else UnknownFormat: what
        an image to be copied there often is best kept in. */
    static juce::Image::PixelFormat targetFormat (juce::Graphics& g);

private:
    bool copyRows (const juce::Image& image, const juce::AffineTransform& transform);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvSoftwareRenderer)
};
