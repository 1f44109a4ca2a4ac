#pragma once

#include "KvCLAF_Base.h"
#include "KvFittedIcons.h"
#include "KvPathCache.h"
#include "KvStrokeCache.h"

/** The style of the block chainer's drag blocks (texts "0" to "9"): a block fill with a dark
    outline, or for "8" eight stripes in the colours "col0" to "col7" with a black outline, and the
    drag icon on top in every case. */
class KvCLAF_DdButton : public KvCLAF_Base
{
public:
    KvCLAF_DdButton();
    ~KvCLAF_DdButton() override;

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
    // Loaded, fitted and stroked once per size: the blocks repaint at every hover frame.
    const juce::Path moveArrows;
    KvFittedIcons fittedIcons;
    KvPathCache frames;
    KvStrokeCache outlines { juce::PathStrokeType (1.0f) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_DdButton)
};
