#pragma once

#include "KvCLAF_Base.h"

/** A MIDI FX knob: a 270-degree track with a value arc (from the top when "iscent" is set), the value
    inside the arc and the slider's name underneath. A knob named "----" or disabled is shown inactive. */
class KvCLAF_HarmKnob : public KvCLAF_Base
{
public:
    KvCLAF_HarmKnob();
    ~KvCLAF_HarmKnob() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_HarmKnob)
};
