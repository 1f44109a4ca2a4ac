#pragma once

#include "lookandfeel/AniStpCombo.h"
#include "lookandfeel/KvCLAF_ChordNoteMenu.h"
#include "lookandfeel/Orvexo_ColorTheme.h"

#include <limits>

struct EditorContext;

/** The note list of the chord-note pickers, built once for the host's octave numbering and copied into
    each picker: the editor fills hundreds of them. One shared instance; message thread. */
struct KeyboardMenuNoteList
{
    int octaveOffset = std::numeric_limits<int>::min();
    juce::PopupMenu items;
    juce::StringArray octaveNames;
};

/** The chord-note picker: a combo box whose items are "-" (id 1) and the 128 MIDI notes (id = note + 2,
    item index = note + 1), filled by the owner. A click opens a one-octave keyboard in a call-out box
    instead of the list; every action there selects the resulting note at once. */
class KeyboardMenu
    : public AniStpCombo
    , public juce::MultiTimer
{
public:
    KeyboardMenu();
    ~KeyboardMenu() override;

    /** The window the keyboard opens over; set by the owner when it builds the picker. Without it, or
        outside that window, a click opens nothing. */
    void setContext (EditorContext& context);

    /** Fills the list as every chord-note owner does: "-" (id 1), then the 128 notes in eleven octave
        sub-menus, each note named with the host's octave numbering (note 0 is "-C2" where note 60 is
        "C3"). Returns the sub-menus' names: "+" before positive octaves, "-" before negative ones. */
    juce::StringArray fillNoteItems();

    /** An octave number as the note lists name it: "+1", "0", "-2". */
    static juce::String octaveName (int number);

    void showPopup() override;
    using AniStpCombo::timerCallback;
    void timerCallback (int timerId) override;

    /** Index 0..8 into the theme's block colours: the popup's first colours. */
    int colourIndex = 0;
    /** The colour the popup and its box outline are drawn in. */
    juce::Colour popupColour { 0x00000000 };

    static constexpr int reopenTimer = 0;

private:
    EditorContext* context = nullptr;
    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::SharedResourcePointer<KvCLAF_ChordNoteMenu> menuStyle;
    juce::SharedResourcePointer<KeyboardMenuNoteList> noteList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu)
};
