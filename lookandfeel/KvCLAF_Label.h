#pragma once

#include "KvCLAF_Base.h"

/** A plain label style: the text as glyph outlines in the "fontface" weight at "fnth" points, no
    background, dimmed to alpha 97 while disabled. */
class KvCLAF_Label : public KvCLAF_Base
{
public:
    KvCLAF_Label();
    ~KvCLAF_Label() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_Label)
};
