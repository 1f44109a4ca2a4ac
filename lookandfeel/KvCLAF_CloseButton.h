/*
 * Declares a button style in which the background override paints the icon and the text override
 * paints nothing.
 */
#pragma once

#include "KvCLAF_Base.h"

/** A bare close icon, inset by "reducefactor", in the text-on, button-on (hovered) or
    text-off colour. */
class KvCLAF_CloseButton : public KvCLAF_Base
{
public:
    KvCLAF_CloseButton();
    ~KvCLAF_CloseButton() override;

    /* backgroundColour and shouldDrawButtonAsDown are not used, so a press has no look of its own. */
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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_CloseButton)
};
