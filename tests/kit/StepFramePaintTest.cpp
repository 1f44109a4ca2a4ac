// The step widgets repaint at every playhead and hover frame, so their drawing skips the invisible bar
// outline and keeps the shapes, outlines and text paths it fills. None of that may change a pixel: each
// frame is compared with JUCE's own slider painting, and with a style that has kept nothing, at the
// editor's fractional scales; a kept text path must be the one a fresh build gives.
#include "lookandfeel/AniStepSlider.h"
#include "lookandfeel/KvCLAF_BlkMenu.h"
#include "lookandfeel/KvCLAF_DdButton.h"
#include "lookandfeel/KvCLAF_MButton.h"
#include "lookandfeel/KvCLAF_MSlider.h"
#include "lookandfeel/KvCLAF_MSliderArp.h"
#include "lookandfeel/KvCLAF_MSliderOct.h"
#include "lookandfeel/KvCLAF_MSliderPch.h"
#include "lookandfeel/KvCLAF_SizeBox.h"
#include "lookandfeel/KvStyleTools.h"
#include "support/StyleProbe.h"

#include <functional>
#include <memory>

using namespace StyleProbe;

namespace
{
// A lane step as the strips set it up: a vertical bar slider without text box, outline transparent.
template <class SliderType>
void setUpStep (SliderType& slider, juce::LookAndFeel& style, int w, int h, double max, double value, double min = 0.0)
{
    slider.setSliderStyle (juce::Slider::LinearBarVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setLookAndFeel (&style);
    slider.setBounds (0, 0, w, h);
    slider.setRange (min, max, 1.0);
    slider.setValue (value, juce::dontSendNotification);
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xb23c8ad8));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    slider.getProperties().set ("bgc", "ff2d2e30");
}

using StyleFactory = std::function<std::unique_ptr<juce::LookAndFeel>()>;

struct LaneLook
{
    const char* name;
    StyleFactory make;
    double max;
};

const LaneLook laneLooks[] = {
    { "value", [] { return std::make_unique<KvCLAF_MSlider>(); }, 127.0 },
    { "pitch", [] { return std::make_unique<KvCLAF_MSliderPch>(); }, 12.0 },
    { "octave", [] { return std::make_unique<KvCLAF_MSliderOct>(); }, 4.0 },
};

/** The looks whose kept shapes depend on more than the bar: each with the properties that bring them
    out. */
struct KeptLook
{
    const char* name;
    StyleFactory make;
    double min, max;
    std::function<void (juce::Slider&)> props;
};

const KeptLook keptLooks[] = {
    { "value", [] { return std::make_unique<KvCLAF_MSlider>(); }, 0.0, 127.0, {} },
    { "value pressed, with its text",
      [] { return std::make_unique<KvCLAF_MSlider>(); },
      0.0,
      127.0,
      [] (juce::Slider& s)
      {
          s.getProperties().set ("mouseover", 1);
          s.getProperties().set ("mousedown", 1);
      } },
    { "bipolar",
      [] { return std::make_unique<KvCLAF_MSlider>(); },
      -12.0,
      12.0,
      [] (juce::Slider& s) { s.getProperties().set ("biflag", 1); } },
    { "pitch", [] { return std::make_unique<KvCLAF_MSliderPch>(); }, 0.0, 12.0, {} },
    { "octave", [] { return std::make_unique<KvCLAF_MSliderOct>(); }, 0.0, 4.0, {} },
    { "arp key", [] { return std::make_unique<KvCLAF_MSliderArp>(); }, 0.0, 5.0, {} },
};

// 1 as in tests; 0.7 and 1.37 as the editor scales its panels at 100 % and on a large screen.
const float scales[] = { 1.0f, 0.7f, 1.37f };
} // namespace

class StepFramePaint : public StyleTest
{
};

TEST_F (StepFramePaint, StepSliderPaintsWhatJuceSliderPaints)
{
    for (const auto& look : laneLooks)
    {
        for (auto outline : { juce::Colours::transparentBlack, juce::Colour (0xffe04040) })
        {
            for (auto scale : scales)
            {
                for (auto value : { 0.0, 1.0, look.max * 0.5, look.max })
                {
                    const auto style = look.make(), reference = look.make();
                    AniStepSlider step;
                    juce::Slider plain;
                    setUpStep (step, *style, 31, 92, look.max, value);
                    setUpStep (plain, *reference, 31, 92, look.max, value);
                    step.setColour (juce::Slider::textBoxOutlineColourId, outline);
                    plain.setColour (juce::Slider::textBoxOutlineColourId, outline);

                    EXPECT_EQ (maxDifference (render (step, scale), render (plain, scale)), 0)
                        << look.name << " value " << value << " scale " << scale << " outline " << outline.toString();

                    step.setLookAndFeel (nullptr);
                    plain.setLookAndFeel (nullptr);
                }
            }
        }
    }
}

// One style paints a run of frames in which the shapes it strokes change one number at a time; each
// frame must equal the same frame from a style that has kept nothing, so a kept outline is reused only
// for the very shape and scale it was made for.
TEST_F (StepFramePaint, KeptOutlinesFollowEveryChangeOfShapeAndScale)
{
    struct Frame
    {
        int w, h;
        double value;
        float scale;
    };
    const Frame frames[] = {
        { 31, 92, 3.0, 1.0f },  { 31, 92, 3.0, 1.0f }, // the same frame again: kept
        { 31, 92, 7.0, 1.0f },  { 31, 92, 3.0, 1.0f }, // another value and back
        { 31, 92, 3.0, 0.7f },  { 31, 92, 3.0, 1.37f }, // the same shape at other scales
        { 25, 92, 3.0, 0.7f },  { 31, 60, 3.0, 0.7f }, // narrower, lower
        { 31, 92, 12.0, 0.7f }, { 31, 92, 0.0, 0.7f },  { 31, 92, -5.0, 0.7f }, // below the middle of a bipolar bar
        { 31, 92, -5.0, 1.0f }, { 31, 92, 5.0, 1.0f },  { 31, 92, 3.0, 1.0f }, // and the first frame again
        { 31, 92, 1e6, 0.7f },  { 31, 60, 1e6, 0.7f }, // full: the bar starts at the top whatever the height
    };

    for (const auto& look : keptLooks)
    {
        const auto style = look.make();
        AniStepSlider step;

        for (const auto& f : frames)
        {
            const auto fresh = look.make();
            AniStepSlider reference;
            const auto value = juce::jlimit (look.min, look.max, f.value);
            setUpStep (step, *style, f.w, f.h, look.max, value, look.min);
            setUpStep (reference, *fresh, f.w, f.h, look.max, value, look.min);

            if (look.props)
            {
                look.props (step);
                look.props (reference);
            }

            EXPECT_EQ (maxDifference (render (step, f.scale), render (reference, f.scale)), 0)
                << look.name << " " << f.w << " x " << f.h << " value " << value << " scale " << f.scale;
            reference.setLookAndFeel (nullptr);
        }
        step.setLookAndFeel (nullptr);
    }

    // The toggles' cell outline, keyed by the cell's size.
    KvCLAF_MButton toggles;
    const auto button = makeButton (toggles, "1", 30, 20);
    button->getProperties().set ("svgname", "onoff");
    button->getProperties().set ("fade", 0.4);

    for (const auto& f : frames)
    {
        KvCLAF_MButton fresh;
        const auto reference = makeButton (fresh, "1", f.w, f.h / 3);
        reference->getProperties().set ("svgname", "onoff");
        reference->getProperties().set ("fade", 0.4);
        button->setSize (f.w, f.h / 3);

        EXPECT_EQ (maxDifference (render (*button, f.scale), render (*reference, f.scale)), 0)
            << "toggle " << f.w << " x " << f.h / 3 << " scale " << f.scale;
    }
}

namespace KeptText
{
struct TextArgs
{
    juce::String text, font;
    juce::Rectangle<float> area;
    float points;
    juce::Justification justification;
    float minimumScale;
};

const TextArgs base { "64", "Regular", { 5.0f, 2.0f, 40.0f, 22.0f }, 17.0f, juce::Justification::centredLeft, 0.05f };

// Each differs from the base in one argument only, so a key that leaves one out returns a wrong path.
TextArgs varied (int which)
{
    auto a = base;
    switch (which)
    {
        case 0:
            a.text = "65";
            break;
        case 1:
            a.font = "Medium";
            break;
        case 2:
            a.area = a.area.withX (5.5f);
            break;
        case 3:
            a.area = a.area.withY (3.0f);
            break;
        case 4:
            a.area = a.area.withWidth (12.0f);
            break; // narrow enough to squeeze the text
        case 5:
            a.area = a.area.withHeight (30.0f);
            break;
        case 6:
            a.points = 17.5f;
            break;
        case 7:
            a.justification = juce::Justification::centred;
            break;
        case 8:
            a.minimumScale = 0.8f;
            a.area = a.area.withWidth (12.0f);
            break;
        default:
            break;
    }
    return a;
}

juce::Path kept (const TextArgs& a)
{
    return KvStyleTools::textPath (a.text, a.font, a.area, a.points, a.justification, a.minimumScale);
}

juce::Path fresh (const TextArgs& a)
{
    return KvStyleTools::buildTextPath (a.text, a.font, a.area, a.points, a.justification, a.minimumScale);
}
} // namespace KeptText

class KeptShapes : public StyleTest
{
};

TEST_F (KeptShapes, TextPathIsTheFreshPathForEveryArgument)
{
    using namespace KeptText;

    ASSERT_FALSE (fresh (base).isEmpty());
    EXPECT_EQ (kept (base), fresh (base));
    EXPECT_EQ (kept (base), fresh (base)); // now from what was kept

    for (int which = 0; which < 9; ++which)
    {
        const auto args = varied (which);
        ASSERT_NE (fresh (args), fresh (base)) << "variant " << which << " does not change the path";
        EXPECT_EQ (kept (args), fresh (args)) << "variant " << which;
        EXPECT_EQ (kept (base), fresh (base)) << "after variant " << which;
    }

    EXPECT_TRUE (KvStyleTools::textPath ({}, "Regular", base.area, 17.0f, base.justification, 0.05f).isEmpty());
}

TEST_F (KeptShapes, TextPathsPushedOutAreMadeAgain)
{
    using namespace KeptText;

    // Many more texts than are kept, then the first again.
    for (int i = 0; i < 400; ++i)
    {
        auto args = base;
        args.text = juce::String (i);
        ASSERT_EQ (kept (args), fresh (args)) << i;
    }

    EXPECT_EQ (kept (base), fresh (base));
}

// One style paints a run of sizes and scales, each compared with a style that has kept nothing.
TEST_F (KeptShapes, BlockAndSizeWidgetsFollowEverySizeAndScale)
{
    struct Frame
    {
        int w, h;
        float scale;
    };
    const Frame frames[] = {
        { 40, 24, 1.0f }, { 40, 24, 1.0f }, { 40, 24, 0.7f }, { 40, 24, 1.37f },
        { 52, 24, 0.7f }, { 40, 30, 0.7f }, { 40, 24, 1.0f },
    };

    KvCLAF_DdButton drag;
    KvCLAF_BlkMenu menu;
    KvCLAF_SizeBox size;

    for (const auto* text : { "3", "8" })
    {
        const auto button = makeButton (drag, text, 40, 24);
        button->getProperties().set ("fade", 0.4);

        for (const auto& f : frames)
        {
            KvCLAF_DdButton other;
            const auto reference = makeButton (other, text, f.w, f.h);
            reference->getProperties().set ("fade", 0.4);
            button->setSize (f.w, f.h);

            EXPECT_EQ (maxDifference (render (*button, f.scale), render (*reference, f.scale)), 0)
                << "drag block " << text << " " << f.w << " x " << f.h << " scale " << f.scale;
        }
    }

    auto setUpMenu = [] (juce::ComboBox& box, juce::LookAndFeel& style, int w, int h)
    {
        box.setLookAndFeel (&style);
        for (int i = 1; i <= 8; ++i)
            box.addItem (juce::String (i), i);
        box.setSelectedItemIndex (2, juce::dontSendNotification);
        box.getProperties().set ("col2", "ff3c8ad8");
        box.setSize (w, h);
    };

    auto setUpSize = [] (juce::Slider& slider, juce::LookAndFeel& style, int w, int h)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setLookAndFeel (&style);
        slider.setRange (1.0, 16.0, 1.0);
        slider.setValue (8.0, juce::dontSendNotification);
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff808080));
        slider.setSize (w, h);
    };

    juce::ComboBox box;
    juce::Slider slider;
    setUpMenu (box, menu, 40, 24);
    setUpSize (slider, size, 40, 24);

    for (const auto& f : frames)
    {
        KvCLAF_BlkMenu otherMenu;
        KvCLAF_SizeBox otherSize;
        juce::ComboBox referenceBox;
        juce::Slider referenceSlider;
        setUpMenu (referenceBox, otherMenu, f.w, f.h);
        setUpSize (referenceSlider, otherSize, f.w, f.h);
        box.setSize (f.w, f.h);
        slider.setSize (f.w, f.h);

        EXPECT_EQ (maxDifference (render (box, f.scale), render (referenceBox, f.scale)), 0)
            << "block menu " << f.w << " x " << f.h << " scale " << f.scale;
        EXPECT_EQ (maxDifference (render (slider, f.scale), render (referenceSlider, f.scale)), 0)
            << "size box " << f.w << " x " << f.h << " scale " << f.scale;

        referenceBox.setLookAndFeel (nullptr);
        referenceSlider.setLookAndFeel (nullptr);
    }

    box.setLookAndFeel (nullptr);
    slider.setLookAndFeel (nullptr);
}
