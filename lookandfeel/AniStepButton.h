#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Orvexo_ColorTheme.h"

/** A step button of the sequencer lanes: a hover fade as AniButton, plus the playhead light that
    setPlaying() switches. Its look is published as "fade" and as the background colour text "bgc"
    (baseColour brightened at the current level), which its style paints. */
class AniStepButton
    : public juce::TextButton
    , public juce::Timer
{
public:
    AniStepButton();
    ~AniStepButton() override;

    /** Lights the step at once (on) or lets it go back: to the hover look at once when the mouse is over
        it, else through a fade-out from full. */
    void setPlaying (bool on);

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void timerCallback() override;

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::Colour baseColour { 0xff27282c };
    float brighten = 0.045f;
    juce::int32 fadingOut = 0;
    float progress = 0.0f;
    bool hovered = false;
    bool playing = false;

private:
    void startFade (bool out);
    void showLevel (float level, float strength);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepButton)
};
