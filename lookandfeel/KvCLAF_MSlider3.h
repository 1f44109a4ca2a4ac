#pragma once

#include "KvCLAF_Base.h"

/** The style of the block probability bars: a unipolar lane slider with a slimmer margin, a bar without
    outline, and its value text shown at the bottom while hovered ("mouseover" 1). */
class KvCLAF_MSlider3 : public KvCLAF_Base
{
public:
    KvCLAF_MSlider3();
    ~KvCLAF_MSlider3() override;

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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MSlider3)
};
