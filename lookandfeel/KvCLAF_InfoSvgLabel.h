#pragma once

#include "KvCLAF_Base.h"

/** The info icon in place of the label's text, in its text colour at alpha 230. */
class KvCLAF_InfoSvgLabel : public KvCLAF_Base
{
public:
    KvCLAF_InfoSvgLabel();
    ~KvCLAF_InfoSvgLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_InfoSvgLabel)
};
