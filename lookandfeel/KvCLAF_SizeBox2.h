#pragma once

#include "KvCLAF_Base.h"

/** A slider drawn as a value box with a faint bar (from the middle with "centflag"), an outline that
    shows with the hover "fade", and the value text at "fnth" points. */
class KvCLAF_SizeBox2 : public KvCLAF_Base
{
public:
    KvCLAF_SizeBox2();
    ~KvCLAF_SizeBox2() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_SizeBox2)
};
