#include <gtest/gtest.h>

#include "chord_scale_ui/ChordEditPanel.h"
#include "chord_scale_ui/ChordModeEditPanel.h"
#include "chord_scale_ui/KeyboardMenu_PopupWndw.h"
#include "editor/OrvexoMainPanel.h"
#include "lookandfeel/KvStyleTools.h"
#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/OrvexoSeqUnitPanel.h"
#include "sequencer_ui/PtchMslider.h"
#include "support/EditorRig.h"
#include "support/WidgetScreenshot.h"
#include "ui_common/PanelHelpers.h"

namespace
{
using Notes = std::array<int, 5>;

OrvexoSeqUnitPanel& blockColumn (EditorRig& rig, int block)
{
    for (auto* column : rig.findAllOf<OrvexoSeqUnitPanel>())
        if (column->getBlock() == block)
            return *column;
    ADD_FAILURE() << "no column of block " << block;
    return *rig.findAllOf<OrvexoSeqUnitPanel>().front();
}

juce::String chordNoteId (int block, int step, int note)
{
    return blockPrefix (block) + StepChordPanel::noteLetters[note] + juce::String (step);
}

/** The step's chord notes as the host holds them: 0 none, n + 1 MIDI note n. */
Notes chordParameters (EditorRig& rig, int block, int step)
{
    Notes values {};
    for (int k = 0; k < 5; ++k)
        values[(size_t) k] = (int) rig.parameter (chordNoteId (block, step, k));
    return values;
}

Notes menuIndexes (const StepChordPanel& panel)
{
    Notes indexes {};
    for (int k = 0; k < 5; ++k)
        indexes[(size_t) k] = panel.noteMenus[(size_t) k].getSelectedItemIndex();
    return indexes;
}

/** The editor open with the block's step shown as its chord panel: block size 8 and the step's chord
    switch on, both set as a host's automation would. */
StepChordPanel& showChordStep (EditorRig& rig, int block, int step)
{
    if (! rig.isOpen())
        rig.open();
    auto& column = blockColumn (rig, block);
    rig.automate (blockPrefix (block) + "b", 7.0f);
    rig.automate (blockPrefix (block) + "l" + juce::String (step), 1.0f);
    auto& panel = column.pitchStrip->chordPanel (step);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (panel); }, 3000));
    EXPECT_FALSE (column.pitchStrip->sliders[(size_t) step].isVisible());
    return panel;
}

ChordEditPanel& openPoolWindow (EditorRig& rig)
{
    auto& editor = rig.isOpen() ? rig.editor() : rig.open();
    rig.clickOn (editor.mainPanel->chordPoolButton);
    auto& pool = editor.mainPanel->chordPoolEditor;
    EXPECT_TRUE (EditorRig::showing (pool));
    return pool;
}
} // namespace

TEST (StepChordPanel, itsMenusShowAndWriteTheStepsChordNoteParameters)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = showChordStep (rig, 2, 6);

    // All five notes start at "-"; the host's values show at once.
    for (auto& menu : panel.noteMenus)
        EXPECT_EQ (rig.text (menu), "-");
    rig.automate ("C_t6", 61.0f);
    rig.automate ("C_v6", 128.0f);
    EXPECT_EQ (rig.text (panel.noteMenus[2]), "C3");
    EXPECT_EQ (rig.text (panel.noteMenus[4]), "G8");
    rig.automate ("C_t6", 0.0f);
    EXPECT_EQ (rig.text (panel.noteMenus[2]), "-");
    EXPECT_EQ (panel.noteMenus[0].getItemText (1), "-C2");

    // Choosing E of octave 5 (note 64) in the keyboard of note 2.
    rig.clickOn (panel.noteMenus[1]);
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.find<KeyboardMenu_PopupWndw>() != nullptr; }));
    rig.settle();
    auto* popup = rig.find<KeyboardMenu_PopupWndw>();
    rig.clickOn (popup->keyPanel.keyFor (4));
    rig.settle();
    EXPECT_EQ (rig.parameter ("C_s6"), 65.0f);
    EXPECT_EQ (rig.text (panel.noteMenus[1]), "E3");
    rig.clickOn (popup->closeButton);
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.find<KeyboardMenu_PopupWndw>() == nullptr; }));

    EXPECT_EQ (chordParameters (rig, 2, 6), (Notes { 0, 65, 0, 0, 128 }));
    EXPECT_EQ (chordParameters (rig, 2, 5), (Notes {})); // the step next to it keeps its own
}

TEST (StepChordPanel, layoutColoursAndDimming)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = showChordStep (rig, 0, 3);
    const auto w = panel.getWidth(), h = panel.getHeight();
    ASSERT_GT (h, 50);

    // "Edit" along the bottom, 12 % of the height; note 5 at the top down to note 1 right above it.
    const auto b = (int) (0.12 * h);
    const auto r = (int) (0.2 * (h - b));
    EXPECT_EQ (panel.editButton.getBounds(), juce::Rectangle<int> (2, h - b, w - 4, b));
    EXPECT_EQ (rig.text (panel.editButton), "Edit");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ (panel.noteMenus[(size_t) k].getBounds(), juce::Rectangle<int> (2, (4 - k) * r, w - 4, r)) << k;
    EXPECT_EQ (rig.componentAt (rig.centreOf (panel.noteMenus[0])), &panel.noteMenus[0]);

    // Colours from the block colour, and again after the user's block colour changes.
    const auto checkColours = [&] (juce::Colour c)
    {
        for (auto& menu : panel.noteMenus)
        {
            EXPECT_EQ (menu.findColour (juce::ComboBox::outlineColourId), c.withAlpha ((juce::uint8) 26));
            EXPECT_EQ (menu.findColour (juce::ComboBox::textColourId), lightenedColour (c, 0.625f));
            EXPECT_EQ (menu.findColour (juce::ComboBox::backgroundColourId),
                       KvStyleTools::scaled (panel.theme->baseColours[5], 0.6666667f));
            EXPECT_EQ (menu.popupColour, c);
        }
        EXPECT_EQ (panel.editButton.findColour (juce::TextButton::buttonOnColourId), c);
        EXPECT_EQ (panel.editButton.findColour (juce::TextButton::textColourOnId),
                   KvStyleTools::scaled (c, 0.33333334f));
        EXPECT_EQ (panel.editButton.findColour (juce::TextButton::buttonColourId).getAlpha(), 0);
    };
    checkColours (panel.theme->blockColours[0]);
    auto& column = blockColumn (rig, 0);
    rig.processor().getSettings().blockColours[0] = juce::Colour (0xff3070e0);
    column.updateColours();
    checkColours (juce::Colour (0xff3070e0));

    // A step switched off dims its chord panel with the rest of the step.
    rig.automate ("A_e3", 0.0f);
    column.applyStepOnOff();
    EXPECT_NEAR (panel.getAlpha(), 0.3f, 0.01f); // alpha is kept in 8 bits

    // A disabled panel (its step beyond the block's size) shows its notes at half opacity.
    EXPECT_FLOAT_EQ (panel.noteMenus[0].getAlpha(), 1.0f);
    panel.setEnabled (false);
    for (auto& menu : panel.noteMenus)
        EXPECT_NEAR (menu.getAlpha(), 0.5f, 0.01f);
    rig.automate ("A_b", 1.0f);
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! panel.isVisible(); }, 3000));
}

TEST (StepChordPanel, editOpensTheEditWindowOnTheStepsNotesAndItsEditsReachTheHost)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = showChordStep (rig, 2, 6);
    auto& editor = rig.editor();
    rig.automate ("C_r6", 61.0f); // C3
    rig.automate ("C_s6", 65.0f); // E3

    rig.clickOn (panel.editButton);
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.find<ChordModeEditPanel>() != nullptr; }));
    rig.settle();
    auto& window = *rig.find<ChordModeEditPanel>();
    auto* box = window.findParentComponentOfClass<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), &editor);
    EXPECT_TRUE (box->isAlwaysOnTop());
    EXPECT_EQ (window.getWidth(), (int) (0.82 * editor.getWidth()));
    EXPECT_EQ (window.getHeight(), (int) (0.4 * editor.getHeight()));
    EXPECT_EQ (box->findColour (juce::BubbleComponent::outlineColourId),
               KvStyleTools::scaled (panel.stepColour, 0.8333333f));
    EXPECT_EQ (&window.owner, &panel);
    EXPECT_EQ (window.blockIndex, 2);

    // The box points at note 1: the arrow's tip lies on the side of the box nearest to it.
    const auto note1 = rig.bounds (panel.noteMenus[0]);
    const auto boxArea = rig.bounds (*box);
    EXPECT_TRUE (boxArea.getX() <= note1.getCentreX() && note1.getCentreX() <= boxArea.getRight())
        << boxArea.toString() << " " << note1.toString();

    // The window opens on the step's notes; what it changes the pickers and the host follow.
    EXPECT_EQ (window.getNoteIndex (0), 61);
    EXPECT_EQ (window.getNoteIndex (1), 65);
    EXPECT_EQ (window.getNoteIndex (2), 0);
    rig.clickOn (window.shiftButtons[3]); // +12
    EXPECT_TRUE (rig.pumpUntil ([&] { return chordParameters (rig, 2, 6) == Notes { 73, 77, 0, 0, 0 }; }));
    EXPECT_EQ (rig.text (panel.noteMenus[0]), "C4");
    rig.automate ("C_t6", 68.0f); // the host writes note 3: the open window shows it
    EXPECT_TRUE (rig.pumpUntil ([&] { return window.getNoteIndex (2) == 68; }));

    rig.screenshot ("step-chord-edit-window");

    // Key learn ends through the panel as well as through the window.
    rig.clickOn (window.keyLearnButton);
    EXPECT_EQ (rig.processor().getModel().chordKeyLearnTarget.get(), 2);
    panel.endKeyLearn();
    EXPECT_EQ (rig.processor().getModel().chordKeyLearnTarget.get(), -1);

    rig.clickOn (window.closeButton);
    EXPECT_TRUE (rig.pumpUntil ([&] { return rig.find<ChordModeEditPanel>() == nullptr; }));

    // A host closing the editor while the window is open, listening for keys, crashes nothing, and
    // leaves no window listening.
    rig.clickOn (panel.editButton);
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.find<ChordModeEditPanel>() != nullptr; }));
    rig.settle();
    rig.clickOn (rig.find<ChordModeEditPanel>()->keyLearnButton);
    ASSERT_EQ (rig.processor().getModel().chordKeyLearnTarget.get(), 2);
    rig.close();
    EditorRig::settle();
    EXPECT_EQ (rig.find<ChordModeEditPanel>(), nullptr);
    EXPECT_EQ (rig.processor().getModel().chordKeyLearnTarget.get(), -1);
    rig.processBlock();
}

TEST (StepChordPanel, outsideAnEditorEditAndEndKeyLearnDoNothing)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    EditorRig rig;
    auto& model = rig.processor().getModel();
    StepChordPanel panel (1, 2, model);
    panel.setAttachment (rig.processor().getParameterState());
    panel.setSize (40, 200);

    model.chordKeyLearnTarget = 4;
    panel.endKeyLearn();
    EXPECT_EQ (model.chordKeyLearnTarget.get(), 4);
    panel.openChordEditWindow();
    EditorRig::settle();
    EXPECT_EQ (rig.find<ChordModeEditPanel>(), nullptr);

    // Note and menu indexes are clamped.
    panel.setChordNote (9, 300);
    panel.setChordNote (-2, -5);
    EXPECT_EQ (rig.parameter ("B_v2"), 128.0f);
    EXPECT_EQ (rig.parameter ("B_r2"), 0.0f);
}

TEST (PitchStripChordDrop, aPoolTileDroppedOnStep3SetsItsChordNotesAndShowsItsChordPanel)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& pool = openPoolWindow (rig);
    auto& strip = *blockColumn (rig, 0).pitchStrip;
    ASSERT_TRUE (rig.pumpUntil ([&] { return EditorRig::showing (strip.sliders[3]); }, 3000));
    rig.automate ("A_v3", 100.0f); // an old fifth note, replaced by the tile's "-"
    ASSERT_EQ (rig.parameter ("A_l3"), 0.0f);

    const auto target = rig.centreOf (strip.sliders[3]);
    ASSERT_EQ (rig.componentAt (target), &strip) << "the pool window covers step 3";

    // Maj on C, octave 5, root position: 60 64 67.
    rig.dragAndDrop (rig.centreOf (pool.poolPanel.items[0]), target);
    rig.settle();
    EXPECT_EQ (rig.parameter ("A_l3"), 1.0f);
    EXPECT_EQ (chordParameters (rig, 0, 3), (Notes { 61, 65, 68, 0, 0 }));
    auto& panel = strip.chordPanel (3);
    EXPECT_TRUE (EditorRig::showing (panel));
    EXPECT_FALSE (strip.sliders[3].isVisible());
    EXPECT_EQ (rig.text (panel.noteMenus[0]), "C3");
    EXPECT_EQ (rig.text (panel.noteMenus[2]), "G3");
    EXPECT_EQ (rig.text (panel.noteMenus[3]), "-");
    EXPECT_EQ (chordParameters (rig, 0, 2), (Notes {}));
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! rig.editor().isDragAndDropActive(); }));

    // Maj9 on B of the top octave would reach above 127 (130 and 133): the tile leaves those out, and
    // the notes stay empty rather than folded onto 127. Dropped onto the chord panel now showing there.
    rig.clickOn (pool.rootSelector.getOptionButton (11));
    rig.clickOn (pool.octaveSelector.getOptionButton (10));
    std::vector<int> notes;
    pool.getChordNotes (notes, 3);
    ASSERT_EQ (notes, (std::vector<int> { 119, 123, 126, -1, -1 }));
    rig.dragAndDrop (rig.centreOf (pool.poolPanel.items[3]), rig.centreOf (panel.noteMenus[2]));
    rig.settle();
    EXPECT_EQ (chordParameters (rig, 0, 3), (Notes { 120, 124, 127, 0, 0 }));
    EXPECT_EQ (rig.text (panel.noteMenus[2]), "F#8");
    EXPECT_EQ (rig.text (panel.noteMenus[3]), "-");

    EXPECT_TRUE (rig.pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
}

TEST (PitchStripChordDrop, aDropIsOneUndoStepAndOneUndoTakesBackTheSwitchAndAllFiveNotes)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& pool = openPoolWindow (rig);
    auto& strip = *blockColumn (rig, 0).pitchStrip;
    ASSERT_TRUE (rig.pumpUntil ([&] { return EditorRig::showing (strip.sliders[3]); }, 3000));
    auto& processor = rig.processor();
    const auto undoSteps = [&]
    {
        const StateLock::Scope lock (processor.getStateLock());
        juce::ignoreUnused (processor.getParameterState().copyState()); // parameter edits pending on their timer
        return processor.getUndoManager().getUndoDescriptions().size();
    };

    const Notes before { 0, 0, 0, 0, 100 };
    rig.automate ("A_v3", 100.0f);
    const auto steps = undoSteps();
    auto& bar = rig.editor().mainPanel->topBar;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return bar.undoButton.isEnabled(); }, 3000));

    // Maj on C, octave 5: the switch and all five notes change. Undo at once, before the parameter
    // state's own timer has written anything, takes back the whole drop and nothing before it.
    rig.dragAndDrop (rig.centreOf (pool.poolPanel.items[0]), rig.centreOf (strip.sliders[3]));
    ASSERT_EQ (rig.parameter ("A_l3"), 1.0f);
    ASSERT_EQ (chordParameters (rig, 0, 3), (Notes { 61, 65, 68, 0, 0 }));
    rig.clickOn (bar.undoButton);
    EXPECT_EQ (rig.parameter ("A_l3"), 0.0f);
    EXPECT_EQ (chordParameters (rig, 0, 3), before);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (strip.sliders[3]); }, 3000));
    EXPECT_EQ (menuIndexes (strip.chordPanel (3)), before);

    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return bar.redoButton.isEnabled(); }, 3000));
    rig.clickOn (bar.redoButton);
    EXPECT_EQ (rig.parameter ("A_l3"), 1.0f);
    EXPECT_EQ (chordParameters (rig, 0, 3), (Notes { 61, 65, 68, 0, 0 }));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (strip.chordPanel (3)); }, 3000));
    EXPECT_EQ (menuIndexes (strip.chordPanel (3)), (Notes { 61, 65, 68, 0, 0 }));

    // The drop is one step of the history, after the automation's.
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_FALSE (processor.getUndoManager().canRedo());

    EXPECT_TRUE (rig.pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
}

TEST (PitchStripChordDrop, theColumnPutsEachNumberIntoItsChordNote)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.open();
    auto& column = blockColumn (rig, 1);

    struct Case
    {
        const char* what;
        Notes before;
        std::vector<int> numbers;
        Notes after; // parameter values
    };
    const Case cases[] = {
        { "a tile's five numbers", { 9, 9, 9, 9, 9 }, { 60, 64, 67, -1, -1 }, { 61, 65, 68, 0, 0 } },
        { "seven numbers: the last lands in note 5", {}, { 1, 2, 3, 4, 5, 6, 7 }, { 2, 3, 4, 5, 8 } },
        { "two numbers change notes 1 and 2 only", { 9, 9, 9, 9, 9 }, { 40, 41 }, { 41, 42, 9, 9, 9 } },
        { "out of range: below -1, 128 and above", { 9, 9, 9, 9, 9 }, { -7, 127, 128, 500, 0 }, { 0, 128, 0, 0, 1 } },
        { "no numbers change nothing", { 9, 9, 9, 9, 9 }, {}, { 9, 9, 9, 9, 9 } },
    };

    for (const auto& c : cases)
    {
        rig.automate ("B_l5", 0.0f);
        for (int k = 0; k < 5; ++k)
            rig.automate (chordNoteId (1, 5, k), (float) c.before[(size_t) k]);

        column.setStepChord (c.numbers, 5);
        EXPECT_EQ (chordParameters (rig, 1, 5), c.after) << c.what;
        EXPECT_EQ (menuIndexes (column.pitchStrip->chordPanel (5)), c.after) << c.what;
        EXPECT_EQ (rig.parameter ("B_l5"), c.numbers.empty() ? 0.0f : 1.0f) << c.what;
        EXPECT_EQ (column.chordRow->buttons[5].getToggleState(), ! c.numbers.empty()) << c.what;
    }

    // A step outside 0..7 is clamped.
    column.setStepChord ({ 50 }, 12);
    EXPECT_EQ (rig.parameter ("B_r7"), 51.0f);
    EXPECT_EQ (rig.parameter ("B_l7"), 1.0f);
}

TEST (PitchStripChordDrop, onlyChordDescriptionsAreTakenAndAStripWithoutAColumnIgnoresThem)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    EditorRig rig;
    rig.open();
    PtchMslider strip (0, rig.processor().getModel());
    strip.setAttachment (rig.processor().getParameterState(), "A_d");
    strip.setBounds (0, 0, 260, 96);

    juce::Component source;
    for (const auto& d : { std::pair<const char*, bool> { "chord60 64 67 -1 -1", true },
                           { "xchord1", true },
                           { "blk3", false },
                           { "blksnap", false },
                           { "Chord60", false } })
    {
        const juce::DragAndDropTarget::SourceDetails details (juce::var (d.first), &source, { 20, 40 });
        EXPECT_EQ (strip.isInterestedInDragSource (details), d.second) << d.first;
    }

    strip.itemDropped ({ juce::var ("chord60 64 67 -1 -1"), &source, { 20, 40 } });
    EXPECT_EQ (rig.parameter ("A_r0"), 0.0f);
    EXPECT_EQ (strip.findChordPanel (0), nullptr);

    // In a column shrunk from 8 steps to 4, the hidden steps keep their old bounds, which show through
    // the 1 px gaps between the visible ones: a drop there sets no step.
    auto& column = blockColumn (rig, 1);
    auto& lane = *column.pitchStrip;
    rig.automate ("B_b", 7.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return EditorRig::showing (lane.sliders[7]); }, 3000));
    rig.automate ("B_b", 3.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return ! lane.sliders[4].isVisible(); }, 3000));
    int gapX = -1;
    for (int x = 0; x < lane.getWidth() && gapX < 0; ++x)
        if (lane.stepAt ({ x, 40 }) > 3)
            gapX = x;
    ASSERT_GE (gapX, 0);
    const auto hiddenStep = lane.stepAt ({ gapX, 40 });
    lane.itemDropped ({ juce::var ("chord60 64 67 -1 -1"), &source, { gapX, 40 } });
    EXPECT_EQ (rig.parameter ("B_l" + juce::String (hiddenStep)), 0.0f);
    EXPECT_EQ (rig.parameter ("B_r" + juce::String (hiddenStep)), 0.0f);
}

TEST (StepChordPanel, screenshotOfChordStepsInTheSequencer)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    showChordStep (rig, 0, 1);
    auto& column = blockColumn (rig, 0);
    column.setStepChord ({ 60, 64, 67, 71, -1 }, 1);
    column.setStepChord ({ 57, 60, 64, -1, -1 }, 4);
    rig.automate ("A_e4", 0.0f); // a chord step switched off is dimmed
    column.applyStepOnOff();
    EXPECT_TRUE (rig.pumpUntil ([&] { return EditorRig::showing (column.pitchStrip->chordPanel (4)); }));
    // The column's lanes settle first: one shown after the playhead was set would stay dark.
    EXPECT_TRUE (EditorRig::waitUntilStill());
    column.setPlayingStep (1);
    EXPECT_TRUE (column.pitchStrip->chordPanel (1).noteMenus[0].playing);
    rig.settle();

    rig.screenshot ("step-chord-panels");
    widgetScreenshot (column, "step-chord-panels-column", 2.0f);
}
