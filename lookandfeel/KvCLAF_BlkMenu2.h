#pragma once

#include "KvCLAF_Base.h"

#include <array>

/** The style of the block chainer's direction and randomize-target combo boxes.

    The box shows only its label until the mouse is over it, then its background colour; it has no
    arrow. The label, and the items of the drop-down, can show a direction text as an icon. The style
    keeps the seven direction texts and the two arrow paths made from the hook arrow icon:
    arrowPaths[1] is the icon turned a quarter turn clockwise ("<<"), arrowPaths[0] that turned path
    mirrored left to right (">>"). */
class KvCLAF_BlkMenu2 : public KvCLAF_Base
{
public:
    KvCLAF_BlkMenu2();
    ~KvCLAF_BlkMenu2() override;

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

    /** Places the label inside a 1-px margin and hands it the box's "fontsize" and "svgflag". */
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    void drawPopupMenuItem (juce::Graphics& g,
                            const juce::Rectangle<int>& area,
                            bool isSeparator,
                            bool isActive,
                            bool isHighlighted,
                            bool isTicked,
                            bool hasSubMenu,
                            const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    /** Draws a direction text as its icon inside the area, filled with the current colour; "-" is drawn
        as text in the given colour and a text without an icon draws nothing. */
    void drawDirection (juce::Graphics& g,
                        const juce::String& text,
                        juce::Rectangle<float> area,
                        juce::Colour textColour) const;

    juce::StringArray directionTexts;
    std::array<juce::Path, 2> arrowPaths;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_BlkMenu2)
};
