#pragma once

#include "KvCLAF_Base.h"

/** A framed text button whose caption is bold text, or, with "svgflag" 1, the icon its text names;
    "arwflag" adds a dropdown marker at the right of the caption. */
class KvCLAF_CnrButton : public KvCLAF_Base
{
public:
    KvCLAF_CnrButton();
    ~KvCLAF_CnrButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_CnrButton)
};
