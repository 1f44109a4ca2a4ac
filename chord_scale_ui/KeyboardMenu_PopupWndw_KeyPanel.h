#pragma once

#include "lookandfeel/KvCLAF_ScaleKeyButton.h"
#include "lookandfeel/KvGuiBase.h"

#include <array>

/** One octave of keys of the chord-note picker, in one radio group. */
class KeyboardMenu_PopupWndw_KeyPanel : public KvGuiBase
{
public:
    explicit KeyboardMenu_PopupWndw_KeyPanel (int colourIndex);
    ~KeyboardMenu_PopupWndw_KeyPanel() override;

    /** 0 or less lights no key; otherwise the key of pitch class (value − 1) mod 12. */
    void setKey (int value, bool notify);
    /** Pitch class of the lit key (white keys searched first), or −1. */
    int getSelectedKey() const;
    void refreshKeyLabels();
    void resized() override;

    juce::TextButton& keyFor (int pitchClass);

    static constexpr int whitePitches[7] = { 0, 2, 4, 5, 7, 9, 11 };
    static constexpr int blackPitches[5] = { 1, 3, 6, 8, 10 };

    std::array<juce::TextButton, 7> whiteKeys;
    std::array<juce::TextButton, 5> blackKeys;
    const juce::StringArray noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    int value = 0;
    int colourIndex = 0;

private:
    juce::SharedResourcePointer<KvCLAF_ScaleKeyButton> keyStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu_PopupWndw_KeyPanel)
};
