#pragma once

#include "KeyboardMenu.h"
#include "KeyboardMenu_OctButton.h"
#include "KeyboardMenu_PopupWndw_KeyPanel.h"
#include "lookandfeel/AniButton.h"
#include "lookandfeel/KvCLAF_CloseButton.h"
#include "lookandfeel/KvCLAF_DirButton.h"

#include <array>

/** The chord-note picker's popup: keys, octave row, shift buttons and Close. Every action writes the
    resulting note into the combo at once. It holds the combo through a safe pointer: the combo may go
    (the editor closing) while the call-out is still up. */
class KeyboardMenu_PopupWndw : public KvGuiBase
{
public:
    KeyboardMenu_PopupWndw (KeyboardMenu& menu, int selectedIndex, int colourIndex);
    ~KeyboardMenu_PopupWndw() override;

    void setPopupColour (juce::Colour c);
    void updateMenu();
    void shiftSemitone (bool up);
    void resized() override;

    enum Shift
    {
        minus12,
        minus1,
        clear,
        plus1,
        plus12
    };

    juce::SharedResourcePointer<KvCLAF_DirButton> dirStyle;
    juce::SharedResourcePointer<KvCLAF_CloseButton> closeStyle;
    KeyboardMenu_PopupWndw_KeyPanel keyPanel;
    KeyboardMenu_OctButton octaves;
    juce::Component::SafePointer<KeyboardMenu> menu;
    std::array<AniButton, 5> shiftButtons;
    juce::TextButton closeButton;
    juce::Colour colour;
    int selectedIndex = 0;

private:
    void selectOctave (int octave);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu_PopupWndw)
};
