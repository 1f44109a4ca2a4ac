#pragma once

#include "KvCLAF_Base.h"
#include "KvStrokeCache.h"

/** The style of the plain number boxes (rotary sliders drawn as a box): four corner brackets in the
    text-box outline colour, a 1 px frame that fades in with "fade", and the value text at "fnth"
    points while enabled. */
class KvCLAF_SizeBox : public KvCLAF_Base
{
public:
    KvCLAF_SizeBox();
    ~KvCLAF_SizeBox() override;

    void drawRotarySlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider& slider) override;

    /** The four brackets in a 180 × 60 design box, open polylines with 15-unit arms. */
    const juce::Path cornerBrackets;

private:
    // Kept per size: the boxes repaint at every hover frame.
    KvStrokeCache bracketStrokes {
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
    };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_SizeBox)
};
