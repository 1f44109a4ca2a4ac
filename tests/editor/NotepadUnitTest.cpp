#include <gtest/gtest.h>

#include "MidiFxUnitHost.h"
#include "midifx_ui/FxNotePadPanel.h"

namespace
{
void type (EditorRig& rig, const juce::String& text)
{
    for (auto c : text)
        rig.key (juce::KeyPress ((int) c, {}, c));
}

juce::String stored (EditorRig& rig) { return rig.treeProperty ("J_G_b").toString(); }

/** The unit in the editor with the state tree handed over, as the rack does. */
struct Notepad : HostedUnit<FxNotePadPanel>
{
    explicit Notepad (EditorRig& r) : HostedUnit<FxNotePadPanel> (r, midiFxNotepad) {}

    juce::Component* window() { return rig.editor().findChildWithID (MyDocumentWindow::notepadWindowId); }
};

void undo (EditorRig& rig)
{
    const StateLock::Scope scope (rig.processor().processorLock);
    rig.processor().undoManager.undo();
}
} // namespace

TEST (NotepadUnit, typingThenAPauseIsOneUndoStepAndTheUnitShowsTheUndoneText)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Notepad::openEditor (rig);
    rig.processor().masterTree.setProperty ("J_G_b", "Bass line", nullptr);
    Notepad unit (rig);
    auto& editor = unit->noteEditor;

    EXPECT_EQ (editor.getText(), "Bass line");
    EXPECT_EQ (EditorRig::tooltip (unit->popButton), "Opens the notepad panel as a float window");
    EXPECT_EQ (EditorRig::tooltip (unit->trashButton), "Resets the notepad");
    EXPECT_EQ (editor.getTextToShowWhenEmpty(), "Enter your text here.");

    // Keys in quick succession, then a pause: one write, one undo step.
    rig.clickOn (editor);
    editor.moveCaretToEnd();
    type (rig, " in A");
    EXPECT_EQ (stored (rig), "Bass line");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig) == "Bass line in A"; }, 2000));
    EXPECT_FALSE (unit->hasPendingEdit());

    type (rig, "m");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig) == "Bass line in Am"; }, 2000));

    undo (rig);
    EXPECT_EQ (stored (rig), "Bass line in A");
    EXPECT_EQ (editor.getText(), "Bass line in A"); // the unit shows what the undo left
    undo (rig);
    EXPECT_EQ (stored (rig), "Bass line");
    EXPECT_EQ (editor.getText(), "Bass line");

    // Typing after the undo goes on from the undone text.
    editor.moveCaretToEnd();
    type (rig, "!");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig) == "Bass line!"; }, 2000));

    unit.shoot ("unit-notepad");

    // "Trash" empties the text as one undo step.
    rig.clickOn (unit->trashButton);
    EXPECT_EQ (editor.getText(), "");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig).isEmpty(); }, 2000));
    undo (rig);
    EXPECT_EQ (stored (rig), "Bass line!");
    EXPECT_EQ (editor.getText(), "Bass line!");

    // "Initialize" empties it too, written shortly after.
    ASSERT_TRUE (unit.chooseMenuItem (2));
    EXPECT_EQ (editor.getText(), "");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig).isEmpty(); }, 2000));

    // The top bar's Undo brings the text back; the rack then makes its units anew, with the text.
    auto& undoButton = rig.editor().mainPanel->topBar.undoButton;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return undoButton.isEnabled(); }, 3000));
    const auto rebuilds = unit.rack().content.rebuilds;
    rig.clickOn (undoButton);
    EXPECT_EQ (stored (rig), "Bass line!");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return unit.rack().content.rebuilds > rebuilds; }, 2000));
    ASSERT_TRUE (unit.refind());
    EXPECT_EQ (unit->noteEditor.getText(), "Bass line!");
}

TEST (NotepadUnit, theWindowAndTheUnitShowOneText)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Notepad::openEditor (rig);
    rig.processor().masterTree.setProperty ("J_G_b", "Verse", nullptr);
    Notepad unit (rig);
    auto& editorWindow = rig.editor();

    // "pop" opens the window centred, 60 % by 40 % of the editor's height, with the text.
    rig.clickOn (unit->popButton);
    auto* window = unit.window();
    ASSERT_NE (window, nullptr);
    const auto h = editorWindow.getHeight();
    const juce::Rectangle<int> expected ((editorWindow.getWidth() - (int) (h * 0.6f)) / 2,
                                         (h - (int) (h * 0.4f)) / 2,
                                         (int) (h * 0.6f),
                                         (int) (h * 0.4f));
    EXPECT_EQ (window->getBounds(), expected);
    EXPECT_EQ (window->getName(), "NotePad");
    auto& note = unit->floatPanel.noteEditor;
    EXPECT_TRUE (EditorRig::showing (note));
    EXPECT_EQ (note.getText(), "Verse");

    // Typing in the window: written about half a second after the last key, not undoable, and the
    // unit follows.
    const auto undoable = rig.processor().undoManager.canUndo();
    rig.clickOn (note);
    note.moveCaretToEnd();
    type (rig, " 2");
    EXPECT_EQ (stored (rig), "Verse");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig) == "Verse 2"; }, 2000));
    EditorRig::settle();
    EXPECT_EQ (unit->noteEditor.getText(), "Verse 2");
    EXPECT_EQ (rig.processor().undoManager.canUndo(), undoable);

    // Typing in the unit while the window is open: the window follows.
    rig.clickOn (unit->noteEditor);
    unit->noteEditor.moveCaretToEnd();
    type (rig, "b");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig) == "Verse 2b"; }, 2000));
    EXPECT_EQ (note.getText(), "Verse 2b");

    unit.shoot ("unit-notepad-with-window");
    auto full = rig.screenshot ("notepad-window");
    juce::ignoreUnused (full);

    // An edit waiting in the window is not replaced by a change from elsewhere; it is written after.
    rig.clickOn (note);
    note.moveCaretToEnd();
    type (rig, "c");
    ASSERT_TRUE (unit->floatPanel.hasPendingEdit());
    rig.processor().masterTree.setProperty ("J_G_b", "Chorus", nullptr);
    EXPECT_EQ (note.getText(), "Verse 2bc");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig) == "Verse 2bc"; }, 2000));
    EditorRig::settle();
    EXPECT_EQ (unit->noteEditor.getText(), "Verse 2bc");

    // With no edit waiting anywhere, a change from elsewhere (a reset, a state load) shows in both.
    rig.processor().setTreeProperty (rig.processor().masterTree, juce::String ("J_G_b"), juce::String ("Bridge"));
    EXPECT_EQ (note.getText(), "Bridge");
    EXPECT_EQ (unit->noteEditor.getText(), "Bridge");
    rig.processor().setTreeProperty (rig.processor().masterTree, juce::String ("J_G_b"), juce::String ("Verse 2bc"));

    // Backspace in the window's text deletes a character and leaves the window open.
    rig.clickOn (note);
    note.moveCaretToEnd();
    rig.key (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (note.getText(), "Verse 2b");
    EXPECT_NE (unit.window(), nullptr);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig) == "Verse 2b"; }, 2000));

    // "pop" again closes it; the close button closes it too, and "pop" reopens it centred.
    rig.clickOn (unit->popButton);
    EXPECT_EQ (unit.window(), nullptr);
    rig.clickOn (unit->popButton);
    ASSERT_NE (unit.window(), nullptr);
    auto* close = unit->noteWindow.getCloseButton();
    ASSERT_NE (close, nullptr);
    rig.clickOn (*close);
    EXPECT_EQ (unit.window(), nullptr);
    rig.clickOn (unit->popButton);
    ASSERT_NE (unit.window(), nullptr);
    EXPECT_EQ (unit.window()->getBounds(), expected);
    EXPECT_EQ (note.getText(), "Verse 2b");

    // The host closing the plug-in window with the note window open takes both down cleanly.
    rig.close();
    EXPECT_EQ (rig.treeProperty ("J_G_b").toString(), "Verse 2b");
}

TEST (NotepadUnit, powerOffHidesTheTextAndKeepsIt)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Notepad::openEditor (rig);
    rig.processor().masterTree.setProperty ("J_G_b", "Keep me", nullptr);
    Notepad unit (rig);

    unit.clickPower();
    EXPECT_EQ (rig.parameter ("J_G_a"), 0.0f);
    EXPECT_FALSE (EditorRig::showing (unit->noteEditor));
    EXPECT_FALSE (unit->popButton.isEnabled());
    EXPECT_FALSE (unit->trashButton.isEnabled());
    rig.clickOn (unit->trashButton);
    pumpPastTimersDueWithin (300);
    EXPECT_EQ (stored (rig), "Keep me");
    unit.shoot ("unit-notepad-off");

    unit.clickPower();
    EXPECT_TRUE (EditorRig::showing (unit->noteEditor));
    EXPECT_EQ (unit->noteEditor.getText(), "Keep me");
}
