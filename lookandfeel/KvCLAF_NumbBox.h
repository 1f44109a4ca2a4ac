#pragma once

#include "KvCLAF_Base.h"

/** A slider drawn as an outlined box showing the arrow icon its value text names ("Flat", "Up",
    "Down"). */
class KvCLAF_NumbBox : public KvCLAF_Base
{
public:
    KvCLAF_NumbBox();
    ~KvCLAF_NumbBox() override;

    void drawRotarySlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_NumbBox)
};
