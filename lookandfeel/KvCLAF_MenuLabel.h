#pragma once

#include "KvCLAF_Base.h"

/** The label style of the top bar: a rounded background (corner 3) and the text in bold "Medium" at
    0.9 of the inner height, drawn as ordinary fitted text. */
class KvCLAF_MenuLabel : public KvCLAF_Base
{
public:
    KvCLAF_MenuLabel();
    ~KvCLAF_MenuLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MenuLabel)
};
