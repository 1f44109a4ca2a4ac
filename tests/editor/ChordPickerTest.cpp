/*
 * Drives the chord note picker, a combo whose click opens a keyboard in a call-out box, with
 * simulated clicks inside an open editor. Each test opens an EditorRig, places a KeyboardMenu in
 * it through PickerInEditor and opens the popup at a chosen item. The clicks are then judged by
 * the combo's item index, the lit key and the lit octave button. An item index is the MIDI note
 * plus one, and 0 stands for no note. Change callbacks and closing arrive through the message
 * loop, so the tests pump or settle it before they look.
 */
#include <gtest/gtest.h>

#include "chord_scale_ui/KeyboardMenu.h"
#include "chord_scale_ui/KeyboardMenu_PopupWndw.h"
#include "processor/HostKind.h"
#include "support/EditorRig.h"

namespace
{
/** Fills the picker as its owners do: "-" at index 0 (id 1), MIDI note n at index n + 1, one sub-menu
    per octave. */
void fillNotes (KeyboardMenu& menu)
{
    menu.addItem ("-", 1);
    for (int octave = 0; octave * 12 < 128; ++octave)
    {
        juce::PopupMenu sub;
        // The eleventh sub-menu is short: octave 10 starts at 120, so jmin ends it at 127 after
        // eight notes.
        for (int n = octave * 12; n < juce::jmin (128, octave * 12 + 12); ++n)
            sub.addItem (n + 2, juce::MidiMessage::getMidiNoteName (n, true, true, 3));
        menu.getRootMenu()->addSubMenu ("Octave " + juce::String (octave), sub);
    }
}

/** A picker inside the editor, where a step's chord panel puts it. */
struct PickerInEditor
{
    // The rig must be declared before this object, since the menu becomes a child of the rig's
    // editor and the reference is used until destruction.
    explicit PickerInEditor (EditorRig& rigToUse) : rig (rigToUse)
    {
        auto& editor = rig.open();
        fillNotes (*menu);
        menu->setContext (editor.context);
        menu->setLookAndFeel (&style.get());
        menu->colourIndex = 2;
        menu->popupColour = juce::Colour (0xff88c03d);
        menu->onChange = [this] { ++changes; };
        editor.addAndMakeVisible (*menu);
        menu->setBounds (600, 300, 60, 24);
        menu->toFront (false);
    }

    // Detaches the look-and-feel while style still holds it, because a JUCE component must not
    // keep one that may be gone. The null check serves a test that has already destroyed the menu
    // itself.
    ~PickerInEditor()
    {
        if (menu != nullptr)
            menu->setLookAndFeel (nullptr);
    }

    // Selects without notification, so that changes counts only what happens in the keyboard. The
    // result is null if the popup did not appear before the wait ran out, which is why callers
    // check it first.
    KeyboardMenu_PopupWndw* open (int itemIndex)
    {
        menu->setSelectedItemIndex (itemIndex, juce::dontSendNotification);
        rig.clickOn (*menu);
        EXPECT_TRUE (rig.pumpUntil ([this] { return popup() != nullptr; }));
        rig.settle();
        return popup();
    }

    // Searched for afresh on each call, so it gives null once the popup is gone, where a pointer
    // kept from open() would dangle.
    KeyboardMenu_PopupWndw* popup() const { return rig.find<KeyboardMenu_PopupWndw>(); }
    juce::CallOutBox* box() const { return rig.find<juce::CallOutBox>(); }

    void click (juce::Component& c)
    {
        rig.clickOn (c);
        rig.settle();
    }

    EditorRig& rig;
    juce::SharedResourcePointer<KvCLAF_ChordNoteMenu> style;
    std::unique_ptr<KeyboardMenu> menu = std::make_unique<KeyboardMenu>();
    int changes = 0;
};

// Gives the index of the one lit octave button, -1 when none is lit and -2 when several are. With
// 3 and 5 lit, the value goes to 3 and then to -2, and a further lit button leaves it at -2, so a
// double lighting cannot pass for a valid octave.
int litOctave (KeyboardMenu_PopupWndw& popup)
{
    int lit = -1;
    for (int k = 0; k < KeyboardMenu_OctButton::numOctaves; ++k)
        if (popup.octaves.buttons[(size_t) k].getToggleState())
            lit = lit == -1 ? k : -2;
    return lit;
}
} // namespace

TEST (ChordPicker, opensTheKeyboardInACallOutAtItsSize)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    PickerInEditor picker (rig);
    auto& editor = rig.editor();

    auto* popup = picker.open (0);
    ASSERT_NE (popup, nullptr);
    auto* box = picker.box();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), &editor);
    EXPECT_TRUE (box->isAlwaysOnTop());
    // The cast drops the fraction: an editor 1001 wide gives 180.18, so a popup of 180.
    EXPECT_EQ (popup->getWidth(), (int) (editor.getWidth() * 0.18));
    EXPECT_EQ (popup->getHeight(), (int) (editor.getHeight() * 0.2));
    EXPECT_EQ (box->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff1d1d1d));
    EXPECT_EQ (box->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xff88c03d).darker (0.2f));
    EXPECT_TRUE (rig.showing (*popup));

    // Opening on "-": no key lit, octave index 5.
    EXPECT_EQ (popup->keyPanel.getSelectedKey(), -1);
    EXPECT_EQ (litOctave (*popup), 5);
    EXPECT_EQ (popup->octaves.octave, 5);

    // Both arrays follow the order of shiftButtons, which the shared index in the loop relies on.
    const char* texts[] = { "-12", "-1", "Clear", "+1", "+12" };
    const char* tips[] = { "Shift all chord notes -12 semitones",
                           "Shift all chord notes -1 semitone",
                           "Clear selected note",
                           "Shift all chord notes +1 semitone",
                           "Shift all chord notes +12 semitones" };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (rig.text (popup->shiftButtons[(size_t) i]), texts[i]);
        EXPECT_EQ (rig.tooltip (popup->shiftButtons[(size_t) i]), tips[i]);
        EXPECT_TRUE (rig.showing (popup->shiftButtons[(size_t) i])) << i;
    }
    EXPECT_EQ (rig.tooltip (popup->closeButton), "Closes the chord edit window");
    // Without a host override the labels start at -2, so index 5, the octave of note 60, reads 3.
    for (int k = 0; k < KeyboardMenu_OctButton::numOctaves; ++k)
        EXPECT_EQ (rig.text (popup->octaves.buttons[(size_t) k]), juce::String (k - 2));
    // The keys lie inside the popup, black ones over the white.
    for (int pitch = 0; pitch < 12; ++pitch)
        EXPECT_TRUE (rig.showing (popup->keyPanel.keyFor (pitch))) << pitch;
    EXPECT_EQ (rig.componentAt (rig.centreOf (popup->keyPanel.keyFor (1))), &popup->keyPanel.keyFor (1));

    rig.screenshot ("chord-note-picker");
}

TEST (ChordPicker, keysOctavesAndShiftsSelectTheirNote)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    PickerInEditor picker (rig);

    enum Kind
    {
        key,
        octave,
        shift
    };
    struct Action
    {
        Kind kind;
        int which; // pitch class, octave index or KeyboardMenu_PopupWndw::Shift
    };
    // The expected values describe the state after all actions of the case. litKey is a pitch
    // class, or -1 for none, while expectedIndex is the combo's item index, so note 60 appears as
    // 61.
    struct Case
    {
        const char* what;
        int startIndex;
        std::vector<Action> actions;
        int expectedIndex, litKey, litOctaveIndex;
    };
    using P = KeyboardMenu_PopupWndw;
    // The note is octave × 12 + pitch class, and the index is one more: key 4 in octave 5 is 64,
    // index 65. A semitone step past B or C takes the octave along, as 47 to 48 moves from 3 to 4,
    // but in octave 0 note 0 wraps to 11. Key 9 in octave 10 would be 129, so the note stops at
    // 127 while key 9 stays lit.
    const Case cases[] = {
        { "a key on '-' in octave 5", 0, { { key, 4 } }, 65, 4, 5 },
        { "opening on B 47 lights B in octave 3", 48, {}, 48, 11, 3 },
        { "+1 on B of octave 3", 48, { { shift, P::plus1 } }, 49, 0, 4 },
        { "-1 on C of octave 0 wraps inside it", 1, { { shift, P::minus1 } }, 12, 11, 0 },
        { "-1 on C of octave 4", 49, { { shift, P::minus1 } }, 48, 11, 3 },
        { "keys above G in octave 10 clamp to 127", 0, { { octave, 10 }, { key, 9 } }, 128, 9, 10 },
        { "+12 in octave 10 changes nothing", 121, { { shift, P::plus12 } }, 121, 0, 10 },
        { "-12 in octave 0 changes nothing", 3, { { shift, P::minus12 } }, 3, 2, 0 },
        { "+12 and -12 move the octave",
          61,
          { { shift, P::plus12 }, { shift, P::plus12 }, { shift, P::minus12 } },
          73,
          0,
          6 },
        { "an octave with no key lit selects '-'", 0, { { octave, 2 } }, 0, -1, 2 },
        { "Clear keeps the octave", 61, { { shift, P::clear } }, 0, -1, 5 },
        { "a second key in the new octave", 61, { { octave, 7 }, { key, 7 } }, 92, 7, 7 },
    };

    for (const auto& c : cases)
    {
        // All actions of a case go to this one popup, so each relies on the keyboard staying open
        // after the click before it.
        auto* popup = picker.open (c.startIndex);
        ASSERT_NE (popup, nullptr) << c.what;
        for (const auto& a : c.actions)
        {
            if (a.kind == key)
                picker.click (popup->keyPanel.keyFor (a.which));
            else if (a.kind == octave)
                picker.click (popup->octaves.buttons[(size_t) a.which]);
            else
                picker.click (popup->shiftButtons[(size_t) a.which]);
        }
        rig.settle();
        EXPECT_EQ (picker.menu->getSelectedItemIndex(), c.expectedIndex) << c.what;
        EXPECT_EQ (popup->keyPanel.getSelectedKey(), c.litKey) << c.what;
        EXPECT_EQ (litOctave (*popup), c.litOctaveIndex) << c.what;

        picker.click (popup->closeButton);
        // The next case clicks the combo again, so both the popup and its modal state have to be
        // gone first.
        ASSERT_TRUE (rig.pumpUntil ([&] { return picker.popup() == nullptr && ! rig.modalShowing(); })) << c.what;
        EXPECT_FALSE (picker.menu->isPopupActive()) << c.what;
    }
}

TEST (ChordPicker, theOwnerHearsOfANewNoteOnceAndAfterTheClick)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    PickerInEditor picker (rig);

    auto* popup = picker.open (61); // C of octave 5
    ASSERT_NE (popup, nullptr);
    // Clicked through the rig directly, since picker.click() also settles the message loop and
    // would let the callback in before the check for 0.
    rig.clickOn (popup->keyPanel.keyFor (7));
    EXPECT_EQ (picker.changes, 0); // told once the message loop runs
    rig.settle();
    EXPECT_EQ (picker.changes, 1);
    // Octave 5 starts at 60, so key 7 is note 67, index 68.
    EXPECT_EQ (picker.menu->getSelectedItemIndex(), 68);

    // The lit key again: the same note, nothing new to tell.
    picker.click (popup->keyPanel.keyFor (7));
    EXPECT_TRUE (popup->keyPanel.keyFor (7).getToggleState());
    EXPECT_EQ (picker.changes, 1);
}

// Two states are kept apart here: the combo's active flag, which ends with its timer, and the
// keyboard, which stays until it is closed.
TEST (ChordPicker, closesWithCloseAndLetsTheComboOpenAgainAfterItsDelay)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    PickerInEditor picker (rig);

    ASSERT_NE (picker.open (13), nullptr);
    // The combo stays active exactly while its delay runs (which a loaded machine may have run out
    // before the keyboard showed).
    EXPECT_EQ (picker.menu->isPopupActive(), picker.menu->juce::MultiTimer::isTimerRunning (KeyboardMenu::reopenTimer));
    // A second after opening the combo may open again, while the keyboard stays up.
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! picker.menu->isPopupActive(); }));
    EXPECT_NE (picker.popup(), nullptr);

    picker.click (picker.popup()->closeButton);
    EXPECT_TRUE (rig.pumpUntil ([&] { return picker.popup() == nullptr; }));
    // Closing keeps the selection, here note 12 at index 13.
    EXPECT_EQ (picker.menu->getSelectedItemIndex(), 13);

    // And it opens again at once.
    EXPECT_NE (picker.open (13), nullptr);
}

TEST (ChordPicker, aHostClosingTheEditorWhileThePickerIsOpenCrashesNothing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    PickerInEditor picker (rig);

    auto* opened = picker.open (40);
    ASSERT_NE (opened, nullptr);
    // A SafePointer turns null when the popup is deleted, so the test can tell whether it has
    // outlived the editor.
    juce::Component::SafePointer<KeyboardMenu_PopupWndw> popup (opened);

    // The panel that owns the combo goes with the editor, before the call-out's own deletion.
    picker.menu->setLookAndFeel (nullptr);
    picker.menu.reset();
    rig.close();

    // The popup may or may not be alive at this point. If it is, both calls reach it after its
    // combo was destroyed, and they have to cope without one.
    if (popup != nullptr)
    {
        popup->updateMenu();
        popup->shiftSemitone (true);
    }
    EXPECT_TRUE (rig.pumpUntil ([&] { return popup == nullptr && ! rig.modalShowing(); }));

    // A new editor opens as usual.
    rig.open();
    rig.settle();
}

TEST (ChordPicker, octaveButtonsFollowTheHostsNoteNames)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    // Set before the editor opens. Under this host the labels start at -1, one above the default,
    // so index 5 reads 4.
    setHostKindOverride (HostKind::reaper);
    {
        // The inner block destroys the picker and then the editor before the override is lifted.
        EditorRig rig;
        PickerInEditor picker (rig);
        auto* popup = picker.open (0);
        ASSERT_NE (popup, nullptr);
        for (int k = 0; k < KeyboardMenu_OctButton::numOctaves; ++k)
            EXPECT_EQ (rig.text (popup->octaves.buttons[(size_t) k]), juce::String (k - 1));
    }
    setHostKindOverride (std::nullopt);
}
