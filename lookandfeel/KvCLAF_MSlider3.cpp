/*
 * Paints a vertical slider as a bar that rises from the bottom edge to sliderPos. Of the
 * coordinates JUCE passes in, only sliderPos is used; the rest comes from the slider's own size.
 * Background, bar and value text are painted in that order, each over the last. The text box is
 * made by JUCE and then restyled by a helper of KvCLAF_MSlider.
 */
#include "KvCLAF_MSlider3.h"

#include "KvCLAF_MSlider.h"
#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"

KvCLAF_MSlider3::KvCLAF_MSlider3() = default;

KvCLAF_MSlider3::~KvCLAF_MSlider3() = default;

void KvCLAF_MSlider3::drawLinearSlider (juce::Graphics& g,
                                        int,
                                        int,
                                        int,
                                        int,
                                        float sliderPos,
                                        float,
                                        float,
                                        juce::Slider::SliderStyle,
                                        juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    // Leaves a quarter pixel free on each side: a width of 40 gives a bar from 0.25 to 39.75. The
    // clamp keeps the width from going negative on a slider narrower than half a pixel.
    const juce::Rectangle<float> bounds (0.25f, 0.0f, juce::jmax (0.0f, w - 0.5f), h);

    KvStylePaint::fillStepBackground (g, slider, bounds);

    const auto enabled = slider.isEnabled();
    const auto barColour = enabled ? slider.findColour (juce::Slider::thumbColourId) : juce::Colour (0xff404142);

    juce::Path bar;
    // The bar spans sliderPos to the bottom edge, so a height of 100 with sliderPos 30 gives a bar
    // 70 high. Only the two top corners are rounded; the bottom ones stay square against the edge.
    bar.addRoundedRectangle (bounds.getX(),
                             sliderPos,
                             bounds.getWidth(),
                             h - sliderPos,
                             2.0f,
                             2.0f,
                             true,
                             true,
                             false,
                             false);
    g.setColour (barColour);
    g.fillPath (bar);

    // A disabled slider shows no value text, even while its mouseover property is 1.
    if (! enabled || KvComponentProps::getFlag (slider, KvPropIds::mouseover, 0) != 1)
        return;

    // The box is at most 22 px high and ends 2 px above the bottom: a height of 100 puts it at 76
    // to 98, a height of 10 at 0 to 8. The inner jmin keeps the height at zero or more on a slider
    // under 2 px.
    const auto boxHeight = juce::jmin (h - juce::jmin (h, 2.0f), 22.0f);
    const juce::Rectangle<float> box (bounds.getX(), h - 2.0f - boxHeight, bounds.getWidth(), boxHeight);

    const auto text = KvStyleTools::textPath (slider.getTextFromValue (slider.getValue()),
                                              "Regular",
                                              box,
                                              12.0f,
                                              juce::Justification::centred,
                                              0.05f);

    // Takes the same sliderPos and barColour as the bar above, so a change to the bar's top edge
    // or colour has to be made here too.
    KvCLAF_MSlider::fillSplitText (g,
                                   text,
                                   sliderPos,
                                   0.0f,
                                   bounds.getWidth(),
                                   h,
                                   slider.findColour (juce::Slider::backgroundColourId),
                                   barColour);
}

juce::Label* KvCLAF_MSlider3::createSliderTextBox (juce::Slider& slider)
{
    // The qualified call runs JUCE's V2 version directly, bypassing overrides in the classes
    // between. The slider takes ownership of the returned label.
    return KvCLAF_MSlider::styleLaneTextBox (juce::LookAndFeel_V2::createSliderTextBox (slider), slider);
}
