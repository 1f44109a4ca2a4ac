#pragma once

#include "KvCLAF_Base.h"

/** A combo box filled and outlined edge to edge, with a down triangle a little in from the right. */
class KvCLAF_ChordEditMenu : public KvCLAF_Base
{
public:
    KvCLAF_ChordEditMenu();
    ~KvCLAF_ChordEditMenu() override;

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_ChordEditMenu)
};
