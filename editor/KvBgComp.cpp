#include "KvBgComp.h"

#include "lookandfeel/KvSoftwareRenderer.h"
#include "lookandfeel/KvStyleTools.h"
#include "lookandfeel/OrvexoFonts.h"

#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

namespace
{
const juce::Colour captionColour { 0xffa0a0a0 };

/** Glyph outlines of fitted text in the embedded face of a weight word, added to a path. */
void addText (juce::Path& path,
              const juce::String& text,
              const juce::String& weight,
              float pointHeight,
              juce::Rectangle<float> box,
              juce::Justification justification,
              int maxLines,
              float minimumHorizontalScale)
{
    if (text.isEmpty() || box.isEmpty())
        return;

    const auto font = juce::Font (OrvexoFonts::getTypefaceForName (weight)).withPointHeight (pointHeight);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font,
                          text,
                          box.getX(),
                          box.getY(),
                          box.getWidth(),
                          box.getHeight(),
                          justification,
                          maxLines,
                          minimumHorizontalScale);
    juce::Path p;
    glyphs.createPath (p);
    path.addPath (p);
}

/** A filled rectangle whose sides below 0 count as 0, as every size taken from a remainder does. */
void fill (juce::Graphics& g, float x, float y, float w, float h)
{
    g.fillRect (x, y, std::max (w, 0.0f), std::max (h, 0.0f));
}

void fill (juce::Graphics& g, int x, int y, int w, int h) { g.fillRect (x, y, std::max (w, 0), std::max (h, 0)); }

/** One pass of juce::DropShadow's blur along a line of num values, delta apart. */
void blurTriplets (juce::uint8* d, int num, int delta) noexcept
{
    juce::uint32 last = d[0];
    d[0] = (juce::uint8) ((d[0] + d[delta] + 1) / 3);
    d += delta;
    num -= 2;

    do
    {
        const juce::uint32 newLast = d[0];
        d[0] = (juce::uint8) ((last + d[0] + d[delta] + 1) / 3);
        d += delta;
        last = newLast;
    } while (--num > 0);

    d[0] = (juce::uint8) ((last + d[0] + 1) / 3);
}
} // namespace

/** The frames drawn last, shared by every background of the process: a second editor, or the same
    one reopened at the same size, takes its frame from here instead of drawing it again. It holds the
    frame at the design size and the same frame as a scaled window shows it, so that neither the
    drawing nor the resampling is done once more. Deleted when JUCE shuts down. */
namespace
{
class KvBgFrameCache : public juce::DeletedAtShutdown
{
public:
    ~KvBgFrameCache() override { clearSingletonInstance(); }

    /** What a frame depends on: its size and every theme value it is drawn from. */
    struct Key
    {
        explicit Key (int w = 0, int h = 0, const Orvexo_ColorTheme* theme = nullptr) : width (w), height (h)
        {
            if (theme == nullptr)
                return;
            for (size_t i = 0; i < colours.size(); ++i)
                colours[i] = theme->baseColours[i].getARGB();
            metrics = { theme->topBarHeight, theme->bottomBarHeight, theme->blockBandGap };
            factors = { theme->blockBandFactor,      theme->sidePanelWidthFactor,
                        theme->sidePanelUpperFactor, theme->leftColumnFactor,
                        theme->laneFactorA,          theme->laneFactorB,
                        theme->laneFactorC,          theme->uiScale };
        }

        bool operator== (const Key& other) const
        {
            return width == other.width && height == other.height && colours == other.colours
                   && metrics == other.metrics && factors == other.factors;
        }

        int width, height;
        std::array<juce::uint32, 13> colours {};
        std::array<juce::int32, 3> metrics {};
        std::array<float, 8> factors {};
    };

    juce::Image frame (const Key& key, const std::function<juce::Image()>& draw)
    {
        if (! designFrame.isValid() || ! (designKey == key))
        {
            designKey = key;
            designFrame = draw();
            scaledFrame = {};
        }
        return designFrame;
    }

    /** The design frame rendered into an opaque image of the given size at the given scale, exactly as
        a component buffered to an image renders it at that scale. */
    juce::Image scaled (const juce::Image& design, juce::Rectangle<int> deviceBounds, float scale)
    {
        if (scaledFrame.isValid() && scaledFrom == design && scaledScale == scale
            && scaledFrame.getBounds() == deviceBounds)
            return scaledFrame;

        scaledFrame = juce::Image (juce::Image::RGB, deviceBounds.getWidth(), deviceBounds.getHeight(), true);
        scaledFrom = design;
        scaledScale = scale;

        juce::Graphics g (scaledFrame);
        g.getInternalContext().addTransform (juce::AffineTransform::scale (scale));
        g.drawImage (design, design.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        return scaledFrame;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (KvBgFrameCache)

private:
    Key designKey;
    juce::Image designFrame, scaledFrom, scaledFrame;
    float scaledScale = 0.0f;
};

JUCE_IMPLEMENT_SINGLETON (KvBgFrameCache)
} // namespace

/** The component's buffer, as juce::Component::setBufferedToImage keeps it, that also tells paint()
    the exact scale it renders at: the frame resampled at that scale is then the same pixels.

    Under the window's scale the buffer lands on the window resampled whenever the background's origin
    falls between device pixels (as when the editor shrinks to the screen and lays itself out 2 px in),
    and that costs more than everything else a repaint draws. So the buffer keeps a second image: the
    window's pixels under the background exactly as a paint of the whole window leaves them (the window
    fill below the partly covered edge pixels, the resampled buffer on top), made once per buffer and
    layout; a repaint then copies those pixels. That holds while the window's device pixels are the
    editor's own (on the desktop, untransformed, at the scale the image was made at); otherwise it draws
    as before. */
class KvBgComp::Buffer : public juce::CachedComponentImage
{
public:
    explicit Buffer (KvBgComp& c) : owner (c) {}

    void paint (juce::Graphics& g) override
    {
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto compBounds = owner.getLocalBounds();
        const auto imageBounds = compBounds * scale;

        if (image.isNull() || image.getBounds() != imageBounds)
        {
            image = juce::Image (juce::Image::RGB,
                                 juce::jmax (1, imageBounds.getWidth()),
                                 juce::jmax (1, imageBounds.getHeight()),
                                 false);
            validArea.clear();
        }

        if (! validArea.containsRectangle (compBounds))
        {
            juce::Graphics imG (image);
            auto& lg = imG.getInternalContext();
            lg.addTransform (juce::AffineTransform::scale (scale));

            for (auto& r : validArea)
                lg.excludeClipRectangle (r);

            owner.bufferScale = scale;
            owner.paintEntireComponent (imG, true);
            owner.bufferScale = 0.0f;
            window = {};
        }

        validArea = compBounds;

        if (! paintWindowPixels (g, scale))
            drawBuffer (g);
    }

    bool invalidateAll() override
    {
        validArea.clear();
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        validArea.subtract (area);
        return true;
    }

    void releaseResources() override
    {
        image = juce::Image();
        window = {};
    }

private:
    /** What the window pixels were made from, besides the buffer itself. */
    struct WindowKey
    {
        juce::AffineTransform transform;
        juce::Rectangle<int> bounds, windowBounds;
        juce::Colour fill;
        float scale = 0.0f;

        bool operator== (const WindowKey& other) const
        {
            return transform == other.transform && bounds == other.bounds && windowBounds == other.windowBounds
                   && fill == other.fill && scale == other.scale;
        }
    };

    struct WindowPixels
    {
        juce::Image image; // the window's area under the background, editor pixels, opaque ARGB
        juce::Image rgb; // the same in RGB, made when first drawn where ARGB copies no faster
        juce::Rectangle<int> area;
        WindowKey key;
        float madeAtScale = 0.0f;
        bool tried = false; // made for key, or found not to be possible for it
    };

    void drawBuffer (juce::Graphics& g) const
    {
        const auto compBounds = owner.getLocalBounds();
        g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
        g.drawImageTransformed (
            image,
            juce::AffineTransform::scale ((float) compBounds.getWidth() / (float) image.getWidth(),
                                          (float) compBounds.getHeight() / (float) image.getHeight()),
            false);
    }

    bool paintWindowPixels (juce::Graphics& g, float scale)
    {
        auto* editor = owner.getParentComponent();
        const auto t = owner.getTransform();

        if (editor == nullptr || ! editor->isOnDesktop() || editor->isTransformed() || owner.getAlpha() < 1.0f
            || t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat02 != 0.0f || t.mat12 != 0.0f || t.mat00 <= 0.0f
            || t.mat11 <= 0.0f)
            return false;

        const WindowKey key { t, owner.getBounds(), editor->getLocalBounds(), owner.theme->baseColours[0], scale };

        if (! window.tried || ! (window.key == key))
            makeWindowPixels (key);

        if (window.image.isNull() || window.madeAtScale != scale)
            return false;

        // The image's pixel (0, 0) onto the device pixel of the window's area.left/top: from there the
        // whole-pixel offset of this paint (its dirty area's origin) puts it at a plain copy. The small
        // bias keeps the renderer's rounding of the offset on the right side of the whole pixel.
        constexpr float bias = 1.0f / 512.0f;
        const auto pos = owner.getPosition();
        const auto originX = t.mat00 * (float) pos.x, originY = t.mat11 * (float) pos.y;
        g.setColour (juce::Colours::black);
        KvSoftwareRenderer::drawOpaqueImage (
            g,
            pixelsFor (g),
            juce::AffineTransform (1.0f / t.mat00,
                                   0.0f,
                                   ((float) window.area.getX() - originX + bias) / t.mat00,
                                   0.0f,
                                   1.0f / t.mat11,
                                   ((float) window.area.getY() - originY + bias) / t.mat11));
        return true;
    }

    /** Paints, into an image of the window's size, what the editor's paint and this buffer's paint put
        there (the editor fills the window with the theme's first base colour), in the very context a
        paint of the whole window gives the background, and keeps the part the background covers. */
    void makeWindowPixels (const WindowKey& key)
    {
        window = {};
        window.key = key;
        window.tried = true;

        const auto covered = key.bounds.toFloat().transformedBy (key.transform);
        const auto area = covered.getSmallestIntegerContainer().getIntersection (key.windowBounds);

        if (area.isEmpty() || key.windowBounds.getX() != 0 || key.windowBounds.getY() != 0)
            return;

        juce::Image full (juce::Image::ARGB, key.windowBounds.getWidth(), key.windowBounds.getHeight(), true);
        {
            juce::Graphics wg (full);
            wg.fillAll (key.fill);
            wg.addTransform (key.transform);

            if (! wg.reduceClipRegion (key.bounds))
                return;

            wg.setOrigin (key.bounds.getPosition());
            window.madeAtScale = wg.getInternalContext().getPhysicalPixelScaleFactor();

            if (window.madeAtScale != key.scale)
                return;

            drawBuffer (wg);
        }

        window.image = opaqueCopy<juce::PixelARGB> (full, area);
        window.area = area;
    }

    /** The window pixels in the format that copies fastest into what g draws into: ARGB into ARGB
        through a KvSoftwareRenderer (a memcpy of each row); else RGB, which JUCE copies by rows into RGB
        and sets without a blend into ARGB. */
    const juce::Image& pixelsFor (juce::Graphics& g)
    {
        if (KvSoftwareRenderer::targetFormat (g) == juce::Image::ARGB)
            return window.image;

        if (window.rgb.isNull())
            window.rgb = opaqueCopy<juce::PixelRGB> (window.image, window.image.getBounds());

        return window.rgb;
    }

    /** The area of an ARGB image without its alpha, as RGB or as ARGB whose alpha is 255 throughout:
        what drawing the area converted to RGB gives either, by a plain copy rather than a blend. */
    template <class Pixel>
    static juce::Image opaqueCopy (const juce::Image& source, juce::Rectangle<int> area)
    {
        juce::Image copy (std::is_same_v<Pixel, juce::PixelARGB> ? juce::Image::ARGB : juce::Image::RGB,
                          area.getWidth(),
                          area.getHeight(),
                          false);
        const juce::Image::BitmapData from (source, area.getX(), area.getY(), area.getWidth(), area.getHeight());
        juce::Image::BitmapData to (copy, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                juce::PixelRGB rgb;
                rgb.set (*reinterpret_cast<const juce::PixelARGB*> (from.getPixelPointer (x, y)));
                reinterpret_cast<Pixel*> (to.getPixelPointer (x, y))->set (rgb);
            }

        return copy;
    }

    KvBgComp& owner;
    juce::Image image;
    juce::RectangleList<int> validArea;
    WindowPixels window;
};

struct KvBgComp::Geometry
{
    /** The twelve lane rows, bottom first ("LOCK" … "PITCH"), each taken with its 2 px gap off the
        bottom of what is left of the lane area and limited to it. */
    std::array<juce::Rectangle<int>, 12> laneRows (const Orvexo_ColorTheme& theme) const
    {
        auto top = D + std::min (E, 3), height = E - 3 - 18;
        const auto unit = (int) (theme.laneFactorA * (float) height);
        const auto small = (int) ((float) unit * theme.laneFactorB);
        const int heights[] = { (int) (theme.laneFactorA * theme.laneFactorB * (float) height),
                                unit,
                                unit,
                                unit,
                                unit,
                                unit,
                                unit,
                                small,
                                small,
                                small,
                                small,
                                (int) ((float) unit * theme.laneFactorC) };

        auto take = [&] (int h)
        {
            h = juce::jlimit (0, std::max (height, 0), h);
            height -= h;
            return juce::Rectangle<int> (S, top + height, L, h);
        };

        std::array<juce::Rectangle<int>, 12> rows;
        for (size_t i = 0; i < rows.size(); ++i)
        {
            rows[i] = take (heights[i]);
            take (2);
        }
        return rows;
    }

    /** A row's bracket box: the row less 2 px at the sides and 1 px at top and bottom. */
    struct Bracket
    {
        explicit Bracket (juce::Rectangle<int> row)
            : x ((float) row.getX() + 2.0f)
            , y ((float) row.getY() + 1.0f)
            , w ((float) std::max (row.getWidth() - 4, 0))
            , h ((float) std::max (row.getHeight() - 2, 0))
            , tick (std::max (std::min (w - 1.0f, 0.2f * (w - 1.0f)), 0.0f))
        {
        }

        juce::Rectangle<float> textBox() const { return { x, y, std::max (w - 1.0f - tick, 0.0f), h }; }

        float x, y, w, h, tick;
    };

    int W = 0, H = 0;
    // side area
    int S = 0, B = 0, T = 0, y1 = 0, y2 = 0;
    juce::Rectangle<float> chainerField;
    // main area
    int M = 0, D = 0, E = 0, F = 0, G = 0, Fr = 0, yR = 0, C = 0, L = 0;
};

KvBgComp::KvBgComp()
{
    for (auto& layer : captionPaths)
    {
        layer.setFill (juce::FillType (captionColour));
        addAndMakeVisible (layer);
    }

    setOpaque (true);
    setCachedComponentImage (new Buffer (*this));
    setInterceptsMouseClicks (false, true);
}

KvBgComp::~KvBgComp() = default;

KvBgComp::Geometry KvBgComp::measure() const
{
    Geometry g;
    g.W = getWidth();
    g.H = getHeight();
    const auto W = g.W, H = g.H;

    g.S = std::min (W, (int) ((float) H * theme->sidePanelWidthFactor));
    g.B = std::min (H, (int) ((1.0f - theme->sidePanelUpperFactor) * (float) H));
    g.T = H - g.B;
    const auto r1 = std::min (g.B, (int) (g.B * 0.333333));
    g.y1 = g.T + r1;
    const auto r2 = std::min (g.B - r1, (int) ((g.B - r1) * 0.5));
    g.y2 = g.y1 + r2;

    const auto u = std::min (g.T, (int) (g.T * 0.823));
    const auto h0 = (float) (u - std::min (u, 12));
    const auto inset = 0.04f * (float) g.S;
    g.chainerField = { inset, (float) (g.T - u + 45), (float) g.S - 2.0f * inset, h0 - std::min (h0, 0.07f * h0) };

    g.M = W - g.S;
    g.D = std::min (H, (int) theme->topBarHeight);
    const auto E0 = H - g.D - std::min (H - g.D, (int) theme->bottomBarHeight);
    g.F = std::min (E0, (int) theme->blockBandGap + (int) ((float) E0 * theme->blockBandFactor));
    g.E = E0 - g.F;
    g.G = std::min (g.F, (int) theme->blockBandGap);
    g.Fr = g.F - g.G;
    g.yR = g.D + g.E + g.G;
    g.C = std::min (g.M, (int) (g.Fr * 0.164));
    g.L = std::min (g.M, (int) ((float) g.E * theme->leftColumnFactor));
    return g;
}

juce::Image KvBgComp::drawImage (const Geometry& geo)
{
    ++framesDrawn;

    const auto W = geo.W, H = geo.H, S = geo.S, T = geo.T, M = geo.M;
    juce::Image image (juce::Image::ARGB, W, H, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);

    g.setColour (juce::Colour (0xff505050));
    fill (g, 0, T - 1, S, 1);

    drawSideShadow (g, theme->baseColours[1], S, H);

    g.setColour (theme->baseColours[0]);
    fill (g, S, 0, M, H);

    g.setColour (juce::Colours::black);
    fill (g, 1.0f, (float) (T - 1), (float) (S - 2), 1.0f);
    fill (g, 1.0f, (float) geo.y1 - 0.5f, (float) (S - 2), 1.0f);
    fill (g, 1.0f, (float) geo.y2, (float) (S - 2), 1.0f);

    g.setColour (theme->baseColours[2]);
    g.fillRoundedRectangle (geo.chainerField, 2.0f);

    const juce::Rectangle<float> rackField ((float) (S + geo.C), (float) geo.yR, (float) (M - geo.C), (float) geo.Fr);
    g.setColour (theme->baseColours[11]);
    g.fillRect (rackField);
    g.setColour (KvStyleTools::scaled (theme->baseColours[11], 0.8333333f));
    g.drawRect (rackField, 1.5f);

    g.setColour (theme->baseColours[0]);
    fill (g, S, geo.D + geo.E, M, geo.G);
    fill (g, S, geo.yR, geo.C, geo.Fr);
    fill (g, S, geo.yR + geo.Fr, M, geo.E);

    g.setColour (theme->baseColours[6]);
    fill (g, S, geo.D, M, geo.E);

    // Lane brackets; their names are the caption layers.
    g.setColour (theme->baseColours[5]);
    for (auto& row : geo.laneRows (*theme))
    {
        const Geometry::Bracket b (row);
        if (b.w < 1.0f)
            continue;
        fill (g, b.x + b.w - 1.0f, b.y, 1.0f, b.h);
        fill (g, b.x + b.w - 1.0f - b.tick, b.y, b.tick, 1.0f);
        fill (g, b.x + b.w - 1.0f - b.tick, b.y + b.h - 1.0f, b.tick, 1.0f);
    }

    g.setColour (juce::Colour (0xff050505));
    fill (g, 0.0f, 0.0f, (float) W, 0.5f);
    fill (g, 0.0f, (float) H - 0.5f, (float) W, 0.5f);
    return image;
}

void KvBgComp::drawSideShadow (juce::Graphics& g, juce::Colour colour, int sideWidth, int height)
{
    constexpr int radius = 28;
    const auto shadowOf = [&]
    {
        juce::Path side;
        side.addRectangle (0.0f, -100.0f, (float) sideWidth, (float) (height + 200));
        return side;
    };

    // The area juce::DropShadow::drawForPath blurs. The rectangle reaches 100 px beyond the top and
    // bottom, further than the blur does, so every row of its mask is the same and each column is one
    // value: the blur is worked out on one row, and each column's blur once per value it starts from.
    const auto area = juce::Rectangle<int> (0, -100, sideWidth, height + 200)
                          .expanded (radius + 1)
                          .getIntersection (g.getClipBounds().expanded (radius + 1));

    if (area.getWidth() <= 2 || area.getHeight() <= 2)
        return;

    if (sideWidth < 0 || area.getY() < -100 || area.getBottom() > height + 100)
    {
        juce::DropShadow (colour, radius, {}).drawForPath (g, shadowOf());
        return;
    }

    const auto w = area.getWidth(), h = area.getHeight();
    std::vector<juce::uint8> row ((size_t) w);
    for (int x = 0; x < w; ++x)
        row[(size_t) x] = (area.getX() + x >= 0 && area.getX() + x < sideWidth) ? 255 : 0;
    for (int pass = 0; pass < 2 * radius; ++pass)
        blurTriplets (row.data(), w, 1);

    std::array<std::vector<juce::uint8>, 256> columns;
    std::vector<const juce::uint8*> columnOf ((size_t) w);
    for (int x = 0; x < w; ++x)
    {
        auto& column = columns[row[(size_t) x]];
        if (column.empty())
        {
            column.assign ((size_t) h, row[(size_t) x]);
            for (int pass = 0; pass < 2 * radius; ++pass)
                blurTriplets (column.data(), h, 1);
        }
        columnOf[(size_t) x] = column.data();
    }

    juce::Image mask (juce::Image::SingleChannel, w, h, false);
    {
        const juce::Image::BitmapData data (mask, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < h; ++y)
        {
            auto* line = data.getLinePointer (y);
            for (int x = 0; x < w; ++x)
                line[x * data.pixelStride] = columnOf[(size_t) x][y];
        }
    }

    g.setColour (colour);
    g.drawImageAt (mask, area.getX(), area.getY(), true);
}

juce::Path KvBgComp::midiFxCaption (const Geometry& geo) const
{
    const auto cx = geo.S + geo.C / 2;
    const auto cy = geo.yR + geo.Fr / 2;
    const auto boxWidth = std::max ((int) (geo.Fr * 0.656), 0);

    juce::Path path;
    addText (path,
             "MIDI FX",
             "SemiBold",
             17.0f * theme->uiScale,
             juce::Rectangle<int> (cx - boxWidth / 2, geo.yR, boxWidth, geo.Fr).toFloat(),
             juce::Justification::centred,
             1,
             0.9f);
    path.applyTransform (juce::AffineTransform::rotation (4.712389f, (float) cx, (float) cy));
    return path;
}

juce::Path KvBgComp::laneNames (const Geometry& geo, int mode) const
{
    const auto scale = theme->uiScale;
    juce::Path path;

    addText (path,
             "SEQ \nBLOCKS",
             "Medium",
             15.0f * scale,
             { (float) geo.S, (float) (geo.D + 12), 0.9f * (float) geo.L, 64.0f },
             juce::Justification (34),
             2,
             1.0f);

    const char* const pitchRowTen[] = { "CHORD", "TRANSP", "TRIG" };
    const char* const names[] = { "LOCK",
                                  "",
                                  "DIVIDE",
                                  "CHANCE",
                                  "GATE",
                                  "VELO",
                                  "OCT",
                                  "SLUR",
                                  "ON/OFF",
                                  "SCALE FX",
                                  pitchRowTen[juce::jlimit (0, 2, mode)],
                                  "PITCH" };
    const auto rows = geo.laneRows (*theme);

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Geometry::Bracket bracket (rows[i]);
        const auto box = bracket.textBox();
        const auto h1 = bracket.h;
        const juce::Justification rightCentred (34);
        const auto pointHeight = (i == 9 ? 13.0f : 14.0f) * scale;

        if (i != 11 || mode == 0)
        {
            addText (path, names[i], "Medium", pointHeight, box, rightCentred, 1, 0.9f);
        }
        else if (mode == 1)
        {
            auto rest = box;
            for (auto* key : { " KEY1", "KEY2", "KEY3", "KEY4", "RND", "ALL" })
            {
                const auto keyHeight = std::min (rest.getHeight(), (float) (int) (h1 * 0.1666666f));
                addText (path, key, "Medium", pointHeight, rest.removeFromBottom (keyHeight), rightCentred, 1, 1.0f);
            }
        }
        else
        {
            auto upper = box;
            const auto lower = upper.removeFromBottom (std::min (h1, 0.5f * h1));
            addText (path, "PITCH", "Medium", pointHeight, upper, juce::Justification (18), 1, 0.9f);
            addText (path, "SHIFT", "Medium", pointHeight, lower, juce::Justification (10), 1, 0.9f);
        }
    }

    return path;
}

void KvBgComp::drawBackground (int mode)
{
    const auto geo = measure();

    if (geo.W <= 0 || geo.H <= 0)
    {
        bgImage = {};
        return;
    }

    ++imageDrawCount;
    bgImage = drawImage (geo);
    captionPaths[(size_t) layerForMode (juce::jlimit (0, 2, mode))].setPath (laneNames (geo, mode));
    captionPaths[midiFxLayer].setPath (midiFxCaption (geo));
}

void KvBgComp::resized()
{
    // The image may be shared with other backgrounds: let go of it rather than clear it.
    bgImage = {};

    const auto geo = measure();

    if (geo.W > 0 && geo.H > 0)
    {
        // The three modes share one image; only their lane names differ, so it is drawn once, and
        // not at all when a background of the same size and theme drew it before.
        ++imageDrawCount;
        bgImage = KvBgFrameCache::getInstance()->frame (KvBgFrameCache::Key (geo.W, geo.H, &*theme),
                                                        [this, &geo] { return drawImage (geo); });
        for (int mode = 0; mode < 3; ++mode)
            captionPaths[(size_t) layerForMode (mode)].setPath (laneNames (geo, mode));
        captionPaths[midiFxLayer].setPath (midiFxCaption (geo));
    }

    repaint();
}

void KvBgComp::paint (juce::Graphics& g)
{
    if (! bgImage.isValid())
    {
        g.fillAll (juce::Colours::black);
        return;
    }

    // Buffered to an image, the component is painted into an image of its size at the window's scale;
    // the frame resampled to that scale is kept, so that a new background, or the same one after a
    // mode switch, copies the pixels rather than resampling the frame again.
    const auto scale = bufferScale;
    const auto bounds = getLocalBounds();
    const auto deviceBounds = (bounds * scale).withPosition (0, 0);

    if (scale <= 0.0f || deviceBounds.isEmpty() || bgImage.getBounds() != bounds)
    {
        g.drawImage (bgImage, bounds.toFloat(), juce::RectanglePlacement::stretchToFit);
        return;
    }

    const auto scaled = KvBgFrameCache::getInstance()->scaled (bgImage, deviceBounds, scale);
    g.drawImageTransformed (
        scaled,
        juce::AffineTransform::scale ((float) bounds.getWidth() / (float) deviceBounds.getWidth(),
                                      (float) bounds.getHeight() / (float) deviceBounds.getHeight()));
}

int KvBgComp::framesDrawn = 0;

void KvBgComp::showMode (int mode)
{
    mainMode = mode;
    captionPaths[0].setVisible (mode == 0);
    captionPaths[1].setVisible (mode == 1);
    captionPaths[3].setVisible (mode == 2);
}
