#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "AniStepFade.h"

/** A step button of the sequencer lanes: a hover fade as AniButton, plus the playhead light that
    setPlaying() switches. Its look is published as "fade" and as the background colour text "bgc"
    (baseColour brightened at the current level), which its style paints. */
class AniStepButton : public AniStepFade<juce::TextButton>
{
public:
    AniStepButton();
    ~AniStepButton() override;

    /** No repaint: the step styles draw no focus, and the row hands its first step the focus at a press
        that moves it there (JUCE's button repaints at every focus change). */
    void focusGained (juce::Component::FocusChangeType) override {}
    void focusLost (juce::Component::FocusChangeType) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepButton)
};
