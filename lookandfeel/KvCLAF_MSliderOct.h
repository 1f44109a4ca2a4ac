#pragma once

#include "KvCLAF_Base.h"
#include "KvStrokeCache.h"

/** The style of the octave lane sliders: five stacked cells, value 0 at the bottom to 4 at the top,
    with the cell of the current value lit in the bar colour. */
class KvCLAF_MSliderOct : public KvCLAF_Base
{
public:
    KvCLAF_MSliderOct();
    ~KvCLAF_MSliderOct() override;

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

    static constexpr int numCells = 5;

    /** The cell lit for a value, counted from the top; values outside 0..4 light the end cells. */
    static int litCellFromTop (double value) noexcept;

private:
    KvStrokeCache cellOutlines { juce::PathStrokeType (1.0f) };
    KvStrokeCache litOutlines { juce::PathStrokeType (1.0f) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MSliderOct)
};
