#pragma once

#include "KvCLAF_Base.h"

/** The style of the block probability indicator of a chain step: eight bars, one per block, each as
    high as its weight "val0".."val7" (0 to 1) and in its colour "col0".."col7", framed while hovered. */
class KvClafBlkPrbBtn : public KvCLAF_Base
{
public:
    KvClafBlkPrbBtn();
    ~KvClafBlkPrbBtn() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g,
                         juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Bar i of a w × h button at weight v. */
    static juce::Rectangle<float> barArea (float w, float h, int i, double v) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvClafBlkPrbBtn)
};
