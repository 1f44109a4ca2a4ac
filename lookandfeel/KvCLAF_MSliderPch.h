#pragma once

#include "KvCLAF_Base.h"
#include "KvPathCache.h"
#include "KvStrokeCache.h"

#include <array>

/** The style of the pitch lane sliders: thirteen rows, one per value 0..12 (0 at the bottom), each
    7.07664 px high (92 px in all); rowPositions holds row i at i × 7.07664. The row of the current
    value is drawn as a rounded key with a stem below it. */
class KvCLAF_MSliderPch : public KvCLAF_Base
{
public:
    KvCLAF_MSliderPch();
    ~KvCLAF_MSliderPch() override;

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

    juce::Label* createSliderTextBox (juce::Slider& slider) override;

    /** The row drawn for a value, counted from the top; values outside 0..12 give the end rows. */
    static int rowFromTop (double value) noexcept;

    static constexpr int numRows = 13;
    static constexpr float rowHeight = 7.07664f;

    std::array<float, numRows> rowPositions;

private:
    KvPathCache keyShapes;
    KvStrokeCache keyOutlines { juce::PathStrokeType (1.0f) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MSliderPch)
};
