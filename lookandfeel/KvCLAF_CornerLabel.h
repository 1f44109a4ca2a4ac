#pragma once

#include "KvCLAF_Base.h"

/** The window's corner grip: six dots filling the lower-right half of the label, whatever its text. */
class KvCLAF_CornerLabel : public KvCLAF_Base
{
public:
    KvCLAF_CornerLabel();
    ~KvCLAF_CornerLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_CornerLabel)
};
