#include "lookandfeel/KvCLAF_MSlider.h"
#include "lookandfeel/KvCLAF_MSlider3.h"
#include "lookandfeel/KvCLAF_MSliderArp.h"
#include "lookandfeel/KvCLAF_MSliderOct.h"
#include "lookandfeel/KvCLAF_MSliderPch.h"
#include "support/StyleProbe.h"

using namespace StyleProbe;

namespace
{
const juce::Colour stepBg { 0xff28292a }, barColour { 0xff3c8ad8 }, overBar { 0xffffffff };

// A lane step as the strips set it up: a vertical bar slider without text box or outline.
struct Step
{
    Step (juce::LookAndFeel& style, int w, int h, double min, double max, double value)
    {
        slider.setLookAndFeel (&style);
        slider.setBounds (0, 0, w, h);
        slider.setRange (min, max, 1.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setColour (juce::Slider::thumbColourId, barColour);
        slider.setColour (juce::Slider::backgroundColourId, overBar);
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        slider.getProperties().set ("bgc", "ff28292a");
    }

    ~Step() { slider.setLookAndFeel (nullptr); }

    // The style's own drawing, with the bar's top at the given y.
    juce::Image paint (juce::LookAndFeel& style, float sliderPos)
    {
        return render (slider.getWidth(),
                       slider.getHeight(),
                       [&] (juce::Graphics& g)
                       {
                           style.drawLinearSlider (g,
                                                   0,
                                                   0,
                                                   slider.getWidth(),
                                                   slider.getHeight(),
                                                   sliderPos,
                                                   0.0f,
                                                   0.0f,
                                                   juce::Slider::LinearBarVertical,
                                                   slider);
                       });
    }

    void hover (bool over, bool down)
    {
        slider.getProperties().set ("mouseover", over ? 1 : 0);
        slider.getProperties().set ("mousedown", down ? 1 : 0);
    }

    juce::Slider slider { juce::Slider::LinearBarVertical, juce::Slider::NoTextBox };
};

// Pixels of the text box that are plainly the colour drawn over the bar (white), above and below a row.
int whiteInk (const juce::Image& image, juce::Rectangle<int> area)
{
    return countNear (crop (image, area), overBar, 40);
}

juce::Colour over (juce::Colour below, juce::Colour above) { return below.overlaidWith (above); }

class LaneSliderLooks : public StyleTest
{
protected:
    KvCLAF_MSlider value;
    KvCLAF_MSlider3 probability;
    KvCLAF_MSliderOct octave;
    KvCLAF_MSliderArp arpKey;
    KvCLAF_MSliderPch pitch;
};
} // namespace

//==============================================================================
TEST_F (LaneSliderLooks, ValueBarBackgroundOutlineAndCorners)
{
    Step step (value, 30, 100, 0, 127, 64);
    auto image = step.paint (value, 40.0f);

    // The drawing bounds leave 2 px clear at each side; only half of the bar's outline reaches into them.
    for (int x : { 0, 29 })
        EXPECT_EQ (image.getPixelAt (x, 70).getAlpha(), 0) << x;
    for (int x : { 1, 28 })
        EXPECT_TRUE (near (image.getPixelAt (x, 70), barColour.darker (1.9f).withAlpha ((juce::uint8) 128), 4)) << x;

    EXPECT_TRUE (near (image.getPixelAt (15, 20), stepBg));
    EXPECT_TRUE (near (image.getPixelAt (15, 70), barColour));

    // A 1 px outline in the bar colour darker by 1.9 runs along the top edge, half over the bar.
    EXPECT_TRUE (near (image.getPixelAt (15, 40), barColour.interpolatedWith (barColour.darker (1.9f), 0.5f), 4));
    EXPECT_TRUE (near (image.getPixelAt (15, 41), barColour));

    // Rounded top corners (radius 4), square bottom corners.
    EXPECT_FALSE (near (image.getPixelAt (3, 40), image.getPixelAt (15, 40), 20));
    EXPECT_TRUE (near (image.getPixelAt (3, 99), image.getPixelAt (15, 99), 2));

    // No "bgc": the background is transparent.
    step.slider.getProperties().remove ("bgc");
    image = step.paint (value, 40.0f);
    EXPECT_EQ (image.getPixelAt (15, 20).getAlpha(), 0);

    // Disabled: the bar turns a fixed grey.
    step.slider.setEnabled (false);
    EXPECT_TRUE (near (step.paint (value, 40.0f).getPixelAt (15, 70), juce::Colour (0xff404142)));
}

TEST_F (LaneSliderLooks, BipolarBarAroundTheCentre)
{
    Step step (value, 30, 100, -12, 12, 0);
    step.slider.getProperties().set ("biflag", 1);
    step.slider.getProperties().set ("bgc", "0");

    // Zero: a 1 px line centred on y 50, nothing else.
    auto image = step.paint (value, 50.0f);
    EXPECT_TRUE (near (image.getPixelAt (15, 49), barColour.withAlpha ((juce::uint8) 128), 3));
    EXPECT_TRUE (near (image.getPixelAt (15, 50), barColour.withAlpha ((juce::uint8) 128), 3));
    EXPECT_EQ (maxAlpha (image, { 0, 0, 30, 49 }), 0);
    EXPECT_EQ (maxAlpha (image, { 0, 51, 30, 49 }), 0);

    // Positive: from the value down to the centre, no outline on the top edge.
    step.slider.setValue (6, juce::dontSendNotification);
    image = step.paint (value, 25.0f);
    EXPECT_TRUE (near (image.getPixelAt (15, 25), barColour));
    EXPECT_TRUE (near (image.getPixelAt (15, 49), barColour));
    EXPECT_EQ (image.getPixelAt (15, 24).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (15, 50).getAlpha(), 0);

    // Negative: from the centre down by |v| / 12 of the half height, whatever the slider position says.
    step.slider.setValue (-6, juce::dontSendNotification);
    image = step.paint (value, 75.0f);
    EXPECT_EQ (inkBounds (image), juce::Rectangle<int> (2, 50, 26, 25));
    EXPECT_TRUE (near (image.getPixelAt (15, 50), barColour));

    step.slider.setValue (-12, juce::dontSendNotification);
    EXPECT_EQ (inkBounds (step.paint (value, 100.0f)), juce::Rectangle<int> (2, 50, 26, 50));
}

TEST_F (LaneSliderLooks, ValueTextOnlyWhileHoveredAndPressedSplitAtTheBarTop)
{
    Step step (value, 60, 100, 0, 127, 100);
    step.slider.getProperties().set ("bgc", "0");
    const juce::Rectangle<int> textBox (7, 2, 47, 22);

    struct Case
    {
        bool over, down, enabled, shown;
    };

    for (const auto& c : { Case { false, false, true, false },
                           Case { true, false, true, false },
                           Case { false, true, true, false },
                           Case { true, true, false, false },
                           Case { true, true, true, true } })
    {
        SCOPED_TRACE (juce::String ((int) c.over) + juce::String ((int) c.down) + juce::String ((int) c.enabled));
        step.hover (c.over, c.down);
        step.slider.setEnabled (c.enabled);

        // The bar top at y 12 crosses the text: white ink below it, none above.
        const auto image = step.paint (value, 12.0f);
        EXPECT_EQ (whiteInk (image, { 0, 13, 60, 12 }) > 0, c.shown);
        EXPECT_EQ (whiteInk (image, { 0, 0, 60, 12 }), 0);

        if (c.shown)
        {
            // Above the bar the text is in the bar colour on a transparent background.
            const auto ink = inkBounds (image, { 0, 0, 60, 11 }, 40);
            EXPECT_TRUE (textBox.contains (ink)) << ink.toString();
            EXPECT_LE (ink.getX(), 10); // left-justified

            for (int y = ink.getY(); y < 11; ++y) // row 11 holds half of the bar's outline
                for (int x = ink.getX(); x < ink.getRight(); ++x)
                {
                    const auto p = image.getPixelAt (x, y);
                    if (p.getAlpha() > 200)
                    {
                        EXPECT_TRUE (near (p.withAlpha ((juce::uint8) 255), barColour, 8)) << x << "," << y;
                    }
                }
        }
    }

    // The whole text lies inside its box: 2 px down, 22 px high, 5 px in from the left, 4 from the right.
    step.hover (true, true);
    const auto image = step.paint (value, 100.0f);
    const auto ink = inkBounds (image, { 0, 0, 60, 90 }, 20);
    EXPECT_TRUE (textBox.contains (ink)) << ink.toString();
}

TEST_F (LaneSliderLooks, ProbabilityBarSlimMarginNoOutlineTextAtTheBottom)
{
    Step step (probability, 30, 100, 0, 100, 50);
    auto image = step.paint (probability, 40.0f);

    EXPECT_TRUE (near (image.getPixelAt (15, 40), barColour)); // no outline on the top edge
    EXPECT_TRUE (near (image.getPixelAt (15, 20), stepBg));
    EXPECT_TRUE (near (image.getPixelAt (15, 99), barColour));
    EXPECT_GT (image.getPixelAt (0, 70).getAlpha(), 0); // only a quarter pixel clear at the sides
    EXPECT_LT (image.getPixelAt (0, 70).getAlpha(), 255);
    EXPECT_FALSE (near (image.getPixelAt (0, 40), barColour, 10)); // rounded top corners

    // Hovering alone shows the text, centred in a 22 px box ending 2 px above the bottom.
    step.slider.getProperties().set ("bgc", "0");
    step.hover (true, false);
    image = step.paint (probability, 90.0f);
    const auto ink = inkBounds (image, { 0, 0, 30, 89 }, 40);
    EXPECT_FALSE (ink.isEmpty());
    EXPECT_GE (ink.getY(), 76);
    EXPECT_NEAR (ink.getCentreX(), 15, 2);
    EXPECT_GT (whiteInk (image, { 0, 90, 30, 10 }), 0);

    step.hover (false, true);
    EXPECT_TRUE (inkBounds (step.paint (probability, 90.0f), { 0, 0, 30, 89 }).isEmpty());
}

TEST_F (LaneSliderLooks, OctaveCellsLitCellAndClamp)
{
    // Area (2, 3.5, 26, 100): five cells 20 px high, their edges stroked on whole rows.
    Step step (octave, 30, 107, 0, 4, 2);
    const auto cellFill = over (stepBg, barColour.withAlpha ((juce::uint8) 31));
    const auto litFill = over (cellFill, barColour.brighter (0.3f).withAlpha ((juce::uint8) 204));
    const int cellMiddle[] = { 13, 33, 53, 73, 93 }; // top to bottom

    auto image = render (step.slider);
    EXPECT_TRUE (near (image.getPixelAt (15, 33), cellFill));
    EXPECT_TRUE (near (image.getPixelAt (15, 53), litFill, 3)); // value 2: third cell from the top
    EXPECT_TRUE (near (image.getPixelAt (15, 23), juce::Colour (0xff303030)));
    EXPECT_EQ (image.getPixelAt (15, 1).getAlpha(), 0); // 3.5 px clear above and below
    EXPECT_EQ (image.getPixelAt (15, 105).getAlpha(), 0);

    // Values are truncated toward zero and kept inside the strip.
    struct Case
    {
        double value;
        int litCell;
    };

    for (const auto& c : { Case { 0.0, 4 }, Case { 4.0, 0 }, Case { 2.9, 2 }, Case { 9.0, 0 }, Case { -3.0, 4 } })
    {
        SCOPED_TRACE (c.value);
        step.slider.setRange (-10, 10, 0.1);
        step.slider.setValue (c.value, juce::dontSendNotification);
        image = render (step.slider);

        for (int cell = 0; cell < 5; ++cell)
            EXPECT_TRUE (near (image.getPixelAt (15, cellMiddle[cell]), cell == c.litCell ? litFill : cellFill, 3))
                << cell;
    }

    step.slider.setEnabled (false);
    EXPECT_TRUE (near (render (step.slider).getPixelAt (15, 93), juce::Colour (0xff373a40)));
}

TEST_F (LaneSliderLooks, ArpKeyCellsLabelsAndClamp)
{
    // Area (2, 3.5, 26, 120): six cells at a pitch of 19.99992 px, labels "1" at the bottom to "All" on top.
    Step step (arpKey, 30, 127, 0, 5, 1);
    const auto e = 120.0f * 0.166666f;
    const auto cellFill = over (stepBg, barColour.withAlpha ((juce::uint8) 31));
    const auto litFill = over (cellFill, barColour.brighter (0.3f).withAlpha ((juce::uint8) 204));
    const auto litText = over (litFill, barColour.darker (1.5f).withAlpha ((juce::uint8) 204));
    const auto plainText = over (cellFill, barColour.darker (0.2f).withAlpha ((juce::uint8) 204));

    auto labelBox = [e] (int k)
    { return juce::Rectangle<float> (2.0f, 127.0f - 3.5f - (float) (k + 1) * e, 26.0f, e).toNearestInt(); };

    auto image = render (step.slider);

    for (int k = 0; k < 6; ++k)
    {
        SCOPED_TRACE (k);
        const auto box = labelBox (k);
        const auto cell = crop (image, box);
        EXPECT_TRUE (near (image.getPixelAt (4, box.getCentreY()), k == 1 ? litFill : cellFill, 3));
        EXPECT_GT (countNear (cell, k == 1 ? litText : plainText, 8), 0);
    }

    // The labels run bottom to top: "All" on the top cell is wider than "1" on the bottom one.
    const auto textColumns = [&image, &labelBox] (int k, juce::Colour fill)
    {
        const auto box = labelBox (k).reduced (0, 3);
        int columns = 0;
        for (int x = 4; x < 26; ++x)
            for (int y = box.getY(); y < box.getBottom(); ++y)
                if (! near (image.getPixelAt (x, y), fill, 30))
                {
                    ++columns;
                    break;
                }
        return columns;
    };
    EXPECT_GT (textColumns (5, cellFill), textColumns (0, cellFill) + 4);

    for (double v : { 7.0, -2.0 })
    {
        SCOPED_TRACE (v);
        step.slider.setRange (-10, 10, 1);
        step.slider.setValue (v, juce::dontSendNotification);
        image = render (step.slider);
        EXPECT_TRUE (near (image.getPixelAt (4, labelBox (v > 0 ? 5 : 0).getCentreY()), litFill, 3));
    }

    step.slider.setEnabled (false);
    EXPECT_TRUE (near (render (step.slider).getPixelAt (4, labelBox (0).getCentreY()), juce::Colour (0xff373a40)));
}

TEST_F (LaneSliderLooks, PitchRowsKeyStemAndClamp)
{
    Step step (pitch, 30, 92, 0, 12, 5);
    auto image = render (step.slider);

    // Value 5: row 7 from the top, at 7 × 7.07664 = 49.54, a key 92 × 0.07692 = 7.08 high.
    EXPECT_TRUE (near (image.getPixelAt (8, 53), barColour));
    EXPECT_TRUE (near (image.getPixelAt (15, 80), barColour.darker (0.5f))); // the stem, x 14 to 16
    EXPECT_TRUE (near (image.getPixelAt (16, 80), stepBg));
    EXPECT_TRUE (near (image.getPixelAt (13, 80), stepBg));
    EXPECT_TRUE (near (image.getPixelAt (8, 46), stepBg));

    // Row lines at fixed multiples of 7.07664 px: the first covers 92 % of row 7.
    EXPECT_TRUE (near (image.getPixelAt (8, 7), stepBg.interpolatedWith (juce::Colour (0xff090909), 0.923f), 4));

    // Twice the height: the grid and the key's top stay, only the key's height and the stem follow.
    step.slider.setSize (30, 184);
    image = render (step.slider);
    EXPECT_TRUE (near (image.getPixelAt (8, 7), stepBg.interpolatedWith (juce::Colour (0xff090909), 0.923f), 4));
    EXPECT_TRUE (near (image.getPixelAt (8, 60), barColour));
    EXPECT_TRUE (near (image.getPixelAt (15, 150), barColour.darker (0.5f)));

    // Out-of-range values light the end rows.
    step.slider.setSize (30, 92);
    step.slider.setRange (-20, 20, 1);
    step.slider.setValue (15, juce::dontSendNotification);
    EXPECT_TRUE (near (render (step.slider).getPixelAt (8, 3), barColour));
    step.slider.setValue (-4, juce::dontSendNotification);
    EXPECT_TRUE (near (render (step.slider).getPixelAt (8, 88), barColour));

    // Neither enablement nor hover changes the pitch drawing.
    step.slider.setValue (5, juce::dontSendNotification);
    const auto resting = render (step.slider);
    step.hover (true, true);
    step.slider.setEnabled (false);
    EXPECT_EQ (maxDifference (resting, render (step.slider)), 0);
}

TEST_F (LaneSliderLooks, StepsNarrowerThanTheirMarginsShowNothing)
{
    for (KvCLAF_Base* style : std::initializer_list<KvCLAF_Base*> { &value, &octave, &arpKey, &pitch })
    {
        Step step (*style, 4, 100, 0, 4, 2);
        step.hover (true, true);
        EXPECT_EQ (maxAlpha (render (step.slider)), 0);
        step.slider.getProperties().set ("biflag", 1);
        EXPECT_EQ (maxAlpha (render (step.slider)), 0);
    }
}

TEST_F (LaneSliderLooks, TextBoxOfTheValueStyles)
{
    for (KvCLAF_Base* style : std::initializer_list<KvCLAF_Base*> { &value, &probability, &pitch })
    {
        Step step (*style, 30, 40, 0, 127, 10);
        std::unique_ptr<juce::Label> box (style->createSliderTextBox (step.slider));
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getFont().getTypefaceName(), "Medium");
        EXPECT_TRUE (box->getFont().isBold());
        EXPECT_NEAR (box->getFont().getHeightInPoints(), 0.99f * 40.0f, 0.05f);
        EXPECT_EQ (box->getJustificationType(), juce::Justification::centred);
        EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colour (0xffc0c0c0));
    }
}

//==============================================================================
TEST_F (LaneSliderLooks, ContactSheet)
{
    ContactSheet sheet ("Lane sliders: value, bipolar, probability, octave, arp key, pitch", 8, 2.0f);

    struct Strip
    {
        const char* name;
        KvCLAF_Base* style;
        double min, max;
        int h;
        std::vector<double> values;
        bool bipolar = false;
    };

    const Strip strips[] = {
        { "value", &value, 0, 127, 100, { 0, 20, 64, 100, 127 } },
        { "bipolar", &value, -12, 12, 100, { -12, -6, 0, 6, 12 }, true },
        { "probability", &probability, 0, 100, 100, { 0, 25, 50, 100 } },
        { "octave", &octave, 0, 4, 107, { 0, 1, 2, 3, 4 } },
        { "arp key", &arpKey, 0, 5, 127, { 0, 1, 2, 3, 4, 5 } },
        { "pitch", &pitch, 0, 12, 92, { 0, 3, 7, 12 } },
    };

    for (const auto& strip : strips)
        for (auto v : strip.values)
        {
            Step step (*strip.style, 30, strip.h, strip.min, strip.max, v);
            if (strip.bipolar)
                step.slider.getProperties().set ("biflag", 1);
            sheet.add (juce::String (strip.name) + " " + juce::String (v), step.slider);
        }

    Step hovered (value, 30, 100, 0, 127, 90);
    hovered.hover (true, true);
    sheet.add ("value hovered+pressed", hovered.slider);

    Step hovered3 (probability, 30, 100, 0, 100, 15);
    hovered3.hover (true, false);
    sheet.add ("probability hovered", hovered3.slider);

    for (auto* style : std::initializer_list<KvCLAF_Base*> { &value, &octave, &arpKey })
    {
        Step disabled (*style, 30, 107, 0, 4, 2);
        disabled.slider.setEnabled (false);
        sheet.add ("disabled", disabled.slider);
    }

    const auto file = sheet.write ("lane_sliders.png");
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}
