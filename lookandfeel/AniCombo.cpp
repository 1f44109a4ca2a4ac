/*
 * Each mouse enter or exit restarts the fade from its first tick, and each tick recomputes the
 * background from baseColour, so repeated hovers add no brightness.
 */
#include "AniCombo.h"

#include "AniFade.h"

AniCombo::AniCombo() = default;

AniCombo::~AniCombo() { stopTimer(); }

void AniCombo::mouseEnter (const juce::MouseEvent&) { startFade (false); }

void AniCombo::mouseExit (const juce::MouseEvent&) { startFade (true); }

void AniCombo::startFade (bool out)
{
    if (! isEnabled())
        return;

    fadingOut = out ? 1 : 0;
    progress = 0.0f;
    AniFade::startOrStop (*this, theme->frameRate);
}

void AniCombo::timerCallback()
{
    // Ten additions of 0.1f reach 1, so the next callback only stops the timer.
    if (progress >= 1.0f)
    {
        stopTimer();
        return;
    }

    const auto level = AniFade::advance (progress, fadingOut != 0);
    setColour (juce::ComboBox::backgroundColourId, AniFade::brighten (baseColour, brighten, level));
}
