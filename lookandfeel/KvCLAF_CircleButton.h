#pragma once

#include "KvCLAF_Base.h"

/** A square pad, centred in the button, with its caption; the hover shows as a grey outline whose alpha
    follows the "fade" level of the animated button. */
class KvCLAF_CircleButton : public KvCLAF_Base
{
public:
    KvCLAF_CircleButton();
    ~KvCLAF_CircleButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_CircleButton)
};
