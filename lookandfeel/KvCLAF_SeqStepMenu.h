#pragma once

#include "KvCLAF_Base.h"

/** A combo-box style for step settings: a filled, outlined box with an up/down arrow pair in the button
    area, which "arrowflag" below 1 switches off. */
class KvCLAF_SeqStepMenu : public KvCLAF_Base
{
public:
    KvCLAF_SeqStepMenu();
    ~KvCLAF_SeqStepMenu() override;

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

    /** The up and down triangles in a button area, their base corners at baseLeft and baseRight of its
        width (apexes at 0.25 and 0.75 of its height, bases at 0.45 and 0.55). */
    static juce::Path arrowPair (juce::Rectangle<float> buttonArea, float baseLeft, float baseRight);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_SeqStepMenu)
};
