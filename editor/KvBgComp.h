#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/KvGuiBase.h"

#include <array>

/** The static frame of the editor window, bottom-most under everything: the side area with its
    shadow, separators and the block chainer's field; the main area with its top bar, sequencer field,
    lane brackets, MIDI FX rack field and bottom bar.

    The frame is drawn once per resize into a cached image, and the component is buffered to an image
    as well, so a repaint only copies pixels. Texts are glyph outlines in child drawables, so they stay
    sharp under the editor's scale: one layer of lane names per main mode (layers 0, 1 and 3 for modes
    0, 1 and 2) and the "MIDI FX" caption (layer 2), shown in every mode.
*/
class KvBgComp : public KvGuiBase
{
public:
    KvBgComp();
    ~KvBgComp() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** Draws a complete background image for the current size and makes it bgImage; builds the lane
        names of the mode into its layer (mode 2 into layer 3) and the "MIDI FX" caption. */
    void drawBackground (int mode);

    /** The side area's shadow, exactly as juce::DropShadow (colour, 28, {}) draws it for the rectangle
        (0, -100, sideWidth, height + 200), at a small part of its cost. */
    static void drawSideShadow (juce::Graphics& g, juce::Colour colour, int sideWidth, int height);

    /** Shows the lane names of a main mode: layer 0, 1 or 3 for mode 0, 1 or 2; layer 2 stays. */
    void showMode (int mode);

    static constexpr int numLayers = 4;
    static constexpr int midiFxLayer = 2;

    /** The layer that holds the lane names of a mode. */
    static int layerForMode (int mode) noexcept { return mode == 2 ? 3 : mode; }

    int mainMode = 0;
    juce::Image bgImage;
    std::array<juce::DrawablePath, numLayers> captionPaths;

    /** How many times this background made its image (drawn, or taken from a background of the same
        size and theme that drew it); painting never makes it. */
    int imageDrawCount = 0;

    /** How many frames all backgrounds of the process have drawn. */
    static int framesDrawn;

private:
    struct Geometry;
    class Buffer;

    float bufferScale = 0.0f; // the scale the buffer renders at, while it does

    Geometry measure() const;
    juce::Image drawImage (const Geometry& geo);
    juce::Path laneNames (const Geometry& geo, int mode) const;
    juce::Path midiFxCaption (const Geometry& geo) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvBgComp)
};
