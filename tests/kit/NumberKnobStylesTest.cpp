/*
 * Paints number boxes, knobs, labels and a scroll bar with their look-and-feel styles and checks
 * the resulting images. A test sets up a component through a small helper, switches properties
 * such as "barflag", "iscent" or "fade" on it, renders it, and compares single pixels, colour
 * spans or ink bounds with positions worked out by hand, or with a reference drawn alongside. The
 * styles are fixture members, so they outlive the components that point at them. Property values,
 * names and the hovered flag stay set within a test, so the order of its steps matters. The
 * contact sheets write pictures for a person to look at and assert only that the file exists.
 */
#include "lookandfeel/KvCLAF_ArpTpBox.h"
#include "lookandfeel/KvCLAF_BlkLabel.h"
#include "lookandfeel/KvCLAF_CenterNumbBox.h"
#include "lookandfeel/KvCLAF_FxKnob.h"
#include "lookandfeel/KvCLAF_GridNumbBox.h"
#include "lookandfeel/KvCLAF_HarmKnob.h"
#include "lookandfeel/KvCLAF_Label.h"
#include "lookandfeel/KvCLAF_MenuLabel.h"
#include "lookandfeel/KvCLAF_NumbBox.h"
#include "lookandfeel/KvCLAF_Scrollbar.h"
#include "lookandfeel/KvCLAF_SizeBox.h"
#include "lookandfeel/KvCLAF_SizeBox2.h"
#include "lookandfeel/OrvexoIcons.h"
#include "support/StyleProbe.h"

#include <cmath>
#include <memory>

using namespace StyleProbe;

namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;
// The colours are far enough apart that a pixel names the part that painted it. With alpha 0,
// clear hides a part by colour without touching the style's drawing code.
const juce::Colour box { 0xff303840 }, bar { 0xff4080c0 }, text { 0xffe0d8c0 }, outline { 0xff806040 },
    thumb { 0xff50a050 }, clear { 0x00000000 };

// Returns a slider that refers to the style without owning it, so the style has to live longer
// than the slider. The tests get this by holding sliders as locals and styles as fixture members,
// which are destroyed after the test body's locals.
std::unique_ptr<juce::Slider>
    makeSlider (juce::LookAndFeel& style, int w, int h, double min, double max, double value, double interval = 0.0)
{
    // With no text box child, the value text in the picture can come from nothing but the style's
    // own drawing.
    auto slider = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider->setLookAndFeel (&style);
    slider->setBounds (0, 0, w, h);
    // 1.25π is 225° and 2.75π is 495°, a sweep of 270° clockwise from lower left to lower right. A
    // value in the middle of the range lands on 360°, twelve o'clock, and the arc tests build
    // their angles on that.
    slider->setRotaryParameters (1.25f * pi, 2.75f * pi, true);
    // The range goes in before the value because setValue clips to the current range: a fresh
    // slider spans 0 to 10, so 42 would be cut to 10.
    slider->setRange (min, max, interval);
    slider->setValue (value, juce::dontSendNotification);
    // Both background ids get the same colour, and so do both outline ids below, so one helper
    // serves the number boxes and the knobs alike.
    slider->setColour (juce::Slider::textBoxBackgroundColourId, box);
    slider->setColour (juce::Slider::backgroundColourId, box);
    slider->setColour (juce::Slider::trackColourId, bar);
    slider->setColour (juce::Slider::textBoxTextColourId, text);
    slider->setColour (juce::Slider::textBoxOutlineColourId, outline);
    slider->setColour (juce::Slider::thumbColourId, thumb);
    slider->setColour (juce::Slider::rotarySliderOutlineColourId, outline);
    return slider;
}

// The pixel columns of row y holding the colour.
juce::Range<int> span (const juce::Image& image, int y, juce::Colour colour, int tolerance = 3)
{
    // -1 marks "not found yet", since 0 is a valid column.
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        if (near (image.getPixelAt (x, y), colour, tolerance))
        {
            // The first match is kept while last moves on, so holes between matching columns go
            // unnoticed: matches at 3, 4 and 9 give the span 3 to 10.
            first = first < 0 ? x : first;
            last = x;
        }
    // The end of a juce::Range is exclusive, hence last + 1. A row without a match gives the empty
    // range that the "no bar" checks compare with.
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}

// The pixel on a knob's arc at an angle (clockwise from twelve o'clock).
juce::Colour onArc (const juce::Image& image, float cx, float cy, float radius, float degrees)
{
    // Angles start at twelve o'clock and y grows downwards, so x takes the sine and y the negative
    // cosine. For centre (30, 30.18), radius 28 and 270° the point is (2, 30.18), which is pixel
    // (2, 30).
    const auto a = juce::degreesToRadians (degrees);
    return image.getPixelAt ((int) std::floor (cx + radius * std::sin (a)),
                             (int) std::floor (cy - radius * std::cos (a)));
}

// The colour of the most opaque pixel of an area, made opaque: the fill colour of thin shapes.
juce::Colour mostOpaque (const juce::Image& image, juce::Rectangle<int> area)
{
    // A default colour has alpha 0, so the first pixel with any ink replaces it. An area without
    // ink comes back as opaque black, which fails the comparison with the text colour.
    juce::Colour best;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    // Thin strokes may cover no pixel fully; dropping the partial alpha leaves the colour they
    // were filled with.
    return best.withAlpha ((juce::uint8) 255);
}

// GoogleTest builds a new fixture for each test, so a hovered flag or other style state cannot
// leak from one test into the next.
class NumberKnobStyles : public StyleTest
{
protected:
    // The hovered flag stands in for the mouse. It belongs to the style and not to a slider, so it
    // affects whatever is painted with that style until it is set back.
    Hoverable<KvCLAF_CenterNumbBox> centre;
    KvCLAF_SizeBox2 sizeBox;
    Hoverable<KvCLAF_NumbBox> numb;
    KvCLAF_HarmKnob harm;
    KvCLAF_FxKnob fx;
};
} // namespace

//==============================================================================
TEST_F (NumberKnobStyles, CenterNumbBoxBarFromTheLeftOrTheMiddle)
{
    // The range starts at -1 but the bar is measured from zero: without "maxval" the value 0.5
    // fills half of the 100 px.
    auto slider = makeSlider (centre, 100, 24, -1.0, 1.0, 0.5);
    slider->setName ("Vel");
    const int row = 2; // above the texts

    EXPECT_EQ (span (render (*slider), row, bar), juce::Range<int>()); // "barflag" absent: no bar

    slider->getProperties().set ("barflag", 1);
    EXPECT_EQ (span (render (*slider), row, bar), juce::Range<int> (0, 50)); // (0, 0, 50, h)

    centre.hovered = true;
    auto image = render (*slider);
    // Hovering changes the colours and not the geometry: the bar keeps its 50 columns, while the
    // background, probed at column 95 well right of the bar, brightens by a smaller amount.
    EXPECT_EQ (span (image, row, bar.brighter (0.3f)), juce::Range<int> (0, 50));
    EXPECT_TRUE (near (image.getPixelAt (95, row), box.brighter (0.08f)));
    // Set back at once, because the spans below look for the unhovered bar colour.
    centre.hovered = false;

    // Taken as a share of the top, -1 would be a width of -100 px, so this covers the negative
    // side of the one-directional bar.
    slider->setValue (-1.0); // at the minimum: no bar
    EXPECT_EQ (span (render (*slider), row, bar), juce::Range<int>());

    // "bipolar": the middle is zero.
    slider->getProperties().set ("bipolar", 1);
    // The middle of the box is column 50 and a full half is 50 px. -0.5 covers 25 px left of the
    // middle, 25 to 50; 0.5 covers 50 to 75; -1 fills the left half.
    const struct
    {
        // The value 0 has an empty span: the bipolar bar has no width there and no marker line
        // takes its place.
        double value;
        juce::Range<int> bar;
    } bipolar[] = { { 0.0, {} }, { -0.5, { 25, 50 } }, { 0.5, { 50, 75 } }, { -1.0, { 0, 50 } } };
    for (const auto& c : bipolar)
    {
        slider->setValue (c.value);
        EXPECT_EQ (span (render (*slider), row, bar), c.bar) << c.value;
    }

    // A top of 0, or one that is no number, shows no bar instead of dividing by it.
    slider->getProperties().remove ("bipolar");
    // The slider still holds -1 from the table, which would show no bar anyway. With 0.5 a missing
    // bar can be put down to the top value.
    slider->setValue (0.5);
    // The text "x" converts to 0 as a number, the same case as 0.0. NaN is a case of its own: it
    // compares false with everything, so a plain test for 0 would let it through.
    for (auto top : { juce::var (0.0), juce::var ("x"), juce::var (std::nan ("")) })
    {
        slider->getProperties().set ("maxval", top);
        image = render (*slider);
        EXPECT_EQ (span (image, row, bar), juce::Range<int>()) << top.toString();
        // Column 30 lies inside the 0 to 50 bar seen earlier, so finding the box colour there
        // proves that the background is still painted and nothing covers it.
        EXPECT_TRUE (near (image.getPixelAt (30, row), box));
    }
    slider->getProperties().set ("maxval", 2.0);
    // 0.5 of 2.0 is a quarter of the 100 px. This also shows that a usable top brings the bar back
    // after the unusable ones.
    EXPECT_EQ (span (render (*slider), row, bar), juce::Range<int> (0, 25));
}

TEST_F (NumberKnobStyles, CenterNumbBoxTextsAndMargin)
{
    // Paints the expected box with the style's own drawTextAsPath, so glyph shapes cancel out and
    // a difference points to the margin, size, face, colour or justification chosen by the style.
    auto expected = [this] (int w, const juce::String& name, const juce::String& value, const juce::String& face)
    {
        return render (
            w,
            24,
            [&] (juce::Graphics& g)
            {
                g.setColour (box);
                g.fillRoundedRectangle (0.0f, 0.0f, (float) w, 24.0f, 1.0f);
                // The cast truncates: 0.11 × 28 = 3.08 gives 3, while 0.11 × 27 = 2.97 gives 2.
                // The same margin is taken off both sides.
                const auto m = (float) juce::jmax (2, (int) (0.11 * w));
                const juce::Rectangle<float> area (m, 0.0f, (float) w - 2.0f * m, 24.0f);
                // A lone value is centred. With a name, both texts share the same area and are
                // pushed to opposite ends of it, without splitting the width between them.
                if (name.isEmpty())
                    centre.drawTextAsPath (g, value, face, area, 14.0f, text, juce::Justification::centred, 0.95f);
                else
                {
                    centre.drawTextAsPath (g, name, face, area, 14.0f, text, juce::Justification::centredLeft, 0.95f);
                    centre.drawTextAsPath (g, value, face, area, 14.0f, text, juce::Justification::centredRight, 0.95f);
                }
            });
    };

    // Margins ⌊0.11 × w⌋, at least 2: 27 px gives 2, 28 gives 3, 100 gives 11.
    for (auto w : { 27, 28, 100 })
    {
        // The interval of 1 makes the slider format the value as "42"; with interval 0 it would
        // add decimals and miss the reference.
        auto slider = makeSlider (centre, w, 24, 0.0, 100.0, 42.0, 1.0);
        // One level of difference per channel is allowed, as blending may round differently
        // between the two drawings.
        EXPECT_LE (maxDifference (render (*slider), expected (w, {}, "42", "Medium")), 1) << w;

        slider->setName ("V");
        EXPECT_LE (maxDifference (render (*slider), expected (w, "V", "42", "Medium")), 1) << w;
    }

    auto slider = makeSlider (centre, 100, 24, 0.0, 100.0, 42.0, 1.0);
    slider->getProperties().set ("fontface", "Light");
    EXPECT_LE (maxDifference (render (*slider), expected (100, {}, "42", "Light")), 1);

    // Disabled: the background only, whatever the value, name and bar.
    slider->getProperties().set ("barflag", 1);
    // The slider now has a face and a bar flag set, so a style that skipped just some parts when
    // disabled would be caught.
    slider->setEnabled (false);
    const auto disabled = render (*slider);
    // Leaving out the outermost pixels avoids the rounded corners. The count must then equal the
    // whole cropped area, so a single glyph or bar pixel fails it.
    EXPECT_EQ (countNear (crop (disabled, { 1, 1, 98, 22 }), box), 98 * 22);
    // Both changes would show on an enabled box. An identical picture proves that neither text nor
    // value reaches the drawing while disabled.
    slider->setValue (80.0);
    slider->setName ("Other");
    EXPECT_EQ (maxDifference (disabled, render (*slider)), 0);
}

TEST_F (NumberKnobStyles, SizeBox2BarOutlineFadeAndText)
{
    // This style fills its bar with the text colour at alpha 0x26, about 15 %, and not with the
    // track colour. The blend is worked out here because that is what ends up in the image.
    const auto barOverBox = box.overlaidWith (text.withAlpha ((juce::uint8) 0x26));

    // The odd width puts the middle at 40.5, inside column 40, so the centre line at value 0 can
    // cover one whole column.
    auto slider = makeSlider (sizeBox, 81, 24, 0.0, 100.0, 50.0);
    // An empty value text keeps glyphs out of the row that is searched for the bar colour.
    slider->textFromValueFunction = [] (double) { return juce::String(); };
    auto image = render (*slider);
    EXPECT_TRUE (near (image.getPixelAt (40, 22), box)); // the box ends 1.2 px above the bottom
    // The bar is 36.5 px wide and runs from 2 to 38.5. Column 38 is half covered, so its blended
    // colour falls outside the tolerance and the span stops before it.
    EXPECT_EQ (span (image, 12, barOverBox), juce::Range<int> (2, 38)); // (2, 2, 40.5 - 4, h - 4)
    EXPECT_TRUE (near (image.getPixelAt (10, 1), box));
    // Rows 1 and 2, then 21 and 22, bracket the bar's edges: 24 - 4 = 20 px high, from y 2 to 22.
    EXPECT_TRUE (near (image.getPixelAt (10, 2), barOverBox));
    EXPECT_TRUE (near (image.getPixelAt (10, 21), barOverBox));
    EXPECT_TRUE (near (image.getPixelAt (10, 22), box));

    // "centflag": from the middle (40.5); at the maximum it ends 2 px short of the right edge, at 0 it is
    // a 1-px line over the full height.
    slider->setRange (-100.0, 100.0);
    slider->getProperties().set ("centflag", 1);
    // The columns fit bars that start 2 px from the middle and are |v| / 100 × 40.5 - 4 px wide.
    // For 50 that is 16.25 px, from 42.5 to 58.75, and the fully covered columns are 43 to 57.
    // Negative values mirror this.
    const struct
    {
        double value;
        juce::Range<int> bar;
    } centred[] = { { 100.0, { 43, 79 } }, { 50.0, { 43, 58 } }, { -100.0, { 2, 38 } }, { -50.0, { 23, 38 } } };
    for (const auto& c : centred)
    {
        slider->setValue (c.value);
        EXPECT_EQ (span (render (*slider), 12, barOverBox), c.bar) << c.value;
    }
    slider->setValue (0.0);
    image = render (*slider);
    // The line runs from 40 to 41, centred on 40.5, so it fills column 40 without blending.
    EXPECT_EQ (span (image, 12, barOverBox), juce::Range<int> (40, 41));
    // The box ends at 22.8, above row 23. More alpha in column 40 than beside it can therefore
    // come from nothing but the line reaching the bottom edge.
    EXPECT_GT (image.getPixelAt (40, 23).getAlpha(), image.getPixelAt (39, 23).getAlpha()); // down to the bottom

    // A range whose top is not above 0 has no bar to fill.
    slider->setRange (-10.0, 0.0);
    // With a top of 0 the share value / top has no meaning, and the range is also wholly negative.
    // "centflag" is removed next so that the left-based bar is the one tested.
    slider->setValue (-5.0);
    slider->getProperties().remove ("centflag");
    EXPECT_EQ (span (render (*slider), 12, barOverBox), juce::Range<int>());

    // The outline shows with the hover fade: clear at 0, opaque at 1 or more.
    slider->getProperties().set ("fade", 0.0);
    // Column 0 is not fully covered by the box, so without the outline it stays partly
    // transparent.
    EXPECT_LT (render (*slider).getPixelAt (0, 12).getAlpha(), 200);
    // 4.0 has to look like 1.0: a fade above 1 is held at full opacity and must not wrap around in
    // an 8-bit alpha.
    for (auto fade : { 1.0, 4.0 })
    {
        slider->getProperties().set ("fade", fade);
        EXPECT_TRUE (near (render (*slider).getPixelAt (0, 12), outline.brighter (0.1f))) << fade;
    }

    // Value text: "Regular" at "fnth" points, centred in the box less its edges.
    auto withText = makeSlider (sizeBox, 81, 30, 0.0, 100.0, 0.0);
    // The fixed text keeps the ink the same whatever the value is, so a change in size can come
    // from nothing but "fnth".
    withText->textFromValueFunction = [] (double) { return juce::String ("88"); };
    // A twin without text. Its picture has the same box and outline, so what differs between the
    // two is the text alone.
    auto noText = makeSlider (sizeBox, 81, 30, 0.0, 100.0, 0.0);
    noText->textFromValueFunction = [] (double) { return juce::String(); };
    // Renders both sliders anew on each call, so it sees properties set in between. Pixels that
    // differ are marked white on a clear image, and the bounds of those marks are the bounds of
    // the glyphs.
    auto textInk = [&]
    {
        const auto a = render (*withText), b = render (*noText);
        juce::Image diff (juce::Image::ARGB, 81, 30, true);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 81; ++x)
                if (! near (a.getPixelAt (x, y), b.getPixelAt (x, y), 10))
                    diff.setPixelAt (x, y, juce::Colours::white);
        return inkBounds (diff);
    };
    const auto at14 = textInk();
    withText->getProperties().set ("fnth", 20.0);
    const auto at20 = textInk();
    // Without "fnth" the text is expected at 14 points, so 20 should make it 20 / 14, about 1.43
    // times as high. The cast avoids an integer division.
    EXPECT_NEAR ((double) at20.getHeight() / at14.getHeight(), 20.0 / 14.0, 0.12);
    EXPECT_NEAR (at14.toFloat().getCentreX(), 40.5f, 1.0f);
    // The box runs from y 1 to 1.2 px above the bottom of the 30 px slider, so it is 27.8 px high
    // and its middle is at 14.9.
    EXPECT_NEAR (at20.toFloat().getCentreY(), 1.0f + 27.8f / 2.0f, 1.5f);

    // Disabled: background and outline only.
    withText->getProperties().set ("fade", 1.0);
    // Enabled, 60 would give a bar of 0.6 × 81 - 4 = 44.6 px from x 2, which covers column 20.
    // Finding the plain box colour there shows that the bar is left out.
    withText->setValue (60.0);
    withText->setEnabled (false);
    const auto disabled = render (*withText);
    EXPECT_TRUE (near (disabled.getPixelAt (0, 12), outline.brighter (0.1f)));
    EXPECT_TRUE (near (disabled.getPixelAt (20, 12), box));
    withText->setValue (10.0);
    EXPECT_EQ (maxDifference (disabled, render (*withText)), 0);
}

TEST_F (NumberKnobStyles, NumbBoxOutlineAndArrowIcons)
{
    // The values 0 to 3 are indices into the texts below. The style has the text to go by, which
    // is why the slider needs a text function.
    auto slider = makeSlider (numb, 40, 30, 0.0, 3.0, 1.0);
    const char* texts[] = { "Flat", "Up", "Down", "7" };
    // The clamp keeps the index inside the table for whatever value the slider asks about.
    slider->textFromValueFunction = [&texts] (double v) { return juce::String (texts[juce::jlimit (0, 3, (int) v)]); };

    auto image = render (*slider);
    // Columns 1 and 38 are mirror images in a width of 40: the outline sits one pixel in on both
    // sides and column 0 stays empty.
    EXPECT_TRUE (near (image.getPixelAt (1, 15), thumb));
    EXPECT_TRUE (near (image.getPixelAt (38, 15), thumb));
    EXPECT_EQ (image.getPixelAt (0, 15).getAlpha(), 0);

    numb.hovered = true;
    EXPECT_TRUE (near (render (*slider).getPixelAt (1, 15), thumb.brighter (0.4f)));
    numb.hovered = false;

    // In the order of the texts: "Flat" maps to the level arrow, "Up" to the rising one and "Down"
    // to the falling one.
    const OrvexoIcons::Id icons[] = { OrvexoIcons::arrowRight, OrvexoIcons::arrowUpRight, OrvexoIcons::arrowDownRight };
    for (int v = 0; v < 3; ++v)
    {
        slider->setValue (v);
        // Works out where the icon should land: scaled with its proportions kept and centred in an
        // area 1 px in from the sides and 5 px from top and bottom. The painted ink is then
        // measured against this.
        const auto icon = OrvexoIcons::load (icons[v]);
        const auto expected =
            icon.getBounds().transformedBy (icon.getTransformToScaleToFit ({ 1.0f, 5.0f, 38.0f, 20.0f }, true));
        const auto inside = render (*slider);
        // The area starts at 2 to leave out the outline, whose ink would otherwise stretch the
        // bounds to the full box.
        const auto ink = inkBounds (inside, { 2, 2, 36, 26 });
        const auto e = expected.getSmallestIntegerContainer();
        // Antialiasing may spill into one more pixel or leave an edge pixel too faint, hence the
        // tolerance of 1.
        EXPECT_NEAR (ink.getX(), e.getX(), 1) << texts[v];
        EXPECT_NEAR (ink.getRight(), e.getRight(), 1) << texts[v];
        EXPECT_NEAR (ink.getY(), e.getY(), 1) << texts[v];
        EXPECT_NEAR (ink.getBottom(), e.getBottom(), 1) << texts[v];
        // The arrows are thin, so the colour is read from their best covered pixel; the outline
        // colour is not used for them.
        EXPECT_TRUE (near (mostOpaque (inside, { 2, 2, 36, 26 }), text, 6)) << texts[v];
    }

    slider->setValue (3.0); // a number: the outline alone
    EXPECT_EQ (maxAlpha (render (*slider), { 2, 2, 36, 26 }), 0);
}

//==============================================================================
// Knobs 60 × 80: W 58, Hh 78, name band 19, zone 59 ≥ 58, so side 58 and top offset 1.18; R 28,
// centre (30, 30.18); text width G = 56 - 5.6 = 50.4.
TEST_F (NumberKnobStyles, KnobTrackAndValueArcs)
{
    const float cx = 30.0f, cy = 30.18f, r = 28.0f;

    // Both knob styles must share the same arc geometry and inactive look, so one set of
    // expectations runs over both.
    for (auto* style : std::initializer_list<KvCLAF_Base*> { &harm, &fx })
    {
        auto knob = makeSlider (*style, 60, 80, 0.0, 1.0, 0.5);
        knob->setColour (juce::Slider::textBoxTextColourId, clear); // keep the texts off the arcs

        auto image = render (*knob);
        // At 0.5 the value arc runs from 225° to 360°. 270° and 230° lie on it, 90° and 130° lie
        // on the uncovered track, and 180° is in the gap between 135° and 225°.
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 270.0f), bar)); // value arc from the left end to the top
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 90.0f), outline)); // the rest of the track
        EXPECT_EQ (onArc (image, cx, cy, r, 180.0f).getAlpha(), 0); // the gap at the bottom
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 230.0f), bar));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 130.0f), outline));

        // "iscent" moves the arc's origin from the left end to the top. 0.5 is the middle of 0 to
        // 1, so origin and value coincide and the bare track remains on both sides.
        knob->getProperties().set ("iscent", 1);
        EXPECT_TRUE (near (onArc (render (*knob), cx, cy, r, 270.0f), outline)); // centred: no value arc
        EXPECT_TRUE (near (onArc (render (*knob), cx, cy, r, 90.0f), outline));

        knob->setValue (0.25); // a = 292.5°: from there to the top
        image = render (*knob);
        // 315° lies between 292.5° and the top, while 270° lies before the value and 45° beyond
        // the top.
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 315.0f), bar));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 270.0f), outline));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 45.0f), outline));

        knob->setValue (0.75); // from the top to a = 67.5°
        image = render (*knob);
        // 10° and 45° are inside the arc from 0° to 67.5°. 80° is just past the value, and 330°
        // would be coloured if the arc still began at the left end.
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 45.0f), bar));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 10.0f), bar));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 80.0f), outline));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 330.0f), outline));

        knob->setValue (1.0); // from the top to the right end
        image = render (*knob);
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 90.0f), bar));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 300.0f), outline));

        knob->setValue (0.0); // the lowest: from the left end up to the top
        // 270° and 350° sample both ends of the left half, so an arc that stopped short of the top
        // would be caught.
        EXPECT_TRUE (near (onArc (render (*knob), cx, cy, r, 270.0f), bar));
        EXPECT_TRUE (near (onArc (render (*knob), cx, cy, r, 350.0f), bar));

        // "----" and disabled look alike: the track at half alpha and nothing of the value.
        knob->setName ("----");
        // The knob is still centred at its minimum, where an active one would show a long value
        // arc. That arc missing is what the picture has to prove.
        const auto inactive = render (*knob);
        EXPECT_TRUE (near (onArc (inactive, cx, cy, r, 270.0f), outline.withAlpha ((juce::uint8) 0x80)));
        // The name is cleared before disabling so that the second picture is inactive for one
        // reason alone. Comparing the two then ties both reasons to the same look.
        knob->setName ({});
        knob->setEnabled (false);
        EXPECT_EQ (maxDifference (inactive, render (*knob)), 0);
    }
}

TEST_F (NumberKnobStyles, KnobCircleSitsInItsZone)
{
    // Wider than its zone is tall (100 × 60: zone 44): the circle's line starts 2 px below the top and
    // is centred across; R 21 round (50, 23).
    auto wide = makeSlider (harm, 100, 60, 0.0, 1.0, 0.5);
    wide->setColour (juce::Slider::textBoxTextColourId, clear);
    // Centred at the middle value there is no value arc, which leaves the plain track for
    // measuring the circle.
    wide->getProperties().set ("iscent", 1);
    auto image = render (*wide);
    // The line is 3 px wide around y 23 - 21 = 2, so it starts at 0.5 and covers half of row 0,
    // giving alpha near 128. Row 2 is covered fully.
    EXPECT_NEAR (image.getPixelAt (50, 0).getAlpha(), 128, 12);
    EXPECT_EQ (image.getPixelAt (50, 2).getAlpha(), 255);
    EXPECT_TRUE (near (image.getPixelAt (29, 23), outline));
    EXPECT_TRUE (near (image.getPixelAt (71, 23), outline));
    // The outer edges of the line are 22.5 px from the centre, at 27.5 and 72.5, so columns 26 and
    // 73 must be empty.
    EXPECT_EQ (image.getPixelAt (26, 23).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (73, 23).getAlpha(), 0);

    // Narrow and tall (40 × 120: zone 89): it starts 0.02 × 89 + 1 = 2.78 below the top.
    auto tall = makeSlider (harm, 40, 120, 0.0, 1.0, 0.5);
    tall->setColour (juce::Slider::textBoxTextColourId, clear);
    tall->getProperties().set ("iscent", 1);
    image = render (*tall);
    EXPECT_EQ (image.getPixelAt (20, 0).getAlpha(), 0);
    // The line's upper edge lies 1.5 px above 2.78, at 1.28. Row 1 is therefore covered by 0.72,
    // row 0 not at all and row 2 fully.
    EXPECT_NEAR (image.getPixelAt (20, 1).getAlpha(), 0.72 * 255, 14);
    EXPECT_EQ (image.getPixelAt (20, 2).getAlpha(), 255);

    // No room: nothing at all.
    auto tiny = makeSlider (fx, 2, 2, 0.0, 1.0, 0.5);
    // After the margins a 2 × 2 knob has no area left. It has to paint nothing and not draw shapes
    // of zero or negative size.
    EXPECT_EQ (maxAlpha (render (*tiny)), 0);
}

TEST_F (NumberKnobStyles, HarmKnobValueInsideAndNameUnder)
{
    // The interval of 1 gives the value text "7" without decimals, as in the reference below.
    auto knob = makeSlider (harm, 60, 80, -12.0, 12.0, 7.0, 1.0);
    knob->setName ("3");
    // Hides the value arc. The track still shows, which is why the comparison is limited to two
    // areas away from it.
    knob->setColour (juce::Slider::trackColourId, clear);

    const auto expected = render (60,
                                  80,
                                  [this] (juce::Graphics& g)
                                  {
                                      // The value's square has the side G and is centred on the
                                      // knob: 30 - 25.2 = 4.8 across and 30.18 - 25.2 = 4.98 down.
                                      harm.drawTextAsPath (g,
                                                           "7",
                                                           "Medium",
                                                           { 4.8f, 4.98f, 50.4f, 50.4f },
                                                           12.0f,
                                                           text,
                                                           juce::Justification::centred,
                                                           0.95f);
                                      // t = ⌊30.18 - 25.2 + 0.8 × 50.4⌋ = 45
                                      harm.drawTextAsPath (g,
                                                           "3",
                                                           "Medium",
                                                           { 1.0f, 45.0f, 58.0f, 34.0f },
                                                           14.0f,
                                                           text,
                                                           juce::Justification::centred,
                                                           0.95f);
                                  });
    // Clear of the arcs: the value inside the circle, the name under it.
    const juce::Rectangle<int> valueArea (12, 12, 36, 36), nameArea (15, 53, 30, 27);
    auto image = render (*knob);
    EXPECT_LE (maxDifference (crop (image, valueArea), crop (expected, valueArea)), 1);
    EXPECT_LE (maxDifference (crop (image, nameArea), crop (expected, nameArea)), 1);
    // Two empty pictures would also match, so the reference itself must hold solid ink in both
    // areas.
    EXPECT_GT (maxAlpha (expected, valueArea), 200);
    EXPECT_GT (maxAlpha (expected, nameArea), 200);

    // Inactive: the track at half alpha and no texts. The track's alpha is replaced, so even a clear
    // outline colour shows.
    knob->setName ("----");
    image = render (*knob);
    // With the texts gone, the half-transparent track is the strongest ink left, so the maximum is
    // exactly its alpha.
    EXPECT_EQ (maxAlpha (image), 0x80);
    EXPECT_EQ (maxAlpha (image, valueArea), 0);
    EXPECT_EQ (maxAlpha (image, nameArea), 0);
}

TEST_F (NumberKnobStyles, FxKnobBodyDiscPointerAndName)
{
    // The body keeps this colour although no slider colour was set to it; it comes from the style
    // itself.
    const juce::Colour body { 0xff101010 };
    const float cx = 30.0f, cy = 30.18f;

    auto knob = makeSlider (fx, 60, 80, 0.0, 1.0, 0.5);
    knob->setName ("Rnd");
    auto image = render (*knob);

    // Body radius 0.78 R = 21.84, inner disc 0.86 of it = 18.78.
    EXPECT_TRUE (near (image.getPixelAt ((int) (cx - 20.3f), (int) cy), body));
    // 12 px from the centre is well inside the disc's 18.78, and below or beside the centre it is
    // clear of the upright pointer. The body check at 20.3 px falls in the narrow ring between
    // disc and body edge.
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy + 12.0f)), thumb));
    EXPECT_TRUE (near (image.getPixelAt ((int) (cx + 12.0f), (int) cy), thumb));
    // The pointer stands upright at the top position, from 0.6 R to 0.13 R above the centre.
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 10.0f)), bar));
    // With R = 28 the pointer spans 16.8 to 3.64 px above the centre. 10 and 16 are on it; 2 and
    // 18 are just off its two ends but still on the disc.
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 16.0f)), bar));
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 2.0f)), thumb));
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 18.0f)), thumb));

    // Turned with the value: at the lowest position it points down to the left (225°).
    knob->setValue (0.0);
    image = render (*knob);
    // The upright spot must be free again, so the pointer has really turned and was not drawn a
    // second time.
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 10.0f)), thumb));
    const auto a = juce::degreesToRadians (225.0f);
    // At 225° sine and cosine are both about -0.707, so 10 px along the pointer is 7.07 px left of
    // and 7.07 px below the centre, pixel (22, 37).
    EXPECT_TRUE (near (image.getPixelAt ((int) (cx + 10.0f * std::sin (a)), (int) (cy - 10.0f * std::cos (a))), bar));

    // The name in the band under the knob: ⌊30.18 - 25.2 + 0.95 × 50.4⌋ = 52, 19 high.
    const auto name = render (60,
                              80,
                              [this] (juce::Graphics& g)
                              {
                                  fx.drawTextAsPath (g,
                                                     "Rnd",
                                                     "Medium",
                                                     { 1.0f, 52.0f, 58.0f, 19.0f },
                                                     14.0f,
                                                     text,
                                                     juce::Justification::centred,
                                                     0.95f);
                              });
    // The track's ends, at 135° and 225°, reach about y 50. Starting at row 53 leaves the name as
    // the single thing to compare.
    EXPECT_LE (maxDifference (crop (image, { 0, 53, 60, 27 }), crop (name, { 0, 53, 60, 27 })), 1);
    EXPECT_GT (maxAlpha (name, { 0, 53, 60, 27 }), 200);

    // Inactive: the body at half alpha, no disc, pointer or name.
    knob->setName ("----");
    image = render (*knob);
    // The probes are the ones that hit the disc and the upright pointer earlier, so the
    // half-transparent body showing there proves that both are missing.
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy + 12.0f)), body.withAlpha ((juce::uint8) 0x80)));
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 10.0f)), body.withAlpha ((juce::uint8) 0x80)));
    EXPECT_EQ (maxAlpha (image, { 0, 53, 60, 27 }), 0);
}

TEST_F (NumberKnobStyles, FxKnobLabelsDrawOnlyWhileEnabled)
{
    // The label gets a parent because a component counts as disabled when its parent is. The panel
    // itself keeps no reference to the style.
    juce::Component panel;
    juce::Label label ({}, "Amount");
    label.setLookAndFeel (&fx);
    label.setBounds (0, 0, 80, 20);
    label.setColour (juce::Label::textColourId, text);
    label.setJustificationType (juce::Justification::centredLeft);
    panel.addAndMakeVisible (label);

    // Draws the label's expected text over its full 80 × 20 area at 14 points, with the font face
    // as the one thing that varies.
    auto expected = [this] (const juce::String& face)
    {
        return render (80,
                       20,
                       [&] (juce::Graphics& g) {
                           fx.drawTextAsPath (g,
                                              "Amount",
                                              face,
                                              { 80.0f, 20.0f },
                                              14.0f,
                                              text,
                                              juce::Justification::centredLeft,
                                              0.95f);
                       });
    };

    EXPECT_LE (maxDifference (render (label), expected ("Medium")), 1);
    label.getProperties().set ("fontface", "Bold");
    EXPECT_LE (maxDifference (render (label), expected ("Bold")), 1);

    // Disabling the panel and not the label checks that the style asks for the effective state,
    // which takes the parents into account.
    panel.setEnabled (false);
    EXPECT_EQ (maxAlpha (render (label)), 0);
    // Detaches the label while the style still exists, so it holds no reference to it when both go
    // away.
    label.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (NumberKnobStyles, ContactSheet)
{
    // Shows the states side by side for judging by eye what pixel checks cannot. The values are
    // chosen to show a bar, an arc or an icon in each of its forms.
    ContactSheet sheet ("Number boxes and knobs", 6);

    // Sliders are changed right after being added, and they are gone before the sheet is written,
    // so each call has to take its picture at once.
    auto add = [&] (const juce::String& caption, juce::Slider& s) { sheet.add (caption, s); };

    {
        auto s = makeSlider (centre, 110, 24, 0.0, 127.0, 100.0, 1.0);
        s->setName ("Vel");
        s->getProperties().set ("barflag", 1);
        // The bar is measured against "maxval" and not against the slider's range, so it has to be
        // given here: without it 100 would count as far beyond the top.
        s->getProperties().set ("maxval", 127.0);
        add ("CenterNumb bar", *s);
        centre.hovered = true;
        add ("CenterNumb bar hover", *s);
        centre.hovered = false;
        s->getProperties().set ("bipolar", 1);
        // The new range comes before the new value, because 0 to 127 would clip -32 to 0. "maxval"
        // follows the range so that -32 covers half of the left side.
        s->setRange (-64.0, 64.0, 1.0);
        s->getProperties().set ("maxval", 64.0);
        s->setValue (-32.0);
        add ("CenterNumb bipolar -32", *s);
        s->setEnabled (false);
        add ("CenterNumb disabled", *s);
        auto plain = makeSlider (centre, 60, 24, 0.0, 127.0, 64.0, 1.0);
        add ("CenterNumb plain", *plain);
    }

    {
        auto s = makeSlider (sizeBox, 80, 24, 0.0, 100.0, 65.0, 1.0);
        add ("SizeBox2 65 %", *s);
        s->getProperties().set ("fade", 1.0);
        add ("SizeBox2 fade 1", *s);
        // Widened to negative values before -12 is set, for the same reason: the old range would
        // turn it into 0.
        s->setRange (-24.0, 24.0, 1.0);
        s->getProperties().set ("centflag", 1);
        s->setValue (-12.0);
        add ("SizeBox2 centred -12", *s);
        s->setValue (0.0);
        add ("SizeBox2 centred 0", *s);
        s->setValue (24.0);
        add ("SizeBox2 centred max", *s);
        s->setEnabled (false);
        add ("SizeBox2 disabled", *s);
    }

    {
        auto s = makeSlider (numb, 40, 30, 0.0, 3.0, 0.0);
        const char* texts[] = { "Flat", "Up", "Down", "64" };
        s->textFromValueFunction = [&texts] (double v) { return juce::String (texts[juce::jlimit (0, 3, (int) v)]); };
        // The whole values select the texts in order; the last one is a number, for which this
        // style paints no value.
        for (int v = 0; v < 4; ++v)
        {
            s->setValue (v);
            add (juce::String ("NumbBox ") + texts[v], *s);
        }
        numb.hovered = true;
        add ("NumbBox hover", *s);
        // The loop index has left the slider on the number text, so the hovered picture shows the
        // brightened outline by itself.
        numb.hovered = false;
    }

    for (auto* style : std::initializer_list<KvCLAF_Base*> { &harm, &fx })
    {
        const juce::String kind (style == &harm ? "Harm" : "Fx");
        auto k = makeSlider (*style, 60, 80, -12.0, 12.0, 7.0, 1.0);
        // The names have typical lengths for where they go: a single digit for one style and a
        // word for the band under the other.
        k->setName (style == &harm ? "2" : "Transp");
        add (kind + " 7", *k);
        k->getProperties().set ("iscent", 1);
        add (kind + " centred 7", *k);
        k->setValue (-5.0);
        add (kind + " centred -5", *k);
        k->setValue (0.0);
        add (kind + " centred 0", *k);
        k->setName ("----");
        add (kind + " ----", *k);
        // Wider than tall, so the height of the zone and not the width limits the circle.
        auto w = makeSlider (*style, 100, 60, 0.0, 100.0, 30.0, 1.0);
        w->setName ("wide");
        add (kind + " wide", *w);
    }

    const auto file = sheet.write ("NumberKnobStyles.png");
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}

// The looks, in a namespace of their own: their helpers were written apart from the styles above.
namespace NumberLabelLooksTests
{
namespace
{
    // Within this namespace these names hide the outline and thumb defined at the top of the file,
    // so the same words stand for other colours here.
    const juce::Colour outline { 0xff8a8a8a }, textColour { 0xffffffff }, thumb { 0xff2f4a66 };

    // A number box: a rotary slider whose value text comes from a table, as the grid's boxes do.
    struct NumberBox
    {
        NumberBox (juce::LookAndFeel& style, int w, int h, double min = 0, double max = 24, double value = 12)
        {
            slider.setLookAndFeel (&style);
            slider.setBounds (0, 0, w, h);
            // Range before value, as setValue clips to the range in force. With the defaults 12 is
            // the exact middle of 0 to 24, where the centred bars have their origin.
            slider.setRange (min, max, 1.0);
            slider.setValue (value, juce::dontSendNotification);
            slider.setColour (juce::Slider::textBoxOutlineColourId, outline);
            slider.setColour (juce::Slider::textBoxTextColourId, textColour);
            slider.setColour (juce::Slider::thumbColourId, thumb);
        }

        // Runs before the slider member is destroyed, so the slider lets go of the style first.
        ~NumberBox() { slider.setLookAndFeel (nullptr); }

        // Turns the slider's value into an index into the texts. Callers choose a text with
        // setValue afterwards; until then the old value is clipped to the new range, so 12 becomes
        // 2 for three texts.
        void showTexts (juce::StringArray texts)
        {
            slider.setRange (0, texts.size() - 1, 1);
            // The lambda holds its own copy of the texts, so callers may pass a temporary list.
            slider.textFromValueFunction = [texts] (double v) { return texts[(int) v]; };
        }

        juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    };

    struct TextLabel
    {
        TextLabel (juce::LookAndFeel& style, const juce::String& text, int w, int h)
        {
            label.setLookAndFeel (&style);
            label.setText (text, juce::dontSendNotification);
            label.setBounds (0, 0, w, h);
            // The half-transparent text colour tells the label styles apart: one that replaces the
            // alpha gives solid glyphs, one that keeps it gives a blend with the background.
            label.setColour (juce::Label::textColourId, juce::Colour (0x80eeeeee));
            label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff353738));
        }

        ~TextLabel() { label.setLookAndFeel (nullptr); }

        juce::Label label;
    };

    // Some ink, and every well-covered pixel of it in the colour (alpha aside).
    ::testing::AssertionResult inkColourIs (const juce::Image& image, juce::Colour colour, int minAlpha = 128)
    {
        // Counted so that an empty picture fails at the end; otherwise it would pass for want of a
        // wrong pixel.
        int pixels = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);

                // Faint edge pixels are skipped because their colour is imprecise once the alpha
                // is divided out. Callers lower the limit for text that is dim as a whole.
                if (p.getAlpha() > minAlpha)
                {
                    ++pixels;
                    // The pixel takes over the alpha of the expected colour, so the comparison is
                    // about red, green and blue alone.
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
        // The grid box is the one look here that changes under the mouse through the style, so it
        // gets the hovered flag.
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
    // The "fade" property is not set yet, so this first picture also covers its absence, which
    // looks like a fade of 0.
    NumberBox box (sizeBox, 60, 20);
    auto image = render (box.slider);

    // Brackets: arms of 15 of 180 units (about 5 px) along the top row and the left column.
    EXPECT_TRUE (near (image.getPixelAt (2, 0), outline));
    // Row 3 is inside the left arm of about 5 px, column 57 inside the top right one. Column 8 is
    // past the arm's end and column 30 is the middle of the top edge.
    EXPECT_TRUE (near (image.getPixelAt (0, 3), outline));
    EXPECT_TRUE (near (image.getPixelAt (57, 0), outline));
    EXPECT_EQ (image.getPixelAt (8, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (30, 0).getAlpha(), 0); // no frame at fade 0
    // The line reaches down past the slider's bottom edge at 20. What is left covers 0.7 of row
    // 19, and 0.7 × 255 is about 179.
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
    EXPECT_NEAR ((double) smallInk.getHeight() / ink.getHeight(), 0.5, 0.15);

    // The search area lies inside the brackets, which may stay; the value text is what must go.
    box.slider.setEnabled (false);
    EXPECT_EQ (maxAlpha (render (box.slider), { 8, 2, 44, 16 }), 0);
}

TEST_F (NumberLabelLooks, GridBoxHoverFillAndTextMode)
{
    // The inner box is the slider less 1 px on each side, so it covers columns 1 to 38 and rows 1
    // to 22.
    NumberBox box (gridBox, 40, 24);
    box.showTexts ({ "-", "12", "xyz" });

    // The hover fill covers the inner box, whether the box is enabled or not.
    box.slider.setValue (2, juce::dontSendNotification);
    gridBox.hovered = true;
    for (bool enabled : { true, false })
    {
        box.slider.setEnabled (enabled);
        const auto image = render (box.slider);
        // Opposite corners of the inner box are filled while the pixels just outside them stay
        // clear, which fixes the fill's size and its square corners.
        EXPECT_TRUE (near (image.getPixelAt (1, 1), thumb));
        EXPECT_TRUE (near (image.getPixelAt (38, 22), thumb));
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (39, 23).getAlpha(), 0);
    }
    // Enabled and unhovered again, which also serves as the counter-check: without hovering the
    // same box has no fill.
    box.slider.setEnabled (true);
    gridBox.hovered = false;
    EXPECT_EQ (render (box.slider).getPixelAt (2, 2).getAlpha(), 0);

    // Text mode: the value text; a dash is dimmed to 0.625 of the text colour.
    box.slider.setValue (1, juce::dontSendNotification);
    auto image = render (box.slider);
    EXPECT_GT (countNear (image, textColour, 8), 0);
    EXPECT_NEAR (inkBounds (image).getCentreX(), 20, 1);

    box.slider.setValue (0, juce::dontSendNotification);
    // 0.625 × 255 = 159, which is 0x9f in each channel: the dash is darkened and not made
    // transparent.
    EXPECT_TRUE (inkColourIs (render (box.slider), juce::Colour (0xff9f9f9f)));
}

TEST_F (NumberLabelLooks, GridBoxIconMode)
{
    NumberBox box (gridBox, 40, 24);
    box.showTexts ({ ">", "<", ">>", "<<", "><1", "?", "??", "-", "xyz" });
    // The flag switches from drawing the text to drawing an icon that the text names.
    box.slider.getProperties().set ("svgflag", 1);
    const float w = 38, h = 22;

    // Takes the fraction f of the size off each side of an area that starts at (1, 1). For 0.32
    // and 38 × 22 this gives x 13.16, y 8.04, width 13.68 and height 7.92.
    auto inset = [] (float f, float iw, float ih)
    { return juce::Rectangle<float> (1 + f * iw, 1 + f * ih, iw - 2 * f * iw, ih - 2 * f * ih); };
    // Selects a text by its place in the list above and renders the box, so the numbers in the
    // calls below are positions in that list.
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
    // The expected bounds come from the style's own path for this sign.
    EXPECT_TRUE (inkMatches (inkBounds (left, 40), fittedBounds (gridBox.rotatedTurn, inset (0.22f, w, h))));
    // Mirroring can shift the antialiasing slightly, hence the wider tolerance. The check after it
    // proves that the sign is not symmetrical, without which the mirror test would say nothing.
    EXPECT_LE (maxDifference (flippedLeftRight (left), right), 12);
    EXPECT_GT (maxDifference (left, right), 100);

    // "><1": the arrows in the left 70 % (inset 0.05), the digit 10 px below the top at the right.
    auto image = show (4);
    EXPECT_TRUE (
        inkMatches (inkBounds (image, { 0, 0, 27, 24 }, 40),
                    fittedBounds (OrvexoIcons::load (OrvexoIcons::opposedArrows), inset (0.05f, 0.7f * w, h - 2))));
    // 0.7 × 38 = 26.6, so the arrows end before column 28 and the ink from there on belongs to the
    // digit.
    const auto digit = inkBounds (image, { 28, 0, 12, 24 }, 40);
    EXPECT_FALSE (digit.isEmpty());
    EXPECT_GE (digit.getY(), 11);

    // "??": one question mark in each half of the inset box, a gap between them.
    image = show (6);
    // The slider is 40 px wide, so splitting the picture at column 20 puts one mark in each half.
    // Both must stay inside the inset box of 13.16 to 26.84, give or take a pixel.
    const auto box032 = inset (0.32f, w, h);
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
    // The text that drew nothing as an icon appears again, so a flag of 2 means text mode and is
    // not read as "true".
    EXPECT_GT (maxAlpha (show (8)), 0);
}

TEST_F (NumberLabelLooks, ArpTranspositionBars)
{
    const juce::Colour bg { 0xff303236 }, track { 0xfffac559 };
    NumberBox box (arpTpBox, 50, 20);
    box.slider.setColour (juce::Slider::backgroundColourId, bg);
    box.slider.setColour (juce::Slider::trackColourId, track);
    // The text is hidden at first so that its pixels cannot disturb the bar checks; it gets a
    // visible colour at the end.
    box.slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack);
    // Alpha 38 is about 15 %, so the bar is a light tint of the track colour over the body.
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
    // The bar counts from 12 and not from the range's start: 18 is 6 of 12, half of the 50 px less
    // 2. Columns 1 to 23 are filled and 24 is free.
    EXPECT_TRUE (near (image.getPixelAt (10, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (23, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (24, 10), bg));

    // With "centflag": the centre line at 12, bars right or left of it otherwise.
    box.slider.getProperties().set ("centflag", 1);
    image = paintAt (12);
    // 10 and 40 lie on either side of the middle, so no bar goes out from 12. The line sits on x
    // 25, the border of columns 24 and 25, and tints both.
    EXPECT_TRUE (near (image.getPixelAt (10, 10), bg));
    EXPECT_TRUE (near (image.getPixelAt (40, 10), bg));
    EXPECT_FALSE (near (image.getPixelAt (24, 10), bg));
    EXPECT_FALSE (near (image.getPixelAt (25, 10), bg));

    image = paintAt (24); // (26, 1.5, 21, 17)
    // Column 25 stays free, so the bar keeps a gap of 1 px to the middle, and 26 to 46 are its 21
    // columns.
    EXPECT_TRUE (near (image.getPixelAt (25, 10), bg));
    EXPECT_TRUE (near (image.getPixelAt (26, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (46, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (47, 10), bg.interpolatedWith (bg.darker (1.0f), 0.5f), 3)); // half the outline

    image = paintAt (0); // (3, 1.5, 21, 17)
    // The mirror image of the bar for 24: columns 3 to 23, with the same gap before the middle.
    EXPECT_TRUE (near (image.getPixelAt (3, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (23, 10), barFill));
    EXPECT_TRUE (near (image.getPixelAt (24, 10), bg));

    // "fade" brightens the body by up to 0.1.
    box.slider.getProperties().set ("fade", 1.0);
    EXPECT_TRUE (near (paintAt (12).getPixelAt (10, 10), bg.brighter (0.1f)));

    // The value text shows only while enabled.
    box.slider.setColour (juce::Slider::textBoxTextColourId, textColour);
    // 7 is away from the centre, so its text is painted over body and bar together, as in normal
    // use.
    EXPECT_GT (countNear (paintAt (7), textColour, 8), 0);
    box.slider.setEnabled (false);
    // The wide tolerance also catches glyph pixels that are blended with the body, so faint
    // leftovers of the text would count.
    EXPECT_EQ (countNear (paintAt (7), textColour, 60), 0);
}

TEST_F (NumberLabelLooks, LabelsWeightSizeJustificationAndDimming)
{
    // KvCLAF_Label: no background, the colour's alpha replaced by 255, or 97 while disabled.
    TextLabel label (plainLabel, "Trigger", 120, 30);
    auto image = render (label.label);
    // The label's text colour has alpha 0x80, so full alpha in the picture shows that the style
    // replaced it.
    EXPECT_EQ (maxAlpha (image), 255);
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
    // Taken at the default size and used below as the measure for "fnth": 28 points should double
    // this height.
    const auto ink14 = inkBounds (image);
    EXPECT_LT (ink14.getX(), 10); // the default justification is centred-left

    label.label.setEnabled (false);
    image = render (label.label);
    EXPECT_EQ (maxAlpha (image), 97);
    // At most 97 of alpha is present, so the usual limit of 128 would find no ink; 60 keeps the
    // well-covered pixels.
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
    // Both pictures use the same text and the 28-point size set above, so the face is the one
    // difference. A margin of 20 % rules out mere rounding.
    EXPECT_GT (inkCount ("Bold"), inkCount ("Light") * 1.2);

    // KvCLAF_BlkLabel: a filled background and the text colour as it is; disabling changes nothing.
    const juce::Colour labelBg { 0xff353738 };
    TextLabel blk (blkLabel, "CC 1", 80, 24);
    image = render (blk.label);
    EXPECT_TRUE (near (image.getPixelAt (3, 12), labelBg));
    EXPECT_TRUE (near (image.getPixelAt (40, 0), labelBg));
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255); // corner 1
    // The half-transparent text must show as a blend with the background. The next check makes
    // sure that it was not drawn solid, as the plain label does.
    EXPECT_GT (countNear (image, labelBg.overlaidWith (juce::Colour (0x80eeeeee)), 3), 0);
    EXPECT_EQ (countNear (image, juce::Colour (0xffeeeeee), 30), 0);
    blk.label.setEnabled (false);
    EXPECT_EQ (maxDifference (image, render (blk.label)), 0);

    // KvCLAF_MenuLabel: a rounded background inset by 1 px (corner 3) and text at 0.9 of the inner height.
    TextLabel menu (menuLabel, "Ab", 150, 32);
    // White stands out from the dark background and lets colourBounds separate the glyphs from it.
    menu.label.setColour (juce::Label::textColourId, juce::Colours::white);
    image = render (menu.label);
    EXPECT_EQ (image.getPixelAt (0, 16).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (149, 16).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (140, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (140, 31).getAlpha(), 0);
    EXPECT_TRUE (near (image.getPixelAt (140, 1), labelBg));
    EXPECT_TRUE (near (image.getPixelAt (148, 16), labelBg));
    // At the corner of the inset box the rounding takes away part of the pixel, while (140, 1) on
    // the straight edge is filled.
    EXPECT_LT (image.getPixelAt (1, 1).getAlpha(), 200);
    EXPECT_GT (countNear (image, juce::Colours::white, 8), 0);
    const auto textInk = colourBounds (image, juce::Colours::white, 120);
    EXPECT_LT (textInk.getX(), 8); // the label's own justification: centred-left
    juce::GlyphArrangement glyphs;
    // A reference for the height: the inner height is 32 - 2 = 30, so the text is 27 px high. The
    // painted glyphs are compared with the outlines of the same text in that font.
    glyphs.addLineOfText (juce::Font ("Medium", 0.9f * 30.0f, juce::Font::bold), "Ab", 0.0f, 0.0f);
    juce::Path outlines;
    glyphs.createPath (outlines);
    EXPECT_NEAR (textInk.getHeight(), outlines.getBounds().getHeight(), 2.0f);
}

TEST_F (NumberLabelLooks, ScrollbarTrackThumbAndGrip)
{
    // false makes the bar horizontal, so thumb start and size count along x.
    juce::ScrollBar bar (false);
    bar.setBounds (0, 0, 200, 16);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff5a5a5a));
    const juce::Colour grip { 0xff181818 }, trackColour { 0xff282828 };

    // Calls the style directly, so thumb position and mouse state are plain arguments and no real
    // scrolling or mouse is needed.
    auto paint = [&] (int x, int y, int w, int h, int thumbStart, int thumbSize, bool over, bool down)
    {
        return render (200,
                       16,
                       [&] (juce::Graphics& g)
                       { scrollbar.drawScrollbar (g, bar, x, y, w, h, false, thumbStart, thumbSize, over, down); });
    };

    // A 2 px track through the middle; the thumb (40, 0, 80, 16) filled from y 3 to 13.
    auto image = paint (0, 0, 200, 16, 40, 80, false, false);
    // The middle of 16 px is y 8, so the 2 px track covers rows 7 and 8 and leaves 6 and 9 empty.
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
    // The columns directly beside the bars keep the thumb colour, which fixes the width of each
    // bar from both sides.
    for (int x : { 61, 64, 78, 81, 95, 98 })
        EXPECT_TRUE (near (image.getPixelAt (x, 8), juce::Colour (0xff5a5a5a))) << x;
    // The end squares are as wide as the bar is high, 16 px, so their centres are at 40 + 8 = 48
    // and 120 - 8 = 112. The dots are small and soft-edged, hence the tolerance of 20.
    EXPECT_TRUE (near (image.getPixelAt (48, 8), grip, 20));
    EXPECT_TRUE (near (image.getPixelAt (112, 8), grip, 20));

    // Hovered or pressed: the thumb brightened by 0.25.
    for (auto [over, down] : { std::pair { true, false }, std::pair { false, true } })
        EXPECT_TRUE (near (paint (0, 0, 200, 16, 40, 80, over, down).getPixelAt (70, 5),
                           juce::Colour (0xff5a5a5a).brighter (0.25f)));

    // A thumb less than 6 px high gets no fill.
    image = paint (0, 5, 200, 5, 40, 80, false, false);
    // The area is 5 px high and the thumb would take that height, which is below the limit, so its
    // colour must not turn up at all.
    EXPECT_EQ (countNear (image, juce::Colour (0xff5a5a5a), 4), 0);
}

//==============================================================================
TEST_F (NumberLabelLooks, ContactSheet)
{
    // Pictures for comparing the looks by eye, with one entry for each state that changes how a
    // style paints.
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
    for (int i = 0; i < gridTexts.size(); ++i)
    {
        NumberBox box (gridBox, 40, 24);
        // The texts set the range first; setting the index earlier would be overwritten or clipped
        // when the range changes.
        box.showTexts (gridTexts);
        box.slider.setValue (i, juce::dontSendNotification);
        box.slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd0d0d0));
        // The first two entries are plain texts and stay in text mode; the rest name icons.
        if (i >= 2)
            box.slider.getProperties().set ("svgflag", 1);
        // Assigned on each pass, so the hover is on for the second entry and off again for the
        // next one.
        gridBox.hovered = i == 1;
        sheet.add ("grid box " + gridTexts[i] + (i == 1 ? " hovered" : ""), box.slider);
    }
    gridBox.hovered = false;

    // The centred entries cover the left bar, the centre line and the right bar at half and full
    // length. The last repeats 18 without centring, to compare both forms at the same value.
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
    // A second label with the same text, so that the dimming is the one difference between the two
    // pictures.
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
    // Painted through a callback, as the thumb and mouse state are handed to the style and do not
    // come from the scroll bar. The flag is captured by value because it changes with the loop.
    for (bool over : { false, true })
        sheet.add (over ? "scroll bar hovered" : "scroll bar",
                   200,
                   16,
                   [&, over] (juce::Graphics& g)
                   { scrollbar.drawScrollbar (g, bar, 0, 0, 200, 16, false, 40, 80, over, false); });

    const auto file = sheet.write ("number_boxes_labels_scrollbars.png");
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}
} // namespace NumberLabelLooksTests
