#pragma once

#include "KvCLAF_Base.h"

/** A rounded key: filled when on, outlined when off, with a brighter ring while highlighted. */
class KvCLAF_ScaleNoteButton : public KvCLAF_Base
{
public:
    KvCLAF_ScaleNoteButton();
    ~KvCLAF_ScaleNoteButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_ScaleNoteButton)
};
