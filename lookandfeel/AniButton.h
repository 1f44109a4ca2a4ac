#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Orvexo_ColorTheme.h"

/** The standard text button of the panels, with a hover highlight that fades in over ten ticks when
    the mouse enters and out when it leaves.

    The fade level goes to the style as the "fade" property, and the button's on and off colours are
    the base colours brightened by onBrighten and offBrighten at that level. Owners set the four public
    members, usually together with the JUCE colours they stand for.
*/
class AniButton
    : public juce::TextButton
    , public juce::Timer
{
public:
    AniButton();
    ~AniButton() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void timerCallback() override;

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::Colour baseOnColour { 0x00000000 };
    juce::Colour baseOffColour { 0x00000000 };
    juce::int32 fadingOut = 0;
    float progress = 0.0f;
    float onBrighten = 0.0f;
    float offBrighten = 0.0f;

private:
    void startFade (bool out);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniButton)
};
