#pragma once

#include "KvCLAF_Base.h"

/** The tooltip bar's text: the label's text as glyph outlines in "Regular" at 14 points, in its text
    colour at alpha 230. */
class KvCLAF_TooltipLabel : public KvCLAF_Base
{
public:
    KvCLAF_TooltipLabel();
    ~KvCLAF_TooltipLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont (juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_TooltipLabel)
};
