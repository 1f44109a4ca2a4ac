#pragma once

#include "KvCLAF_Base.h"

/** A combo-box style of the chord-mode panels: a rounded box whose corners "corner_l", "corner_r",
    "corner_t" and "corner_b" square per side, with an up/down arrow pair in the button area. */
class KvCLAF_CornerFlatMenu : public KvCLAF_Base
{
public:
    KvCLAF_CornerFlatMenu();
    ~KvCLAF_CornerFlatMenu() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_CornerFlatMenu)
};
