#include "AniStpCombo.h"

#include "AniFade.h"
#include "KvComponentProps.h"

AniStpCombo::AniStpCombo() { showLevel (0.0f, 0.0f); }

AniStpCombo::~AniStpCombo() { stopTimer(); }

void AniStpCombo::showLevel (float level, float strength)
{
    getProperties().set ("fade", (double) level);
    KvComponentProps::setColour (*this, "bgc", AniFade::brighten (baseColour, strength, level));
}

void AniStpCombo::startFade (bool out)
{
    fadingOut = out ? 1 : 0;
    progress = 0.0f;
    AniFade::startOrStop (*this, theme->frameRate);
}

void AniStpCombo::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled() || hovered)
        return;

    hovered = true;

    if (! playing)
        startFade (false);
}

void AniStpCombo::mouseExit (const juce::MouseEvent&)
{
    if (! isEnabled() || ! hovered)
        return;

    hovered = false;

    if (! playing)
        startFade (true);
}

void AniStpCombo::setPlaying (bool on)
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

void AniStpCombo::timerCallback()
{
    if (progress >= 1.0f)
    {
        stopTimer();
        return;
    }

    showLevel (AniFade::advance (progress, fadingOut != 0), brighten);
    repaint();
}
