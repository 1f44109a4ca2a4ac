#pragma once

#include "KvCLAF_Base.h"

/** A combo box with an outlined body whose corners can be squared per side ("corner_l", "corner_r",
    "corner_t", "corner_b") and an up and a down triangle in its button area. */
class KvCLAF_CornerFlatMenu2 : public KvCLAF_Base
{
public:
    KvCLAF_CornerFlatMenu2();
    ~KvCLAF_CornerFlatMenu2() override;

    void drawComboBox (juce::Graphics& g,
                       int width,
                       int height,
                       bool isButtonDown,
                       int buttonX,
                       int buttonY,
                       int buttonW,
                       int buttonH,
                       juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_CornerFlatMenu2)
};
