/*
 * Fades a button's highlight as the mouse enters or leaves: either event restarts a timer, whose
 * ticks turn progress into a level that brightens both base colours.
 */
#include "AniButton.h"

#include "AniFade.h"

AniButton::AniButton() { getProperties().set ("fade", 0.0); }

AniButton::~AniButton() { stopTimer(); }

void AniButton::mouseEnter (const juce::MouseEvent&) { startFade (false); }

void AniButton::mouseExit (const juce::MouseEvent&) { startFade (true); }

void AniButton::startFade (bool out)
{
    if (! isEnabled())
    {
        // A disabled button rests: no highlight, the base colours back.
        stopTimer();
        getProperties().set ("fade", 0.0);
        setColour (juce::TextButton::buttonOnColourId, baseOnColour);
        setColour (juce::TextButton::buttonColourId, baseOffColour);
        return;
    }

    fadingOut = out ? 1 : 0;
    // A fade cut short is not resumed: the new one starts from 0 whatever level was showing.
    progress = 0.0f;
    AniFade::startOrStop (*this, theme->frameRate);
}

void AniButton::timerCallback()
{
    if (progress >= 1.0f)
    {
        stopTimer();

        // Not after a fade-in, when the mouse may still be over the button.
        if (fadingOut == 1)
            setState (juce::Button::buttonNormal);

        return;
    }

    const auto level = AniFade::advance (progress, fadingOut != 0);
    getProperties().set ("fade", (double) level);
    // Computed from the base colours, not the current ones, so brightening does not build up from
    // tick to tick.
    setColour (juce::TextButton::buttonOnColourId, AniFade::brighten (baseOnColour, onBrighten, level));
    setColour (juce::TextButton::buttonColourId, AniFade::brighten (baseOffColour, offBrighten, level));
}
