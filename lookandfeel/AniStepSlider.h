#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Orvexo_ColorTheme.h"

/** A step slider of the sequencer lanes, with the hover fade and playhead light of AniStepButton,
    published as "fade" and "bgc"; while fading, the thumb colour's alpha follows the level
    (0.7 + 0.3 × level). Its resting colour is the theme's step colour. Values are never snapped. */
class AniStepSlider
    : public juce::Slider
    , public juce::Timer
{
public:
    AniStepSlider();
    ~AniStepSlider() override;

    /** Lights the step at once (on) or lets it go back, as AniStepButton::setPlaying. */
    void setPlaying (bool on);

    double snapValue (double attemptedValue, juce::Slider::DragMode dragMode) override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void timerCallback() override;

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::Colour baseColour;
    juce::Colour thumbColour { 0x00000000 };
    float brighten = 0.045f;
    juce::int32 fadingOut = 0;
    float progress = 0.0f;
    bool hovered = false;
    bool playing = false;

private:
    void startFade (bool out);
    void showLevel (float level, float strength);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepSlider)
};
