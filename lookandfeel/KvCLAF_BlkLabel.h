#pragma once

#include "KvCLAF_Base.h"

/** A label style on a filled background (corner 1): the text as glyph outlines in the "fontface"
    weight (default "Medium") at "fnth" points; it does not dim while disabled. */
class KvCLAF_BlkLabel : public KvCLAF_Base
{
public:
    KvCLAF_BlkLabel();
    ~KvCLAF_BlkLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_BlkLabel)
};
