#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/KvCLAF_ModSelButton.h"
#include "lookandfeel/Orvexo_ColorTheme.h"
#include "midifx_ui/MidiFxId.h"

#include <array>

class AddComp;

/** The one item of an insert slot's menu: nine buttons, one per unit type, in three columns; a unit
    already in the rack is disabled. Choosing one inserts it at the slot and closes the menu. */
class FxddMenuContent : public juce::PopupMenu::CustomComponent
{
public:
    FxddMenuContent (int idealWidth,
                     int idealHeight,
                     juce::Colour firstColour,
                     juce::Colour unitColour,
                     AddComp& owner,
                     const std::array<bool, numMidiFxUnits>& enables);
    ~FxddMenuContent() override;

    void resized() override;
    void getIdealSize (int& idealWidth, int& idealHeight) override;

    /** Inserts the unit at the owning slot and closes the menu. */
    void chooseUnit (MidiFxId id);

    /** The button texts, index id - 1. */
    static const char* const labels[numMidiFxUnits];

    std::array<juce::TextButton, numMidiFxUnits> buttons;
    const int width, height;
    const juce::Colour firstColour;
    AddComp& owner;

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::SharedResourcePointer<KvCLAF_ModSelButton> buttonStyle;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxddMenuContent)
};
