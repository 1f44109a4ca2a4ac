/*
 * Turns widgets and paint functions into software images, then measures those images pixel by
 * pixel. The two render functions produce the pictures; the bounds, count and difference helpers
 * reduce them to numbers or rectangles that a test can compare, with near as the shared colour
 * test. Areas are clipped to the image first, so a rectangle that hangs over the edge is allowed.
 * ContactSheet collects rendered pictures through add and lays them out only in write, which also
 * checks the finished file.
 */
#include "StyleProbe.h"

namespace StyleProbe
{
juce::Image render (int w, int h, const std::function<void (juce::Graphics&)>& paint, float scale)
{
    // At least one pixel each way, so a component of zero size still gives a valid, transparent
    // image.
    juce::Image image (juce::Image::ARGB,
                       juce::jmax (1, juce::roundToInt ((float) w * scale)),
                       juce::jmax (1, juce::roundToInt ((float) h * scale)),
                       true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);

    // The paint function keeps drawing in unscaled units: at scale 2 a line at x 10 lands at pixel
    // 20.
    if (scale != 1.0f)
        g.addTransform (juce::AffineTransform::scale (scale));

    paint (g);
    return image;
}

juce::Image render (juce::Component& component, float scale)
{
    return render (
        component.getWidth(),
        component.getHeight(),
        [&component] (juce::Graphics& g) { component.paintEntireComponent (g, true); },
        scale);
}

::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // The tolerance is inclusive and applies to each channel alone: with 2, a red of 100 accepts
    // 98 to 102.
    auto d = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b); };

    if (d (actual.getAlpha(), expected.getAlpha()) <= tolerance && d (actual.getRed(), expected.getRed()) <= tolerance
        && d (actual.getGreen(), expected.getGreen()) <= tolerance
        && d (actual.getBlue(), expected.getBlue()) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not "
                                         << expected.toDisplayString (true);
}

int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    int best = 0;
    // An area wholly outside the image becomes empty, and the result is then 0, the same as for
    // transparent pixels.
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());

    return best;
}

int maxAlpha (const juce::Image& image) { return maxAlpha (image, image.getBounds()); }

namespace
{
    // The smallest rectangle holding every pixel of the area that the test picks; empty when there is none.
    template <class PixelTest>
    juce::Rectangle<int> boundsWhere (const juce::Image& image, juce::Rectangle<int> area, PixelTest picks)
    {
        area = area.getIntersection (image.getBounds());
        // The edges start inside out, so the first picked pixel sets all four. For an area 10 wide
        // at x 0, left is 10 and right is -1; if nothing is picked, right stays below left, which
        // is the test for empty below.
        int left = area.getRight(), top = area.getBottom(), right = area.getX() - 1, bottom = area.getY() - 1;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (picks (image.getPixelAt (x, y)))
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                }

        if (right < left)
            return {};

        // right and bottom are the last picked pixels themselves, hence the + 1: a single pixel at
        // (5, 7) gives a 1 by 1 rectangle there.
        return { left, top, right - left + 1, bottom - top + 1 };
    }
} // namespace

juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area, int minAlpha)
{
    return boundsWhere (image, area, [minAlpha] (juce::Colour p) { return p.getAlpha() >= minAlpha; });
}

juce::Rectangle<int> inkBounds (const juce::Image& image, int minAlpha)
{
    return inkBounds (image, image.getBounds(), minAlpha);
}

juce::Rectangle<int> colourBounds (const juce::Image& image, juce::Colour colour, int tolerance)
{
    // near takes alpha into account, so a soft edge of the same colour falls outside unless the
    // tolerance covers it.
    return boundsWhere (image,
                        image.getBounds(),
                        [colour, tolerance] (juce::Colour p) { return (bool) near (p, colour, tolerance); });
}

int countNear (const juce::Image& image, juce::Colour colour, int tolerance)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (near (image.getPixelAt (x, y), colour, tolerance))
                ++count;

    return count;
}

int maxDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 256;

    int worst = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y).getARGB();
            const auto q = b.getPixelAt (x, y).getARGB();

            // Steps through blue, green, red and alpha, keeping the single worst channel and not a
            // sum: 0xff102030 against 0xff102530 gives 5.
            for (int shift = 0; shift < 32; shift += 8)
                worst = juce::jmax (worst, std::abs ((int) ((p >> shift) & 0xff) - (int) ((q >> shift) & 0xff)));
        }

    return worst;
}

juce::Image crop (const juce::Image& image, juce::Rectangle<int> area)
{
    // Keeps the full size of the source, so positions measured in the crop are also positions in
    // the original.
    juce::Image result (juce::Image::ARGB, image.getWidth(), image.getHeight(), true, juce::SoftwareImageType());
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            result.setPixelAt (x, y, image.getPixelAt (x, y));

    return result;
}

juce::Rectangle<float> fittedBounds (const juce::Path& icon, juce::Rectangle<float> box)
{
    // Works from the path's outline, without any stroke width. An icon of 10 by 20 in a box of 40
    // by 40 is scaled by 2 to 20 by 40 and starts 10 from the left.
    return icon.getBounds().transformedBy (icon.getTransformToScaleToFit (box, true));
}

::testing::AssertionResult inkMatches (juce::Rectangle<int> ink, juce::Rectangle<float> expected, int tolerance)
{
    // Rounds outwards, as partly covered edge pixels carry ink too: 2.3 to 9.6 becomes 2 to 10.
    // Each edge is checked alone, so the width may differ by twice the tolerance.
    const auto e = expected.getSmallestIntegerContainer();

    if (std::abs (ink.getX() - e.getX()) <= tolerance && std::abs (ink.getY() - e.getY()) <= tolerance
        && std::abs (ink.getRight() - e.getRight()) <= tolerance
        && std::abs (ink.getBottom() - e.getBottom()) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "ink " << ink.toString() << " expected about " << expected.toString();
}

juce::Image flippedLeftRight (const juce::Image& image)
{
    juce::Image result (juce::Image::ARGB, image.getWidth(), image.getHeight(), true, juce::SoftwareImageType());

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            result.setPixelAt (image.getWidth() - 1 - x, y, image.getPixelAt (x, y));

    return result;
}

std::unique_ptr<juce::TextButton> makeButton (juce::LookAndFeel& style, const juce::String& text, int w, int h)
{
    auto button = std::make_unique<juce::TextButton> (text);
    // The button doesn't own the style, so the style has to outlive it.
    button->setLookAndFeel (&style);
    button->setBounds (0, 0, w, h);
    button->setColour (juce::TextButton::buttonColourId, offFill);
    button->setColour (juce::TextButton::buttonOnColourId, onFill);
    button->setColour (juce::TextButton::textColourOffId, textOff);
    button->setColour (juce::TextButton::textColourOnId, textOn);
    return button;
}

//==============================================================================
ContactSheet::ContactSheet (juce::String sheetTitle, int numColumns, float imageScale)
    : title (std::move (sheetTitle)), columns (juce::jmax (1, numColumns)), scale (imageScale)
{
}

void ContactSheet::add (const juce::String& caption, juce::Component& component)
{
    // Rendered at once, so the component may be changed or destroyed before write, and one
    // component can fill several cells in different states.
    cells.push_back ({ caption, render (component, scale) });
}

void ContactSheet::add (const juce::String& caption, int w, int h, const std::function<void (juce::Graphics&)>& paint)
{
    cells.push_back ({ caption, render (w, h, paint, scale) });
}

bool ContactSheet::isBlank (const juce::Image& image)
{
    // Tested first, because an invalid image has no pixels and would need none to be found.
    if (! image.isValid())
        return true;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

juce::File ContactSheet::write (const juce::String& fileName) const
{
    constexpr int pad = 10, captionH = 26, titleH = 40, minCellW = 110, maxSheetW = 1600;

    // Cells flow left to right and wrap; each row is as tall as its tallest picture.
    struct Placed
    {
        juce::Rectangle<int> cell;
        const Cell* source;
    };

    // Holds pointers into cells, which stay valid because write doesn't change that vector.
    std::vector<Placed> placed;
    int x = 0, y = titleH, rowH = 0, sheetW = 1, perRow = 0;

    for (const auto& cell : cells)
    {
        // A picture 200 wide makes a cell of 220, while one 90 wide is widened to 110 for its
        // caption and makes 130.
        const auto w = juce::jmax (minCellW, cell.image.getWidth()) + 2 * pad;
        const auto h = cell.image.getHeight() + captionH + 2 * pad;

        // With cells of 220, seven take 1540 and an eighth would reach 1760, so it wraps even if
        // columns allows more. The perRow test lets a picture wider than the sheet limit have a
        // row to itself without an empty row before it.
        if (perRow > 0 && (x + w > maxSheetW || perRow == columns))
        {
            x = 0;
            // rowH is the height of the row just finished, so it must be added before it is reset.
            // The last row is never added here; the sheet's height below includes it.
            y += rowH;
            rowH = 0;
            perRow = 0;
        }

        placed.push_back ({ { x, y, w, h }, &cell });
        x += w;
        rowH = juce::jmax (rowH, h);
        sheetW = juce::jmax (sheetW, x);
        ++perRow;
    }

    // Without cells this is still a valid image of 1 by 41, so the failure is reported by the
    // check further down.
    juce::Image sheet (juce::Image::RGB, sheetW, y + rowH + 1, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff252525)); // the plug-in window's background

    KvCLAF_Base captions;
    captions.drawTextAsPath (g,
                             title,
                             "SemiBold",
                             { (float) pad, 0.0f, (float) sheet.getWidth(), (float) titleH },
                             16.0f,
                             juce::Colour (0xffe0e0e0),
                             juce::Justification::centredLeft,
                             0.9f);

    for (const auto& p : placed)
    {
        const auto& cell = p.cell;
        g.setColour (juce::Colour (0xff303030));
        g.drawRect (cell.reduced (2));
        g.drawImageAt (p.source->image, cell.getX() + pad, cell.getY() + pad);
        captions.drawTextAsPath (g,
                                 p.source->caption,
                                 "Regular",
                                 { (float) (cell.getX() + 4),
                                   (float) (cell.getBottom() - captionH - 4),
                                   (float) (cell.getWidth() - 8),
                                   (float) captionH },
                                 11.0f,
                                 juce::Colour (0xffa8a8a8),
                                 juce::Justification::centred,
                                 0.6f);
    }

    auto file = juce::File::getCurrentWorkingDirectory().getChildFile (fileName);
    // FileOutputStream writes at the end of an existing file, so an old sheet would stay in front
    // of the new one.
    file.deleteFile();

    // The stream lives only within this if, so it is flushed and closed before the file is read
    // back.
    if (juce::FileOutputStream out (file); out.openedOk())
    {
        juce::PNGImageFormat png;
        png.writeImageToStream (sheet, out);
    }

    // A sheet is only worth looking at when every cell shows something and the file holds the whole sheet.
    EXPECT_FALSE (cells.empty()) << title;
    for (const auto& cell : cells)
        EXPECT_FALSE (isBlank (cell.image)) << "blank cell \"" << cell.caption << "\" in " << fileName;

    // A missing or unreadable file loads as an image of width 0, which the size checks catch
    // because a sheet is at least 1 wide.
    const auto written = juce::ImageFileFormat::loadFrom (file);
    EXPECT_EQ (written.getWidth(), sheet.getWidth()) << fileName;
    EXPECT_EQ (written.getHeight(), sheet.getHeight()) << fileName;

    return file;
}
} // namespace StyleProbe
