#pragma once

#include "KvCLAF_Base.h"

/** The style of the arpeggio transpose knobs of a block column, drawn as boxes for values 0..24 with
    12 as the centre. The body brightens with "fade"; a faint bar in the track colour shows the value,
    from the middle when "centflag" is above 0, else from the left. */
class KvCLAF_ArpTpBox : public KvCLAF_Base
{
public:
    KvCLAF_ArpTpBox();
    ~KvCLAF_ArpTpBox() override;

    void drawRotarySlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider& slider) override;

    /** The value bar of a box w × h for a value 0..24; empty when nothing is to be filled. */
    static juce::Rectangle<float> valueBar (float w, float h, double value, bool fromCentre) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_ArpTpBox)
};
