/*
 * Declares the two hooks JUCE calls when a text button paints, background before caption. The
 * class adds no fields: the caption, its size and its colour are worked out from the button passed
 * in at each paint.
 */
#pragma once

#include "KvCLAF_Base.h"

/** A framed text button with a bold, fitted caption sized by "fontsize". */
class KvCLAF_SclPstButton : public KvCLAF_Base
{
public:
    KvCLAF_SclPstButton();
    ~KvCLAF_SclPstButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_SclPstButton)
};
