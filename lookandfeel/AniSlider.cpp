/*
 * Restarts a ten-tick fade at each mouse enter or exit while enabled, and publishes every level as
 * a property.
 */
#include "AniSlider.h"

#include "AniFade.h"

AniSlider::AniSlider() { getProperties().set ("fade", 0.0); }

AniSlider::~AniSlider() { stopTimer(); }

void AniSlider::mouseEnter (const juce::MouseEvent&) { startFade (false); }

void AniSlider::mouseExit (const juce::MouseEvent&) { startFade (true); }

void AniSlider::startFade (bool out)
{
    if (! isEnabled())
        return;

    fadingOut = out ? 1 : 0;
    progress = 0.0f;
    AniFade::startOrStop (*this, theme->frameRate);
}

void AniSlider::timerCallback()
{
    if (progress >= 1.0f)
    {
        stopTimer();
        return;
    }

    const auto level = AniFade::advance (progress, fadingOut != 0);
    // Setting a property does not redraw the component, so the repaint has to follow it.
    getProperties().set ("fade", (double) level);
    repaint();
}
