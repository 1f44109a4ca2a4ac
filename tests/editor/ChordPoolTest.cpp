/*
 * Checks the chord pool window from the user's clicks to the MIDI that comes out. The root, octave
 * and inversion selectors write host parameters, a tile's index gives the chord type, and
 * getChordNotes() combines the four into five note slots, with -1 for an unused one. Many checks
 * compare those slots as a "chord" text, the form a dragged tile carries. Auditioning takes
 * another route: the panel leaves a type and a request flag in the processor, and the next
 * processBlock() turns them into notes and clears the flag. Each test opens the editor first,
 * because the panel lives inside it.
 */
#include <gtest/gtest.h>

#include "chord_scale_ui/ChordEditPanel.h"
#include "processor/HostKind.h"
#include "processor/OrvexoProcessorTestSeam.h"
#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"

namespace
{
/** Opens the chord pool window with CHORD and gives its content. */
ChordEditPanel& openChordPool (EditorRig& rig)
{
    auto& editor = rig.open();
    rig.clickOn (editor.mainPanel->chordPoolButton);
    // The returned reference points into the editor's main panel, so it is valid only while this
    // editor stays open.
    auto& panel = editor.mainPanel->chordPoolEditor;
    EXPECT_TRUE (rig.showing (panel));
    return panel;
}

// Asks the panel for a type's notes with the selectors as they stand and puts them in drag form,
// so one string comparison covers all five slots.
juce::String describe (ChordEditPanel& panel, int type)
{
    std::vector<int> notes;
    panel.getChordNotes (notes, type);
    return ChordItem::dragDescription (notes);
}

// Pads to the five slots that getChordNotes() fills, so { 60, 64, 67 } becomes "chord60 64 67 -1
// -1". The vector is taken by value because it is extended here.
juce::String chordText (std::vector<int> notes)
{
    while (notes.size() < 5)
        notes.push_back (-1);
    return ChordItem::dragDescription (notes);
}

/** A pitch step stand-in: takes what a chord drop carries, through the editor's drag and drop. */
struct ChordDropTarget
    : juce::Component
    , juce::DragAndDropTarget
{
    bool isInterestedInDragSource (const SourceDetails& details) override
    {
        return details.description.toString().startsWith ("chord");
    }

    // Keeps the text and the source component, so a test can check both what was dropped and which
    // tile it came from.
    void itemDropped (const SourceDetails& details) override
    {
        dropped.add (details.description.toString());
        source = details.sourceComponent.get();
    }

    juce::StringArray dropped;
    juce::Component* source = nullptr;
};

struct ChordRow
{
    const char* name;
    std::vector<int> rootC5; // root C, octave index 5, no inversion
    // D in octave index 3 is note 38. The first inversion lifts the lowest note by 12 and puts the
    // notes in order again, so Maj goes from 38 42 45 to 42 45 50.
    std::vector<int> rootD3FirstInversion;
};

// A row's position is both its chord type and its tile index, so the order matters: later tests
// address Maj7 as 2, Maj9 as 3 and madd9 as 11.
const ChordRow chordRows[] = {
    { "Maj", { 60, 64, 67 }, { 42, 45, 50 } },           { "Maj6", { 60, 64, 67, 69 }, { 42, 45, 47, 50 } },
    { "Maj7", { 60, 64, 67, 71 }, { 42, 45, 49, 50 } },  { "Maj9", { 60, 64, 67, 71, 74 }, { 42, 45, 49, 50, 52 } },
    { "min", { 60, 63, 67 }, { 41, 45, 50 } },           { "min6", { 60, 63, 67, 69 }, { 41, 45, 47, 50 } },
    { "min7", { 60, 63, 67, 70 }, { 41, 45, 48, 50 } },  { "min9", { 60, 63, 67, 70, 74 }, { 41, 45, 48, 50, 52 } },
    { "7", { 60, 64, 67, 70 }, { 42, 45, 48, 50 } },     { "9", { 60, 64, 67, 70, 74 }, { 42, 45, 48, 50, 52 } },
    { "add9", { 60, 64, 67, 74 }, { 42, 45, 50, 52 } },  { "madd9", { 60, 63, 67, 74 }, { 41, 45, 50, 52 } },
    { "7-5", { 60, 64, 66, 70 }, { 42, 44, 48, 50 } },   { "sus4", { 60, 65, 67 }, { 43, 45, 50 } },
    { "7sus4", { 60, 65, 67, 70 }, { 43, 45, 48, 50 } }, { "sus2", { 60, 62, 67 }, { 40, 45, 50 } },
    { "7sus2", { 60, 62, 67, 70 }, { 40, 45, 48, 50 } }, { "dim", { 60, 63, 66 }, { 41, 44, 50 } },
    { "dim7", { 60, 63, 66, 69 }, { 41, 44, 47, 50 } },  { "aug", { 60, 64, 68 }, { 42, 46, 50 } },
};

/** Clicks root, octave button and inversion as the user does. */
void choose (EditorRig& rig, ChordEditPanel& panel, int root, int octaveButton, int inversion)
{
    // The clicks set "Z_k", "Z_l" and "Z_m" in this order. What is chosen stays until the next
    // call, so a test that needs the defaults must check them before its first choose().
    rig.clickOn (panel.rootSelector.getOptionButton (root));
    rig.clickOn (panel.octaveSelector.getOptionButton (octaveButton));
    rig.clickOn (panel.inversionSelector.getOptionButton (inversion));
}
} // namespace

TEST (ChordPool, everyTileShowsItsChordAndBuildsItsNotesOnTheChosenRootOctaveAndInversion)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChordPool (rig);
    juce::SharedResourcePointer<SharedTable> table;

    // Asserted before the loops, because a table longer than the pool would index past the last
    // tile.
    ASSERT_EQ (std::size (chordRows), panel.poolPanel.items.size());
    for (int i = 0; i < (int) std::size (chordRows); ++i)
    {
        auto& tile = panel.poolPanel.items[(size_t) i];
        EXPECT_EQ (tile.getIndex(), i);
        EXPECT_EQ (table->getChordName (i), chordRows[i].name);
        EXPECT_TRUE (rig.showing (tile)) << i;
        // The name is drawn inside the tile's left part, the icon at its right.
        const auto name = tile.getShape (1).getPath().getBounds();
        const auto icon = tile.getShape (2).getPath().getBounds();
        EXPECT_FALSE (name.isEmpty()) << i;
        EXPECT_TRUE (tile.getLocalBounds().toFloat().contains (name)) << i;
        EXPECT_LT (name.getRight(), icon.getX()) << i;
    }

    // The defaults: root C, octave index 5, no inversion.
    for (int i = 0; i < (int) std::size (chordRows); ++i)
        EXPECT_EQ (describe (panel, i), chordText (chordRows[i].rootC5)) << chordRows[i].name;

    // D, octave index 3 and first inversion, to match the second note list of the table.
    choose (rig, panel, 2, 3, 1);
    EXPECT_EQ (rig.parameter ("Z_k"), 2.0f);
    EXPECT_EQ (rig.parameter ("Z_l"), 3.0f);
    EXPECT_EQ (rig.parameter ("Z_m"), 1.0f);
    for (int i = 0; i < (int) std::size (chordRows); ++i)
        EXPECT_EQ (describe (panel, i), chordText (chordRows[i].rootD3FirstInversion)) << chordRows[i].name;

    // Both sides of the comparisons above go through dragDescription(), so a change of its format
    // would go unnoticed there. This literal pins the format down.
    EXPECT_EQ (chordText ({ 60, 64, 67 }), "chord60 64 67 -1 -1");
}

TEST (ChordPool, inversionsOctaveEdgesAndTheEleventhOctaveButton)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChordPool (rig);

    struct Case
    {
        int type, root, octaveButton, inversion;
        juce::String expected;
        // The octave index in force after the click. It differs from octaveButton only for button
        // 10.
        int octaveTaken;
    };
    // Inversion n lifts the lowest note by 12, n times, and each pass looks for the lowest again.
    // The Maj9 on A in octave 1 starts as 21 25 28 32 35; three passes lift 21 to 33, 25 to 37 and
    // 28 to 40, which gives 32 33 35 37 40. In the last case the root is 9 × 12 + 8 = 116, and
    // lifting it would give 128, one above the MIDI range.
    const Case cases[] = {
        { 0, 0, 5, 1, "chord64 67 72 -1 -1", 5 },
        { 0, 0, 5, 3, "chord72 76 79 -1 -1", 5 },
        { 3, 0, 5, 0, "chord60 64 67 71 74", 5 },
        { 0, 2, 0, 0, "chord2 6 9 -1 -1", 0 },
        { 3, 9, 1, 3, "chord32 33 35 37 40", 1 },
        // "Z_l" stops at 9: the eleventh button selects octave 9.
        { 0, 0, 10, 0, "chord108 112 115 -1 -1", 9 },
        // A lowest note of 116 or more stays where it is in every pass.
        { 0, 8, 10, 3, "chord116 120 123 -1 -1", 9 },
    };

    for (const auto& c : cases)
    {
        choose (rig, panel, c.root, c.octaveButton, c.inversion);
        EXPECT_EQ (panel.octaveSelector.getSelectedIndex(), c.octaveTaken);
        EXPECT_EQ ((int) rig.parameter ("Z_l"), c.octaveTaken);
        EXPECT_EQ (describe (panel, c.type), c.expected) << c.type << " " << c.root << " " << c.octaveButton;
        // Index, parameter and notes are read right after the clicks, but the lit states only once
        // the message loop has run. After a click on button 10, button 9 has to be lit and 10
        // dark.
        rig.settle();
        for (int i = 0; i < ChordOctButton::numButtons; ++i)
            EXPECT_EQ (panel.octaveSelector.getOptionButton (i).getToggleState(), i == c.octaveTaken) << i;
    }

    // With the eleventh button no tile on any root goes above 127, in any inversion: a note that would
    // is left out (B Maj9 keeps 119 123 126), the notes below it stay.
    for (int root = 0; root < 12; ++root)
        for (int inversion = 0; inversion < 4; ++inversion)
        {
            // Button 10 selects octave 9, so the roots run from 108 to 119, the range where chords
            // meet the upper limit. With 4 inversions and 20 types this covers 960 chords.
            choose (rig, panel, root, 10, inversion);
            for (int type = 0; type < SharedTable::numChordTypes; ++type)
            {
                std::vector<int> notes;
                panel.getChordNotes (notes, type);
                // Asserted, since front() on an empty vector would be undefined.
                ASSERT_EQ (notes.size(), 5u);
                EXPECT_NE (notes.front(), -1) << "a tile keeps at least its lowest note";
                for (auto n : notes)
                    EXPECT_TRUE (n == -1 || juce::isPositiveAndBelow (n, 128)) << root << " " << type << " " << n;
            }
        }
    choose (rig, panel, 11, 10, 0);
    // B in octave 9 is 119, so the full chord would be 119 123 126 130 133. The last two exceed
    // 127 and their slots become -1.
    EXPECT_EQ (describe (panel, 3), "chord119 123 126 -1 -1"); // Maj9
}

TEST (ChordPool, selectorsFollowClicksAtOnceAndTheHostShortlyAfter)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChordPool (rig);

    rig.clickOn (panel.rootSelector.getOptionButton (4));
    EXPECT_EQ (rig.parameter ("Z_k"), 4.0f);
    EXPECT_EQ (panel.rootSelector.getSelectedIndex(), 4);
    // The parameter and the selected index follow the click directly, while the lit buttons are
    // compared after the message loop has run.
    rig.settle();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (panel.rootSelector.getOptionButton (i).getToggleState(), i == 4) << i;

    // A value set by the host does not pass through the selector's click, so the buttons catch up
    // later and the test waits for them.
    rig.automate ("Z_m", 2.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return panel.inversionSelector.getOptionButton (2).getToggleState(); }));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (panel.inversionSelector.getOptionButton (i).getToggleState(), i == 2) << i;
    // E in octave 5 gives 64 68 71. Two passes lift 64 to 76 and 68 to 80, which leaves 71 as the
    // lowest note.
    EXPECT_EQ (describe (panel, 0), "chord71 76 80 -1 -1"); // E major, two lowest raised

    rig.automate ("Z_l", 2.0f, true);
    ASSERT_TRUE (rig.pumpUntil ([&] { return panel.octaveSelector.getSelectedIndex() == 2; }));
    EXPECT_TRUE (panel.octaveSelector.getOptionButton (2).getToggleState());

    EXPECT_EQ (rig.tooltip (panel.inversionSelector.getOptionButton (0)),
               "Chord inversion, selects the position of the root note");
    EXPECT_EQ (rig.tooltip (panel.velocityKnob), "Sets the preview velocity");
    const juce::StringArray inversionTexts { "OFF", "1", "2", "3" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (rig.text (panel.inversionSelector.getOptionButton (i)), inversionTexts[i]);
}

// The wait in this test looks for the panel to disappear and is meant to run out: its limit of 800
// lies well past the 300 ms mentioned below.
TEST (ChordPool, aWindowOpenedRightAfterTheEditorOpensStaysOpen)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChordPool (rig); // well within the editor's first 300 ms

    // The editor's own reopening of a window left open finds this one open and leaves it.
    ASSERT_FALSE (EditorRig::pumpUntil ([&] { return ! rig.showing (panel); }, 800));
    EXPECT_EQ ((int) rig.treeProperty ("Z_t"), 1);
}

TEST (ChordPool, octaveButtonsAreNumberedAsTheHostNamesItsNotes)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    struct Host
    {
        HostKind kind;
        int first;
    };
    // first is the label of octave index 0, and each further button adds one, so index 5 reads 3,
    // 5 and 4 for the three hosts.
    for (const auto host :
         { Host { HostKind::unrecognised, -2 }, Host { HostKind::flStudio, 0 }, Host { HostKind::reaper, -1 } })
    {
        // Set before this pass opens its editor. The rig is destroyed at the end of the loop body,
        // so each host gets an editor of its own.
        setHostKindOverride (host.kind);
        EditorRig rig;
        auto& panel = openChordPool (rig);
        for (int i = 0; i < ChordOctButton::numButtons; ++i)
            EXPECT_EQ (rig.text (panel.octaveSelector.getOptionButton (i)), juce::String (host.first + i));
        // The default octave 5 lights the button of note 60's octave.
        EXPECT_TRUE (panel.octaveSelector.getOptionButton (5).getToggleState());
        EXPECT_EQ (rig.text (panel.octaveSelector.getOptionButton (5)), juce::String (host.first + 5));
    }
    // The override would otherwise outlast this test and change the octave labels that later tests
    // expect.
    setHostKindOverride (std::nullopt);
}

TEST (ChordPool, layoutOfTheWindowAndThePool)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChordPool (rig);

    // Sized directly and not through the window, so the expected pixels depend on nothing but 720
    // by 300.
    panel.setSize (720, 300);
    EXPECT_EQ (panel.poolPanel.getBounds(), juce::Rectangle<int> (3, 2, 714, 143));
    EXPECT_EQ (panel.rootSelector.getBounds(), juce::Rectangle<int> (4, 174, 208, 91));
    EXPECT_EQ (panel.octaveSelector.getBounds(), juce::Rectangle<int> (221, 195, 247, 49));
    EXPECT_EQ (panel.inversionSelector.getBounds(), juce::Rectangle<int> (482, 178, 83, 83));
    EXPECT_EQ (panel.velocityKnob.getBounds(), juce::Rectangle<int> (617, 190, 60, 59));
    EXPECT_EQ (panel.cornerLabel.getBounds(), juce::Rectangle<int> (685, 265, 35, 35));

    // At 504 by 204 the grid falls on whole pixels: columns are 100 apart, rows 50, and tiles of
    // 98 by 48 leave a gap of 2. Tile 7 is in column 7 % 5 = 2 and row 7 / 5 = 1, so it sits at
    // (203, 53).
    panel.poolPanel.setSize (504, 204);
    const int xs[] = { 3, 103, 203, 303, 403 }, ys[] = { 3, 53, 103, 153 };
    for (int i = 0; i < SharedTable::numChordTypes; ++i)
        EXPECT_EQ (panel.poolPanel.items[(size_t) i].getBounds(), juce::Rectangle<int> (xs[i % 5], ys[i / 5], 98, 48))
            << i;

    // The first four tiles keep a smaller text margin.
    EXPECT_EQ (panel.poolPanel.items[3].textMarginFactor(), 0.245f);
    EXPECT_EQ (panel.poolPanel.items[4].textMarginFactor(), 0.29f);

    // Back to the window's own size; the window as the user sees it.
    auto& window = rig.editor().mainPanel->chordWindow;
    window.setBounds (80, 150, 960, 400);
    rig.settle();
    EXPECT_EQ (panel.getParentComponent(), &window);
    rig.screenshot ("chord-pool-window");
}

TEST (ChordPool, doubleClickAuditionsTheChordThroughTheProcessor)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChordPool (rig);
    auto& processor = rig.processor();

    choose (rig, panel, 0, 4, 0); // C, octave index 4
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    processor.processBlock (audio, midi); // nothing requested yet
    EXPECT_TRUE (midi.isEmpty());

    rig.doubleClick (rig.centreOf (panel.poolPanel.items[2])); // Maj7
    // The double-click only stores the type and raises the flag. The notes are made when the audio
    // callback next runs, which the test does by hand.
    EXPECT_EQ (OrvexoProcessorTestSeam::chordPreviewType (processor).load(), 2);
    EXPECT_TRUE (OrvexoProcessorTestSeam::chordPreviewRequested (processor).load());

    midi.clear();
    processor.processBlock (audio, midi);
    std::vector<int> notes;
    for (const auto m : midi)
    {
        const auto message = m.getMessage();
        // The block that takes up the request holds note-ons alone; a note-off here would mean
        // that the chord ends as it starts.
        ASSERT_TRUE (message.isNoteOn());
        EXPECT_EQ (message.getChannel(), 1);
        EXPECT_EQ (message.getVelocity(), 99); // round (0.78125 × 127)
        notes.push_back (message.getNoteNumber());
    }
    // C in octave 4 is 48, and Maj7 adds 4, 7 and 11.
    EXPECT_EQ (notes, (std::vector<int> { 48, 52, 55, 59 }));
    // The block that played the chord also clears the flag, so the next one does not start it
    // again.
    EXPECT_FALSE (OrvexoProcessorTestSeam::chordPreviewRequested (processor).load());

    // The notes end about 8000 samples later.
    int offs = 0, blocks = 0;
    // Ends at the first block with a note-off, and the && then skips the increment, so blocks
    // holds that block's number. The sixteenth begins 16 × 512 = 8192 samples after the start of
    // the note-on block. The limit of 40 ends the loop if no note-off comes.
    while (offs == 0 && blocks++ < 40)
    {
        midi.clear();
        processor.processBlock (audio, midi);
        for (const auto m : midi)
            offs += m.getMessage().isNoteOff() ? 1 : 0;
    }
    // The loop stops after one block with note-offs, so a count of 4 also shows that the four
    // notes end in the same block.
    EXPECT_EQ (offs, 4);
    EXPECT_EQ (blocks, 16);
}

TEST (ChordPool, draggingATileDropsItsChordOnATarget)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChordPool (rig);
    auto& editor = rig.editor();

    ChordDropTarget target;
    // The editor does not own the target, a local declared after the rig and so destroyed before
    // it.
    editor.addAndMakeVisible (target);
    target.setBounds (20, 400, 200, 120);
    target.toFront (false);
    // A drop is aimed at what lies under the pointer, so a component covering the target could
    // keep it from arriving.
    ASSERT_EQ (rig.componentAt (rig.centreOf (target)), &target);

    auto& tile = panel.poolPanel.items[3]; // Maj9
    rig.dragAndDrop (rig.centreOf (tile), rig.centreOf (target));
    rig.settle();
    ASSERT_EQ (target.dropped.size(), 1);
    EXPECT_EQ (target.dropped[0], "chord60 64 67 71 74");
    EXPECT_EQ (target.source, &tile);
    // The image fades out, then the drag is over.
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! editor.isDragAndDropActive(); }));

    // A later drag carries the selectors' values at that moment.
    choose (rig, panel, 2, 0, 0);
    rig.dragAndDrop (rig.centreOf (panel.poolPanel.items[0]), rig.centreOf (target));
    rig.settle();
    ASSERT_EQ (target.dropped.size(), 2);
    // D in octave index 0 is 2 6 9, where the selection of the first drag would have given 60 64
    // 67.
    EXPECT_EQ (target.dropped[1], "chord2 6 9 -1 -1");

    // Let the image's fade end while the display is still there.
    EXPECT_TRUE (rig.pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    editor.removeChildComponent (&target);
}

TEST (ChordPool, theUnsizedDropHereButtonAuditionsTheChordChosenFromItsMenu)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChordPool (rig);
    auto& processor = rig.processor();
    juce::SharedResourcePointer<SharedTable> table;

    // The window lays out everything else, never these two.
    rig.editor().mainPanel->chordWindow.setBounds (80, 150, 960, 400);
    rig.settle();
    // With empty bounds neither can be hit by the pointer, which is why this test works the button
    // with triggerClick().
    for (auto* hidden : std::initializer_list<juce::Component*> { &panel.dropHereButton, &panel.menuPanel })
    {
        EXPECT_EQ (hidden->getParentComponent(), &panel);
        EXPECT_TRUE (hidden->getBounds().isEmpty());
    }
    EXPECT_EQ (rig.text (panel.dropHereButton), "Drop Here");
    EXPECT_FALSE (panel.dropHereButton.getClickingTogglesState());

    // The twenty chord names, ids 1..20, ten to a column.
    const auto menu = panel.buildChordPrevMenu();
    int count = 0;
    // count runs in step with the iterator and is the chord type, while the id is one more, since
    // JUCE reports 0 for a menu dismissed without a choice. The break after count 9, the tenth
    // item, starts the second column.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++count)
    {
        const auto& item = it.getItem();
        EXPECT_EQ (item.itemID, count + 1);
        EXPECT_EQ (item.text, table->getChordName (count));
        EXPECT_EQ (item.shouldBreakAfter, count == 9) << count;
    }
    EXPECT_EQ (count, SharedTable::numChordTypes);

    // A panel in no editor opens no menu; inside the editor it opens at once.
    EditorContextFixture fixture (processor);
    ChordEditPanel loose (fixture.context);
    loose.setSize (720, 300);
    loose.openChordPrevMenu();
    EXPECT_FALSE (EditorRig::modalShowing());
    panel.openChordPrevMenu();
    EXPECT_TRUE (EditorRig::modalShowing());
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (rig.pumpUntil ([] { return ! EditorRig::modalShowing(); }));

    // Dismissing the menu auditions nothing.
    panel.dropHereButton.triggerClick();
    ASSERT_TRUE (rig.pumpUntil (EditorRig::modalShowing));
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (rig.pumpUntil ([] { return ! EditorRig::modalShowing(); }));
    rig.settle();
    // Escape gives the result 0, which stands for no chord type, so no request may be left behind.
    EXPECT_FALSE (OrvexoProcessorTestSeam::chordPreviewRequested (processor).load());

    // The twelfth item, in the second column, is chord type 11 ("madd9").
    panel.dropHereButton.triggerClick();
    // Item id 12 becomes type 11, as ids start at 1 and types at 0.
    ASSERT_TRUE (rig.chooseWithKeys (12));
    EXPECT_EQ (OrvexoProcessorTestSeam::chordPreviewType (processor).load(), 11);
    EXPECT_TRUE (OrvexoProcessorTestSeam::chordPreviewRequested (processor).load());

    // The next block plays it on the chord-pool root, octave and inversion, as a double-click would.
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    processor.processBlock (audio, midi);
    std::vector<int> notes;
    for (const auto m : midi)
        if (m.getMessage().isNoteOn())
            notes.push_back (m.getMessage().getNoteNumber());
    // The selectors still have their defaults, C in octave 5, so madd9 is 60 plus 0, 3, 7 and 14.
    EXPECT_EQ (notes, (std::vector<int> { 60, 63, 67, 74 }));
    EXPECT_FALSE (OrvexoProcessorTestSeam::chordPreviewRequested (processor).load());
}

TEST (ChordPool, theChordSetButtonsFindTheEditorAndChangeNothing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChordPool (rig);
    auto& sets = panel.menuPanel;
    // Waits until the state stops changing, so that a late write from opening the editor does not
    // look like the work of a button.
    ASSERT_TRUE (rig.waitUntilStateIsQuiet());

    EXPECT_EQ (sets.extension, ".chordset");
    EXPECT_EQ (rig.text (sets.menuButton), "Menu");
    EXPECT_EQ (rig.text (sets.presetButton), "Preset");

    // The whole state as text, so the later comparison notices a property that was added or
    // removed as well as a changed value.
    const auto before = rig.processor().getParameterState().copyState().toXmlString();
    for (auto* button : { &sets.menuButton, &sets.presetButton })
    {
        bool clicked = false;
        // The handler is copied first, so the wrapper calls the original and not itself. clicked
        // is set after that call, so the wait ends only when the original handler has returned.
        const auto action = button->onClick;
        button->onClick = [&]
        {
            if (action)
                action();
            clicked = true;
        };
        button->triggerClick();
        ASSERT_TRUE (rig.pumpUntil ([&] { return clicked; })) << rig.text (*button);
        rig.settle();
        EXPECT_FALSE (EditorRig::modalShowing()) << rig.text (*button);
        // Put back before the pass ends, because the wrapper refers to clicked and action, which
        // live only as long as this iteration.
        button->onClick = action;
    }
    EXPECT_EQ (rig.processor().getParameterState().copyState().toXmlString(), before);
    EXPECT_FALSE (OrvexoProcessorTestSeam::chordPreviewRequested (rig.processor()).load());

    // Outside an editor "Menu" finds none and stops there.
    ChordEditMenuPanel loose;
    loose.openMenu();
    EXPECT_FALSE (EditorRig::modalShowing());
}
