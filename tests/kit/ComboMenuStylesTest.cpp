/*
 * Draws combo boxes and popup items with the look-and-feel styles into images and compares pixels,
 * ink bounds and label layout with hand-worked numbers or reference drawings. Two separate groups
 * do this, each with its own colours, box builder and fixture: one around makeBox, the other in
 * ComboPopupLooksTests around Combo. A test builds a box, sets properties such as "fontsize" or
 * "corner_r" that a style reads, renders it and probes the picture. The styles hold state as well,
 * such as popup colours and the hovered flag, which stays on the instance until it is changed.
 * Both groups end with a contact sheet written as a PNG.
 */
#include "lookandfeel/KvCLAF_BlkMenu.h"
#include "lookandfeel/KvCLAF_BlkMenu2.h"
#include "lookandfeel/KvCLAF_CcMenu.h"
#include "lookandfeel/KvCLAF_ChordEditMenu.h"
#include "lookandfeel/KvCLAF_ChordNoteMenu.h"
#include "lookandfeel/KvCLAF_ChordNoteMenu2.h"
#include "lookandfeel/KvCLAF_CornerFlatMenu.h"
#include "lookandfeel/KvCLAF_CornerFlatMenu2.h"
#include "lookandfeel/KvCLAF_FlatMenu.h"
#include "lookandfeel/KvCLAF_PopupMenu2.h"
#include "lookandfeel/KvCLAF_SeqStepMenu.h"
#include "lookandfeel/KvCLAF_SmallMenu.h"
#include "lookandfeel/OrvexoIcons.h"
#include "support/StyleProbe.h"

#include <memory>

using namespace StyleProbe;

namespace
{
// The arrow is the one colour here whose red is well above its green (0xe0 against 0x30). arrowInk
// depends on that to tell it from the bluish body and the greys of outline and text, so a new
// colour here must not be reddish.
const juce::Colour background { 0xff34404c }, outline { 0xff9a9a9a }, arrow { 0xffe03030 }, text { 0xffd8d8d8 };

// Builds a box in the order the layout needs: properties and style first, bounds last, so that the
// resize lays out the label with the final values. The colours are set on the box itself and so
// override those of the style. The box refers to the style without owning it; callers pass fixture
// members, which outlive the local box.
std::unique_ptr<juce::ComboBox> makeBox (juce::LookAndFeel& style,
                                         int w,
                                         int h,
                                         const juce::StringArray& items = {},
                                         int selected = 0,
                                         const juce::NamedValueSet& properties = {})
{
    auto box = std::make_unique<juce::ComboBox>();
    box->getProperties() = properties;
    box->setLookAndFeel (&style);
    box->setColour (juce::ComboBox::backgroundColourId, background);
    box->setColour (juce::ComboBox::outlineColourId, outline);
    box->setColour (juce::ComboBox::arrowColourId, arrow);
    box->setColour (juce::ComboBox::textColourId, text);
    box->addItemList (items, 1);
    // Item ids start at 1, so 0 stands for no selection and leaves the label empty. No
    // notification is sent, as nothing here listens for the change.
    if (selected > 0)
        box->setSelectedId (selected, juce::dontSendNotification);
    box->setBounds (0, 0, w, h);
    return box;
}

// Lets a test write its properties inline. If a name came twice, the later value would replace the
// earlier one.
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
    // The limits start inside out, left at the width and right at -1, so that the first hit sets
    // all four and an image without a hit is recognised at the end by right < left.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            // Over the body, red minus green runs from 0x34 - 0x40 = -12 with no arrow to 0xe0 -
            // 0x30 = 176 under a full one. The limit of 30 is therefore passed at about 22 %
            // coverage, which takes in most of the soft edge. The alpha test skips nearly
            // transparent pixels, whose colour is unreliable.
            if (p.getAlpha() > 20 && (int) p.getRed() - (int) p.getGreen() > 30)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
        }
    // The limits are inclusive pixel positions, hence the + 1: a left of 75 and a right of 94 make
    // a width of 20. No hit gives an empty rectangle.
    return right < left ? juce::Rectangle<int>() : juce::Rectangle<int> (left, top, right - left + 1, bottom - top + 1);
}

// Where two pictures differ.
juce::Rectangle<int> diffBounds (const juce::Image& a, const juce::Image& b)
{
    // Starts fully transparent and gets a white pixel for each difference, so inkBounds can
    // measure the result. The loops use the size of the first picture; both must have the same
    // size for the answer to cover them.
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
    // A default Colour is transparent black, so an empty image returns opaque black. The strict
    // comparison keeps the first of several equally opaque pixels, in row order.
    juce::Colour best;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    // Coverage at an edge lowers the alpha but not the colour itself, so putting the alpha back to
    // 255 gives a value that can be compared with the fill colour.
    return best.withAlpha ((juce::uint8) 255);
}

// GoogleTest builds a new fixture for each test, so colours set on a style, or its hovered flag,
// do not leak into the next test. The flag on the Hoverable style stands in for a real mouse over
// the box.
class ComboStyles : public StyleTest
{
protected:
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
    // One row of the layout table: the box size and properties go in, the label bounds and the
    // font come out. The rows are filled by position, so the order of the members must stay in
    // step with the table.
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

    // Point sizes are the box height times "fontsize", rounded: 26 × 0.63 = 16.38 gives 16, 24 ×
    // 0.68 = 16.32 gives 16. The wide-arrow row covers the clamp of the arrow area: 0.7 × 2.0 × 10
    // = 14 is more than the width of 10, so 10 is taken off and the label gets width 0, not a
    // negative one. The root row takes off round (90 × 0.33) = 30.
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
        // A plain box without the style attached: the style is called directly below, so the
        // numbers come from its two methods alone and not from a layout pass of the box.
        juce::ComboBox box;
        box.getProperties() = c.properties;
        box.setSize (c.w, c.h);
        juce::Label label;

        c.style->positionComboBoxText (box, label);
        EXPECT_EQ (label.getBounds(), c.bounds);
        EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f);

        const auto font = c.style->getComboBoxFont (box);
        EXPECT_EQ (font.getTypefaceName(), c.fontName);
        EXPECT_EQ (font.isBold(), c.bold);
        // Compared with a tolerance because the font stores a height and converts it to points in
        // floating point.
        EXPECT_NEAR (font.getHeightInPoints(), c.points, 0.01);
        // The label must end up with the very font that getComboBoxFont returns; otherwise the box
        // would measure with one font and show another.
        EXPECT_EQ (label.getFont(), font);
    }
}

// The label is drawn later without its box at hand, so positionComboBoxText copies "fontsize" and
// "svgflag" from the box's properties to the label's. This checks the default, the missing flag
// and the copied values.
TEST_F (ComboStyles, BlkMenu2HandsItsLabelFontSizeAndSvgFlag)
{
    juce::ComboBox box;
    box.setSize (80, 22);
    juce::Label label;

    blk.positionComboBoxText (box, label);
    // This default belongs to the property handed on. The label's own font follows a default of
    // 0.7 in the table above, so the two must not be taken for one setting.
    EXPECT_DOUBLE_EQ ((double) label.getProperties()["fontsize"], 0.58);
    EXPECT_TRUE (label.getProperties()["svgflag"].isVoid());

    // The same label is used again, so the second call has to overwrite what the first one left
    // there.
    box.getProperties().set ("fontsize", 0.7);
    box.getProperties().set ("svgflag", "1");
    blk.positionComboBoxText (box, label);
    EXPECT_DOUBLE_EQ ((double) label.getProperties()["fontsize"], 0.7);
    EXPECT_EQ (label.getProperties()["svgflag"].toString(), "1");

    // The drop-down keeps the base items' sizes.
    int w = 0, h = 0;
    // Width and height are output arguments. The width for "Pitch" depends on font metrics and is
    // not checked. For the separator, the standard item height of 30 passed in gives a height of
    // 15.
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

    // Probes the middle of three sides, far from the corners, so that corner rounding cannot
    // affect the result.
    EXPECT_TRUE (near (image.getPixelAt (0, 15), outline));
    EXPECT_TRUE (near (image.getPixelAt (99, 15), outline));
    EXPECT_TRUE (near (image.getPixelAt (50, 0), outline));
    EXPECT_TRUE (near (image.getPixelAt (50, 15), background));

    // Right edge less ⌊0.1 × 30⌋: 97; area ⌊97 × 0.23⌋ = 22 from x 75; its top edge at 11.7 runs 20 px
    // to x 95, the apex at (85, 18.3).
    EXPECT_TRUE (inkMatches (arrowInk (image), { 75.0f, 11.7f, 20.0f, 6.6f }));
    EXPECT_TRUE (near (image.getPixelAt (85, 13), arrow));
    // Column 85 runs through the apex, which ends at 18.3, so row 20 just below it has to show the
    // bare body.
    EXPECT_TRUE (near (image.getPixelAt (85, 20), background));

    box->setEnabled (false); // the arrow at 40 %, the body unchanged
    image = render (*box);
    // Paint at 40 % alpha over an opaque body is the same as a 40 % mix of the two colours. For
    // red that is 52 + 0.4 × (224 - 52), about 121.
    EXPECT_TRUE (near (image.getPixelAt (85, 13), background.interpolatedWith (arrow, 0.4f), 3));
    EXPECT_TRUE (near (image.getPixelAt (50, 15), background));
}

TEST_F (ComboStyles, FlatMenuBodyAndArrow)
{
    auto box = makeBox (flat, 100, 30, { "C3", "D3" }, 1);
    // Makes the selected "C3" invisible, so that the body and the arrow are what the probes below
    // can meet.
    box->setColour (juce::ComboBox::textColourId, juce::Colour (0x00000000));
    auto image = render (*box);

    EXPECT_TRUE (near (image.getPixelAt (0, 15), background));
    EXPECT_TRUE (near (image.getPixelAt (50, 1), background));
    // Rounding by 1 px cuts off part of the corner pixel but not the whole of it, so its alpha
    // lies strictly between 0 and 255.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255); // corner size 1
    EXPECT_GT (image.getPixelAt (0, 0).getAlpha(), 0);

    // Arrow area 10 % of the width at the right: top edge from 90 to 98 at 11.7, apex (94, 18.3).
    EXPECT_TRUE (inkMatches (arrowInk (image), { 90.0f, 11.7f, 8.0f, 6.6f }));

    // Inside a disabled panel.
    juce::Component panel;
    // The panel does not take ownership of the box. A component counts as disabled when a parent
    // is, so the box's own flag is still on here and the arrow must fade all the same.
    panel.addAndMakeVisible (*box);
    panel.setEnabled (false);
    EXPECT_TRUE (near (render (*box).getPixelAt (94, 13), background.interpolatedWith (arrow, 0.4f), 3));
}

TEST_F (ComboStyles, CornerFlatMenu2CornersAndTwinArrows)
{
    // Renders a fresh box for each set of properties and returns the corner alphas in the order
    // top left, top right, bottom left, bottom right. The indices used below rely on that order.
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

    // A flag squares both corners of its side: "corner_r" the two on the right, "corner_b" the two
    // at the bottom. Together they leave the top left as the one round corner.
    const auto scale = cornerAlphas (props ({ { "corner_r", 1 }, { "corner_b", 1 } }));
    EXPECT_LT (scale[0], 200); // only the top-left stays round
    EXPECT_GE (scale[1], 250);
    EXPECT_GE (scale[2], 250);
    EXPECT_GE (scale[3], 250);

    // A value of 2, as a number or as text, must not count as set, so the result has to equal that
    // of a box without flags. The text "1" in the next case does count.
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
                             // With a width of 0 no body is drawn, which leaves the arrows alone
                             // on a transparent picture. The button area is passed in by hand, so
                             // the expected numbers do not depend on the label.
                             auto box = makeBox (corner, 0, 30);
                             corner.drawComboBox (g, 0, 30, false, 70, 0, 30, 30, *box);
                         });
    // Across the 30-px button area the arrows run from 70 + 0.33 × 30 = 79.9 to 70 + 0.67 × 30 =
    // 90.1. Their apexes lie at a quarter and three quarters of the height, 7.5 and 22.5.
    EXPECT_TRUE (inkMatches (inkBounds (image, 40), { 79.9f, 7.5f, 10.2f, 15.0f }));
    EXPECT_TRUE (near (image.getPixelAt (85, 12), arrow));
    EXPECT_TRUE (near (image.getPixelAt (85, 19), arrow));
    // Row 15 lies in the gap between the two bases at 13.5 and 16.5, so this fails if the
    // triangles touch.
    EXPECT_EQ (image.getPixelAt (85, 15).getAlpha(), 0);
    EXPECT_EQ (countNear (image, background), 0); // no body below 1 px of width

    // Through the component, the button area is what lies right of the label: from x 77 here.
    auto box = makeBox (corner, 100, 30);
    image = render (*box);
    const auto arrows = arrowInk (image);
    // The label starts at x 2 and is 100 - round (25) = 75 wide, which puts its right edge at 77.
    // The remaining 23 px are the button area, with the centre at 88.5.
    EXPECT_NEAR (arrows.toFloat().getCentreX(), 77.0f + 23.0f / 2.0f, 1.0f);

    box->setEnabled (false);
    // Column 88 is next to the centre of the button area found above, and row 12 lies inside the
    // upper triangle.
    EXPECT_TRUE (near (render (*box).getPixelAt (88, 12), background.interpolatedWith (arrow, 0.4f), 3));
}

//==============================================================================
TEST_F (ComboStyles, BlkMenu2IsInvisibleUntilHovered)
{
    auto box = makeBox (blk, 80, 22);
    EXPECT_EQ (maxAlpha (render (*box)), 0); // no body, no outline, no arrow

    blk.hovered = true;
    const auto image = render (*box);
    // Both checks together say that the hover fill is a full rectangle: it reaches the four edges,
    // and its count equals the 1760 pixels of the box, so there is no round corner, outline or
    // arrow in it.
    EXPECT_EQ (colourBounds (image, background), juce::Rectangle<int> (0, 0, 80, 22));
    EXPECT_EQ (countNear (image, background), 80 * 22);
}

TEST_F (ComboStyles, BlkMenu2LabelTextOrDirectionIcon)
{
    // "svgflag" 0: any text as text, in the label's font face at 13.5 points.
    auto box = makeBox (blk, 80, 22, { "Pitch", ">>" }, 1, props ({ { "fontsize", 0.7 } }));
    // Draws the expected text through the style's own drawTextAsPath. The comparison thus covers
    // the face, size, place, colour and scaling that the label asks for, not the shapes of the
    // letters.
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
    // The same box is used again; changing the selection updates the label. Without "svgflag" even
    // a direction text such as ">>" has to stay text.
    box->setSelectedId (2, juce::dontSendNotification);
    EXPECT_LE (maxDifference (render (*box), expectText (">>")), 1);

    // "svgflag" above 0: direction texts as icons within the label, inset by their fraction.
    struct Case
    {
        const char* text;
        juce::Path icon;
        float inset;
    };
    // The inset is a fraction of each side, taken separately. For 0.26 the label of 78 × 20 loses
    // 20.28 and 5.2 at each end, leaving 37.44 × 9.6; for 0.15 it leaves 54.6 × 14. The icon is
    // then fitted into that area.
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
        // The label sits 1 px inside the box, which is why the expected area starts from (1, 1,
        // 78, 20) and not from the size of the box.
        const auto expected = fittedBounds (c.icon, label.reduced (78.0f * c.inset, 20.0f * c.inset));
        const auto image = render (*iconBox);
        EXPECT_TRUE (inkMatches (inkBounds (image), expected)) << c.text;
        // Compares the most opaque pixel because a thin icon at this size may have no fully
        // covered one. The name text means the colour here, while c.text is the item.
        EXPECT_TRUE (near (mostOpaque (image), text, 6)) << c.text;
    }

    // ">>" and "<<" are mirror images.
    auto right = render (*makeBox (blk, 40, 40, { ">>" }, 1, props ({ { "svgflag", 1 } })));
    // The box returned by makeBox is a temporary and lives until the end of the full expression,
    // long enough to be rendered.
    auto left = render (*makeBox (blk, 40, 40, { "<<" }, 1, props ({ { "svgflag", 1 } })));
    EXPECT_LE (maxDifference (right, flippedLeftRight (left)), 16);
    // Without this check the mirror test above would also pass if both icons were the same
    // symmetrical shape.
    EXPECT_GT (maxDifference (right, left), 128);

    // A text outside the table draws nothing; "-" is text.
    EXPECT_EQ (maxAlpha (render (*makeBox (blk, 80, 22, { "Pitch" }, 1, props ({ { "svgflag", 1 } })))), 0);
    // The expected dash is drawn at 14 points with 0.95 as the last argument, where the unflagged
    // texts above take 13.5 and 0.9, so a flagged "-" has its own text settings.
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
    // The inset leaves x from 21.28 to 58.72, so the middle falls exactly on 40. This is where the
    // ink is split into a left and a right region below.
    const juce::Rectangle<float> area =
        juce::Rectangle<float> (1.0f, 1.0f, 78.0f, 20.0f).reduced (78.0f * 0.26f, 20.0f * 0.26f);
    const auto mark = OrvexoIcons::load (OrvexoIcons::questionMark);
    const auto half = area.getWidth() / 2.0f;
    // Half the area is 18.72 wide. The left mark gives up 0.5 px of it and ends at 39.5, and the
    // right mark starts at 40.5, which makes the gap of one pixel.
    EXPECT_TRUE (inkMatches (inkBounds (twice, { 0, 0, 40, 22 }), fittedBounds (mark, area.withWidth (half - 0.5f))));
    EXPECT_TRUE (
        inkMatches (inkBounds (twice, { 40, 0, 40, 22 }), fittedBounds (mark, area.withTrimmedLeft (half + 0.5f))));

    // "><1": the opposed arrows in the left 70 % (label coordinates), the digit low at the right.
    const auto variant = render (*makeBox (blk, 80, 30, { "><1" }, 1, props ({ { "svgflag", 1 } })));
    // The left part is 0.7 × 78 = 54.6 wide and loses 5 % at each end; the added point moves it
    // from label to box coordinates. It ends at 1 + 54.6 - 2.73 = 52.87, left of the regions split
    // at x 55.
    const auto arrows = fittedBounds (
        OrvexoIcons::load (OrvexoIcons::opposedArrows),
        juce::Rectangle<float> (0.0f, 0.0f, 0.7f * 78.0f, 26.0f).reduced (0.05f * 0.7f * 78.0f, 0.05f * 26.0f)
            + juce::Point<float> (1.0f, 1.0f));
    EXPECT_TRUE (inkMatches (inkBounds (variant, { 0, 0, 55, 30 }), arrows));
    const auto digit = inkBounds (variant, { 56, 0, 24, 30 });
    // For the digit the test asks for some ink at the right that starts at row 11 or lower, not
    // for a particular shape, since that depends on the font.
    EXPECT_FALSE (digit.isEmpty());
    EXPECT_GE (digit.getY(), 11);
}

TEST_F (ComboStyles, BlkMenu2PopupItems)
{
    // Popup items are drawn without a component of their own, so their colours are set on the
    // style. The three differ clearly, so a wrong choice of colour shows in the pixels.
    const juce::Colour itemText { 0xffc0c8d0 }, highlightBg { 0xff506070 }, highlightText { 0xfff0e040 };
    blk.setColour (juce::PopupMenu::textColourId, itemText);
    blk.setColour (juce::PopupMenu::highlightedBackgroundColourId, highlightBg);
    blk.setColour (juce::PopupMenu::highlightedTextColourId, highlightText);

    // Draws one 200-px wide active item without a submenu arrow. The two null pointers mean no
    // icon and no text colour of the item's own, so the colours come from the style.
    auto item =
        [this] (const juce::String& t, bool highlighted, bool separator = false, bool ticked = false, int h = 30)
    {
        return render (200,
                       h,
                       [&] (juce::Graphics& g) {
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
    // The alpha 0x4c is 76, about 0.3 of 255. The line lies in the middle row of the 11-px item,
    // row 5.
    EXPECT_TRUE (near (separator.getPixelAt (100, 5), itemText.withAlpha ((juce::uint8) 0x4c), 4));
    // Five clear pixels at each end of 200 leave 190, and a height of 1 shows that the line is not
    // smeared over two rows.
    EXPECT_EQ (inkBounds (separator), juce::Rectangle<int> (5, 5, 190, 1));

    // Ordinary text: regular weight at 1.5 × JUCE's 17 px, left of a 22-px icon column.
    const juce::Rectangle<int> textArea (28, 1, 163, 28);
    // The reference for plain text: the area starts at 28 because the icon column begins at x 6
    // and is 22 wide. It is drawn with JUCE's fitted text rather than the path method used for
    // direction texts.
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
    EXPECT_TRUE (near (highlighted.getPixelAt (1, 1), highlightBg));
    // The highlight keeps 1 px free all round, so the corner pixel stays transparent while (1, 1)
    // is filled.
    EXPECT_EQ (highlighted.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_GT (countNear (highlighted, highlightText), 10);

    // Direction texts: an icon in the square at the left of the text area.
    const juce::Rectangle<float> square (28.0f, 1.0f, 28.0f, 28.0f);
    // Not highlighted, so the icon is the only ink. The inset of 0.26 × 28 = 7.28 leaves a square
    // of 13.44 px in which it is fitted.
    EXPECT_TRUE (
        inkMatches (inkBounds (item (">", false)),
                    fittedBounds (OrvexoIcons::load (OrvexoIcons::chevronRight), square.reduced (0.26f * 28.0f))));
    const auto hook = item (">>", true);
    // The highlight fill would count as ink, so the icon is found as the difference from an empty
    // highlighted item. The smaller inset of 0.15 × 28 = 4.2 leaves 19.6 px.
    EXPECT_TRUE (inkMatches (diffBounds (hook, item ({}, true)),
                             fittedBounds (blk.arrowPaths[0], square.reduced (0.15f * 28.0f))));
    EXPECT_GT (countNear (hook, highlightText), 5);

    // A highlighted "-" keeps the plain text colour: drawn as text over the whole square.
    const auto dash = render (
        200,
        30,
        [&] (juce::Graphics& g)
        {
            // Lays down the highlight by hand, 1 px in from the edges, before the dash goes on
            // top. The order matters, as the dash would otherwise be covered.
            g.setColour (highlightBg);
            g.fillRect (1, 1, 198, 28);
            blk.drawTextAsPath (g, "-", "Regular", square, 14.0f, itemText, juce::Justification::centred, 0.95f);
        });
    EXPECT_LE (maxDifference (item ("-", true), dash), 2);

    // A ticked item shows a tick in the icon column.
    EXPECT_GT (maxAlpha (item ("Gate", false, false, true), { 6, 1, 22, 28 }), 100);
    // The same column without a tick must be empty, or the check above would also pass on some
    // other ink.
    EXPECT_EQ (maxAlpha (item ("Gate", false), { 6, 1, 22, 28 }), 0);
}

//==============================================================================
TEST_F (ComboStyles, ContactSheet)
{
    // The sheet puts the states side by side in one picture. The one thing tested is that the file
    // exists, so a wrong look does not fail here.
    ContactSheet sheet ("Combo boxes and popup items", 6);
    const juce::StringArray targets { "-", "Dir", "Pitch", "Chord", "OnOff", "Velo" };
    const juce::StringArray directions { "-", ">", "<", ">>", "<<", "?", "??", "><1", "><2" };

    auto add = [&] (const juce::String& caption, juce::ComboBox& box) { sheet.add (caption, box); };

    for (auto hovered : { false, true })
    {
        // The flag belongs to the style and not to the box, so it affects everything drawn with
        // blk until it is changed. It is put back to false after the loop, or the tiles that
        // follow would show the hover fill.
        blk.hovered = hovered;
        auto box = makeBox (blk, 80, 22, targets, 3, props ({ { "fontsize", 0.7 } }));
        add (juce::String ("BlkMenu2 Pitch") + (hovered ? " hover" : ""), *box);
    }
    blk.hovered = false;

    for (int i = 0; i < directions.size(); ++i)
    {
        // Ids start at 1 and the list at 0, hence i + 1. The box is destroyed at the end of the
        // pass, so sheet.add must have finished with it before it returns.
        auto box = makeBox (blk, 48, 26, directions, i + 1, props ({ { "svgflag", 1 } }));
        add ("BlkMenu2 dir " + directions[i], *box);
    }

    const juce::StringArray notes { "C3", "C#3", "D3" };
    auto flatBox = makeBox (flat, 90, 24, notes, 2, props ({ { "fontsize", 0.68 } }));
    add ("FlatMenu", *flatBox);
    // The same box goes in a second time in its disabled state, which needs the first tile to have
    // been drawn already.
    flatBox->setEnabled (false);
    add ("FlatMenu disabled", *flatBox);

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
    // The rows below fill this by position: text, separator, highlighted, ticked, active. Four
    // booleans in a row are easily swapped without an error from the compiler.
    struct Item
    {
        juce::String text;
        bool separator, highlighted, ticked, active;
    };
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
                       const auto h = it.separator ? 10 : 30;
                       // The background has to come first, since the items are drawn over it and
                       // fill no area unless highlighted.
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
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}

// The looks, in a namespace of their own: their helpers were written apart from the styles above.
namespace ComboPopupLooksTests
{
namespace
{
    // These names hide the ones of the same name outside this namespace. Here arrow and text are
    // light greys that arrowInk cannot find, so the tests below measure ink on a bare box instead.
    const juce::Colour boxBg { 0xff303236 }, boxOutline { 0xff9a9a9a }, arrow { 0xffe0e0e0 }, text { 0xffffffff };
    const juce::Colour clear { 0x00000000 };

    // A box with a style attached for the length of a scope. It lays out its label when the bounds
    // are set at the end of the constructor, and nothing is selected until select is called. The
    // default items include "Flat", "Up" and "Down", which the small menu turns into icons.
    struct Combo
    {
        Combo (juce::LookAndFeel& style,
               int w,
               int h,
               const juce::StringArray& items = { "C4", "Flat", "Up", "Down", "Other" })
        {
            box.addItemList (items, 1);
            box.setColour (juce::ComboBox::backgroundColourId, boxBg);
            box.setColour (juce::ComboBox::outlineColourId, boxOutline);
            box.setColour (juce::ComboBox::arrowColourId, arrow);
            box.setColour (juce::ComboBox::textColourId, text);
            box.setLookAndFeel (&style);
            box.setBounds (0, 0, w, h);
        }

        // Detaches the style before the box itself goes, so the style is no longer referred to
        // when the fixture destroys it.
        ~Combo() { box.setLookAndFeel (nullptr); }

        // Only the arrows and icons leave ink.
        void bareBox()
        {
            // The body is still drawn, but in a transparent colour, so the geometry stays as it
            // was. With nothing selected, the label adds no ink either.
            box.setColour (juce::ComboBox::backgroundColourId, clear);
            box.setColour (juce::ComboBox::outlineColourId, clear);
        }

        // Takes a zero-based index, not an item id: select (0) picks the item with id 1.
        void select (int index) { box.setSelectedItemIndex (index, juce::dontSendNotification); }

        // Relies on the label being the first child of the box. JUCE builds a new label when the
        // style changes, so the reference must not be kept across such a change.
        juce::Label& label() { return *dynamic_cast<juce::Label*> (box.getChildComponent (0)); }

        juce::ComboBox box;
    };

    // Comparing the counts of two rows tells which way a triangle points: the row nearer its base
    // has more ink. The bounds alone cannot show this, as they are the same both ways up.
    int inkInRow (const juce::Image& image, int y, int minAlpha = 128)
    {
        int count = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() >= minAlpha ? 1 : 0;
        return count;
    }

    // Draws a single item on a transparent picture, so that what is left transparent can be tested
    // too. It goes through the virtual method of the look-and-feel and has no submenu arrow, icon
    // or text colour of its own.
    juce::Image popupItem (juce::LookAndFeel& style,
                           int w,
                           int h,
                           bool separator,
                           bool active,
                           bool highlighted,
                           const juce::String& itemText,
                           const juce::String& shortcut = {},
                           bool ticked = false)
    {
        return render (w,
                       h,
                       [&] (juce::Graphics& g)
                       {
                           style.drawPopupMenuItem (g,
                                                    { 0, 0, w, h },
                                                    separator,
                                                    active,
                                                    highlighted,
                                                    ticked,
                                                    false,
                                                    itemText,
                                                    shortcut,
                                                    nullptr,
                                                    nullptr);
                       });
    }

    // Holds one instance of each style per test. The styles outlive the Combo objects, which are
    // local to the test bodies.
    class ComboPopupLooks : public StyleTest
    {
    protected:
        KvCLAF_ChordNoteMenu chordNote;
        KvCLAF_ChordNoteMenu2 chordNote2;
        KvCLAF_SmallMenu small;
        KvCLAF_SeqStepMenu seqStep;
        KvCLAF_CcMenu cc;
        KvCLAF_CornerFlatMenu cornerFlat;
        Hoverable<KvCLAF_BlkMenu> blk;
        KvCLAF_PopupMenu2 popup2;
    };
} // namespace

//==============================================================================
// Layout rules: where each style puts the text label, and in what font.
TEST_F (ComboPopupLooks, TextLabelBoundsFontsAndJustification)
{
    // The methods are called through the common base, so this covers the overrides that a box
    // would reach in use.
    struct Case
    {
        const char* name;
        KvCLAF_Base* style;
        juce::Rectangle<int> bounds;
        juce::Justification justification;
    };

    // A 100 × 24 box with the default properties.
    const Case cases[] = {
        { "ChordNote", &chordNote, { 0, 0, 100, 24 }, juce::Justification::centred },
        { "ChordNote2", &chordNote2, { 0, 0, 100, 24 }, juce::Justification::centred },
        { "Small", &small, { 0, 0, 100, 24 }, juce::Justification::centred },
        { "SeqStep", &seqStep, { 2, 0, 80, 24 }, juce::Justification::centred }, // 100 - round (20)
        { "Cc", &cc, { 6, 0, 93, 24 }, juce::Justification::centredLeft }, // 100 - round (0.1 × 0.7 × 100)
        { "CornerFlat", &cornerFlat, { 2, 0, 75, 24 }, juce::Justification::centred }, // 100 - round (25)
    };

    // Both the box and the label are new in each pass, so a style that failed to set the bounds or
    // the justification could not pass on the values of the one before.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::ComboBox box;
        box.setBounds (0, 0, 100, 24);
        juce::Label label;
        c.style->positionComboBoxText (box, label);
        EXPECT_EQ (label.getBounds(), c.bounds);
        EXPECT_EQ (label.getJustificationType(), c.justification);
        EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f);
        // This only ties the label to the style's font; the actual faces and sizes are checked
        // further down.
        EXPECT_EQ (label.getFont(), c.style->getComboBoxFont (box));
    }

    // "arrowsize" moves the label's right edge.
    juce::ComboBox box;
    box.setBounds (0, 0, 100, 24);
    box.getProperties().set ("arrowsize", 0.3);
    juce::Label label;
    cc.positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (6, 0, 79, 24)); // 100 - round (21)
    cornerFlat.positionComboBoxText (box, label);
    // This style takes the fraction as it is, 100 - round (0.3 × 100) = 70, while the cc style
    // above scales it by 0.7 first.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (2, 0, 70, 24));

    // Fonts: the chord-note styles set a JUCE height, the others a point height, rounded from
    // height × "fontsize"; the weight word is the typeface name and the style is bold.
    auto font = chordNote.getComboBoxFont (box);
    EXPECT_EQ (font.getTypefaceName(), "Medium");
    EXPECT_TRUE (font.isBold());
    EXPECT_FLOAT_EQ (font.getHeight(), 16.0f); // round (24 × 0.65)

    font = small.getComboBoxFont (box);
    EXPECT_EQ (font.getTypefaceName(), "SemiBold");
    EXPECT_NEAR (font.getHeightInPoints(), 14.0f, 0.01f); // round (24 × 0.58)
    // Same rule as the small menu: 24 × 0.58 = 13.92 rounds to 14 points.
    EXPECT_NEAR (seqStep.getComboBoxFont (box).getHeightInPoints(), 14.0f, 0.01f);

    box.getProperties().set ("fontface", "Light");
    box.getProperties().set ("fontsize", 0.5);
    // 24 × 0.5 gives exactly 12 points, and "Light" replaces the face name while the bold style
    // stays.
    font = cc.getComboBoxFont (box);
    EXPECT_EQ (font.getTypefaceName(), "Light");
    EXPECT_TRUE (font.isBold());
    EXPECT_NEAR (font.getHeightInPoints(), 12.0f, 0.01f);
    EXPECT_EQ (cornerFlat.getComboBoxFont (box).getTypefaceName(), "Light");
    EXPECT_EQ (small.getComboBoxFont (box).getTypefaceName(), "SemiBold"); // reads no "fontface"

    // A size that rounds to 0 gives JUCE's minimum font height; the block chooser's font is that small.
    box.getProperties().set ("fontsize", 0.01);
    // 24 × 0.01 = 0.24 rounds to 0, which JUCE raises to 0.1. The block chooser has the same
    // result from this box.
    EXPECT_FLOAT_EQ (chordNote.getComboBoxFont (box).getHeight(), 0.1f);
    EXPECT_FLOAT_EQ (blk.getComboBoxFont (box).getHeight(), 0.1f);
}

TEST_F (ComboPopupLooks, CcPopupItemSizes)
{
    // Whatever JUCE proposes, 4 wider and 12 taller, separators included.
    for (bool separator : { false, true })
        for (auto [w, h] : { std::pair { 80, 16 }, std::pair { 200, 30 } })
        {
            // Both values are read and then changed by the call, so they are set again in each
            // pass. The first pair, 80 × 16, becomes 84 × 28, the item size used for this style in
            // the tests below.
            int idealW = w, idealH = h;
            cc.getIdealPopupMenuItemSize (separator ? "" : "CC 74 Brightness", separator, 0, idealW, idealH);
            EXPECT_EQ (idealW, w + 4);
            EXPECT_EQ (idealH, h + 12);
        }
}

TEST_F (ComboPopupLooks, ChordNoteBoxFadeOutlineAndLabel)
{
    Combo combo (chordNote, 40, 24);
    combo.select (0);
    auto image = render (combo.box);

    EXPECT_TRUE (near (image.getPixelAt (3, 3), boxBg));
    // R starts at 0.5: pixel 0 is half covered by the fill and half by the outline.
    EXPECT_TRUE (near (image.getPixelAt (0, 12),
                       boxBg.withAlpha ((juce::uint8) 128).overlaidWith (boxOutline.withAlpha ((juce::uint8) 128)),
                       4));
    // A 1-px outline that starts at 0.5 reaches to 1.5, so it also covers the left half of pixel
    // 1. The fill already covers that pixel fully, hence the even mix.
    EXPECT_TRUE (near (image.getPixelAt (1, 12), boxBg.interpolatedWith (boxOutline, 0.5f), 3));
    EXPECT_GT (countNear (image, text, 8), 0);

    combo.box.getProperties().set ("fade", 1.0);
    // The body was the plain background without the property; a "fade" of 1 brightens it by 0.05.
    EXPECT_TRUE (near (render (combo.box).getPixelAt (3, 3), boxBg.brighter (0.05f)));

    // The text is drawn at 0.9 of the label height whatever "fontsize" made the label's font.
    combo.box.getProperties().set ("fontsize", 0.3);
    // Changing a property does not lay out the box again, so resized is called by hand to make the
    // style set a new font on the label.
    combo.box.resized();
    const auto small03 = render (combo.box);
    combo.box.getProperties().set ("fontsize", 0.9);
    combo.box.resized();
    // 24 × 0.9 = 21.6 rounds to 22. This proves that the property reached the label, so the equal
    // pictures below mean that the drawing ignores the stored font.
    EXPECT_FLOAT_EQ (combo.label().getFont().getHeight(), 22.0f); // the stored font did change
    EXPECT_EQ (maxDifference (small03, render (combo.box)), 0);

    // The label's text colour, which the combo box hands it.
    combo.box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffff8000));
    // The new colour is set on the box and must show in the text, so it has to pass from the box
    // to the label without a new layout.
    EXPECT_GT (countNear (render (combo.box), juce::Colour (0xffff8000), 8), 0);
}

TEST_F (ComboPopupLooks, ChordNote2DownTriangle)
{
    Combo combo (chordNote2, 60, 24);
    combo.bareBox();

    // w1 = 59, h1 = 23: margin 2.3, arrow 0.11 of the rest less 2 px, from 0.39 to 0.61 of h1.
    const auto rest = 59.0f - 2.3f;
    // With the numbers put in: rest is 56.7, aw is 6.237 and x0 is 50.963. The triangle is thus
    // about 4.24 px wide and runs from y 9.47 to 14.53, which is why rows 10 and 13 are compared
    // below.
    const auto aw = 0.11f * rest;
    const auto x0 = 0.5f + rest - aw;
    const juce::Rectangle<float> triangle (x0, 0.5f + 0.39f * 23, aw - 2, 23 - 0.78f * 23);

    auto image = render (combo.box);
    EXPECT_TRUE (inkMatches (inkBounds (image, 20), triangle));
    EXPECT_GT (inkInRow (image, 10, 100), inkInRow (image, 13, 100)); // it points down

    combo.box.getProperties().set ("arrowsize", 0.3);
    // The fraction scales the width alone: 0.3 × 56.7 = 17.01, less 2 px, gives 15.01. The right
    // edge and the height stay where they were.
    EXPECT_TRUE (inkMatches (inkBounds (render (combo.box), 20),
                             { 0.5f + rest - 0.3f * rest, triangle.getY(), 0.3f * rest - 2, triangle.getHeight() }));

    // Back to the default width, so the disabled state is tested on its own. With an opaque arrow
    // colour, the highest alpha in the picture is the factor itself: 255 × 0.4 = 102.
    combo.box.getProperties().remove ("arrowsize");
    combo.box.setEnabled (false);
    EXPECT_NEAR (maxAlpha (render (combo.box)), 102, 2); // alpha × 0.4
}

TEST_F (ComboPopupLooks, SmallMenuCornerTriangleAndIcons)
{
    Combo combo (small, 40, 24);
    combo.select (4); // "Other": no icon
    auto image = render (combo.box);

    EXPECT_EQ (image.getPixelAt (0, 12).getAlpha(), 0); // R = (1, 1, 38, 22)
    // R covers columns 1 to 38 and rows 1 to 22, so the outline is probed at its first and last
    // column and not at the edge of the box.
    EXPECT_TRUE (near (image.getPixelAt (1, 12), boxOutline));
    EXPECT_TRUE (near (image.getPixelAt (38, 12), boxOutline));
    EXPECT_TRUE (near (image.getPixelAt (20, 1), boxOutline));
    EXPECT_TRUE (near (image.getPixelAt (5, 12), boxBg));
    // 255 / 6 = 42.5 is cut to 42, which is 0x2a. The pixel lies in the lower right corner, inside
    // the outline.
    EXPECT_TRUE (near (image.getPixelAt (36, 21), juce::Colour (0xff2a2a2a))); // the text colour / 6
    EXPECT_TRUE (near (image.getPixelAt (28, 13), boxBg)); // outside the triangle
    EXPECT_EQ (countNear (image, text, 60), 0); // "Other" draws no icon and no text

    // The item text picks the arrow, fitted into the label less 0.23 of its height on every side.
    const auto d = 0.23f * 23.0f;
    // With d = 5.29 the area is (5.79, 5.79, 28.42, 12.42). It starts from the label's 40 × 24
    // less half a pixel on every side.
    const juce::Rectangle<float> area (0.5f + d, 0.5f + d, 39.0f - 2 * d, 23.0f - 2 * d);
    // Pairs the item index with its icon: 1 is "Flat", 2 is "Up" and 3 is "Down" in the default
    // list of Combo.
    const std::pair<int, OrvexoIcons::Id> icons[] = { { 1, OrvexoIcons::arrowRight },
                                                      { 2, OrvexoIcons::arrowUpRight },
                                                      { 3, OrvexoIcons::arrowDownRight } };
    for (auto [index, icon] : icons)
    {
        SCOPED_TRACE (index);
        combo.select (index);
        // Renders the label by itself, as the body and the corner triangle of the box would
        // otherwise count as ink.
        const auto labelImage = render (combo.label());
        EXPECT_TRUE (inkMatches (inkBounds (labelImage, 40), fittedBounds (OrvexoIcons::load (icon), area)));
        EXPECT_GT (countNear (labelImage, text, 8), 0);
    }

    combo.box.setEnabled (false);
    // Item 3 is still selected, so an icon would be drawn if the label did not notice that its
    // parent is disabled.
    EXPECT_EQ (maxAlpha (render (combo.label())), 0);
}

TEST_F (ComboPopupLooks, SeqStepArrowsAndFlag)
{
    Combo combo (seqStep, 60, 24);
    auto image = render (combo.box);
    EXPECT_TRUE (near (image.getPixelAt (0, 12), boxOutline)); // the outline of (0, 0, 60, 24)
    EXPECT_TRUE (near (image.getPixelAt (30, 23), boxOutline));
    EXPECT_TRUE (near (image.getPixelAt (3, 3), boxBg));

    // Button area from x 50 (2 + 60 - 12), 10 wide: triangles between 0.33 and 0.67 of it,
    // apexes at 0.25 and 0.75 of the height.
    combo.bareBox();
    image = render (combo.box);
    // The label is 60 - round (0.2 × 60) = 48 wide from x 2, so the button area starts at 50. The
    // arrows run from 50 + 3.3 to 50 + 6.7, and from row 6 to row 18 over a height of 24.
    EXPECT_TRUE (inkMatches (inkBounds (image, 20), { 53.3f, 6.0f, 3.4f, 12.0f }));
    // The arrows take the text colour, which is opaque, so the highest alpha is 255 × 0.6 = 153.
    EXPECT_NEAR (maxAlpha (image), 153, 2); // text colour, alpha × 0.6
    // The apex of the upper triangle is at row 6 and its base further down, so row 10 must hold
    // more ink than row 7. The lower one is the other way round.
    EXPECT_GT (inkInRow (image, 10, 60), inkInRow (image, 7, 60)); // up triangle: wide at its base
    EXPECT_GT (inkInRow (image, 13, 60), inkInRow (image, 16, 60)); // down triangle

    combo.box.setEnabled (false);
    // 255 × 0.3 = 76.5, about half of the enabled value.
    EXPECT_NEAR (maxAlpha (render (combo.box)), 77, 2); // × 0.3

    combo.box.setEnabled (true);
    // The arrows were drawn above without "arrowflag", so a missing property means on. False, the
    // text "0" and 0.5 each have to turn them off, while the 2 below turns them on.
    for (juce::var off : { juce::var (false), juce::var ("0"), juce::var (0.5) })
    {
        combo.box.getProperties().set ("arrowflag", off);
        EXPECT_EQ (maxAlpha (render (combo.box)), 0) << off.toString();
    }
    combo.box.getProperties().set ("arrowflag", 2);
    EXPECT_GT (maxAlpha (render (combo.box)), 0);
}

TEST_F (ComboPopupLooks, CcBoxAndItsDownTriangle)
{
    Combo combo (cc, 100, 24);
    auto image = render (combo.box);
    EXPECT_TRUE (near (image.getPixelAt (0, 12), boxOutline));
    EXPECT_TRUE (near (image.getPixelAt (50, 0), boxOutline));
    EXPECT_TRUE (near (image.getPixelAt (3, 3), boxBg));

    // The rounded up triangle, turned upside down, in (90, 7.92, 6, 8.16).
    combo.bareBox();
    image = render (combo.box);
    // For a height of 24 this is y 7.92 and a height of 24 - 15.84 = 8.16, so the triangle sits in
    // the middle third of the box.
    const juce::Rectangle<float> area (90.0f, 0.33f * 24, 6.0f, 24 - 0.66f * 24);
    const auto ink = inkBounds (image, 30);
    EXPECT_TRUE (inkMatches (ink, fittedBounds (OrvexoIcons::load (OrvexoIcons::upTriangle), area)));
    // Turning the icon upside down leaves its bounds the same, so the direction is checked by
    // rows: one near the top must have more ink than one near the bottom.
    EXPECT_GT (inkInRow (image, ink.getY() + 1, 60), inkInRow (image, ink.getBottom() - 2, 60));
    EXPECT_EQ (maxAlpha (image), 255);

    combo.box.setEnabled (false);
    EXPECT_NEAR (maxAlpha (render (combo.box)), 102, 2);
}

TEST_F (ComboPopupLooks, CcPopupItemsAsJuceDrawsThemButTheShortcutSize)
{
    cc.setColour (juce::PopupMenu::textColourId, juce::Colours::white);
    cc.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff3c8ad8));
    cc.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));

    // Highlighted and active: the area less 1 px filled with the highlight colour.
    auto image = popupItem (cc, 84, 28, false, true, true, "CC 1");
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_TRUE (near (image.getPixelAt (1, 1), juce::Colour (0xff3c8ad8)));
    // The last filled pixel: 84 × 28 less 1 px on each side ends at column 82 and row 26.
    EXPECT_TRUE (near (image.getPixelAt (82, 26), juce::Colour (0xff3c8ad8)));
    EXPECT_GT (countNear (image, juce::Colour (0xff101010), 10), 0);

    // Inactive: text at half alpha; highlighting an inactive item changes nothing.
    image = popupItem (cc, 84, 28, false, false, true, "CC 1");
    // White at half alpha gives 128. A highlight fill would be opaque and bring the maximum to
    // 255, so this also shows that no fill was drawn.
    EXPECT_NEAR (maxAlpha (image), 128, 2);

    // Separator: one row at 0.3 alpha of the text colour, 5 px in from the ends.
    image = popupItem (cc, 84, 28, true, true, false, {});
    // 28 × 0.5 - 0.5 = 13.5 is rounded to 14, and the line has to lie on that pixel row to stay
    // sharp. Its width is 84 - 2 × 5 = 74.
    const auto lineY = juce::roundToInt (28 * 0.5f - 0.5f);
    EXPECT_TRUE (near (image.getPixelAt (40, lineY), juce::Colours::white.withAlpha (0.3f)));
    EXPECT_EQ (inkBounds (image), juce::Rectangle<int> (5, lineY, 74, 1));

    // The shortcut text keeps the item font's full height.
    image = popupItem (cc, 300, 28, false, true, false, "Hg", "Hg");
    // The item and its shortcut are the same text, "Hg", so equal ink heights mean equal font
    // sizes. The wide item keeps the two apart, with one in each half.
    const auto itemInk = inkBounds (image, { 0, 0, 150, 28 }, 60);
    const auto shortcutInk = inkBounds (image, { 150, 0, 150, 28 }, 60);
    // Stops the test here if there is no shortcut, as the height and position of an empty
    // rectangle would say nothing.
    ASSERT_FALSE (shortcutInk.isEmpty());
    EXPECT_NEAR (shortcutInk.getHeight(), itemInk.getHeight(), 1);
    EXPECT_GT (shortcutInk.getX(), 250); // right-aligned
}

TEST_F (ComboPopupLooks, CornerFlatCornersDisabledOutlineAndArrows)
{
    Combo combo (cornerFlat, 60, 24);
    // An invisible arrow leaves the body and the outline as the only things the corner probes can
    // meet.
    combo.box.setColour (juce::ComboBox::arrowColourId, clear);
    const juce::Point<int> corners[] = { { 0, 0 }, { 59, 0 }, { 0, 23 }, { 59, 23 } }; // TL TR BL BR

    struct Case
    {
        // The flags set for a row and the corners expected to be square, in the same order as the
        // points above. "corner_l" and "corner_t" share the top left, so together they square
        // three corners and leave the bottom right round.
        std::vector<const char*> flags;
        std::array<bool, 4> square;
    };

    const Case cases[] = {
        { {}, { false, false, false, false } },
        { { "corner_l", "corner_r", "corner_t", "corner_b" }, { true, true, true, true } },
        { { "corner_l", "corner_t" }, { true, true, true, false } },
        { { "corner_r", "corner_b" }, { false, true, true, true } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.flags.size()) + " flags");
        // The box is shared by the rows, so the flags of the row before are removed first, or they
        // would add up.
        for (auto* flag : { "corner_l", "corner_r", "corner_t", "corner_b" })
            combo.box.getProperties().remove (flag);
        for (auto* flag : c.flags)
            combo.box.getProperties().set (flag, 1);

        const auto image = render (combo.box);
        // A square corner shows the full outline colour. A round one covers its pixel only in
        // part, so it must fail the comparison; both outcomes are tested.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (near (image.getPixelAt (corners[i].x, corners[i].y), boxOutline, 6), c.square[(size_t) i]) << i;
    }

    // A flag counts only when it reads as exactly 1.
    combo.box.getProperties().set ("corner_l", 2);
    combo.box.getProperties().set ("corner_t", 2);
    // The last row left these two set. They are removed so that the flags with the value 2 are the
    // only ones present when the top left is probed.
    combo.box.getProperties().remove ("corner_r");
    combo.box.getProperties().remove ("corner_b");
    EXPECT_FALSE (near (render (combo.box).getPixelAt (0, 0), boxOutline, 6));

    EXPECT_TRUE (near (render (combo.box).getPixelAt (30, 0), boxOutline));
    combo.box.setEnabled (false);
    // Being disabled darkens the outline in this style, rather than fading it.
    EXPECT_TRUE (near (render (combo.box).getPixelAt (30, 0), boxOutline.darker (0.7f)));

    // The arrows are drawn even where there is no box, between 0.22 and 0.78 of the button area.
    combo.box.setEnabled (true);
    combo.box.setColour (juce::ComboBox::arrowColourId, arrow);
    const auto arrowsOnly =
        render (60,
                24,
                [&] (juce::Graphics& g) { cornerFlat.drawComboBox (g, 0, 24, false, 40, 0, 20, 24, combo.box); });
    // A width of 0 leaves out the body. The arrows run from 40 + 0.22 × 20 = 44.4 to 40 + 0.78 ×
    // 20 = 55.6, with the apexes at a quarter and three quarters of the height.
    EXPECT_TRUE (inkMatches (inkBounds (arrowsOnly, 20), { 40 + 0.22f * 20, 6.0f, 0.56f * 20, 12.0f }));
    EXPECT_EQ (maxAlpha (arrowsOnly, { 0, 0, 40, 24 }), 0);
}

TEST_F (ComboPopupLooks, BlockChooserSwatchQuestionMarkAndHover)
{
    // The order matters: the swatch colour is looked up by index, and the tests below use 8 for
    // "Random" and 9 for "None".
    const juce::StringArray items { "Block1", "Block2", "Block3", "Block4", "Block5",
                                    "Block6", "Block7", "Block8", "Random", "None" };
    Combo combo (blk, 40, 32, items);
    combo.box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x30c0c0c0));
    combo.box.setColour (juce::ComboBox::textColourId, clear);
    const juce::Colour blue { 0xff3c8ad8 };
    // The property name is "col" followed by the selected index, and the value is the colour as
    // hex text with the alpha first. This one is read when item 2 is selected.
    combo.box.getProperties().set ("col2", "ff3c8ad8");

    // The swatch (6, 8, 28, 16) in "col2", outlined in a third of it.
    combo.select (2);
    auto image = render (combo.box);
    EXPECT_TRUE (near (image.getPixelAt (20, 16), blue));
    // Row 7 is just above the swatch, which starts at 8. The outline covers half of it, hence the
    // alpha of 128, and darker (2.0f) divides the channels by 3.
    EXPECT_TRUE (near (image.getPixelAt (20, 7), blue.darker (2.0f).withAlpha ((juce::uint8) 128), 4));
    EXPECT_EQ (image.getPixelAt (20, 5).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0); // no hover underlay

    blk.hovered = true;
    // The underlay has the box's background colour, which is translucent here. The probe at (2, 2)
    // lies outside the swatch, so nothing else is mixed in.
    EXPECT_TRUE (near (render (combo.box).getPixelAt (2, 2), juce::Colour (0x30c0c0c0)));
    blk.hovered = false;

    // Nothing selected reads "col-1"; "None" reads "col9"; both grey without the property.
    combo.box.setSelectedId (0, juce::dontSendNotification);
    EXPECT_TRUE (near (render (combo.box).getPixelAt (20, 16), juce::Colour (0xff505050)));
    combo.box.getProperties().set ("col-1", "ff00ff00");
    EXPECT_TRUE (near (render (combo.box).getPixelAt (20, 16), juce::Colour (0xff00ff00)));
    combo.select (9);
    EXPECT_TRUE (near (render (combo.box).getPixelAt (20, 16), juce::Colour (0xff505050)));

    // "Random": the light-grey question mark in (3, 3, 34, 26), no swatch.
    combo.select (8);
    image = render (combo.box);
    EXPECT_TRUE (inkMatches (inkBounds (image, 40),
                             fittedBounds (OrvexoIcons::load (OrvexoIcons::questionMark), { 3, 3, 34, 26 })));
    EXPECT_GT (countNear (image, juce::Colour (0xffdddddd), 4), 0);
    // The fallback grey must be absent: "Random" has no colour property here, so a swatch drawn by
    // mistake would show up in it.
    EXPECT_EQ (countNear (image, juce::Colour (0xff505050), 20), 0);
}

TEST_F (ComboPopupLooks, InsertSlotPopupBackground)
{
    juce::PopupMenu::Options options;
    const auto image =
        render (100, 60, [&] (juce::Graphics& g) { popup2.drawPopupMenuBackgroundWithOptions (g, 100, 60, options); });

    EXPECT_TRUE (near (image.getPixelAt (50, 30), juce::Colour (0xff202020)));
    // The frame covers 0.8 of the outermost pixel, so red comes to 32 + 0.8 × (144 - 32), about
    // 122. The next pixel in is plain body again, as probed below.
    EXPECT_TRUE (near (image.getPixelAt (0, 30),
                       juce::Colour (0xff202020).interpolatedWith (juce::Colour (0xff909090), 0.8f),
                       4));
    EXPECT_TRUE (near (image.getPixelAt (50, 0),
                       juce::Colour (0xff202020).interpolatedWith (juce::Colour (0xff909090), 0.8f),
                       4));
    EXPECT_TRUE (near (image.getPixelAt (1, 30), juce::Colour (0xff202020)));
    // For the right and bottom sides it is enough that the pixel differs from the body; the exact
    // mix is tested at the left and the top.
    EXPECT_FALSE (near (image.getPixelAt (99, 30), juce::Colour (0xff202020), 10)); // the frame's right side
    EXPECT_FALSE (near (image.getPixelAt (50, 59), juce::Colour (0xff202020), 10));

    // Its items are the base's.
    KvCLAF_Base base;
    // Neither style is given colours of its own here, so an exact match shows that the items,
    // highlight included, are drawn the same way by both.
    EXPECT_EQ (maxDifference (popupItem (popup2, 200, 38, false, true, true, "Octave"),
                              popupItem (base, 200, 38, false, true, true, "Octave")),
               0);
}

//==============================================================================
TEST_F (ComboPopupLooks, ContactSheet)
{
    ContactSheet sheet ("Combo boxes and popup items", 6, 3.0f);

    // The last two members have defaults, so a row can leave them out; a row that needs a fade
    // must also spell out enabled.
    struct Box
    {
        const char* name;
        KvCLAF_Base* style;
        int w, h, selected;
        bool enabled = true;
        double fade = 0.0;
    };

    const Box boxes[] = {
        { "chord note C4", &chordNote, 40, 24, 0 }, { "chord note fade 1", &chordNote, 40, 24, 0, true, 1.0 },
        { "chord note 2", &chordNote2, 60, 24, 0 }, { "chord note 2 disabled", &chordNote2, 60, 24, 0, false },
        { "small Flat", &small, 40, 24, 1 },        { "small Up", &small, 40, 24, 2 },
        { "small Down", &small, 40, 24, 3 },        { "small disabled", &small, 40, 24, 3, false },
        { "seq step", &seqStep, 60, 24, 0 },        { "cc", &cc, 100, 24, 0 },
        { "cc disabled", &cc, 100, 24, 0, false },  { "corner flat", &cornerFlat, 60, 24, 0 },
    };

    for (const auto& b : boxes)
    {
        // The Combo lives for one pass and detaches the style at the end, so sheet.add has to draw
        // the box before it returns.
        Combo combo (*b.style, b.w, b.h);
        combo.select (b.selected);
        combo.box.setEnabled (b.enabled);
        combo.box.getProperties().set ("fade", b.fade);
        sheet.add (b.name, combo.box);
    }

    {
        Combo combo (cornerFlat, 60, 24);
        combo.select (0);
        combo.box.getProperties().set ("corner_r", 1);
        combo.box.getProperties().set ("corner_b", 1);
        sheet.add ("corner flat r+b square", combo.box);
    }

    const juce::StringArray blocks { "Block1", "Block2", "Block3", "Block4", "Block5",
                                     "Block6", "Block7", "Block8", "Random", "None" };
    // Picks one of each kind: two blocks with a colour set below, the question mark at 8, and
    // "None" at 9, which has no colour property and falls back to grey.
    for (int index : { 0, 3, 8, 9 })
    {
        Combo combo (blk, 40, 32, blocks);
        combo.box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x30c0c0c0));
        combo.box.getProperties().set ("col0", "ffe05050");
        combo.box.getProperties().set ("col3", "ff50c070");
        combo.select (index);
        // Set in each pass, so that the hover underlay shows for index 3 and is off again for the
        // next tile.
        blk.hovered = index == 3;
        sheet.add ("block " + blocks[index] + (index == 3 ? " hovered" : ""), combo.box);
    }
    blk.hovered = false;

    // These stay on the cc style for the rest of the test, and the four cc items below depend on
    // them.
    cc.setColour (juce::PopupMenu::textColourId, juce::Colours::white);
    cc.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff3c8ad8));
    cc.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    sheet.add (
        "cc item",
        84,
        28,
        [this] (juce::Graphics& g) {
            cc.drawPopupMenuItem (g, { 0, 0, 84, 28 }, false, true, false, false, false, "CC 1", {}, nullptr, nullptr);
        });
    sheet.add (
        "cc item highlighted",
        84,
        28,
        [this] (juce::Graphics& g) {
            cc.drawPopupMenuItem (g, { 0, 0, 84, 28 }, false, true, true, true, false, "CC 7", {}, nullptr, nullptr);
        });
    sheet.add (
        "cc item inactive",
        84,
        28,
        [this] (juce::Graphics& g) {
            cc.drawPopupMenuItem (g, { 0, 0, 84, 28 }, false, false, false, false, true, "CC 74", {}, nullptr, nullptr);
        });
    sheet.add (
        "cc separator",
        84,
        28,
        [this] (juce::Graphics& g) {
            cc.drawPopupMenuItem (g, { 0, 0, 84, 28 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        });

    sheet.add ("insert slot popup",
               160,
               90,
               [this] (juce::Graphics& g)
               {
                   // The background comes first and the two items go over it. They are 38 px high
                   // and start at 4 and 42, so they meet without a gap and end at 80, inside the
                   // 90 px of the popup.
                   popup2.drawPopupMenuBackgroundWithOptions (g, 160, 90, juce::PopupMenu::Options());
                   popup2.drawPopupMenuItem (g,
                                             { 0, 4, 160, 38 },
                                             false,
                                             true,
                                             true,
                                             false,
                                             false,
                                             "Octave",
                                             {},
                                             nullptr,
                                             nullptr);
                   popup2.drawPopupMenuItem (g,
                                             { 0, 42, 160, 38 },
                                             false,
                                             true,
                                             false,
                                             true,
                                             false,
                                             "Transpose",
                                             {},
                                             nullptr,
                                             nullptr);
               });

    // The name differs from that of the other sheet, so neither test overwrites the picture of the
    // other.
    const auto file = sheet.write ("combo_boxes_popup_items.png");
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}
} // namespace ComboPopupLooksTests
