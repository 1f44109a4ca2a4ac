/*
 * Tests how four look-and-feel styles lay out and paint combo boxes, and how one of them paints
 * popup items. A test builds a box with makeBox, renders it to an image and compares single
 * pixels, the bounds of the painted area or a whole reference picture with values worked out by
 * hand. Box properties such as "fontsize", "arrowsize" and "svgflag" steer the styles, so they are
 * set before the box gets its size. Some checks skip the component and call the style's drawing
 * methods directly. The styles are members of the fixture, shared by the boxes within one test.
 * The last test writes a sheet of pictures and checks only that the file exists.
 */
#include "lookandfeel/KvCLAF_BlkMenu2.h"
#include "lookandfeel/KvCLAF_ChordEditMenu.h"
#include "lookandfeel/KvCLAF_CornerFlatMenu2.h"
#include "lookandfeel/KvCLAF_FlatMenu.h"
#include "lookandfeel/OrvexoIcons.h"
#include "support/StyleProbe.h"

#include <memory>

using namespace StyleProbe;

namespace
{
// Of these four only the arrow colour has more red than green, by 176; the greys are level and the
// background has 12 less. arrowInk finds the arrow by that difference, so a new value here must
// keep it.
const juce::Colour background { 0xff34404c }, outline { 0xff9a9a9a }, arrow { 0xffe03030 }, text { 0xffd8d8d8 };

// Builds a box that wears the style without owning it, so the style must outlive the box. Items
// get the ids 1, 2, 3 and so on, which makes "selected" 1-based: 2 picks the second item and 0
// leaves the box without a selection.
std::unique_ptr<juce::ComboBox> makeBox (juce::LookAndFeel& style,
                                         int w,
                                         int h,
                                         const juce::StringArray& items = {},
                                         int selected = 0,
                                         const juce::NamedValueSet& properties = {})
{
    auto box = std::make_unique<juce::ComboBox>();
    // This replaces the whole property set, and does so before the box has a size, because the
    // styles read the properties when they place the label.
    box->getProperties() = properties;
    box->setLookAndFeel (&style);
    box->setColour (juce::ComboBox::backgroundColourId, background);
    box->setColour (juce::ComboBox::outlineColourId, outline);
    box->setColour (juce::ComboBox::arrowColourId, arrow);
    box->setColour (juce::ComboBox::textColourId, text);
    box->addItemList (items, 1);
    if (selected > 0)
        box->setSelectedId (selected, juce::dontSendNotification);
    // The resize makes the box ask its style to place the label, so it comes after the style, the
    // properties and the items. With a width of 0 there is no such layout.
    box->setBounds (0, 0, w, h);
    return box;
}

// The values keep the type they are written with, so a test can pass the number 1 or the string
// "1" for the same property. A name given twice keeps its last value.
juce::NamedValueSet props (std::initializer_list<std::pair<const char*, juce::var>> values)
{
    juce::NamedValueSet set;
    for (const auto& v : values)
        set.set (v.first, v.second);
    return set;
}

// Where the red arrow colour shows, partly covered pixels included.
juce::Rectangle<int> arrowInk (const juce::Image& image)
{
    // The edges start inside out (left at the width, right at -1), so the first matching pixel
    // sets all four, and an image without any leaves right below left, which the return turns into
    // an empty rectangle.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            // An arrow pixel that covers half of the background is about (138, 56), a difference
            // of 82, and counts; one that covers a tenth has a difference near 7 and does not. An
            // arrow at 40 % over the background still passes with about 63.
            if (p.getAlpha() > 20 && (int) p.getRed() - (int) p.getGreen() > 30)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
        }
    // right and bottom are the last matching pixels themselves, hence the + 1: columns 75 to 94
    // are 20 wide.
    return right < left ? juce::Rectangle<int>() : juce::Rectangle<int> (left, top, right - left + 1, bottom - top + 1);
}

// Where two pictures differ.
juce::Rectangle<int> diffBounds (const juce::Image& a, const juce::Image& b)
{
    // A transparent picture that gets a white pixel wherever the two differ by more than the
    // tolerance of 8, so that inkBounds can measure the difference. Only the area of a is walked,
    // so both pictures should have the same size.
    juce::Image diff (juce::Image::ARGB, a.getWidth(), a.getHeight(), true, juce::SoftwareImageType());
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! near (a.getPixelAt (x, y), b.getPixelAt (x, y), 8))
                diff.setPixelAt (x, y, juce::Colours::white);
    return inkBounds (diff);
}

// The colour of the most opaque pixel, made opaque: the fill colour of thin shapes.
juce::Colour mostOpaque (const juce::Image& image)
{
    // Starts fully transparent, so an empty image gives opaque black. Among equally opaque pixels
    // the first one from the top left wins, as only a higher alpha replaces it.
    juce::Colour best;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    return best.withAlpha ((juce::uint8) 255);
}

// Holds one instance of each style. The test framework builds a new fixture for every test, so
// colours or a hover set on a style in one test don't reach the next. Boxes are locals of the test
// bodies and therefore go before the styles they point to.
class ComboStyles : public StyleTest
{
protected:
    // Wrapped so that a test can set the hover state through "hovered" without a real mouse; this
    // style paints its box body only while hovered.
    Hoverable<KvCLAF_BlkMenu2> blk;
    KvCLAF_FlatMenu flat;
    KvCLAF_CornerFlatMenu2 corner;
    KvCLAF_ChordEditMenu chordEdit;
};
} // namespace

//==============================================================================
// Computed layout: where each style puts the box's text label and which font it gives it.
TEST_F (ComboStyles, TextLabelBoundsAndFont)
{
    // One row of the table: the box's size and properties go in, the label bounds and the font
    // come out. The name only labels a failure.
    struct Case
    {
        const char* name;
        juce::LookAndFeel* style;
        int w, h;
        juce::NamedValueSet properties;
        juce::Rectangle<int> bounds;
        const char* fontName;
        bool bold;
        float points;
    };

    // The font size is the box height times "fontsize", rounded: 24 × 0.68 = 16.32 gives 16 and 22
    // × 0.5 gives 11. The wide arrow row tests the limit: 0.7 × 2.0 × 10 = 14 is more than the
    // box's width of 10, so the arrow takes all 10 and the label is left with a width of 0.
    const Case cases[] = {
        { "BlkMenu2", &blk, 80, 22, {}, { 1, 1, 78, 20 }, "Regular", false, 15.0f }, // round (22 × 0.7)
        { "BlkMenu2 0.5", &blk, 80, 22, props ({ { "fontsize", 0.5 } }), { 1, 1, 78, 20 }, "Regular", false, 11.0f },
        // w − min (w, round (0.7 × 0.1 × 120)) = 120 − 8
        { "FlatMenu", &flat, 120, 24, {}, { 1, 0, 112, 24 }, "SemiBold", true, 14.0f },
        { "FlatMenu key map",
          &flat,
          120,
          24,
          props ({ { "fontsize", 0.68 } }),
          { 1, 0, 112, 24 },
          "SemiBold",
          true,
          16.0f },
        { "FlatMenu wide arrow",
          &flat,
          10,
          24,
          props ({ { "arrowsize", 2.0 }, { "fontface", "Light" } }),
          { 1, 0, 0, 24 },
          "Light",
          true,
          14.0f },
        // w − round (w × 0.25); the scale editor's root box: w − round (w × 0.33)
        { "CornerFlatMenu2", &corner, 92, 26, {}, { 2, 0, 69, 26 }, "SemiBold", true, 16.0f },
        { "CornerFlatMenu2 root",
          &corner,
          90,
          26,
          props ({ { "arrowsize", 0.33 }, { "fontsize", 0.63 } }),
          { 2, 0, 60, 26 },
          "SemiBold",
          true,
          16.0f },
        // w − round (0.25 × w), whatever "arrowsize" says
        { "ChordEditMenu",
          &chordEdit,
          92,
          30,
          props ({ { "arrowsize", 0.5 } }),
          { 2, 0, 69, 30 },
          "SemiBold",
          true,
          17.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::ComboBox box;
        // Set before the style is asked below, since both the label bounds and the font depend on
        // them.
        box.getProperties() = c.properties;
        box.setSize (c.w, c.h);
        juce::Label label;

        // The style is called directly on a label of the test's own; the box itself never wears
        // the style here, it only supplies size and properties.
        c.style->positionComboBoxText (box, label);
        EXPECT_EQ (label.getBounds(), c.bounds);
        EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f);

        const auto font = c.style->getComboBoxFont (box);
        EXPECT_EQ (font.getTypefaceName(), c.fontName);
        EXPECT_EQ (font.isBold(), c.bold);
        EXPECT_NEAR (font.getHeightInPoints(), c.points, 0.01);
        // The label must carry the very font that the style reports for the box, so the two
        // methods can't drift apart.
        EXPECT_EQ (label.getFont(), font);
    }
}

TEST_F (ComboStyles, BlkMenu2HandsItsLabelFontSizeAndSvgFlag)
{
    juce::ComboBox box;
    box.setSize (80, 22);
    juce::Label label;

    blk.positionComboBoxText (box, label);
    // Without a "fontsize" on the box the label is handed 0.58, although the box's own font uses
    // 0.7 (the 15 points in the test above). The two defaults are separate values.
    EXPECT_DOUBLE_EQ ((double) label.getProperties()["fontsize"], 0.58);
    // A missing flag stays missing on the label; it is not filled in as 0.
    EXPECT_TRUE (label.getProperties()["svgflag"].isVoid());

    box.getProperties().set ("fontsize", 0.7);
    box.getProperties().set ("svgflag", "1");
    // The properties are copied during this call, so a change on the box reaches the label only
    // when the label is placed again.
    blk.positionComboBoxText (box, label);
    EXPECT_DOUBLE_EQ ((double) label.getProperties()["fontsize"], 0.7);
    EXPECT_EQ (label.getProperties()["svgflag"].toString(), "1");

    // The drop-down keeps the base items' sizes.
    int w = 0, h = 0;
    // A standard height of 0 leaves the height to the style. The width of a text item isn't
    // checked; for the separator below, a standard height of 30 gives half of it, 15.
    blk.getIdealPopupMenuItemSize ("Pitch", false, 0, w, h);
    EXPECT_EQ (h, 38);
    blk.getIdealPopupMenuItemSize ({}, true, 30, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 15);
}

//==============================================================================
TEST_F (ComboStyles, ChordEditMenuBodyOutlineAndArrow)
{
    auto box = makeBox (chordEdit, 100, 30);
    auto image = render (*box);

    // The left, right and top edges show the outline colour and the middle the body. The box has
    // no items, so no text can cover the pixel at its centre.
    EXPECT_TRUE (near (image.getPixelAt (0, 15), outline));
    EXPECT_TRUE (near (image.getPixelAt (99, 15), outline));
    EXPECT_TRUE (near (image.getPixelAt (50, 0), outline));
    EXPECT_TRUE (near (image.getPixelAt (50, 15), background));

    // Right edge less ⌊0.1 × 30⌋: 97; area ⌊97 × 0.23⌋ = 22 from x 75; its top edge at 11.7 runs 20 px
    // to x 95, the apex at (85, 18.3).
    EXPECT_TRUE (inkMatches (arrowInk (image), { 75.0f, 11.7f, 20.0f, 6.6f }));
    // Both samples lie in the apex column: y 13 is inside the triangle, just under its top edge at
    // 11.7, and y 20 is below the apex at 18.3.
    EXPECT_TRUE (near (image.getPixelAt (85, 13), arrow));
    EXPECT_TRUE (near (image.getPixelAt (85, 20), background));

    box->setEnabled (false); // the arrow at 40 %, the body unchanged
    image = render (*box);
    // 40 % of the way from background to arrow is about (121, 58, 65). The tolerance of 3 allows
    // for rounding when the translucent arrow is blended onto the body.
    EXPECT_TRUE (near (image.getPixelAt (85, 13), background.interpolatedWith (arrow, 0.4f), 3));
    EXPECT_TRUE (near (image.getPixelAt (50, 15), background));
}

TEST_F (ComboStyles, FlatMenuBodyAndArrow)
{
    auto box = makeBox (flat, 100, 30, { "C3", "D3" }, 1);
    // The selected "C3" would otherwise be painted on the body; a transparent text colour leaves
    // only the body and the arrow to measure.
    box->setColour (juce::ComboBox::textColourId, juce::Colour (0x00000000));
    auto image = render (*box);

    // The leftmost column already has the background colour, so this style draws no outline,
    // unlike ChordEditMenu.
    EXPECT_TRUE (near (image.getPixelAt (0, 15), background));
    EXPECT_TRUE (near (image.getPixelAt (50, 1), background));
    // Partly covered, neither full nor empty, is the mark of a slightly rounded corner: a square
    // one would reach 255 and a large radius would leave the pixel at 0.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255); // corner size 1
    EXPECT_GT (image.getPixelAt (0, 0).getAlpha(), 0);

    // Arrow area 10 % of the width at the right: top edge from 90 to 98 at 11.7, apex (94, 18.3).
    EXPECT_TRUE (inkMatches (arrowInk (image), { 90.0f, 11.7f, 8.0f, 6.6f }));

    // Inside a disabled panel.
    juce::Component panel;
    // The panel is disabled and not the box: a component counts as enabled only while its parents
    // are, and the arrow must fade for that too. The panel doesn't take ownership of the box.
    panel.addAndMakeVisible (*box);
    panel.setEnabled (false);
    EXPECT_TRUE (near (render (*box).getPixelAt (94, 13), background.interpolatedWith (arrow, 0.4f), 3));
}

TEST_F (ComboStyles, CornerFlatMenu2CornersAndTwinArrows)
{
    // Gives the alpha of the four corner pixels in the order top left, top right, bottom left,
    // bottom right; the indices below rely on it.
    auto cornerAlphas = [this] (const juce::NamedValueSet& properties)
    {
        auto box = makeBox (corner, 100, 30, {}, 0, properties);
        const auto image = render (*box);
        return std::array<int, 4> { image.getPixelAt (0, 0).getAlpha(),
                                    image.getPixelAt (99, 0).getAlpha(),
                                    image.getPixelAt (0, 29).getAlpha(),
                                    image.getPixelAt (99, 29).getAlpha() };
    };

    // A square corner's pixel is covered by the outline; a round one is not.
    const auto round = cornerAlphas ({});
    for (auto a : round)
        EXPECT_LT (a, 200);

    // Each property squares the two corners on its side: "corner_r" the right ones, "corner_b" the
    // bottom ones. Together they cover three corners, with the bottom right one shared.
    const auto scale = cornerAlphas (props ({ { "corner_r", 1 }, { "corner_b", 1 } }));
    EXPECT_LT (scale[0], 200); // only the top-left stays round
    EXPECT_GE (scale[1], 250);
    EXPECT_GE (scale[2], 250);
    EXPECT_GE (scale[3], 250);

    // Only the value 1 squares a corner. A 2, as a number or as a string, leaves all four alphas
    // exactly as they are without properties, while the string "1" below works like the number.
    EXPECT_EQ (cornerAlphas (props ({ { "corner_l", 2 }, { "corner_t", "2" } })), round);
    const auto left = cornerAlphas (props ({ { "corner_l", "1" } }));
    EXPECT_GE (left[0], 250);
    EXPECT_GE (left[2], 250);
    EXPECT_LT (left[1], 200);

    // The two triangles in the button area (70, 0, 30, 30): apexes at y 7.5 and 22.5, bases at 13.5
    // and 16.5, between x 79.9 and 90.1.
    auto image = render (100,
                         30,
                         [this] (juce::Graphics& g)
                         {
                             // The width of 0 suppresses the body, so the arrows stand alone on a
                             // transparent picture and can be measured. The button area is passed
                             // in by hand, since a box without a width has no layout to take it
                             // from.
                             auto box = makeBox (corner, 0, 30);
                             corner.drawComboBox (g, 0, 30, false, 70, 0, 30, 30, *box);
                         });
    EXPECT_TRUE (inkMatches (inkBounds (image, 40), { 79.9f, 7.5f, 10.2f, 15.0f }));
    EXPECT_TRUE (near (image.getPixelAt (85, 12), arrow));
    EXPECT_TRUE (near (image.getPixelAt (85, 19), arrow));
    // y 15 lies in the gap between the two bases at 13.5 and 16.5, where nothing may be drawn.
    EXPECT_EQ (image.getPixelAt (85, 15).getAlpha(), 0);
    EXPECT_EQ (countNear (image, background), 0); // no body below 1 px of width

    // Through the component, the button area is what lies right of the label: from x 77 here.
    auto box = makeBox (corner, 100, 30);
    image = render (*box);
    const auto arrows = arrowInk (image);
    // The label starts at x 2 and is 100 − 25 = 75 wide, so it ends at 77. That leaves 23 px for
    // the button, with its centre at 88.5.
    EXPECT_NEAR (arrows.toFloat().getCentreX(), 77.0f + 23.0f / 2.0f, 1.0f);

    box->setEnabled (false);
    EXPECT_TRUE (near (render (*box).getPixelAt (88, 12), background.interpolatedWith (arrow, 0.4f), 3));
}

//==============================================================================
TEST_F (ComboStyles, BlkMenu2IsInvisibleUntilHovered)
{
    auto box = makeBox (blk, 80, 22);
    EXPECT_EQ (maxAlpha (render (*box)), 0); // no body, no outline, no arrow

    // The hover is read while painting, so the same box can be rendered again without being
    // rebuilt.
    blk.hovered = true;
    const auto image = render (*box);
    EXPECT_EQ (colourBounds (image, background), juce::Rectangle<int> (0, 0, 80, 22));
    // The bounds alone would also fit a frame or scattered pixels. The count of 1760 shows that
    // each pixel has the background colour, so there is no outline, arrow or round corner even
    // when hovered.
    EXPECT_EQ (countNear (image, background), 80 * 22);
}

TEST_F (ComboStyles, BlkMenu2LabelTextOrDirectionIcon)
{
    // "svgflag" 0: any text as text, in the label's font face at 13.5 points.
    auto box = makeBox (blk, 80, 22, { "Pitch", ">>" }, 1, props ({ { "fontsize", 0.7 } }));
    // Draws the reference with the style's own text method in the rectangle of the label, 1 px
    // inside the box. It has no background, so it can be compared only with a box that isn't
    // hovered.
    auto expectText = [this] (const juce::String& t)
    {
        return render (80,
                       22,
                       [&] (juce::Graphics& g)
                       {
                           blk.drawTextAsPath (g,
                                               t,
                                               "Regular",
                                               { 1.0f, 1.0f, 78.0f, 20.0f },
                                               13.5f,
                                               text,
                                               juce::Justification::centred,
                                               0.9f);
                       });
    };
    EXPECT_LE (maxDifference (render (*box), expectText ("Pitch")), 1);
    // The flag is still unset, so even a direction text such as ">>" must come out as letters and
    // not as an icon.
    box->setSelectedId (2, juce::dontSendNotification);
    EXPECT_LE (maxDifference (render (*box), expectText (">>")), 1);

    // "svgflag" above 0: direction texts as icons within the label, inset by their fraction.
    struct Case
    {
        // Inside this struct the name hides the text colour declared at the top of the namespace.
        // In the loop below, c.text is the item's string and the bare text is the colour.
        const char* text;
        juce::Path icon;
        float inset;
    };
    const Case cases[] = {
        { ">", OrvexoIcons::load (OrvexoIcons::chevronRight), 0.26f },
        { "<", OrvexoIcons::load (OrvexoIcons::chevronLeft), 0.26f },
        { ">>", blk.arrowPaths[0], 0.15f },
        { "<<", blk.arrowPaths[1], 0.15f },
        { "?", OrvexoIcons::load (OrvexoIcons::questionMark), 0.26f },
    };

    for (const auto& c : cases)
    {
        auto iconBox = makeBox (blk, 80, 22, { c.text }, 1, props ({ { "svgflag", 1 } }));
        const juce::Rectangle<float> label (1.0f, 1.0f, 78.0f, 20.0f);
        // The inset is a fraction of the label's width and height, taken off on both sides: 0.26
        // leaves 37.44 × 9.6 px of the 78 × 20 label, 0.15 leaves 54.6 × 14.
        const auto expected = fittedBounds (c.icon, label.reduced (78.0f * c.inset, 20.0f * c.inset));
        const auto image = render (*iconBox);
        EXPECT_TRUE (inkMatches (inkBounds (image), expected)) << c.text;
        // Thin icons have many half-covered edge pixels, so the colour is taken from the most
        // opaque one instead of a fixed position.
        EXPECT_TRUE (near (mostOpaque (image), text, 6)) << c.text;
    }

    // ">>" and "<<" are mirror images.
    auto right = render (*makeBox (blk, 40, 40, { ">>" }, 1, props ({ { "svgflag", 1 } })));
    auto left = render (*makeBox (blk, 40, 40, { "<<" }, 1, props ({ { "svgflag", 1 } })));
    EXPECT_LE (maxDifference (right, flippedLeftRight (left)), 16);
    // Guards the check above: two empty or symmetric pictures would pass as mirror images too, so
    // the unflipped pair must clearly differ.
    EXPECT_GT (maxDifference (right, left), 128);

    // A text outside the table draws nothing; "-" is text.
    EXPECT_EQ (maxAlpha (render (*makeBox (blk, 80, 22, { "Pitch" }, 1, props ({ { "svgflag", 1 } })))), 0);
    // With the flag set, "-" is still drawn by the text method, but with 14.0 and 0.95 where the
    // plain label text above is matched with 13.5 and 0.9.
    EXPECT_LE (maxDifference (render (*makeBox (blk, 80, 22, { "-" }, 1, props ({ { "svgflag", 1 } }))),
                              render (80,
                                      22,
                                      [this] (juce::Graphics& g)
                                      {
                                          blk.drawTextAsPath (g,
                                                              "-",
                                                              "Regular",
                                                              { 1.0f, 1.0f, 78.0f, 20.0f },
                                                              14.0f,
                                                              text,
                                                              juce::Justification::centred,
                                                              0.95f);
                                      })),
               1);

    // "??": two question marks, a pixel apart, in the two halves of the icon area.
    const auto twice = render (*makeBox (blk, 80, 22, { "??" }, 1, props ({ { "svgflag", 1 } })));
    const juce::Rectangle<float> area =
        juce::Rectangle<float> (1.0f, 1.0f, 78.0f, 20.0f).reduced (78.0f * 0.26f, 20.0f * 0.26f);
    const auto mark = OrvexoIcons::load (OrvexoIcons::questionMark);
    // The icon area runs from x 21.28 to 58.72, so a half is 18.72 wide. Half a pixel off each one
    // ends the left mark's area at 39.5 and starts the right one's at 40.5, which is why the
    // picture is split at x 40 for measuring.
    const auto half = area.getWidth() / 2.0f;
    EXPECT_TRUE (inkMatches (inkBounds (twice, { 0, 0, 40, 22 }), fittedBounds (mark, area.withWidth (half - 0.5f))));
    EXPECT_TRUE (
        inkMatches (inkBounds (twice, { 40, 0, 40, 22 }), fittedBounds (mark, area.withTrimmedLeft (half + 0.5f))));

    // "><1": the opposed arrows in the left 70 % (label coordinates), the digit low at the right.
    const auto variant = render (*makeBox (blk, 80, 30, { "><1" }, 1, props ({ { "svgflag", 1 } })));
    // 70 % of the label's 78 px is 54.6; 5 % off each side and the label's offset of 1 give an
    // area from x 3.73 to 52.87 and y 2.3 to 25.7. It ends before x 55, so the arrows and the
    // digit can be measured in separate regions.
    const auto arrows = fittedBounds (
        OrvexoIcons::load (OrvexoIcons::opposedArrows),
        juce::Rectangle<float> (0.0f, 0.0f, 0.7f * 78.0f, 26.0f).reduced (0.05f * 0.7f * 78.0f, 0.05f * 26.0f)
            + juce::Point<float> (1.0f, 1.0f));
    EXPECT_TRUE (inkMatches (inkBounds (variant, { 0, 0, 55, 30 }), arrows));
    const auto digit = inkBounds (variant, { 56, 0, 24, 30 });
    // The digit's shape isn't compared: it has to be there, and its top must be at y 11 or lower
    // in the 30 px box.
    EXPECT_FALSE (digit.isEmpty());
    EXPECT_GE (digit.getY(), 11);
}

TEST_F (ComboStyles, BlkMenu2PopupItems)
{
    const juce::Colour itemText { 0xffc0c8d0 }, highlightBg { 0xff506070 }, highlightText { 0xfff0e040 };
    // The colours are set on the style itself because the items are drawn without any component
    // that could supply them.
    blk.setColour (juce::PopupMenu::textColourId, itemText);
    blk.setColour (juce::PopupMenu::highlightedBackgroundColourId, highlightBg);
    blk.setColour (juce::PopupMenu::highlightedTextColourId, highlightText);

    auto item =
        [this] (const juce::String& t, bool highlighted, bool separator = false, bool ticked = false, int h = 30)
    {
        return render (200,
                       h,
                       [&] (juce::Graphics& g) {
                           // The fixed arguments stand for an active item without submenu,
                           // shortcut text or icon. The last null passes no text colour of the
                           // item's own, so the style's popup colours apply.
                           blk.drawPopupMenuItem (g,
                                                  { 0, 0, 200, h },
                                                  separator,
                                                  true,
                                                  highlighted,
                                                  ticked,
                                                  false,
                                                  t,
                                                  {},
                                                  nullptr,
                                                  nullptr);
                       });
    };

    // Separator: one row at alpha 0x4c of the text colour, 5 px clear at each end.
    const auto separator = item ({}, false, true, false, 11);
    EXPECT_TRUE (near (separator.getPixelAt (100, 5), itemText.withAlpha ((juce::uint8) 0x4c), 4));
    // The row is the middle one of the 11 px item, and 200 − 2 × 5 gives the width of 190.
    EXPECT_EQ (inkBounds (separator), juce::Rectangle<int> (5, 5, 190, 1));

    // Ordinary text: regular weight at 1.5 × JUCE's 17 px, left of a 22-px icon column.
    const juce::Rectangle<int> textArea (28, 1, 163, 28);
    // The reference uses JUCE's own fitted text and not drawTextAsPath: ordinary popup items are
    // set that way, unlike the box's label.
    auto plainText = [&] (const juce::String& t, juce::Colour colour)
    {
        return render (200,
                       30,
                       [&] (juce::Graphics& g)
                       {
                           g.setColour (colour);
                           g.setFont (juce::Font ("Regular", 25.5f, juce::Font::plain));
                           g.drawFittedText (t, textArea, juce::Justification::centredLeft, 1);
                       });
    };
    EXPECT_LE (maxDifference (item ("Velo", false), plainText ("Velo", itemText)), 3);
    EXPECT_LE (maxDifference (item ("><1", false), plainText ("><1", itemText)), 3); // not a direction text

    const auto highlighted = item ("Velo", true);
    // The highlight starts 1 px inside the item, so its corner pixel stays transparent.
    EXPECT_TRUE (near (highlighted.getPixelAt (1, 1), highlightBg));
    EXPECT_EQ (highlighted.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_GT (countNear (highlighted, highlightText), 10);

    // Direction texts: an icon in the square at the left of the text area.
    const juce::Rectangle<float> square (28.0f, 1.0f, 28.0f, 28.0f);
    EXPECT_TRUE (
        inkMatches (inkBounds (item (">", false)),
                    fittedBounds (OrvexoIcons::load (OrvexoIcons::chevronRight), square.reduced (0.26f * 28.0f))));
    const auto hook = item (">>", true);
    // A highlighted item is filled, so its painted area says nothing about the icon. Comparing it
    // with a highlighted item without text leaves just the icon, here in 28 − 2 × 4.2 = 19.6 px.
    EXPECT_TRUE (inkMatches (diffBounds (hook, item ({}, true)),
                             fittedBounds (blk.arrowPaths[0], square.reduced (0.15f * 28.0f))));
    EXPECT_GT (countNear (hook, highlightText), 5);

    // A highlighted "-" keeps the plain text colour: drawn as text over the whole square.
    const auto dash = render (
        200,
        30,
        [&] (juce::Graphics& g)
        {
            // Rebuilds the highlight by hand, 1 px in from each edge of the 200 × 30 item, because
            // the text is compared together with the background it blends into.
            g.setColour (highlightBg);
            g.fillRect (1, 1, 198, 28);
            blk.drawTextAsPath (g, "-", "Regular", square, 14.0f, itemText, juce::Justification::centred, 0.95f);
        });
    EXPECT_LE (maxDifference (item ("-", true), dash), 2);

    // A ticked item shows a tick in the icon column.
    EXPECT_GT (maxAlpha (item ("Gate", false, false, true), { 6, 1, 22, 28 }), 100);
    // The same column without a tick must stay empty, which shows that the ink found above is the
    // tick and not part of the text.
    EXPECT_EQ (maxAlpha (item ("Gate", false), { 6, 1, 22, 28 }), 0);
}

//==============================================================================
TEST_F (ComboStyles, ContactSheet)
{
    ContactSheet sheet ("Combo boxes and popup items", 6);
    const juce::StringArray targets { "-", "Dir", "Pitch", "Chord", "OnOff", "Velo" };
    const juce::StringArray directions { "-", ">", "<", ">>", "<<", "?", "??", "><1", "><2" };

    // The calls below rely on the picture being taken during add: a box made in a loop is gone
    // after its pass, and some boxes are added a second time after being disabled.
    auto add = [&] (const juce::String& caption, juce::ComboBox& box) { sheet.add (caption, box); };

    for (auto hovered : { false, true })
    {
        blk.hovered = hovered;
        auto box = makeBox (blk, 80, 22, targets, 3, props ({ { "fontsize", 0.7 } }));
        add (juce::String ("BlkMenu2 Pitch") + (hovered ? " hover" : ""), *box);
    }
    // The loop ends with the hover on; without this reset the direction boxes below would be drawn
    // with the hovered body.
    blk.hovered = false;

    for (int i = 0; i < directions.size(); ++i)
    {
        // i counts from 0 and item ids from 1, hence the + 1.
        auto box = makeBox (blk, 48, 26, directions, i + 1, props ({ { "svgflag", 1 } }));
        add ("BlkMenu2 dir " + directions[i], *box);
    }

    const juce::StringArray notes { "C3", "C#3", "D3" };
    auto flatBox = makeBox (flat, 90, 24, notes, 2, props ({ { "fontsize", 0.68 } }));
    add ("FlatMenu", *flatBox);
    flatBox->setEnabled (false);
    add ("FlatMenu disabled", *flatBox);

    // With the right and bottom corners squared only the top left one stays round, and "arrowsize"
    // 0.33 widens the button to 23 of the 70 px.
    auto root = makeBox (corner,
                         70,
                         26,
                         { "C", "C#", "D" },
                         2,
                         props ({ { "corner_r", 1 }, { "corner_b", 1 }, { "fontsize", 0.63 }, { "arrowsize", 0.33 } }));
    add ("CornerFlatMenu2 root", *root);
    auto order = makeBox (corner,
                          110,
                          26,
                          { "Before Scale", "After Scale" },
                          1,
                          props ({ { "corner_r", 1 }, { "corner_b", 1 }, { "fontsize", 0.63 } }));
    add ("CornerFlatMenu2", *order);
    auto rounded = makeBox (corner, 110, 26, { "After Scale" }, 1);
    add ("CornerFlatMenu2 round", *rounded);
    rounded->setEnabled (false);
    add ("CornerFlatMenu2 disabled", *rounded);

    auto chord = makeBox (chordEdit, 100, 28, { "maj7", "min7" }, 1);
    add ("ChordEditMenu", *chord);
    chord->setEnabled (false);
    add ("ChordEditMenu disabled", *chord);

    // The drop-down of the block chainer's boxes, on the base's popup background.
    blk.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffd0d0d0));
    blk.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff5a6a7a));
    blk.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    struct Item
    {
        juce::String text;
        bool separator, highlighted, ticked, active;
    };
    // The flags follow the field order: separator, highlighted, ticked, active. "Pitch" is the
    // ticked item, "Gate" the inactive one, and the empty text belongs to the separator.
    const Item items[] = { { "Pitch", false, false, true, true }, { "Chord", false, true, false, true },
                           { {}, true, false, false, true },      { ">", false, false, false, true },
                           { ">>", false, true, false, true },    { "<<", false, false, false, true },
                           { "??", false, false, false, true },   { "-", false, true, false, true },
                           { "><1", false, false, false, true },  { "Gate", false, false, false, false } };
    for (const auto& it : items)
        sheet.add ("item " + (it.separator ? juce::String ("separator") : it.text) + (it.highlighted ? " hl" : "")
                       + (it.active ? "" : " inactive"),
                   160,
                   it.separator ? 10 : 30,
                   [&] (juce::Graphics& g)
                   {
                       // Must match the picture height passed above, or the background and the
                       // item would not fill the picture.
                       const auto h = it.separator ? 10 : 30;
                       // The background goes first, as the item is painted over it.
                       blk.drawPopupMenuBackgroundWithOptions (g, 160, h, juce::PopupMenu::Options());
                       blk.drawPopupMenuItem (g,
                                              { 0, 0, 160, h },
                                              it.separator,
                                              it.active,
                                              it.highlighted,
                                              it.ticked,
                                              false,
                                              it.text,
                                              {},
                                              nullptr,
                                              nullptr);
                   });

    const auto file = sheet.write ("ComboMenuStyles.png");
    // No picture is compared here; the sheet is for looking at, and a failure prints the path that
    // was tried.
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}
