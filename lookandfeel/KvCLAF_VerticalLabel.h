#pragma once

#include "KvCLAF_Base.h"

/** The label's text turned to read from bottom to top, laid out along up to ten label widths so a title
    runs the whole height of a narrow label. */
class KvCLAF_VerticalLabel : public KvCLAF_Base
{
public:
    KvCLAF_VerticalLabel();
    ~KvCLAF_VerticalLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_VerticalLabel)
};
