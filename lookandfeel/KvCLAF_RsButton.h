#pragma once

#include "KvCLAF_Base.h"

/** Bare action icons chosen by the button text ("dice", "reset", "col", "lock") in the button
    or button-on colour, lightened while hovered; nothing while disabled. */
class KvCLAF_RsButton : public KvCLAF_Base
{
public:
    KvCLAF_RsButton();
    ~KvCLAF_RsButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_RsButton)
};
