#pragma once

#include "KvCLAF_Base.h"

/** The flat button style of the block chainer's switches: as the flat button, but an icon sits on the
    solid button fill, and "loop" is mirrored and drawn 2 px smaller on every side. */
class KvCLAF_FlatButton2 : public KvCLAF_Base
{
public:
    KvCLAF_FlatButton2();
    ~KvCLAF_FlatButton2() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_FlatButton2)
};
