/*
 * Tests the chord edit window on a real editor and processor, through a fixture that owns the
 * Values of the edited step and opens the window on them. Notes travel both ways as ids: the
 * Values fill the window when it opens, and the buttons or played MIDI change the notes, which are
 * written back to the Values. Key learn takes the longer path, from MIDI in processBlock through
 * the model's learnedNotes to the window once the message loop runs. The last test sets a global
 * host override and has to clear it again.
 */
#include <gtest/gtest.h>

#include "processor/HostKind.h"
#include "support/ChordEditWindowFixture.h"

namespace
{
using Notes = std::array<int, 5>;
// An empty slot. It is stored as id 1, by the same note + 2 rule as the notes.
constexpr int none = -1;
} // namespace

TEST (ChordEditWindow, opensOnTheStepsNotesWithItsControls)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChordEditWindowFixture fixture (rig);
    // The step holds 60 and 67 (ids are note + 2).
    fixture.values[0] = 62;
    // Set before open(), so the window has to pick the notes up while it is being built. The slots
    // between them stay empty and keep their places.
    fixture.values[2] = 69;
    auto& window = fixture.open();

    EXPECT_EQ (fixture.notes(), (Notes { 60, none, 67, none, none }));
    // Note 60 is white key 35, 67 white key 39; nothing else lit.
    for (int i = 0; i < 75; ++i)
        EXPECT_EQ (window.whiteKeys[(size_t) i].getToggleState(), i == 35 || i == 39) << i;
    // White and black keys are indexed separately. Each octave has seven white keys, so note 60 is
    // 5 x 7 = 35 and 67 is four further on; 128 notes hold 75 white keys.
    for (auto& key : window.blackKeys)
        EXPECT_FALSE (key.getToggleState());

    // The selectors start at C, octave item 5 and Major.
    rig.settle();
    EXPECT_EQ (window.rootMenu.getText(), "C");
    EXPECT_EQ (window.octaveMenu.getSelectedItemIndex(), 5);
    EXPECT_EQ (window.chordTypeMenu.getText(), "Major");
    // The items run from high to low, each base note being (9 - item) x 12. Item 0 gives 108, the
    // default item 5 gives 48 and item 9 gives 0.
    EXPECT_EQ (window.octaveMenu.getItemText (0), "+7"); // id 10: base note 108
    EXPECT_EQ (window.octaveMenu.getItemText (9), "-2");
    // A note's position in the menu is note + 1. Item 26 is note 25 = 2 x 12 + 1, a C# two octaves
    // above "-2", hence "C#0"; item 128 is note 127.
    EXPECT_EQ (window.noteMenus[0].getItemText (1), "-C2");
    EXPECT_EQ (window.noteMenus[0].getItemText (26), "C#0");
    EXPECT_EQ (window.noteMenus[0].getItemText (128), "G8");

    const juce::StringArray expectedOctaves { "-2", "-1", "0", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8" };
    EXPECT_EQ (window.octaveLabels, expectedOctaves);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (rig.text (window.noteLabels[(size_t) i]), "Note" + juce::String (i + 1));

    struct Shown
    {
        juce::Component& c;
        const char* tooltip;
    };
    for (const auto& s : { Shown { window.generateButton, "Generates the chord notes" },
                           Shown { window.rootInvButton, "Inverts the current chord" },
                           Shown { window.sortButton, "Sorts the chord notes" },
                           Shown { window.eraserButton, "Clear the chord notes" },
                           Shown { window.closeButton, "Closes the chord edit window" },
                           Shown { window.presetButton, "Selects the chord preset" },
                           Shown { window.prevButton, "Cycle through all saved presets" },
                           Shown { window.rootMenu, "Selects the root note" },
                           Shown { window.chordTypeMenu, "Selects the chord type" } })
    {
        EXPECT_TRUE (rig.showing (s.c)) << s.tooltip;
        EXPECT_EQ (rig.tooltip (s.c), s.tooltip);
        EXPECT_FALSE (s.c.getBounds().isEmpty()) << s.tooltip;
    }

    // The keys are a display: a click on one changes nothing.
    rig.clickOn (window.whiteKeys[40]);
    rig.settle();
    EXPECT_FALSE (window.whiteKeys[40].getToggleState());
    EXPECT_EQ (fixture.notes(), (Notes { 60, none, 67, none, none }));

    rig.screenshot ("chord-edit-window");
}

TEST (ChordEditWindow, generateShiftRootInvSortAndClearOverATable)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChordEditWindowFixture fixture (rig);
    auto& window = fixture.open();

    struct Generate
    {
        int root, octaveItem, type;
        Notes expected;
    };
    // The first note is the octave's base plus the root: 0 + 2 = 2 for the third case, 60 + 9 = 69
    // for the fourth. The rest are fixed distances above it, such as 0, 4, 7 for type 0 and 0, 3,
    // 7, 10, 14 for type 7. Notes above 127 are dropped and leave their slots empty.
    for (const auto& c : { Generate { 0, 5, 0, { 48, 52, 55, none, none } },
                           Generate { 11, 0, 3, { 119, 123, 126, none, none } }, // 130, 133 left out
                           Generate { 2, 9, 7, { 2, 5, 9, 12, 16 } },
                           Generate { 9, 4, 13, { 69, 73, 77, none, none } } })
    {
        window.rootMenu.setSelectedItemIndex (c.root, juce::sendNotificationSync);
        window.octaveMenu.setSelectedItemIndex (c.octaveItem, juce::sendNotificationSync);
        window.chordTypeMenu.setSelectedItemIndex (c.type, juce::sendNotificationSync);
        rig.clickOn (window.generateButton);
        EXPECT_EQ (fixture.notes(), c.expected) << c.root << " " << c.octaveItem << " " << c.type;
    }

    struct Transform
    {
        const char* what;
        Notes before;
        juce::Button& button;
        Notes after;
    };
    // Shifts wrap within 0..127 and leave each note in its slot: 120 + 12 = 132 becomes 4, and 5 -
    // 12 = -7 becomes 121. Root Inv sorts, lifts the lowest note by 12 and sorts again, so 60, 64,
    // 67 becomes 64, 67, 72. It acts up to a lowest note of 114 and needs at least two notes;
    // otherwise nothing changes, not even the slots. Sort also moves the empty slots to the end.
    const Transform cases[] = {
        { "+12 wraps 120", { 120, 60, none, none, none }, window.shiftButtons[3], { 4, 72, none, none, none } },
        { "-1 wraps 0", { 0, none, 64, none, none }, window.shiftButtons[1], { 127, none, 63, none, none } },
        { "+1", { 127, 11, none, none, none }, window.shiftButtons[2], { 0, 12, none, none, none } },
        { "-12", { 5, 40, none, none, 100 }, window.shiftButtons[0], { 121, 28, none, none, 88 } },
        { "Root Inv", { 60, 64, 67, none, none }, window.rootInvButton, { 64, 67, 72, none, none } },
        { "Root Inv sorts first", { 67, none, 60, 64, none }, window.rootInvButton, { 64, 67, 72, none, none } },
        { "Root Inv at 114", { 114, 120, none, none, none }, window.rootInvButton, { 120, 126, none, none, none } },
        { "Root Inv declines at 115",
          { 115, 119, none, none, none },
          window.rootInvButton,
          { 115, 119, none, none, none } },
        { "Root Inv with one note",
          { none, 60, none, none, none },
          window.rootInvButton,
          { none, 60, none, none, none } },
        { "Sort", { none, 67, none, 60, 64 }, window.sortButton, { 60, 64, 67, none, none } },
        { "Eraser", { 1, 2, 3, 4, 5 }, window.eraserButton, { none, none, none, none, none } },
    };
    // Each case overwrites all five slots first, so the cases do not depend on their order.
    for (const auto& c : cases)
    {
        fixture.setNotes (c.before);
        rig.clickOn (c.button);
        rig.settle();
        EXPECT_EQ (fixture.notes(), c.after) << c.what;
    }

    // The owner's Values follow (ids are note + 2), and the keys show the notes shortly after.
    fixture.setNotes ({ 61, none, none, none, none });
    EXPECT_EQ ((int) fixture.values[0].getValue(), 63);
    EXPECT_EQ ((int) fixture.values[1].getValue(), 1);
    // Black keys count five to the octave: note 61 is the first one after five full octaves, index
    // 5 x 5 = 25. The keys are repainted later than the Values, hence the wait.
    ASSERT_TRUE (rig.pumpUntil ([&] { return window.blackKeys[25].getToggleState(); })); // C#5
}

TEST (ChordEditWindow, keyLearnFillsTheNotesPlayedThroughTheProcessorInOrder)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChordEditWindowFixture fixture (rig);
    auto& window = fixture.open();
    auto& processor = rig.processor();
    auto& model = processor.getModel();

    // -1 means that no block is learning; otherwise the target holds the number of the block that
    // receives the notes.
    EXPECT_EQ (model.chordKeyLearnTarget.get(), -1);
    rig.clickOn (window.keyLearnButton);
    EXPECT_TRUE (window.keyLearnButton.getToggleState());
    EXPECT_EQ (model.chordKeyLearnTarget.get(), ChordEditWindowFixture::block);

    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    // Note-ons are 10 samples apart and each release comes 200 later, so the keys of one call are
    // all down together and up again within the 512-sample block.
    const auto play = [&] (std::initializer_list<int> keys)
    {
        juce::MidiBuffer midi;
        int t = 0;
        for (auto k : keys)
        {
            midi.addEvent (juce::MidiMessage::noteOn (1, k, (juce::uint8) 100), t);
            midi.addEvent (juce::MidiMessage::noteOff (1, k), t + 200);
            t += 10;
        }
        processor.processBlock (audio, midi);
    };
    // Both blocks are processed before the message loop gets a turn. The repeated 60 is taken
    // once, and 79 finds the five slots already filled by 60, 64, 67, 72 and 76.
    play ({ 64, 60, 67 });
    play ({ 60, 72, 76, 79 });

    // The fifth slot is the last to fill, so waiting on it avoids reading a half-learned chord.
    ASSERT_TRUE (rig.pumpUntil ([&] { return fixture.notes()[4] != none; }, 3000));
    rig.settle();
    EXPECT_EQ (fixture.notes(), (Notes { 60, 64, 67, 72, 76 }));
    EXPECT_EQ (model.learnedNotes.getNumReady(), 0);

    // A note velocity 0 is a release; a chord of two notes replaces all five.
    play ({ 50, 45 });
    // Slot 0 held 60 until now, so this wait cannot be met by the previous chord.
    ASSERT_TRUE (rig.pumpUntil ([&] { return fixture.notes()[0] == 45; }, 3000));
    rig.settle();
    EXPECT_EQ (fixture.notes(), (Notes { 45, 50, none, none, none }));

    rig.clickOn (window.keyLearnButton);
    EXPECT_EQ (model.chordKeyLearnTarget.get(), -1);
    play ({ 70 });
    // Read right after processBlock with no loop turn between, so an empty queue means the note
    // was never queued, not that the window had already fetched it.
    EXPECT_EQ (model.learnedNotes.getNumReady(), 0);

    // Closing the window while learning ends the learning.
    rig.clickOn (window.keyLearnButton);
    EXPECT_EQ (model.chordKeyLearnTarget.get(), ChordEditWindowFixture::block);
    rig.clickOn (window.closeButton);
    // The window reference is dangling from here on, so just the model, which belongs to the
    // processor, is read afterwards.
    ASSERT_TRUE (rig.pumpUntil ([&] { return fixture.window == nullptr; }));
    EXPECT_EQ (model.chordKeyLearnTarget.get(), -1);
}

TEST (ChordEditWindow, octaveNamesFollowTheHost)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    struct Host
    {
        HostKind kind;
        const char* first;
        const char* last;
    };
    for (const auto& host : { Host { HostKind::flStudio, "0", "+10" }, Host { HostKind::proTools, "-1", "+9" } })
    {
        // Set before the rig is built, because the labels are read as soon as the window opens.
        // Each pass creates a new editor, and the eleven names shift with the host: "0" to "+10"
        // or "-1" to "+9" instead of "-2" to "+8".
        setHostKindOverride (host.kind);
        EditorRig rig;
        ChordEditWindowFixture fixture (rig);
        auto& window = fixture.open();
        EXPECT_EQ (window.octaveLabels[0], host.first);
        EXPECT_EQ (window.octaveLabels[10], host.last);
    }
    // The override outlives the loop's objects, so without this reset later tests in the same
    // process would see the last host's octave names.
    setHostKindOverride (std::nullopt);
}
