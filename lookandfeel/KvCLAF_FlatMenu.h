#pragma once

#include "KvCLAF_Base.h"

/** A flat combo box: a filled body with barely rounded corners and a small down triangle at the right,
    whose area is "arrowsize" of the width. */
class KvCLAF_FlatMenu : public KvCLAF_Base
{
public:
    KvCLAF_FlatMenu();
    ~KvCLAF_FlatMenu() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_FlatMenu)
};
