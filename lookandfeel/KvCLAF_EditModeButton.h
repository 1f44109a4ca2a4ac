#pragma once

#include "KvCLAF_Base.h"

/** The edit button of a step chord panel: the edit icon on the button colour and a
    background layer ("bglayercolor"), framed while hovered; disabled icons are outlined. */
class KvCLAF_EditModeButton : public KvCLAF_Base
{
public:
    KvCLAF_EditModeButton();
    ~KvCLAF_EditModeButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_EditModeButton)
};
