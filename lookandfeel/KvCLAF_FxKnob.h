#pragma once

#include "KvCLAF_Base.h"

/** A MIDI FX knob: a 270-degree track with a value arc (from the top when "iscent" is set) round a
    dark body with a pointer, and the slider's name underneath. A knob named "----" or disabled is shown
    inactive. Labels given this style draw their text only while enabled. */
class KvCLAF_FxKnob : public KvCLAF_Base
{
public:
    KvCLAF_FxKnob();
    ~KvCLAF_FxKnob() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_FxKnob)
};
