#pragma once

#include "KvCLAF_Base.h"

/** A pad with a hover layer that follows "fade"; with a non-empty "svgname" it shows the framed piano
    keyboard icon (sized by "scale") instead of its fill and caption. */
class KvCLAF_KeyButton : public KvCLAF_Base
{
public:
    KvCLAF_KeyButton();
    ~KvCLAF_KeyButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_KeyButton)
};
