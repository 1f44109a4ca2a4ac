#include "KvCLAF_MSliderPch.h"

#include "KvCLAF_MSlider.h"
#include "KvComponentProps.h"
#include "KvStylePaint.h"

KvCLAF_MSliderPch::KvCLAF_MSliderPch()
{
    for (int i = 0; i < numRows; ++i)
        rowPositions[(size_t) i] = (float) i * rowHeight;
}

KvCLAF_MSliderPch::~KvCLAF_MSliderPch() = default;

int KvCLAF_MSliderPch::rowFromTop (double value) noexcept { return KvStylePaint::cellFromTop (value, numRows); }

void KvCLAF_MSliderPch::drawLinearSlider (juce::Graphics& g,
                                          int,
                                          int,
                                          int,
                                          int,
                                          float,
                                          float,
                                          float,
                                          juce::Slider::SliderStyle,
                                          juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const auto w4 = juce::jmax (0.0f, w - 4.0f);

    // Every shape of a step is as wide as the step less its margins; a narrower step shows nothing,
    // rather than the bare outlines and stems that zero-width shapes would still leave.
    if (w4 <= 0.0f)
        return;

    KvStylePaint::fillStepBackground (g, slider, { 2.0f, 0.0f, w4, h });

    // The row grid is fixed in pixels; only the lit key and its stem follow the slider's height.
    g.setColour (juce::Colour (0xff090909));
    for (int i = 1; i < numRows; ++i)
        g.fillRect (juce::Rectangle<float> (2.0f, rowPositions[(size_t) i], w4, 1.0f));

    const auto barColour = KvComponentProps::findColour (slider, KvPropIds::thumbColour);
    const auto rowTop = rowPositions[(size_t) rowFromTop (slider.getValue())];
    const auto keyHeight = h * 0.07692f;

    g.setColour (barColour.darker (0.5f));
    g.fillRect (juce::Rectangle<float> (w4 * 0.5f + 1.0f, rowTop + keyHeight, 2.0f, h));

    const juce::Rectangle<float> key (2.0f, rowTop, w4, juce::jmax (0.0f, keyHeight));
    g.setColour (barColour);
    keyShapes.fillRoundedRectangle (g, key, 2.0f);
    g.setColour (barColour.darker (1.9f));
    keyOutlines.strokeRoundedRectangle (g, key, 2.0f);
}

juce::Label* KvCLAF_MSliderPch::createSliderTextBox (juce::Slider& slider)
{
    return KvCLAF_MSlider::styleLaneTextBox (juce::LookAndFeel_V2::createSliderTextBox (slider), slider);
}
