#pragma once

#include "KvCLAF_Base.h"

/** The tool button style: a background layer ("bglayercolor") over the button colour and the
    icon that the text names ("Close", "Sort", "Eraser", "Key"), inset by "reducefactor"; disabled
    icons are outlined instead of filled. */
class KvCLAF_IconButton : public KvCLAF_Base
{
public:
    KvCLAF_IconButton();
    ~KvCLAF_IconButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_IconButton)
};
