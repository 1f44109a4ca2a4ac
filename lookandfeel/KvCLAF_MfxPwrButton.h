#pragma once

#include "KvCLAF_Base.h"

/** The power symbol alone, in the on or off colour of the toggle, brightened while highlighted. */
class KvCLAF_MfxPwrButton : public KvCLAF_Base
{
public:
    KvCLAF_MfxPwrButton();
    ~KvCLAF_MfxPwrButton() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;

    /** Draws nothing: the caption is part of the background. */
    void drawButtonText (juce::Graphics& g,
                         juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MfxPwrButton)
};
