#pragma once

#include "KvCLAF_Base.h"

/** The randomize-target indicator of a chain step: fifteen thin bars, top to bottom, in the
    text-on colour for each target whose "rnd" property is above 0 and in the text-off colour for
    the others. */
class KvCLAF_RndButton : public KvCLAF_Base
{
public:
    KvCLAF_RndButton();
    ~KvCLAF_RndButton() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g,
                         juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    static constexpr int numTargets = 15;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_RndButton)
};
