#pragma once

#include "KvCLAF_Base.h"

/** The style of the unit buttons of the MIDI FX insert menu: a rounded body with a thin dark outline,
    a ring while hovered, and the text in the "fontface" weight (none while disabled). */
class KvCLAF_ModSelButton : public KvCLAF_Base
{
public:
    KvCLAF_ModSelButton();
    ~KvCLAF_ModSelButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_ModSelButton)
};
