#include "AniStepSlider.h"

#include "AniFade.h"
#include "KvComponentProps.h"

AniStepSlider::AniStepSlider() : baseColour (theme->baseColours[5]) { showLevel (0.0f, 0.0f); }

AniStepSlider::~AniStepSlider() { stopTimer(); }

double AniStepSlider::snapValue (double attemptedValue, juce::Slider::DragMode) { return attemptedValue; }

void AniStepSlider::showLevel (float level, float strength)
{
    getProperties().set ("fade", (double) level);
    KvComponentProps::setColour (*this, "bgc", AniFade::brighten (baseColour, strength, level));
}

void AniStepSlider::startFade (bool out)
{
    fadingOut = out ? 1 : 0;
    progress = 0.0f;
    AniFade::startOrStop (*this, theme->frameRate);
}

void AniStepSlider::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    if (hovered)
    {
        repaint();
        return;
    }

    hovered = true;

    if (! playing)
        startFade (false);
}

void AniStepSlider::mouseExit (const juce::MouseEvent&)
{
    if (! isEnabled() || ! hovered)
        return;

    hovered = false;

    if (! playing)
        startFade (true);
}

void AniStepSlider::setPlaying (bool on)
{
    playing = on;

    if (on || hovered)
    {
        brighten = on ? 0.133f : 0.048f;
        stopTimer();
        showLevel (1.0f, brighten);
        setColour (juce::Slider::thumbColourId, thumbColour);
        return;
    }

    brighten = 0.048f;
    startFade (true);
}

void AniStepSlider::timerCallback()
{
    if (progress >= 1.0f)
    {
        stopTimer();
        return;
    }

    const auto level = AniFade::advance (progress, fadingOut != 0);
    showLevel (level, brighten);
    setColour (juce::Slider::thumbColourId, thumbColour.withAlpha (0.7f + 0.3f * level));
}
