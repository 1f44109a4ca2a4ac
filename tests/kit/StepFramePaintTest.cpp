// The step widgets repaint at every playhead and hover frame, so their drawing skips the invisible bar
// outline and keeps the outlines it strokes. Neither may change a pixel: each frame is compared with
// JUCE's own slider painting, and with a style that has kept nothing, at the editor's fractional
// scales.
#include "lookandfeel/AniStepSlider.h"
#include "lookandfeel/KvCLAF_MButton.h"
#include "lookandfeel/KvCLAF_MSlider.h"
#include "lookandfeel/KvCLAF_MSliderOct.h"
#include "lookandfeel/KvCLAF_MSliderPch.h"
#include "support/StyleProbe.h"

#include <functional>
#include <memory>

using namespace StyleProbe;

namespace
{
// A lane step as the strips set it up: a vertical bar slider without text box, outline transparent.
template <class SliderType>
void setUpStep (SliderType& slider, juce::LookAndFeel& style, int w, int h, double max, double value)
{
    slider.setSliderStyle (juce::Slider::LinearBarVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setLookAndFeel (&style);
    slider.setBounds (0, 0, w, h);
    slider.setRange (0.0, max, 1.0);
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
        { 31, 92, 12.0, 0.7f }, { 31, 92, 0.0, 0.7f },
    };

    for (const auto& look : laneLooks)
    {
        const auto style = look.make();
        AniStepSlider step;

        for (const auto& f : frames)
        {
            const auto fresh = look.make();
            AniStepSlider reference;
            const auto value = juce::jmin (f.value, look.max);
            setUpStep (step, *style, f.w, f.h, look.max, value);
            setUpStep (reference, *fresh, f.w, f.h, look.max, value);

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
