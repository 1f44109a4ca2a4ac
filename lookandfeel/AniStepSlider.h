#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "AniStepFade.h"

/** A step slider of the sequencer lanes, with the hover fade and playhead light of AniStepButton,
    published as "fade" and "bgc"; while fading, the thumb colour's alpha follows the level
    (0.7 + 0.3 × level). Its resting colour is the theme's step colour. Values are never snapped. */
class AniStepSlider : public AniStepFade<juce::Slider>
{
public:
    AniStepSlider();
    ~AniStepSlider() override;

    double snapValue (double attemptedValue, juce::Slider::DragMode dragMode) override;

    /** As juce::Slider paints, less the bar outline that it would draw when the outline colour is
        transparent: under the editor's scaling even an invisible rectangle costs a full edge table,
        and the step bars repaint at every playhead and hover frame. */
    void paint (juce::Graphics& g) override;

    juce::Colour thumbColour { 0x00000000 };

    /** JUCE's slider rebuilds its parts and lays itself out again at every colour change; the fade's own
        thumb colour changes only repaint. */
    void colourChanged() override;

private:
    void setThumb (juce::Colour colour);

    // The slider shows the level in its thumb colour rather than through a repaint.
    void showLit() override;
    void showFadeStep (float level) override;
    void enteredWhileHovered() override;

    bool settingThumb = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepSlider)
};
