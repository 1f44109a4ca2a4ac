#include <gtest/gtest.h>

#include "MidiFxUnitHost.h"
#include "editor/OrvexoMainPanel.h"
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
    const StateLock::Scope scope (rig.processor().getStateLock());
    rig.processor().getUndoManager().undo();
}
} // namespace

TEST (NotepadUnit, typingThenAPauseIsOneUndoStepAndTheUnitShowsTheUndoneText)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Notepad::openEditor (rig);
    rig.processor().getMasterTree().setProperty ("J_G_b", "Bass line", nullptr);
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

    // The top bar's Undo brings the text back into the same unit.
    auto& undoButton = rig.editor().mainPanel->topBar.undoButton;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return undoButton.isEnabled(); }, 3000));
    rig.clickOn (undoButton);
    EXPECT_EQ (stored (rig), "Bass line!");
    EXPECT_EQ (unit->noteEditor.getText(), "Bass line!");
}

namespace
{
/** The unit with its note window open, after "Verse" was typed into the unit and written as the step
    before whatever the test types. */
struct NotepadWithWindow : Notepad
{
    explicit NotepadWithWindow (EditorRig& r) : Notepad (r)
    {
        rig.clickOn (panel->noteEditor);
        type (rig, "Verse");
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig) == "Verse"; }, 2000));
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return bar().undoButton.isEnabled(); }, 3000));
        rig.clickOn (panel->popButton);
        EXPECT_NE (window(), nullptr);
    }

    MenuPanel& bar() { return rig.editor().mainPanel->topBar; }

    /** Clicks the top bar's Undo or Redo once it is enabled; the row must not be scheduled for a
        rebuild by it. */
    void undoOrRedo (bool undo)
    {
        auto& button = undo ? bar().undoButton : bar().redoButton;
        ASSERT_TRUE (EditorRig::pumpUntil ([&] { return button.isEnabled(); }, 3000));
        rig.clickOn (button);
        EXPECT_FALSE (rig.editor().mainPanel->isTimerRunning (OrvexoMainPanel::rackRebuildTimer));
    }

    /** Both editors show the text, the unit is the one from the start and its window is still open. */
    void expectShown (FxNotePadPanel* original, const juce::String& text)
    {
        EditorRig::settle();
        EXPECT_EQ (rack().content.findUnit (midiFxNotepad), original);
        EXPECT_NE (window(), nullptr);
        EXPECT_EQ (panel->noteEditor.getText(), text);
        EXPECT_EQ (panel->floatPanel.noteEditor.getText(), text);
    }
};
} // namespace

TEST (NotepadUnit, anUndoRightAfterTypingTakesBackTheTypingAndTheWindowStaysOpen)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Notepad::openEditor (rig);
    NotepadWithWindow unit (rig);
    auto* original = unit.panel;

    for (const bool inWindow : { true, false })
    {
        SCOPED_TRACE (inWindow ? "typed in the window" : "typed in the unit");
        auto& typedInto = inWindow ? unit->floatPanel.noteEditor : unit->noteEditor;

        // Undo before either editor has written what was typed.
        rig.clickOn (typedInto);
        typedInto.moveCaretToEnd();
        type (rig, " 2");
        unit.undoOrRedo (true);
        EXPECT_EQ (stored (rig), "Verse"); // the step before the typing stays
        unit.expectShown (original, "Verse");

        // Nothing left to write brings the typing back later; Redo does.
        ASSERT_TRUE (
            EditorRig::pumpUntil ([&] { return ! unit->isTimerRunning (0) && ! unit->floatPanel.isTimerRunning (0); },
                                  3000));
        EXPECT_EQ (stored (rig), "Verse");
        unit.undoOrRedo (false);
        EXPECT_EQ (stored (rig), "Verse 2");
        unit.expectShown (original, "Verse 2");

        // Back to "Verse" for the next case, as the user would: Undo again.
        unit.undoOrRedo (true);
        EXPECT_EQ (stored (rig), "Verse");
        unit.expectShown (original, "Verse");
    }

    // Then the step before.
    unit.undoOrRedo (true);
    EXPECT_EQ (stored (rig), "");
    unit.expectShown (original, "");
}

TEST (NotepadUnit, anUndoThatChangesTheRackKeepsTheUnitAndItsWindow)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Notepad::openEditor (rig);
    NotepadWithWindow unit (rig);
    auto* original = unit.panel;
    auto& content = unit.rack().content;

    // Fold the unit: a step of the chain text.
    unit.toggleFold();
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return unit.chainText() == "FX:81"; }, 2000));

    const auto rebuilds = content.rebuilds;
    auto& undo = unit.bar().undoButton;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return undo.isEnabled(); }, 3000));
    rig.clickOn (undo);
    EXPECT_EQ (unit.chainText(), "FX:80");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return content.rebuilds > rebuilds; }, 2000));
    EXPECT_FALSE (original->folded);
    unit.expectShown (original, "Verse");
}

TEST (NotepadUnit, closingTheWindowOrTheEditorWritesWhatWasTyped)
{
    EDITOR_RIG_SCREEN (2560, 1600);

    struct Case
    {
        const char* what;
        bool inWindow;
        bool closeEditor;
    };
    const Case cases[] = {
        { "the window's close button", true, false },
        { "the editor, typed in the window", true, true },
        { "the editor, typed in the unit", false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EditorRig rig;
        Notepad::openEditor (rig);
        NotepadWithWindow unit (rig);
        auto& typedInto = c.inWindow ? unit->floatPanel.noteEditor : unit->noteEditor;

        rig.clickOn (typedInto);
        typedInto.moveCaretToEnd();
        type (rig, " 3");

        if (c.closeEditor)
        {
            rig.close();
        }
        else
        {
            rig.clickOn (*unit->noteWindow.getCloseButton());
            EXPECT_EQ (unit.window(), nullptr);
        }

        EXPECT_EQ (stored (rig), "Verse 3"); // at once, not on a timer that may never come
    }
}

TEST (NotepadUnit, theWindowAndTheUnitShowOneText)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Notepad::openEditor (rig);
    rig.processor().getMasterTree().setProperty ("J_G_b", "Verse", nullptr);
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
    const auto undoable = rig.processor().getUndoManager().canUndo();
    rig.clickOn (note);
    note.moveCaretToEnd();
    type (rig, " 2");
    EXPECT_EQ (stored (rig), "Verse");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig) == "Verse 2"; }, 2000));
    EditorRig::settle();
    EXPECT_EQ (unit->noteEditor.getText(), "Verse 2");
    EXPECT_EQ (rig.processor().getUndoManager().canUndo(), undoable);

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
    rig.processor().getMasterTree().setProperty ("J_G_b", "Chorus", nullptr);
    EXPECT_EQ (note.getText(), "Verse 2bc");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return stored (rig) == "Verse 2bc"; }, 2000));
    EditorRig::settle();
    EXPECT_EQ (unit->noteEditor.getText(), "Verse 2bc");

    // With no edit waiting anywhere, a change from elsewhere (a reset, a state load) shows in both.
    rig.processor().setTreeProperty (rig.processor().getMasterTree(), juce::String ("J_G_b"), juce::String ("Bridge"));
    EXPECT_EQ (note.getText(), "Bridge");
    EXPECT_EQ (unit->noteEditor.getText(), "Bridge");
    rig.processor().setTreeProperty (rig.processor().getMasterTree(),
                                     juce::String ("J_G_b"),
                                     juce::String ("Verse 2bc"));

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
    rig.processor().getMasterTree().setProperty ("J_G_b", "Keep me", nullptr);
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
