#pragma once

#include "KvCLAF_Base.h"

/** The combo-box style of the per-step velocity-slope menus: a box with an outline and a dark corner
    triangle; instead of its text the label shows the arrow that the item text names ("Flat", "Up",
    "Down"), and nothing while disabled. */
class KvCLAF_SmallMenu : public KvCLAF_Base
{
public:
    KvCLAF_SmallMenu();
    ~KvCLAF_SmallMenu() override;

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

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_SmallMenu)
};
