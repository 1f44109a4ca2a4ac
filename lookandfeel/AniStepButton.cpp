/*
 * Sets baseColour before showLevel, which derives the published background from it.
 */
#include "AniStepButton.h"

AniStepButton::AniStepButton()
{
    baseColour = juce::Colour (0xff27282c);
    showLevel (0.0f, 0.0f);
}

AniStepButton::~AniStepButton() = default;
