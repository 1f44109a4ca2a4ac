#pragma once

#include "KvCLAF_Base.h"

/** The style of the step boxes of the block-chainer grid. With "svgflag" 1 the value text names a
    direction icon (">", "<", ">>", "<<", "><1", "><2", "?", "??"; "-" stays a dimmed dash), otherwise
    the value text is drawn. While the mouse is over the box it is filled with the thumb colour. */
class KvCLAF_GridNumbBox : public KvCLAF_Base
{
public:
    KvCLAF_GridNumbBox();
    ~KvCLAF_GridNumbBox() override;

    void drawRotarySlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider& slider) override;

    /** The turn icon turned a quarter turn ("<<"), and that path mirrored left to right (">>"). */
    juce::Path rotatedTurn;
    juce::Path mirroredTurn;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_GridNumbBox)
};
