#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Orvexo_ColorTheme.h"

/** The standard slider and number box of the panels, with the same ten-tick hover fade as AniButton,
    published to its style as the "fade" property. A disabled slider ignores the mouse entirely. */
class AniSlider
    : public juce::Slider
    , public juce::Timer
{
public:
    AniSlider();
    ~AniSlider() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void timerCallback() override;

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::int32 fadingOut = 0;
    float progress = 0.0f;

private:
    void startFade (bool out);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniSlider)
};
