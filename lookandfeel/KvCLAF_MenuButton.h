#pragma once

#include "KvCLAF_Base.h"

/** A flat button style with the narrow "menu" icon (by "svgname") or its text in the
    "fontface" weight (default "Medium"). */
class KvCLAF_MenuButton : public KvCLAF_Base
{
public:
    KvCLAF_MenuButton();
    ~KvCLAF_MenuButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MenuButton)
};
