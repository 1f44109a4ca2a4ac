#include "AniStepSlider.h"

AniStepSlider::AniStepSlider()
{
    baseColour = theme->baseColours[5];
    showLevel (0.0f, 0.0f);
}

AniStepSlider::~AniStepSlider() = default;

double AniStepSlider::snapValue (double attemptedValue, juce::Slider::DragMode) { return attemptedValue; }

void AniStepSlider::showLit() { setColour (juce::Slider::thumbColourId, thumbColour); }

void AniStepSlider::showFadeStep (float level)
{
    setColour (juce::Slider::thumbColourId, thumbColour.withAlpha (0.7f + 0.3f * level));
}

void AniStepSlider::enteredWhileHovered() { repaint(); }
