#pragma once

#include "KvCLAF_Base.h"
#include "KvPathCache.h"
#include "KvStrokeCache.h"

/** The combo-box style of the block choosers of a chain step: a swatch in the colour of the selected
    block ("col" followed by the selected index), a light question mark for the random choice, and a
    hover underlay in the background colour. The item text itself is not readable. */
class KvCLAF_BlkMenu : public KvCLAF_Base
{
public:
    KvCLAF_BlkMenu();
    ~KvCLAF_BlkMenu() override;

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

    /** The position of the "Random" item. */
    static constexpr int randomIndex = 8;

private:
    // Kept per size: the menus repaint with every step lane around them.
    KvPathCache swatches;
    KvStrokeCache swatchOutlines { juce::PathStrokeType (1.0f) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_BlkMenu)
};
