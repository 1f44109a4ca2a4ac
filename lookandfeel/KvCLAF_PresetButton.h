#pragma once

#include "KvCLAF_Base.h"

/** The style of the top-bar buttons: a rounded frame filled in the button colour (button-on
    colour while toggled on) with a hover ring, and an icon chosen by the text ("<", ">", "Menu",
    "Undo", "Redo") or the text itself; "svgoncolor" colours both while toggled on. */
class KvCLAF_PresetButton : public KvCLAF_Base
{
public:
    KvCLAF_PresetButton();
    ~KvCLAF_PresetButton() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g,
                         juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_PresetButton)
};
