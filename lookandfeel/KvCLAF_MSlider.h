#pragma once

#include "KvCLAF_Base.h"
#include "KvPathCache.h"
#include "KvStrokeCache.h"

/** The style of the value lane sliders of a block column (vertical bar sliders without a text box).

    The step background comes from "bgc", the bar from the slider's thumb colour (a fixed grey when
    disabled). "biflag" above 0 draws a bar that grows up or down from the middle. While the step is
    hovered and pressed ("mouseover" and "mousedown" both 1) the value text is shown at the top, in the
    slider's background colour where it lies over the bar and in the bar colour elsewhere.
*/
class KvCLAF_MSlider : public KvCLAF_Base
{
public:
    KvCLAF_MSlider();
    ~KvCLAF_MSlider() override;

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

    /** Gives JUCE's standard slider text box the look of every lane slider style: bold "Medium" at 0.99
        of the slider's height, centred, light grey. */
    static juce::Label* styleLaneTextBox (juce::Label* label, const juce::Slider& slider);

    /** Fills a text path twice: below the split line in one colour, above it in another, both clipped
        to the horizontal band [clipX, clipX + clipWidth). */
    static void fillSplitText (juce::Graphics& g,
                               const juce::Path& text,
                               float split,
                               float clipX,
                               float clipWidth,
                               float height,
                               juce::Colour below,
                               juce::Colour above);

private:
    KvPathCache bars;
    KvStrokeCache barOutlines {
        juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
    };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MSlider)
};
