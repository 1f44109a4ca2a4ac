/*
 * Renders sliders and a label through five look-and-feel styles and checks the images: bars and
 * arcs by probing colours, texts and icons against pictures or bounds built in the test.
 * makeSlider gives a test its slider with a fixed palette; named properties such as "barflag" or
 * "iscent" then switch the style's modes between one render and the next. The styles belong to the
 * fixture and the components only point to them, so a component has to be gone or detached before
 * the fixture is. The last test probes no pixels; it collects the states on one sheet and writes
 * it to a PNG.
 */
#include "lookandfeel/KvCLAF_CenterNumbBox.h"
#include "lookandfeel/KvCLAF_FxKnob.h"
#include "lookandfeel/KvCLAF_HarmKnob.h"
#include "lookandfeel/KvCLAF_NumbBox.h"
#include "lookandfeel/KvCLAF_SizeBox2.h"
#include "lookandfeel/OrvexoIcons.h"
#include "support/StyleProbe.h"

#include <cmath>
#include <memory>

using namespace StyleProbe;

namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;
const juce::Colour box { 0xff303840 }, bar { 0xff4080c0 }, text { 0xffe0d8c0 }, outline { 0xff806040 },
    thumb { 0xff50a050 }, clear { 0x00000000 };

// Builds a slider at the origin, so image coordinates equal slider coordinates. The caller owns
// it, while the slider keeps just a pointer to the style. An interval of 0 leaves the value
// continuous; the tests that compare a number pass 1.0, which makes the slider print 42 as "42"
// without decimals.
std::unique_ptr<juce::Slider>
    makeSlider (juce::LookAndFeel& style, int w, int h, double min, double max, double value, double interval = 0.0)
{
    auto slider = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider->setLookAndFeel (&style);
    slider->setBounds (0, 0, w, h);
    // The angles run clockwise from twelve o'clock, from 225° to 495°, which is 135° one turn
    // further on. A value at proportion p therefore sits at 225° + 270° × p: 0.5 gives 360°,
    // straight up, and 0.25 gives 292.5°. The knob tests derive their probe angles from this.
    slider->setRotaryParameters (1.25f * pi, 2.75f * pi, true);
    // The range has to come before the value, since setValue pulls a value into the range in
    // force: -1 would end up at 0 in a slider that still had its default range.
    slider->setRange (min, max, interval);
    slider->setValue (value, juce::dontSendNotification);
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
    // The result runs from the first match to just past the last, so columns 0 to 49 give (0, 50).
    // Gaps are not noticed: matches at 3 and 9 alone would give (3, 10). Without a match first
    // stays at -1 and the empty range comes back, which the tests compare with to say "no bar".
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        if (near (image.getPixelAt (x, y), colour, tolerance))
        {
            first = first < 0 ? x : first;
            last = x;
        }
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}

// The pixel on a knob's arc at an angle (clockwise from twelve o'clock).
juce::Colour onArc (const juce::Image& image, float cx, float cy, float radius, float degrees)
{
    // The cosine is subtracted because y grows downwards. With centre (30, 30.18) and radius 28,
    // 270° lands on (2, 30.18), which is pixel (2, 30), and 90° on (58, 30.18), which is pixel
    // (58, 30).
    const auto a = juce::degreesToRadians (degrees);
    return image.getPixelAt ((int) std::floor (cx + radius * std::sin (a)),
                             (int) std::floor (cy - radius * std::cos (a)));
}

// The colour of the most opaque pixel of an area, made opaque: the fill colour of thin shapes.
juce::Colour mostOpaque (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Colour best;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    // Antialiasing lowers the alpha of a thin shape but keeps its colour, so the pixel can be
    // compared with the plain fill once its alpha is raised. An area without ink gives opaque
    // black. The cast selects the overload that takes 0 to 255 instead of 0 to 1.
    return best.withAlpha ((juce::uint8) 255);
}

// Holds one instance of each style for the length of a test. Two are wrapped in Hoverable, whose
// hovered flag lets a test render the mouse-over look without a mouse. The flag stays set until it
// is cleared, so the tests reset it before they go on to other looks.
class NumberKnobStyles : public StyleTest
{
protected:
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
    // The range reaches below zero, which lets the expected bar tell two rules apart: 0.5 over a
    // top of 1 is half of the 100 px, columns 0 to 49, while the value's place between -1 and 1
    // would give 75 px.
    auto slider = makeSlider (centre, 100, 24, -1.0, 1.0, 0.5);
    slider->setName ("Vel");
    const int row = 2; // above the texts

    EXPECT_EQ (span (render (*slider), row, bar), juce::Range<int>()); // "barflag" absent: no bar

    slider->getProperties().set ("barflag", 1);
    EXPECT_EQ (span (render (*slider), row, bar), juce::Range<int> (0, 50)); // (0, 0, 50, h)

    centre.hovered = true;
    auto image = render (*slider);
    EXPECT_EQ (span (image, row, bar.brighter (0.3f)), juce::Range<int> (0, 50));
    EXPECT_TRUE (near (image.getPixelAt (95, row), box.brighter (0.08f)));
    centre.hovered = false;

    slider->setValue (-1.0); // at the minimum: no bar
    EXPECT_EQ (span (render (*slider), row, bar), juce::Range<int>());

    // "bipolar": the middle is zero.
    slider->getProperties().set ("bipolar", 1);
    // The bar runs between the middle, column 50, and the value, with 50 px for a full half: -0.5
    // gives 50 - 25 = 25, so (25, 50). -1.0 fills the whole left half here, although it drew no
    // bar before "bipolar" was set. At 0 both ends meet and the range is empty.
    const struct
    {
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
    slider->setValue (0.5);
    // NaN needs its own case beside zero and text, because an ordered comparison such as top <= 0
    // is false for it and would let it through to the division.
    for (auto top : { juce::var (0.0), juce::var ("x"), juce::var (std::nan ("")) })
    {
        slider->getProperties().set ("maxval", top);
        image = render (*slider);
        EXPECT_EQ (span (image, row, bar), juce::Range<int>()) << top.toString();
        EXPECT_TRUE (near (image.getPixelAt (30, row), box));
    }
    // A top above the slider's own maximum shortens the bar: 0.5 / 2 × 100 = 25 px.
    slider->getProperties().set ("maxval", 2.0);
    EXPECT_EQ (span (render (*slider), row, bar), juce::Range<int> (0, 25));
}

TEST_F (NumberKnobStyles, CenterNumbBoxTextsAndMargin)
{
    // Builds the picture to compare with by calling the style's own drawTextAsPath, so the test
    // pins face, size, area and justification and needs no stored glyphs. The inner lambda may
    // capture the arguments by reference because render hands back the finished picture while they
    // are still in scope.
    auto expected = [this] (int w, const juce::String& name, const juce::String& value, const juce::String& face)
    {
        return render (
            w,
            24,
            [&] (juce::Graphics& g)
            {
                g.setColour (box);
                g.fillRoundedRectangle (0.0f, 0.0f, (float) w, 24.0f, 1.0f);
                // The cast cuts off the fraction: 0.11 × 27 = 2.97 becomes 2 and 0.11 × 28 = 3.08
                // becomes 3. The margin comes off both sides, which leaves 100 - 22 = 78 px for
                // the texts at a width of 100.
                const auto m = (float) juce::jmax (2, (int) (0.11 * w));
                const juce::Rectangle<float> area (m, 0.0f, (float) w - 2.0f * m, 24.0f);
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
        auto slider = makeSlider (centre, w, 24, 0.0, 100.0, 42.0, 1.0);
        EXPECT_LE (maxDifference (render (*slider), expected (w, {}, "42", "Medium")), 1) << w;

        slider->setName ("V");
        EXPECT_LE (maxDifference (render (*slider), expected (w, "V", "42", "Medium")), 1) << w;
    }

    auto slider = makeSlider (centre, 100, 24, 0.0, 100.0, 42.0, 1.0);
    slider->getProperties().set ("fontface", "Light");
    EXPECT_LE (maxDifference (render (*slider), expected (100, {}, "42", "Light")), 1);

    // Disabled: the background only, whatever the value, name and bar.
    slider->getProperties().set ("barflag", 1);
    slider->setEnabled (false);
    const auto disabled = render (*slider);
    // The crop leaves out the 1 px rim, where the rounded corners blend with the clear ground. The
    // other 98 × 22 pixels must have the plain box colour, so a single pixel of bar or text fails
    // the count.
    EXPECT_EQ (countNear (crop (disabled, { 1, 1, 98, 22 }), box), 98 * 22);
    slider->setValue (80.0);
    slider->setName ("Other");
    EXPECT_EQ (maxDifference (disabled, render (*slider)), 0);
}

TEST_F (NumberKnobStyles, SizeBox2BarOutlineFadeAndText)
{
    const auto barOverBox = box.overlaidWith (text.withAlpha ((juce::uint8) 0x26));

    // The odd width puts the middle at 40.5. A value of 50 out of 100 is 40.5 px, less 4 leaves
    // 36.5, so the bar runs from 2 to 38.5. Column 38 is only half covered and misses the
    // tolerance of 3, which is why the span ends at 38.
    auto slider = makeSlider (sizeBox, 81, 24, 0.0, 100.0, 50.0);
    slider->textFromValueFunction = [] (double) { return juce::String(); };
    auto image = render (*slider);
    EXPECT_TRUE (near (image.getPixelAt (40, 22), box)); // the box ends 1.2 px above the bottom
    EXPECT_EQ (span (image, 12, barOverBox), juce::Range<int> (2, 38)); // (2, 2, 40.5 - 4, h - 4)
    EXPECT_TRUE (near (image.getPixelAt (10, 1), box));
    EXPECT_TRUE (near (image.getPixelAt (10, 2), barOverBox));
    EXPECT_TRUE (near (image.getPixelAt (10, 21), barOverBox));
    EXPECT_TRUE (near (image.getPixelAt (10, 22), box));

    // "centflag": from the middle (40.5); at the maximum it ends 2 px short of the right edge, at 0 it is
    // a 1-px line over the full height.
    slider->setRange (-100.0, 100.0);
    slider->getProperties().set ("centflag", 1);
    // The columns fit a bar that starts 2 px from the middle and is value / 100 × 40.5 - 4 px
    // long. For 50 that is 16.25 px, from 42.5 to 58.75, with columns 43 to 57 fully covered. For
    // -50 it runs from 22.25 to 38.5, so 23 to 37 are full.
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
    EXPECT_EQ (span (image, 12, barOverBox), juce::Range<int> (40, 41));
    EXPECT_GT (image.getPixelAt (40, 23).getAlpha(), image.getPixelAt (39, 23).getAlpha()); // down to the bottom

    // A range whose top is not above 0 has no bar to fill.
    slider->setRange (-10.0, 0.0);
    // The value lies half way up the range, yet with a top of 0 as the divisor there is no length
    // to work out, so no bar may appear.
    slider->setValue (-5.0);
    slider->getProperties().remove ("centflag");
    EXPECT_EQ (span (render (*slider), 12, barOverBox), juce::Range<int>());

    // The outline shows with the hover fade: clear at 0, opaque at 1 or more.
    slider->getProperties().set ("fade", 0.0);
    EXPECT_LT (render (*slider).getPixelAt (0, 12).getAlpha(), 200);
    for (auto fade : { 1.0, 4.0 })
    {
        slider->getProperties().set ("fade", fade);
        EXPECT_TRUE (near (render (*slider).getPixelAt (0, 12), outline.brighter (0.1f))) << fade;
    }

    // Value text: "Regular" at "fnth" points, centred in the box less its edges.
    auto withText = makeSlider (sizeBox, 81, 30, 0.0, 100.0, 0.0);
    withText->textFromValueFunction = [] (double) { return juce::String ("88"); };
    auto noText = makeSlider (sizeBox, 81, 30, 0.0, 100.0, 0.0);
    noText->textFromValueFunction = [] (double) { return juce::String(); };
    // The text sits on an opaque box, so its bounds can't be read from alpha. Pixels that differ
    // by more than 10 between the two boxes are marked white on a clear image, and inkBounds
    // measures the marks. Rendering happens at the call, so a changed "fnth" is picked up.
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
    EXPECT_NEAR ((double) at20.getHeight() / at14.getHeight(), 20.0 / 14.0, 0.12);
    EXPECT_NEAR (at14.toFloat().getCentreX(), 40.5f, 1.0f);
    EXPECT_NEAR (at20.toFloat().getCentreY(), 1.0f + 27.8f / 2.0f, 1.5f);

    // Disabled: background and outline only.
    withText->getProperties().set ("fade", 1.0);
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
    auto slider = makeSlider (numb, 40, 30, 0.0, 3.0, 1.0);
    // The slider's value serves as an index into this table, and jlimit keeps it within 0 to 3.
    // The function refers to the table instead of copying it, so it is good only while the table
    // is in scope.
    const char* texts[] = { "Flat", "Up", "Down", "7" };
    slider->textFromValueFunction = [&texts] (double v) { return juce::String (texts[juce::jlimit (0, 3, (int) v)]); };

    auto image = render (*slider);
    EXPECT_TRUE (near (image.getPixelAt (1, 15), thumb));
    EXPECT_TRUE (near (image.getPixelAt (38, 15), thumb));
    EXPECT_EQ (image.getPixelAt (0, 15).getAlpha(), 0);

    numb.hovered = true;
    EXPECT_TRUE (near (render (*slider).getPixelAt (1, 15), thumb.brighter (0.4f)));
    numb.hovered = false;

    const OrvexoIcons::Id icons[] = { OrvexoIcons::arrowRight, OrvexoIcons::arrowUpRight, OrvexoIcons::arrowDownRight };
    for (int v = 0; v < 3; ++v)
    {
        slider->setValue (v);
        const auto icon = OrvexoIcons::load (icons[v]);
        // The icon is scaled into a 38 × 20 area with its proportions kept, so it may fill just
        // one direction. The integer container rounds outwards and faint antialiased edges can
        // fall short of it, hence the allowance of 1 px on each side.
        const auto expected =
            icon.getBounds().transformedBy (icon.getTransformToScaleToFit ({ 1.0f, 5.0f, 38.0f, 20.0f }, true));
        const auto inside = render (*slider);
        const auto ink = inkBounds (inside, { 2, 2, 36, 26 });
        const auto e = expected.getSmallestIntegerContainer();
        EXPECT_NEAR (ink.getX(), e.getX(), 1) << texts[v];
        EXPECT_NEAR (ink.getRight(), e.getRight(), 1) << texts[v];
        EXPECT_NEAR (ink.getY(), e.getY(), 1) << texts[v];
        EXPECT_NEAR (ink.getBottom(), e.getBottom(), 1) << texts[v];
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

    // Both knob styles have to follow the same geometry and arc rules, so one body runs over the
    // two. The second pass builds a new knob, free of the property, name and disabled state that
    // the first one ends with.
    for (auto* style : std::initializer_list<KvCLAF_Base*> { &harm, &fx })
    {
        auto knob = makeSlider (*style, 60, 80, 0.0, 1.0, 0.5);
        knob->setColour (juce::Slider::textBoxTextColourId, clear); // keep the texts off the arcs

        auto image = render (*knob);
        // At 0.5 the value points straight up, so its arc covers 225° to 360°. The probes at 230°
        // and 130° lie 5° inside the two ends of the track, and 180° lies in the gap between 135°
        // and 225°.
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 270.0f), bar)); // value arc from the left end to the top
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 90.0f), outline)); // the rest of the track
        EXPECT_EQ (onArc (image, cx, cy, r, 180.0f).getAlpha(), 0); // the gap at the bottom
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 230.0f), bar));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 130.0f), outline));

        // From here on the arc runs between the value and the top, on whichever side the value
        // lies. At 0.5 the two meet, so the bare track is left on both sides.
        knob->getProperties().set ("iscent", 1);
        EXPECT_TRUE (near (onArc (render (*knob), cx, cy, r, 270.0f), outline)); // centred: no value arc
        EXPECT_TRUE (near (onArc (render (*knob), cx, cy, r, 90.0f), outline));

        knob->setValue (0.25); // a = 292.5°: from there to the top
        image = render (*knob);
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 315.0f), bar));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 270.0f), outline));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 45.0f), outline));

        knob->setValue (0.75); // from the top to a = 67.5°
        image = render (*knob);
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 45.0f), bar));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 10.0f), bar));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 80.0f), outline));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 330.0f), outline));

        knob->setValue (1.0); // from the top to the right end
        image = render (*knob);
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 90.0f), bar));
        EXPECT_TRUE (near (onArc (image, cx, cy, r, 300.0f), outline));

        knob->setValue (0.0); // the lowest: from the left end up to the top
        EXPECT_TRUE (near (onArc (render (*knob), cx, cy, r, 270.0f), bar));
        EXPECT_TRUE (near (onArc (render (*knob), cx, cy, r, 350.0f), bar));

        // "----" and disabled look alike: the track at half alpha and nothing of the value.
        knob->setName ("----");
        // Taken at value 0 with "iscent" on, where an active knob has just shown its value arc at
        // 270°. Finding the half-transparent track there instead shows that the value is not
        // drawn.
        const auto inactive = render (*knob);
        EXPECT_TRUE (near (onArc (inactive, cx, cy, r, 270.0f), outline.withAlpha ((juce::uint8) 0x80)));
        // The name is cleared before the knob is disabled, so that the disabled state alone
        // accounts for the second picture.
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
    wide->getProperties().set ("iscent", 1);
    auto image = render (*wide);
    EXPECT_NEAR (image.getPixelAt (50, 0).getAlpha(), 128, 12);
    EXPECT_EQ (image.getPixelAt (50, 2).getAlpha(), 255);
    EXPECT_TRUE (near (image.getPixelAt (29, 23), outline));
    EXPECT_TRUE (near (image.getPixelAt (71, 23), outline));
    EXPECT_EQ (image.getPixelAt (26, 23).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (73, 23).getAlpha(), 0);

    // Narrow and tall (40 × 120: zone 89): it starts 0.02 × 89 + 1 = 2.78 below the top.
    auto tall = makeSlider (harm, 40, 120, 0.0, 1.0, 0.5);
    tall->setColour (juce::Slider::textBoxTextColourId, clear);
    tall->getProperties().set ("iscent", 1);
    image = render (*tall);
    EXPECT_EQ (image.getPixelAt (20, 0).getAlpha(), 0);
    EXPECT_NEAR (image.getPixelAt (20, 1).getAlpha(), 0.72 * 255, 14);
    EXPECT_EQ (image.getPixelAt (20, 2).getAlpha(), 255);

    // No room: nothing at all.
    auto tiny = makeSlider (fx, 2, 2, 0.0, 1.0, 0.5);
    EXPECT_EQ (maxAlpha (render (*tiny)), 0);
}

TEST_F (NumberKnobStyles, HarmKnobValueInsideAndNameUnder)
{
    auto knob = makeSlider (harm, 60, 80, -12.0, 12.0, 7.0, 1.0);
    knob->setName ("3");
    knob->setColour (juce::Slider::trackColourId, clear);

    const auto expected = render (60,
                                  80,
                                  [this] (juce::Graphics& g)
                                  {
                                      // The value's area is a square of side G about the centre:
                                      // 30 - 25.2 = 4.8 across and 30.18 - 25.2 = 4.98 down.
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
    // The crops keep out the track, which the expected picture does not contain. The corners of
    // valueArea lie about 25.6 px from the centre, inside the line's inner edge at 26.5, and
    // nameArea falls within the gap at the bottom.
    EXPECT_LE (maxDifference (crop (image, valueArea), crop (expected, valueArea)), 1);
    EXPECT_LE (maxDifference (crop (image, nameArea), crop (expected, nameArea)), 1);
    // Two empty crops would match as well, so the expected picture itself must hold strong ink in
    // both places.
    EXPECT_GT (maxAlpha (expected, valueArea), 200);
    EXPECT_GT (maxAlpha (expected, nameArea), 200);

    // Inactive: the track at half alpha and no texts. The track's alpha is replaced, so even a clear
    // outline colour shows.
    knob->setName ("----");
    image = render (*knob);
    EXPECT_EQ (maxAlpha (image), 0x80);
    EXPECT_EQ (maxAlpha (image, valueArea), 0);
    EXPECT_EQ (maxAlpha (image, nameArea), 0);
}

TEST_F (NumberKnobStyles, FxKnobBodyDiscPointerAndName)
{
    const juce::Colour body { 0xff101010 };
    const float cx = 30.0f, cy = 30.18f;

    auto knob = makeSlider (fx, 60, 80, 0.0, 1.0, 0.5);
    knob->setName ("Rnd");
    auto image = render (*knob);

    // Body radius 0.78 R = 21.84, inner disc 0.86 of it = 18.78.
    EXPECT_TRUE (near (image.getPixelAt ((int) (cx - 20.3f), (int) cy), body));
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy + 12.0f)), thumb));
    EXPECT_TRUE (near (image.getPixelAt ((int) (cx + 12.0f), (int) cy), thumb));
    // The pointer stands upright at the top position, from 0.6 R to 0.13 R above the centre.
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 10.0f)), bar));
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 16.0f)), bar));
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 2.0f)), thumb));
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 18.0f)), thumb));

    // Turned with the value: at the lowest position it points down to the left (225°).
    knob->setValue (0.0);
    image = render (*knob);
    // The old place must be disc again, which shows that the pointer has moved and was not drawn a
    // second time.
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 10.0f)), thumb));
    const auto a = juce::degreesToRadians (225.0f);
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
    // The crop starts at row 53 because the body reaches down to 30.18 + 21.84 = 52.02; above that
    // row the picture holds more than the name.
    EXPECT_LE (maxDifference (crop (image, { 0, 53, 60, 27 }), crop (name, { 0, 53, 60, 27 })), 1);
    EXPECT_GT (maxAlpha (name, { 0, 53, 60, 27 }), 200);

    // Inactive: the body at half alpha, no disc, pointer or name.
    knob->setName ("----");
    image = render (*knob);
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy + 12.0f)), body.withAlpha ((juce::uint8) 0x80)));
    EXPECT_TRUE (near (image.getPixelAt ((int) cx, (int) (cy - 10.0f)), body.withAlpha ((juce::uint8) 0x80)));
    EXPECT_EQ (maxAlpha (image, { 0, 53, 60, 27 }), 0);
}

TEST_F (NumberKnobStyles, FxKnobLabelsDrawOnlyWhileEnabled)
{
    // The label gets a parent because a component counts as enabled only while its parents are
    // too. Disabling the panel alone has to be enough to remove the text, so the label's own flag
    // is never touched here.
    juce::Component panel;
    juce::Label label ({}, "Amount");
    label.setLookAndFeel (&fx);
    label.setBounds (0, 0, 80, 20);
    label.setColour (juce::Label::textColourId, text);
    label.setJustificationType (juce::Justification::centredLeft);
    panel.addAndMakeVisible (label);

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

    panel.setEnabled (false);
    EXPECT_EQ (maxAlpha (render (label)), 0);
    label.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (NumberKnobStyles, ContactSheet)
{
    ContactSheet sheet ("Number boxes and knobs", 6);

    auto add = [&] (const juce::String& caption, juce::Slider& s) { sheet.add (caption, s); };

    {
        // The sliders live only inside their block and change between the calls, while the sheet
        // is written at the very end, so each state has to be in the sheet by the time add
        // returns.
        auto s = makeSlider (centre, 110, 24, 0.0, 127.0, 100.0, 1.0);
        s->setName ("Vel");
        s->getProperties().set ("barflag", 1);
        s->getProperties().set ("maxval", 127.0);
        add ("CenterNumb bar", *s);
        centre.hovered = true;
        add ("CenterNumb bar hover", *s);
        centre.hovered = false;
        s->getProperties().set ("bipolar", 1);
        // Moving the range pulls the value from 100 down to 64. "maxval" has to move with it:
        // against the old 127, a value of -32 would fill about a quarter of the left half instead
        // of half of it.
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
        for (int v = 0; v < 4; ++v)
        {
            s->setValue (v);
            add (juce::String ("NumbBox ") + texts[v], *s);
        }
        numb.hovered = true;
        add ("NumbBox hover", *s);
        numb.hovered = false;
    }

    for (auto* style : std::initializer_list<KvCLAF_Base*> { &harm, &fx })
    {
        const juce::String kind (style == &harm ? "Harm" : "Fx");
        auto k = makeSlider (*style, 60, 80, -12.0, 12.0, 7.0, 1.0);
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
        auto w = makeSlider (*style, 100, 60, 0.0, 100.0, 30.0, 1.0);
        w->setName ("wide");
        add (kind + " wide", *w);
    }

    // The one thing checked here is that the file exists; judging the looks is left to the eye.
    const auto file = sheet.write ("NumberKnobStyles.png");
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}
