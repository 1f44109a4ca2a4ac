#include "AniStepButton.h"

#include "AniFade.h"
#include "KvComponentProps.h"

AniStepButton::AniStepButton() { showLevel (0.0f, 0.0f); }

AniStepButton::~AniStepButton() { stopTimer(); }

void AniStepButton::showLevel (float level, float strength)
{
    getProperties().set ("fade", (double) level);
    KvComponentProps::setColour (*this, "bgc", AniFade::brighten (baseColour, strength, level));
}

void AniStepButton::startFade (bool out)
{
    fadingOut = out ? 1 : 0;
    progress = 0.0f;
    AniFade::startOrStop (*this, theme->frameRate);
}

void AniStepButton::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled() || hovered)
        return;

    hovered = true;

    if (! playing)
        startFade (false);
}

void AniStepButton::mouseExit (const juce::MouseEvent&)
{
    if (! isEnabled() || ! hovered)
        return;

    hovered = false;

    if (! playing)
        startFade (true);
}

void AniStepButton::setPlaying (bool on)
{
    playing = on;

    if (on || hovered)
    {
        brighten = on ? 0.133f : 0.048f;
        stopTimer();
        showLevel (1.0f, brighten);
        repaint();
        return;
    }

    brighten = 0.048f;
    startFade (true);
}

void AniStepButton::timerCallback()
{
    if (progress >= 1.0f)
    {
        stopTimer();
        return;
    }

    showLevel (AniFade::advance (progress, fadingOut != 0), brighten);
    repaint();
}
