#pragma once

#include "KvCLAF_Base.h"

/** A slider drawn as a flat number box: an optional value bar ("barflag", growing from the middle with
    "bipolar", full at "maxval") under the value text, or the slider's name at the left and its value at
    the right. */
class KvCLAF_CenterNumbBox : public KvCLAF_Base
{
public:
    KvCLAF_CenterNumbBox();
    ~KvCLAF_CenterNumbBox() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_CenterNumbBox)
};
