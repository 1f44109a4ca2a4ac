#pragma once

#include "KvCLAF_Base.h"
#include "KvStrokeCache.h"

#include <array>

/** The style of the arpeggiator key lane sliders: six labelled cells, value 0 ("1") at the bottom to
    5 ("All") at the top, with the cell of the current value lit in the bar colour. */
class KvCLAF_MSliderArp : public KvCLAF_Base
{
public:
    KvCLAF_MSliderArp();
    ~KvCLAF_MSliderArp() override;

    void drawLinearSlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPos,
                           float minSliderPos,
                           float maxSliderPos,
                           juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;

    static constexpr int numCells = 6;

    /** The cell lit for a value, counted from the top; values outside 0..5 light the end cells. */
    static int litCellFromTop (double value) noexcept;

    /** The caption of each value 0..5, bottom to top. */
    std::array<juce::String, numCells> labelTexts;

private:
    KvStrokeCache cellOutlines { juce::PathStrokeType (1.0f) };
    KvStrokeCache litOutlines { juce::PathStrokeType (1.0f) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MSliderArp)
};
