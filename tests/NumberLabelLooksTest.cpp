/*
 * Renders number boxes and labels through their look-and-feel styles, and calls a scroll bar
 * style's paint method directly, then checks the images by pixel colour, ink bounds and mirror or
 * height comparisons. NumberBox and TextLabel wrap a component with its colours and detach the
 * style on destruction, since the style belongs to the fixture and the component merely points to
 * it. Modes are chosen by named properties such as "svgflag" and "centflag", so a test renders,
 * sets a property and renders again; settings carry over until they are changed. The last test
 * writes the looks to a PNG.
 */
#include "lookandfeel/KvCLAF_ArpTpBox.h"
#include "lookandfeel/KvCLAF_BlkLabel.h"
#include "lookandfeel/KvCLAF_GridNumbBox.h"
#include "lookandfeel/KvCLAF_Label.h"
#include "lookandfeel/KvCLAF_MenuLabel.h"
#include "lookandfeel/KvCLAF_Scrollbar.h"
#include "lookandfeel/KvCLAF_SizeBox.h"
#include "lookandfeel/OrvexoIcons.h"
#include "support/StyleProbe.h"

using namespace StyleProbe;

namespace
{
const juce::Colour outline { 0xff8a8a8a }, textColour { 0xffffffff }, thumb { 0xff2f4a66 };

// A number box: a rotary slider whose value text comes from a table, as the grid's boxes do.
struct NumberBox
{
    // The range is set before the value, because setValue pulls a value into the range in force.
    // The interval of 1 keeps the values whole. The default of 12 is the middle of 0 to 24.
    NumberBox (juce::LookAndFeel& style, int w, int h, double min = 0, double max = 24, double value = 12)
    {
        slider.setLookAndFeel (&style);
        slider.setBounds (0, 0, w, h);
        slider.setRange (min, max, 1.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setColour (juce::Slider::textBoxOutlineColourId, outline);
        slider.setColour (juce::Slider::textBoxTextColourId, textColour);
        slider.setColour (juce::Slider::thumbColourId, thumb);
    }

    ~NumberBox() { slider.setLookAndFeel (nullptr); }

    // Turns the value into an index: the range becomes 0 to size - 1, which also pulls the current
    // value inside, so 12 becomes 2 with three texts. The list needs at least two entries to span
    // a range. It is captured by copy, since the function outlives the argument.
    void showTexts (juce::StringArray texts)
    {
        slider.setRange (0, texts.size() - 1, 1);
        slider.textFromValueFunction = [texts] (double v) { return texts[(int) v]; };
    }

    juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
};

// The text colour is only half opaque, which lets the tests tell a style that replaces its alpha
// from one that uses it as it is. The background colour is set for all label styles, so its
// absence from a picture shows that the style draws none.
struct TextLabel
{
    TextLabel (juce::LookAndFeel& style, const juce::String& text, int w, int h)
    {
        label.setLookAndFeel (&style);
        label.setText (text, juce::dontSendNotification);
        label.setBounds (0, 0, w, h);
        label.setColour (juce::Label::textColourId, juce::Colour (0x80eeeeee));
        label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff353738));
    }

    ~TextLabel() { label.setLookAndFeel (nullptr); }

    juce::Label label;
};

// Some ink, and every well-covered pixel of it in the colour (alpha aside).
::testing::AssertionResult inkColourIs (const juce::Image& image, juce::Colour colour, int minAlpha = 128)
{
    // Pixels at or below minAlpha are skipped as antialiased edges. The rest are counted, because
    // a blank picture has no wrong pixel and would pass without the count. A style that draws
    // fainter ink needs a lower limit: at an alpha of 97 the default of 128 would find nothing.
    int pixels = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);

            if (p.getAlpha() > minAlpha)
            {
                ++pixels;
                if (! near (p.withAlpha (colour.getAlpha()), colour, 6))
                    return ::testing::AssertionFailure() << x << "," << y << ": " << p.toDisplayString (true);
            }
        }

    if (pixels == 0)
        return ::testing::AssertionFailure() << "no ink";

    return ::testing::AssertionSuccess();
}

class NumberLabelLooks : public StyleTest
{
protected:
    KvCLAF_SizeBox sizeBox;
    Hoverable<KvCLAF_GridNumbBox> gridBox;
    KvCLAF_ArpTpBox arpTpBox;
    KvCLAF_Label plainLabel;
    KvCLAF_BlkLabel blkLabel;
    KvCLAF_MenuLabel menuLabel;
    KvCLAF_Scrollbar scrollbar;
};
} // namespace

//==============================================================================
TEST_F (NumberLabelLooks, SizeBoxBracketsFadeFrameAndText)
{
    NumberBox box (sizeBox, 60, 20);
    auto image = render (box.slider);

    // Brackets: arms of 15 of 180 units (about 5 px) along the top row and the left column.
    EXPECT_TRUE (near (image.getPixelAt (2, 0), outline));
    EXPECT_TRUE (near (image.getPixelAt (0, 3), outline));
    EXPECT_TRUE (near (image.getPixelAt (57, 0), outline));
    EXPECT_EQ (image.getPixelAt (8, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (30, 0).getAlpha(), 0); // no frame at fade 0
    // The line's centre is at 19.8, so a 1 px line starts at 19.3 and covers only 0.7 of the last
    // row: 0.7 × 255 is about 179.
    EXPECT_TRUE (near (image.getPixelAt (2, 19), outline.withAlpha ((juce::uint8) 179), 6)); // y 0.5 + 19.3

    // The value text, centred, in the text colour.
    const auto ink = inkBounds (image, { 8, 2, 44, 16 });
    EXPECT_NEAR (ink.getCentreX(), 30, 1);
    EXPECT_GT (countNear (image, textColour, 8), 0);

    // The frame fades in: the outline colour brightened by 0.1 at alpha fade × 255.
    for (auto [fade, alpha] : { std::pair { 1.0, 255 }, std::pair { 0.5, 128 }, std::pair { 3.0, 255 } })
    {
        box.slider.getProperties().set ("fade", fade);
        EXPECT_TRUE (
            near (render (box.slider).getPixelAt (30, 0), outline.brighter (0.1f).withAlpha ((juce::uint8) alpha)))
            << fade;
    }

    // "fnth" sets the text size in points.
    box.slider.getProperties().set ("fade", 0.0);
    box.slider.getProperties().set ("fnth", 8.0);
    const auto smallInk = inkBounds (render (box.slider), { 8, 2, 44, 16 });
    // Half the height at 8 points corresponds to a size of 16 points when "fnth" is absent.
    EXPECT_NEAR ((double) smallInk.getHeight() / ink.getHeight(), 0.5, 0.15);

    box.slider.setEnabled (false);
    EXPECT_EQ (maxAlpha (render (box.slider), { 8, 2, 44, 16 }), 0);
}

TEST_F (NumberLabelLooks, GridBoxHoverFillAndTextMode)
{
    NumberBox box (gridBox, 40, 24);
    box.showTexts ({ "-", "12", "xyz" });

    // The hover fill covers the inner box, whether the box is enabled or not.
    box.slider.setValue (2, juce::dontSendNotification);
    gridBox.hovered = true;
    for (bool enabled : { true, false })
    {
        box.slider.setEnabled (enabled);
        const auto image = render (box.slider);
        // The fill starts at column and row 1 and ends at 38 and 22, a 38 × 22 box with its
        // corners filled and a clear rim of 1 px around it.
        EXPECT_TRUE (near (image.getPixelAt (1, 1), thumb));
        EXPECT_TRUE (near (image.getPixelAt (38, 22), thumb));
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (39, 23).getAlpha(), 0);
    }
    box.slider.setEnabled (true);
    gridBox.hovered = false;
    EXPECT_EQ (render (box.slider).getPixelAt (2, 2).getAlpha(), 0);

    // Text mode: the value text; a dash is dimmed to 0.625 of the text colour.
    box.slider.setValue (1, juce::dontSendNotification);
    auto image = render (box.slider);
    EXPECT_GT (countNear (image, textColour, 8), 0);
    EXPECT_NEAR (inkBounds (image).getCentreX(), 20, 1);

    box.slider.setValue (0, juce::dontSendNotification);
    // 0.625 × 255 is about 159, or 0x9f. The check sets alpha aside, so the dash must really be a
    // darker colour; white drawn at 0.625 alpha would still read as white and fail.
    EXPECT_TRUE (inkColourIs (render (box.slider), juce::Colour (0xff9f9f9f)));
}

TEST_F (NumberLabelLooks, GridBoxIconMode)
{
    NumberBox box (gridBox, 40, 24);
    box.showTexts ({ ">", "<", ">>", "<<", "><1", "?", "??", "-", "xyz" });
    box.slider.getProperties().set ("svgflag", 1);
    const float w = 38, h = 22;

    // Insets an iw × ih area at (1, 1) by the fraction f of its size on each side. For f = 0.32 on
    // 38 × 22 the margins are 12.16 and 7.04, which gives (13.16, 8.04, 13.68, 7.92). The icons
    // are then fitted into this rectangle with fittedBounds.
    auto inset = [] (float f, float iw, float ih)
    { return juce::Rectangle<float> (1 + f * iw, 1 + f * ih, iw - 2 * f * iw, ih - 2 * f * ih); };
    auto show = [&box] (int index)
    {
        box.slider.setValue (index, juce::dontSendNotification);
        return render (box.slider);
    };

    EXPECT_TRUE (inkMatches (inkBounds (show (0), 40),
                             fittedBounds (OrvexoIcons::load (OrvexoIcons::chevronRight), inset (0.32f, w, h))));
    EXPECT_TRUE (inkMatches (inkBounds (show (1), 40),
                             fittedBounds (OrvexoIcons::load (OrvexoIcons::chevronLeft), inset (0.32f, w, h))));
    EXPECT_TRUE (inkMatches (inkBounds (show (5), 40),
                             fittedBounds (OrvexoIcons::load (OrvexoIcons::questionMark), inset (0.32f, w, h))));

    // ">>" is "<<" mirrored: both fill the same inset box (0.22), one the other's mirror image.
    const auto right = show (2), left = show (3);
    EXPECT_TRUE (inkMatches (inkBounds (left, 40), fittedBounds (gridBox.rotatedTurn, inset (0.22f, w, h))));
    // Flipping one picture has to give the other, with a little room for resampling at the edges.
    // The next check makes sure the two differ before the flip, since a symmetrical or empty
    // picture would pass the first one.
    EXPECT_LE (maxDifference (flippedLeftRight (left), right), 12);
    EXPECT_GT (maxDifference (left, right), 100);

    // "><1": the arrows in the left 70 % (inset 0.05), the digit 10 px below the top at the right.
    auto image = show (4);
    // The arrows' area is 0.7 × 38 = 26.6 px wide and 22 - 2 = 20 px high, so it ends at 27.6. The
    // search therefore stops before column 27, and the digit is looked for from column 28 on,
    // which keeps the two inks apart.
    EXPECT_TRUE (
        inkMatches (inkBounds (image, { 0, 0, 27, 24 }, 40),
                    fittedBounds (OrvexoIcons::load (OrvexoIcons::opposedArrows), inset (0.05f, 0.7f * w, h - 2))));
    const auto digit = inkBounds (image, { 28, 0, 12, 24 }, 40);
    EXPECT_FALSE (digit.isEmpty());
    EXPECT_GE (digit.getY(), 11);

    // "??": one question mark in each half of the inset box, a gap between them.
    image = show (6);
    const auto box032 = inset (0.32f, w, h);
    // The box is 40 px wide, so column 20 splits it in halves. The outer limits come from the
    // inset box, 13.16 to 26.84, widened by whole-pixel rounding and one more pixel for soft
    // edges.
    const auto leftMark = inkBounds (image, { 0, 0, 20, 24 }, 40);
    const auto rightMark = inkBounds (image, { 20, 0, 20, 24 }, 40);
    EXPECT_FALSE (leftMark.isEmpty());
    EXPECT_FALSE (rightMark.isEmpty());
    EXPECT_GE (leftMark.getX(), (int) box032.getX() - 1);
    EXPECT_LE (rightMark.getRight(), (int) std::ceil (box032.getRight()) + 1);
    EXPECT_NEAR (leftMark.getWidth(), rightMark.getWidth(), 1);

    // "-" stays a dimmed dash; a text that names no icon draws nothing.
    EXPECT_TRUE (inkColourIs (show (7), juce::Colour (0xff9f9f9f)));
    EXPECT_EQ (maxAlpha (show (8)), 0);

    // Only exactly 1 switches icons on.
    box.slider.getProperties().set ("svgflag", 2);
    EXPECT_GT (maxAlpha (show (8)), 0);
}

TEST_F (NumberLabelLooks, ArpTranspositionBars)
{
    const juce::Colour bg { 0xff303236 }, track { 0xfffac559 };
    NumberBox box (arpTpBox, 50, 20);
    box.slider.setColour (juce::Slider::backgroundColourId, bg);
    box.slider.setColour (juce::Slider::trackColourId, track);
    // The text stays invisible until the last checks, because glyphs in the middle of the box
    // would cover the pixels that are probed for bars.
    box.slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack);
    const auto barFill = bg.overlaidWith (track.withAlpha ((juce::uint8) 38));

    auto paintAt = [&box] (double value)
    {
        box.slider.setValue (value, juce::dontSendNotification);
        return render (box.slider);
    };

    // Body and its outline in the background colour halved.
    auto image = paintAt (12);
    EXPECT_TRUE (near (image.getPixelAt (10, 10), bg));
    EXPECT_TRUE (near (image.getPixelAt (25, 0), bg.darker (1.0f)));
    EXPECT_TRUE (near (image.getPixelAt (25, 19), bg.darker (1.0f)));
    EXPECT_EQ (image.getPixelAt (0, 10).getAlpha(), 0);

    // Without "centflag" the bar grows from the left: value 18 is half way, (1, 1, 23, 18).
    image = paintAt (18);
    EXPECT_TRUE (near (image.getPixelAt (10, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (23, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (24, 10), bg));

    // With "centflag": the centre line at 12, bars right or left of it otherwise.
    box.slider.getProperties().set ("centflag", 1);
    image = paintAt (12);
    EXPECT_TRUE (near (image.getPixelAt (10, 10), bg));
    EXPECT_TRUE (near (image.getPixelAt (40, 10), bg));
    // The line lies on the boundary between columns 24 and 25 and covers neither for certain, so
    // the test asks only that both differ from the body.
    EXPECT_FALSE (near (image.getPixelAt (24, 10), bg));
    EXPECT_FALSE (near (image.getPixelAt (25, 10), bg));

    // The full bars mirror each other about x = 25: 26 to 47 on the right and 3 to 24 on the left.
    // Each leaves 1 px of body next to the middle, which columns 25 and 24 check.
    image = paintAt (24); // (26, 1.5, 21, 17)
    EXPECT_TRUE (near (image.getPixelAt (25, 10), bg));
    EXPECT_TRUE (near (image.getPixelAt (26, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (46, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (47, 10), bg.interpolatedWith (bg.darker (1.0f), 0.5f), 3)); // half the outline

    image = paintAt (0); // (3, 1.5, 21, 17)
    EXPECT_TRUE (near (image.getPixelAt (3, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (23, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (24, 10), bg));

    // "fade" brightens the body by up to 0.1.
    box.slider.getProperties().set ("fade", 1.0);
    EXPECT_TRUE (near (paintAt (12).getPixelAt (10, 10), bg.brighter (0.1f)));

    // The value text shows only while enabled.
    box.slider.setColour (juce::Slider::textBoxTextColourId, textColour);
    EXPECT_GT (countNear (paintAt (7), textColour, 8), 0);
    box.slider.setEnabled (false);
    // The tolerance is far wider than in the check before, so that even glyph pixels blended with
    // the body would be counted while the box is disabled.
    EXPECT_EQ (countNear (paintAt (7), textColour, 60), 0);
}

TEST_F (NumberLabelLooks, LabelsWeightSizeJustificationAndDimming)
{
    // KvCLAF_Label: no background, the colour's alpha replaced by 255, or 97 while disabled.
    TextLabel label (plainLabel, "Trigger", 120, 30);
    auto image = render (label.label);
    EXPECT_EQ (maxAlpha (image), 255);
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
    const auto ink14 = inkBounds (image);
    EXPECT_LT (ink14.getX(), 10); // the default justification is centred-left

    label.label.setEnabled (false);
    image = render (label.label);
    EXPECT_EQ (maxAlpha (image), 97);
    // The limit drops to 60 because the ink is no stronger than 97 here. The colour must still be
    // the label's own, so dimming works through alpha alone.
    EXPECT_TRUE (inkColourIs (image, juce::Colour (0xffeeeeee), 60));

    label.label.setEnabled (true);
    label.label.setJustificationType (juce::Justification::centredRight);
    EXPECT_GT (inkBounds (render (label.label)).getRight(), 110);

    label.label.getProperties().set ("fnth", 28.0);
    EXPECT_NEAR ((double) inkBounds (render (label.label)).getHeight() / ink14.getHeight(), 2.0, 0.3);

    // The weight word picks the face: "Bold" lays down more ink than "Light".
    auto inkCount = [&label] (const char* face)
    {
        label.label.getProperties().set ("fontface", face);
        const auto picture = render (label.label);
        int sum = 0;
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                sum += picture.getPixelAt (x, y).getAlpha();
        return sum;
    };
    EXPECT_GT (inkCount ("Bold"), inkCount ("Light") * 1.2);

    // KvCLAF_BlkLabel: a filled background and the text colour as it is; disabling changes nothing.
    const juce::Colour labelBg { 0xff353738 };
    TextLabel blk (blkLabel, "CC 1", 80, 24);
    image = render (blk.label);
    EXPECT_TRUE (near (image.getPixelAt (3, 12), labelBg));
    EXPECT_TRUE (near (image.getPixelAt (40, 0), labelBg));
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255); // corner 1
    // The half-opaque text over the background gives a grey near 146. Finding that grey, and no
    // pixel near the full 0xee, shows that this style leaves the colour's alpha alone.
    EXPECT_GT (countNear (image, labelBg.overlaidWith (juce::Colour (0x80eeeeee)), 3), 0);
    EXPECT_EQ (countNear (image, juce::Colour (0xffeeeeee), 30), 0);
    blk.label.setEnabled (false);
    EXPECT_EQ (maxDifference (image, render (blk.label)), 0);

    // KvCLAF_MenuLabel: a rounded background inset by 1 px (corner 3) and text at 0.9 of the inner height.
    TextLabel menu (menuLabel, "Ab", 150, 32);
    menu.label.setColour (juce::Label::textColourId, juce::Colours::white);
    image = render (menu.label);
    EXPECT_EQ (image.getPixelAt (0, 16).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (149, 16).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (140, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (140, 31).getAlpha(), 0);
    EXPECT_TRUE (near (image.getPixelAt (140, 1), labelBg));
    EXPECT_TRUE (near (image.getPixelAt (148, 16), labelBg));
    EXPECT_LT (image.getPixelAt (1, 1).getAlpha(), 200);
    EXPECT_GT (countNear (image, juce::Colours::white, 8), 0);
    const auto textInk = colourBounds (image, juce::Colours::white, 120);
    EXPECT_LT (textInk.getX(), 8); // the label's own justification: centred-left
    // Works out the height that "Ab" should have from the glyph outlines themselves. The inner
    // height is 32 - 2 = 30, which gives a font height of 27. The baseline at 0 doesn't matter,
    // since only the heights are compared.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font ("Medium", 0.9f * 30.0f, juce::Font::bold), "Ab", 0.0f, 0.0f);
    juce::Path outlines;
    glyphs.createPath (outlines);
    EXPECT_NEAR (textInk.getHeight(), outlines.getBounds().getHeight(), 2.0f);
}

TEST_F (NumberLabelLooks, ScrollbarTrackThumbAndGrip)
{
    // The scroll bar is horizontal and serves as the argument that carries the thumb colour. Thumb
    // position and mouse state go straight to drawScrollbar as parameters, so no scroll range or
    // mouse is needed to reach a given look.
    juce::ScrollBar bar (false);
    bar.setBounds (0, 0, 200, 16);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff5a5a5a));
    const juce::Colour grip { 0xff181818 }, trackColour { 0xff282828 };

    auto paint = [&] (int x, int y, int w, int h, int thumbStart, int thumbSize, bool over, bool down)
    {
        return render (200,
                       16,
                       [&] (juce::Graphics& g)
                       { scrollbar.drawScrollbar (g, bar, x, y, w, h, false, thumbStart, thumbSize, over, down); });
    };

    // A 2 px track through the middle; the thumb (40, 0, 80, 16) filled from y 3 to 13.
    auto image = paint (0, 0, 200, 16, 40, 80, false, false);
    EXPECT_TRUE (near (image.getPixelAt (10, 7), trackColour));
    EXPECT_TRUE (near (image.getPixelAt (10, 8), trackColour));
    EXPECT_EQ (image.getPixelAt (10, 6).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (10, 9).getAlpha(), 0);
    EXPECT_TRUE (near (image.getPixelAt (70, 5), juce::Colour (0xff5a5a5a)));
    EXPECT_TRUE (near (image.getPixelAt (70, 12), juce::Colour (0xff5a5a5a)));
    EXPECT_TRUE (near (image.getPixelAt (70, 2), trackColour) || image.getPixelAt (70, 2).getAlpha() == 0);
    EXPECT_FALSE (near (image.getPixelAt (40, 3), juce::Colour (0xff5a5a5a), 10)); // corner 4

    // Grip: bars at cx - 18, cx - 1 and cx + 16 with cx = 80, rows 4 to 12; a dot in each end square.
    for (int x : { 62, 63, 79, 80, 96, 97 })
    {
        EXPECT_TRUE (near (image.getPixelAt (x, 4), grip)) << x;
        EXPECT_TRUE (near (image.getPixelAt (x, 11), grip)) << x;
        EXPECT_FALSE (near (image.getPixelAt (x, 12), grip)) << x;
    }
    for (int x : { 61, 64, 78, 81, 95, 98 })
        EXPECT_TRUE (near (image.getPixelAt (x, 8), juce::Colour (0xff5a5a5a))) << x;
    // The end squares are as wide as the thumb is high, 16 px, so their centres are 40 + 8 = 48
    // and 120 - 8 = 112. Small round dots are soft, hence the tolerance of 20.
    EXPECT_TRUE (near (image.getPixelAt (48, 8), grip, 20));
    EXPECT_TRUE (near (image.getPixelAt (112, 8), grip, 20));

    // Hovered or pressed: the thumb brightened by 0.25.
    for (auto [over, down] : { std::pair { true, false }, std::pair { false, true } })
        EXPECT_TRUE (near (paint (0, 0, 200, 16, 40, 80, over, down).getPixelAt (70, 5),
                           juce::Colour (0xff5a5a5a).brighter (0.25f)));

    // A thumb less than 6 px high gets no fill.
    image = paint (0, 5, 200, 5, 40, 80, false, false);
    EXPECT_EQ (countNear (image, juce::Colour (0xff5a5a5a), 4), 0);
}

//==============================================================================
TEST_F (NumberLabelLooks, ContactSheet)
{
    ContactSheet sheet ("Number boxes, labels and scroll bars", 6, 3.0f);

    for (double fade : { 0.0, 0.5, 1.0 })
    {
        NumberBox box (sizeBox, 60, 22, 1, 64, 16);
        box.slider.getProperties().set ("fade", fade);
        sheet.add ("size box fade " + juce::String (fade), box.slider);
    }
    {
        NumberBox box (sizeBox, 60, 22, 1, 64, 16);
        box.slider.setEnabled (false);
        sheet.add ("size box disabled", box.slider);
    }

    const juce::StringArray gridTexts { "-", "12", ">", "<", ">>", "<<", "><1", "><2", "?", "??" };
    // The index decides the mode as well as the text: the first two entries are drawn as text, the
    // second of them hovered, and from index 2 on "svgflag" turns the entries into icons.
    for (int i = 0; i < gridTexts.size(); ++i)
    {
        NumberBox box (gridBox, 40, 24);
        box.showTexts (gridTexts);
        box.slider.setValue (i, juce::dontSendNotification);
        box.slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd0d0d0));
        if (i >= 2)
            box.slider.getProperties().set ("svgflag", 1);
        gridBox.hovered = i == 1;
        sheet.add ("grid box " + gridTexts[i] + (i == 1 ? " hovered" : ""), box.slider);
    }
    gridBox.hovered = false;

    // Value and "centflag" come in pairs, so 18 appears twice and shows the same value as a
    // centred bar and as one from the left.
    for (auto [value, centred] : { std::pair { 0.0, 1 },
                                   std::pair { 12.0, 1 },
                                   std::pair { 18.0, 1 },
                                   std::pair { 24.0, 1 },
                                   std::pair { 18.0, 0 } })
    {
        NumberBox box (arpTpBox, 50, 20, 0, 24, value);
        box.slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff303236));
        box.slider.setColour (juce::Slider::trackColourId, juce::Colour (0xfffac559));
        box.slider.getProperties().set ("centflag", centred);
        sheet.add ("arp tp " + juce::String (value) + (centred ? " centred" : " left"), box.slider);
    }

    TextLabel plain (plainLabel, "Transpose", 100, 24);
    sheet.add ("label", plain.label);
    TextLabel dimmed (plainLabel, "Transpose", 100, 24);
    dimmed.label.setEnabled (false);
    sheet.add ("label disabled", dimmed.label);
    TextLabel blk (blkLabel, "CC Lane", 100, 24);
    blk.label.setJustificationType (juce::Justification::centred);
    sheet.add ("blk label", blk.label);
    TextLabel menu (menuLabel, "Init Preset", 120, 28);
    menu.label.setJustificationType (juce::Justification::centred);
    sheet.add ("menu label", menu.label);

    juce::ScrollBar bar (false);
    bar.setBounds (0, 0, 200, 16);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff5a5a5a));
    // The loop's flag is captured by copy, so the paint function keeps its own state whenever it
    // is called. The bar and the style are used by reference and have to outlive it.
    for (bool over : { false, true })
        sheet.add (over ? "scroll bar hovered" : "scroll bar",
                   200,
                   16,
                   [&, over] (juce::Graphics& g)
                   { scrollbar.drawScrollbar (g, bar, 0, 0, 200, 16, false, 40, 80, over, false); });

    const auto file = sheet.write ("number_boxes_labels_scrollbars.png");
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}
