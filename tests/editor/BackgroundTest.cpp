#include <gtest/gtest.h>

#include "editor/KvBgComp.h"
#include "lookandfeel/KvCLAF_Base.h"
#include "lookandfeel/KvSoftwareRenderer.h"
#include "support/EditorRig.h"
#include "support/PeerPaint.h"

#include <cmath>

namespace
{
juce::Image render (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }
} // namespace

TEST (Background, paintsBlackUntilItHasASizeAndAlwaysMatchesIt)
{
    KvBgComp background;
    EXPECT_FALSE (background.bgImage.isValid());

    for (auto [w, h] : { std::pair { 10, 8 }, std::pair { 1, 1 }, std::pair { 1602, 986 } })
    {
        background.setSize (w, h);
        ASSERT_TRUE (background.bgImage.isValid());
        EXPECT_EQ (background.bgImage.getBounds(), juce::Rectangle<int> (0, 0, w, h));
    }

    // Tiny sizes give empty paths, never negative boxes.
    background.setSize (10, 8);
    for (auto& layer : background.captionPaths)
        EXPECT_TRUE (layer.getPath().getBounds().getWidth() >= 0.0f);

    KvBgComp unsized;
    unsized.setBounds (0, 0, 0, 0);
    unsized.setSize (0, 5);
    EXPECT_FALSE (unsized.bgImage.isValid());
}

TEST (Background, drawsTheFrameAtTheDesignSize)
{
    KvCLAF_Base style; // the fonts the captions are cut from
    KvBgComp background;
    background.setSize (1602, 986);
    const auto& image = background.bgImage;
    const juce::SharedResourcePointer<Orvexo_ColorTheme> theme;

    struct Case
    {
        const char* what;
        int x, y;
        juce::Colour colour;
    };

    // Points from the worked layout: side width 448, rack field from y 771 after a 30 wide caption
    // column, sequencer field from y 32 to 768, separators at y 838, 886.5 and 936.
    const Case cases[] = {
        { "main area top bar", 900, 15, theme->baseColours[0] },
        { "sequencer field", 900, 400, theme->baseColours[6] },
        { "gap above the rack", 900, 769, theme->baseColours[0] },
        { "rack field", 900, 850, theme->baseColours[11] },
        { "rack caption column", 452, 850, theme->baseColours[0] },
        { "bottom bar", 900, 975, theme->baseColours[0] },
        { "block chainer field", 200, 500, theme->baseColours[2] },
        { "side area", 224, 100, theme->baseColours[1] },
        { "separator above the side strip", 200, 838, juce::Colours::black },
        { "separator between strip rows", 200, 936, juce::Colours::black },
        { "pitch lane bracket", 525, 150, theme->baseColours[5] },
        { "sequencer field inside the lane column", 500, 150, theme->baseColours[6] },
    };

    for (auto& c : cases)
        EXPECT_EQ (image.getPixelAt (c.x, c.y), c.colour) << c.what;

    // The lane names and captions are paths only, never pixels of the image.
    EXPECT_EQ (image.getPixelAt (470, 150), theme->baseColours[6]);
}

TEST (Background, captionLayersHoldTheLaneNamesOfEachModeAndTheTurnedRackCaption)
{
    KvCLAF_Base style;
    KvBgComp background;
    background.setSize (1602, 986);

    // The lane names sit right-aligned in the 80 wide label column at x 448.
    for (int layer : { 0, 1, 3 })
    {
        const auto bounds = background.captionPaths[(size_t) layer].getPath().getBounds();
        SCOPED_TRACE (layer);
        EXPECT_GE (bounds.getX(), 448.0f);
        EXPECT_LE (bounds.getRight(), 528.0f);
        EXPECT_GE (bounds.getY(), 44.0f); // "SEQ BLOCKS" from y 44
        EXPECT_LE (bounds.getBottom(), 750.0f); // "LOCK" ends above the lane area's bottom
    }

    // "MIDI FX" turned to read upwards: taller than wide, centred on the caption column (463, 865).
    const auto fx = background.captionPaths[KvBgComp::midiFxLayer].getPath().getBounds();
    EXPECT_GT (fx.getHeight(), fx.getWidth());
    EXPECT_NEAR (fx.getCentreX(), 463.0f, 3.0f);
    EXPECT_NEAR (fx.getCentreY(), 865.0f, 3.0f);

    for (auto& layer : background.captionPaths)
        EXPECT_EQ (layer.getFill().colour, juce::Colour (0xffa0a0a0));
}

TEST (Background, switchingTheModeOnlyChangesWhichLayerShows)
{
    KvCLAF_Base style;
    KvBgComp background;
    background.setSize (1602, 986);
    const auto draws = background.imageDrawCount;

    struct Case
    {
        int mode;
        bool layer0, layer1, layer3;
    };

    for (auto c : { Case { 1, false, true, false }, Case { 2, false, false, true }, Case { 0, true, false, false } })
    {
        background.showMode (c.mode);
        EXPECT_EQ (background.mainMode, c.mode);
        EXPECT_EQ (background.captionPaths[0].isVisible(), c.layer0);
        EXPECT_EQ (background.captionPaths[1].isVisible(), c.layer1);
        EXPECT_EQ (background.captionPaths[3].isVisible(), c.layer3);
        EXPECT_TRUE (background.captionPaths[2].isVisible());
    }

    // Neither a mode switch nor painting draws the frame again; a resize draws it once.
    render (background);
    render (background);
    EXPECT_EQ (background.imageDrawCount, draws);
    background.setSize (2340, 986);
    EXPECT_EQ (background.imageDrawCount, draws + 1);
}

TEST (Background, theEditorsBackgroundIsCachedAcrossRepaints)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    const auto draws = editor.background.imageDrawCount;

    rig.screenshot ("editor-repaint-1");
    editor.repaint();
    rig.settle();
    rig.screenshot ("editor-repaint-2");
    EXPECT_EQ (editor.background.imageDrawCount, draws);
    EXPECT_TRUE (editor.background.isOpaque());
    EXPECT_NE (editor.background.getCachedComponentImage(), nullptr);
}

TEST (Background, sideShadowMatchesTheDropShadowItStandsFor)
{
    const juce::Colour colour (0xff3a2b1c);

    struct Case
    {
        int side, width, height;
    };

    // The design sizes, a side as wide as the image, and sizes the blur barely or not at all fits.
    for (auto c : { Case { 448, 1602, 986 },
                    Case { 448, 2340, 986 },
                    Case { 60, 60, 90 },
                    Case { 0, 40, 30 },
                    Case { 1, 10, 8 },
                    Case { 1, 1, 1 } })
    {
        juce::Image fast (juce::Image::ARGB, c.width, c.height, true), blurred (fast.createCopy());
        {
            juce::Graphics g (fast);
            g.fillAll (juce::Colours::black);
            KvBgComp::drawSideShadow (g, colour, c.side, c.height);
        }
        {
            juce::Graphics g (blurred);
            g.fillAll (juce::Colours::black);
            juce::Path side;
            side.addRectangle (0.0f, -100.0f, (float) c.side, (float) (c.height + 200));
            juce::DropShadow (colour, 28, {}).drawForPath (g, side);
        }

        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                differing += fast.getPixelAt (x, y) != blurred.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << c.side << " in " << c.width << " x " << c.height;
    }
}

TEST (Background, backgroundsOfOneSizeAndThemeShareOneDrawnFrame)
{
    KvCLAF_Base style;
    KvBgComp first;
    first.setSize (1602, 986);
    const auto drawn = KvBgComp::framesDrawn;

    KvBgComp second;
    second.setSize (1602, 986);
    EXPECT_EQ (KvBgComp::framesDrawn, drawn);
    EXPECT_EQ (second.bgImage, first.bgImage);
    EXPECT_EQ (second.imageDrawCount, 1);

    second.setSize (1000, 600);
    EXPECT_EQ (KvBgComp::framesDrawn, drawn + 1);
    EXPECT_EQ (first.bgImage.getBounds(), juce::Rectangle<int> (0, 0, 1602, 986));
}

TEST (Background, paintsAtTheWindowScaleExactlyAsTheFrameStretchedToIt)
{
    KvCLAF_Base style;

    // What the background painted before it kept its frame at the window's scale: the frame stretched
    // onto the component, under the window's scale, into the component's buffer.
    struct Stretched : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.drawImage (frame, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        }
        juce::Image frame;
    };

    for (auto [width, scale] : { std::pair { 1602, 1121.0f / 1602.0f },
                                 std::pair { 1602, 2242.0f / 1602.0f },
                                 std::pair { 2340, 0.5f },
                                 std::pair { 300, 1.0f } })
    {
        KvBgComp background;
        background.setSize (width, 986);
        for (auto& layer : background.captionPaths)
            layer.setVisible (false);

        Stretched reference;
        reference.frame = background.bgImage;
        reference.setOpaque (true);
        reference.setBufferedToImage (true);
        reference.setSize (width, 986);

        for (int pass = 0; pass < 2; ++pass) // the second paint takes the kept frame
        {
            const auto painted = background.createComponentSnapshot (background.getLocalBounds(), true, scale);
            const auto expected = reference.createComponentSnapshot (reference.getLocalBounds(), true, scale);
            ASSERT_EQ (painted.getBounds(), expected.getBounds());

            // A row or column the frame covers only in part blends with what the buffer held, which
            // JUCE leaves uncleared for an opaque component: only the covered pixels are compared.
            const auto coveredWidth = (int) std::floor ((float) width * scale);
            const auto coveredHeight = (int) std::floor (986.0f * scale);
            int differing = 0;
            for (int y = 0; y < coveredHeight; ++y)
                for (int x = 0; x < coveredWidth; ++x)
                    differing += painted.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0) << width << " at " << scale << ", pass " << pass;
            background.repaint();
        }
    }
}

namespace
{
// A repaint paints a part of the window into an image of that part's size, at its own origin, as the
// window's peer does. What the background leaves there must be the very pixels a paint of the whole
// window leaves. The panels are hidden: only the window's fill and the background paint.
void expectPartsPaintAsTheWhole (const char* what)
{
    EditorRig rig;
    auto& editor = rig.open();
    editor.mainPanel->setVisible (false);
    editor.sidePanel->setVisible (false);
    rig.settle();

    const auto whole = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    const auto w = editor.getWidth(), h = editor.getHeight();
    const juce::Rectangle<int> parts[] = {
        { 0, 0, 40, 30 },   { 1, 5, 3, 200 },   { 300, 200, 17, 9 }, { w - 25, h - 19, 25, 19 },
        { w / 2, 0, 1, h }, { 0, h / 3, w, 2 }, { 0, 0, w, h },
    };

    const juce::Image::BitmapData wholePixels (whole, juce::Image::BitmapData::readOnly);
    for (const auto& part : parts)
    {
        juce::Image image (juce::Image::ARGB, part.getWidth(), part.getHeight(), true);
        {
            const auto context =
                editor.getLookAndFeel().createGraphicsContext (image, -part.getPosition(), { part.withZeroOrigin() });
            juce::Graphics g (*context);
            editor.paintEntireComponent (g, true);
        }

        const juce::Image::BitmapData partPixels (image, juce::Image::BitmapData::readOnly);
        int differing = 0;
        for (int y = 0; y < part.getHeight(); ++y)
            for (int x = 0; x < part.getWidth(); ++x)
                differing +=
                    partPixels.getPixelColour (x, y) != wholePixels.getPixelColour (part.getX() + x, part.getY() + y)
                        ? 1
                        : 0;
        EXPECT_EQ (differing, 0) << what << ", part " << part.toString();
    }
}
} // namespace

TEST (Background, aRepaintOfPartOfTheWindowLeavesThePixelsOfAPaintOfTheWhole)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    expectPartsPaintAsTheWhole ("at 100 %");
}

// Shrunk to the screen, the window lays the background out 2 design units in: between device pixels.
TEST (Background, aRepaintOfPartOfTheShrunkWindowLeavesThePixelsOfAPaintOfTheWhole)
{
    EDITOR_RIG_SCREEN (1000, 600);
    expectPartsPaintAsTheWhole ("shrunk to the screen");
}

namespace
{
/** A renderer that counts the window-sized images drawImage() draws: the background's (its buffer, or
    the window pixels it keeps) reach it only where they are not copied by rows. */
template <typename Renderer>
class CountingRenderer : public Renderer
{
public:
    CountingRenderer (const juce::Image& image, juce::Point<int> origin, const juce::RectangleList<int>& region)
        : Renderer (image, origin, region), window (image.getWidth(), image.getHeight())
    {
    }

    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        if (image.getWidth() >= window.x - 4 && image.getHeight() >= window.y - 4)
            ++windowSizedImages;
        Renderer::drawImage (image, t);
    }

    juce::Point<int> window;
    int windowSizedImages = 0;
};

/** Paints the editor as its window's peer does into a window-sized image; how many window-sized images
    went through drawImage(). */
template <typename Renderer>
int windowSizedImagesDrawn (juce::Component& editor, juce::Image& image, const juce::RectangleList<int>& dirty)
{
    return paintAsThePeer<CountingRenderer<Renderer>> (editor, image, dirty)->windowSizedImages;
}

/** The whole editor, painted through the look's context and through JUCE's own renderer, is the same
    pixels, for a paint of the whole window and of a list of dirty areas, into ARGB (what a peer paints
    into where the X server shares memory) and RGB; and through the look's context the background is
    copied, never drawn. */
void expectTheLooksContextPaintsAsJuces (OrvexoAudioProcessorEditor& editor, const char* what)
{
    const auto w = editor.getWidth(), h = editor.getHeight();
    juce::RectangleList<int> dirty;
    for (const auto& r : { juce::Rectangle<int> (0, 0, w, h / 3),
                           juce::Rectangle<int> (w / 3, h / 2, 57, h / 2),
                           juce::Rectangle<int> (w - 90, 17, 90, 41),
                           juce::Rectangle<int> (1, h - 3, w - 2, 3) })
        dirty.add (r);

    for (const auto& region : { juce::RectangleList<int> (editor.getLocalBounds()), dirty })
        for (auto format : { juce::Image::ARGB, juce::Image::RGB })
        {
            SCOPED_TRACE (juce::String (what) + (format == juce::Image::ARGB ? ", into ARGB" : ", into RGB")
                          + ", dirty " + juce::String (region.getNumRectangles()));
            juce::Image before (format, w, h, false);
            before.clear (before.getBounds(), juce::Colour (0xff3a7f21));
            auto ours = before.createCopy(), juces = before.createCopy();

            EXPECT_EQ (windowSizedImagesDrawn<KvSoftwareRenderer> (editor, ours, region), 0);
            EXPECT_GE (windowSizedImagesDrawn<juce::LowLevelGraphicsSoftwareRenderer> (editor, juces, region), 1);

            const juce::Image::BitmapData a (ours, juce::Image::BitmapData::readOnly),
                b (juces, juce::Image::BitmapData::readOnly);
            int differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    differing += a.getPixelColour (x, y) != b.getPixelColour (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0);
        }
}
} // namespace

TEST (Background, theLooksContextPaintsTheEditorAsJucesRendererAtBothScales)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    for (auto [scale, what] : { std::pair { "0.7", "at 100 %" }, std::pair { "1.4", "at 200 %" } })
    {
        EditorRig rig;
        juce::StringPairArray settings;
        settings.set ("window_scalefactor", scale);
        rig.writeSettings (settings);
        auto& editor = rig.open();
        ASSERT_TRUE (rig.waitUntilStill());
        expectTheLooksContextPaintsAsJuces (editor, what);
    }
}

TEST (Background, theLooksContextPaintsTheShrunkEditorAsJucesRenderer)
{
    EDITOR_RIG_SCREEN (1000, 600);
    EditorRig rig;
    auto& editor = rig.open();
    ASSERT_TRUE (rig.waitUntilStill());
    expectTheLooksContextPaintsAsJuces (editor, "shrunk to the screen");
}
