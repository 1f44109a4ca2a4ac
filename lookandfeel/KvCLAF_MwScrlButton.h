#pragma once

#include "KvCLAF_Base.h"

/** A framed text button on a fill of its own: "bgcolor" behind a rounded frame whose corner size is
    "curvefactor", with the caption drawn as glyph outlines ("onoff" reads ON or OFF). */
class KvCLAF_MwScrlButton : public KvCLAF_Base
{
public:
    KvCLAF_MwScrlButton();
    ~KvCLAF_MwScrlButton() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MwScrlButton)
};
