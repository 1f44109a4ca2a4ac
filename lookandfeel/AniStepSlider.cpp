#include "AniStepSlider.h"

// Made without a text box: every user sets none, and JUCE's default one is a label built to be thrown away.
AniStepSlider::AniStepSlider() : AniStepFade (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox)
{
    baseColour = theme->baseColours[5];
    showLevel (0.0f, 0.0f);
}

AniStepSlider::~AniStepSlider() = default;

double AniStepSlider::snapValue (double attemptedValue, juce::Slider::DragMode) { return attemptedValue; }

void AniStepSlider::paint (juce::Graphics& g)
{
    const auto style = getSliderStyle();
    const auto bar = style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;

    if (! bar || getTextBoxPosition() != juce::Slider::NoTextBox
        || ! KvComponentProps::findColour (*this, KvPropIds::textBoxOutlineColour).isTransparent())
    {
        juce::Slider::paint (g);
        return;
    }

    // The same call as juce::Slider's: its slider area, and a single-value slider's minimum and
    // maximum positions are those of 0.
    auto& lf = getLookAndFeel();
    const auto area = lf.getSliderLayout (*this).sliderBounds;
    const auto zero = getPositionOfValue (0.0);
    lf.drawLinearSlider (g,
                         area.getX(),
                         area.getY(),
                         area.getWidth(),
                         area.getHeight(),
                         getPositionOfValue (getValue()),
                         zero,
                         zero,
                         style,
                         *this);
}

void AniStepSlider::colourChanged()
{
    if (settingThumb)
        repaint();
    else
        juce::Slider::colourChanged();
}

void AniStepSlider::setThumb (juce::Colour colour)
{
    // As setColour stores it, by a name made once rather than at each of the fade's ticks.
    const juce::ScopedValueSetter<bool> fadeColour (settingThumb, true);
    if (getProperties().set (KvPropIds::thumbColour.property, (int) colour.getARGB()))
        colourChanged();
    else
        repaint(); // the level just published changes the look even when the thumb stays as it was
}

void AniStepSlider::showLit() { setThumb (thumbColour); }

void AniStepSlider::showFadeStep (float level) { setThumb (thumbColour.withAlpha (0.7f + 0.3f * level)); }

void AniStepSlider::enteredWhileHovered() { repaint(); }
