#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KeptLabelComboBox.h"
#include "Orvexo_ColorTheme.h"

/** The standard combo box of the panels: on hover its background colour fades from baseColour to
    baseColour brightened by brighten, over ten ticks. It publishes no "fade" property. A disabled box
    ignores the mouse entirely. */
class AniCombo
    : public KeptLabelComboBox
    , public juce::Timer
{
public:
    AniCombo();
    ~AniCombo() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void timerCallback() override;

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::Colour baseColour { 0x00000000 };
    juce::int32 fadingOut = 0;
    float progress = 0.0f;
    float brighten = 0.0f;

private:
    void startFade (bool out);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniCombo)
};
