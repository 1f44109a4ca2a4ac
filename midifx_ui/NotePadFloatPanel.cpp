/*
 * Keeps a text editor and one property of a state tree in step in both directions. Typing starts a
 * timer whose callback writes the text, and writePendingEdit() does the same without the wait;
 * both go through write() and then post a command to the owner. The other way round, the tree
 * listener reloads the editor unless an edit is waiting. syncedText, the last text both sides
 * shared, tells an edit from a reload.
 */
#include "NotePadFloatPanel.h"

#include "lookandfeel/OrvexoFonts.h"
#include "processor/PatternCommands.h"

const juce::Identifier NotePadFloatPanel::textProperty ("J_G_b");

NotePadFloatPanel::NotePadFloatPanel (EditorContext& contextToUse, juce::Component& ownerToNotify)
    : context (contextToUse), owner (ownerToNotify)
{
    setUpNoteEditor (noteEditor, 25.0f, theme->baseColours[10]);
    addAndMakeVisible (noteEditor);
    // Each change restarts the 500 ms, so a run of typing ends in one write.
    noteEditor.onTextChange = [this] { startTimer (writeTimer, 500); };
}

NotePadFloatPanel::~NotePadFloatPanel()
{
    stopTimer (writeTimer);
    stateTree.removeListener (this);
}

void NotePadFloatPanel::setUpNoteEditor (juce::TextEditor& editor, float height, juce::Colour colour)
{
    editor.setMultiLine (true, true);
    editor.setReturnKeyStartsNewLine (true);
    editor.setWhitespaceUnderlined (false);
    editor.setTextToShowWhenEmpty ("Enter your text here.", juce::Colour (0xff808080));
    editor.setFont (juce::Font (OrvexoFonts::getTypefaceForName ("Regular")).withHeight (height));
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff000000));
    applyNoteColour (editor, colour);
}

void NotePadFloatPanel::applyNoteColour (juce::TextEditor& editor, juce::Colour colour)
{
    // Shrinks each channel's distance to 255 by 1.1: 100 becomes 114, and 255 stays 255.
    auto lighten = [] (juce::uint8 x) { return (juce::uint8) (255.0f - (255.0f - (float) x) / 1.1f); };
    const juce::Colour text (lighten (colour.getRed()),
                             lighten (colour.getGreen()),
                             lighten (colour.getBlue()),
                             colour.getAlpha());

    editor.setColour (juce::TextEditor::textColourId, text);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, colour.withAlpha ((juce::uint8) 0x66));
    editor.setColour (juce::ScrollBar::thumbColourId, colour.withAlpha ((juce::uint8) 0x80));
    // Setting textColourId does not recolour text already in the editor, so it is applied to the
    // whole text here.
    editor.applyColourToAllText (text, true);
}

juce::String NotePadFloatPanel::storedText (const juce::ValueTree& tree)
{
    return tree.isValid() ? tree.getProperty (textProperty).toString() : juce::String();
}

void NotePadFloatPanel::setValueTree (juce::ValueTree tree)
{
    stateTree.removeListener (this);
    stateTree = tree;
    stateTree.addListener (this);

    // A reload is not an edit: nothing is written back, so it cannot undo a later change by another.
    stopTimer (writeTimer);
    syncedText = storedText (stateTree);
    noteEditor.setText (syncedText, false);
}

bool NotePadFloatPanel::hasPendingEdit() const
{
    return isTimerRunning (writeTimer) || noteEditor.getText() != syncedText;
}

void NotePadFloatPanel::setColour (juce::uint32 colour) { applyNoteColour (noteEditor, juce::Colour (colour)); }

void NotePadFloatPanel::resized()
{
    noteEditor.setBounds (12, 12, juce::jmax (getWidth() - 24, 0), juce::jmax (getHeight() - 24, 0));
}

void NotePadFloatPanel::timerCallback (int timerId)
{
    if (timerId != writeTimer)
        return;

    // The timer would repeat, so it is stopped first and runs again only for a retry or a new
    // edit.
    stopTimer (writeTimer);

    if (! stateTree.isValid())
        return;

    if (! context.commands.tryEditState ([this] { write (nullptr); }))
    {
        startTimer (writeTimer, 20); // busy: try again shortly, the edit stays pending
        return;
    }

    owner.postCommandMessage (doneCommand);
}

void NotePadFloatPanel::writePendingEdit (juce::UndoManager* undoManager)
{
    if (! hasPendingEdit())
        return;

    // Stopping the timer keeps the same edit from being written a second time when it would have
    // fired.
    stopTimer (writeTimer);

    if (! stateTree.isValid())
        return;

    context.commands.editState ([this, undoManager] { write (undoManager); });
    owner.postCommandMessage (doneCommand);
}

void NotePadFloatPanel::write (juce::UndoManager* undoManager)
{
    // Set before the property, because setProperty() calls the listener at once: followTree() then
    // finds no pending edit and an equal text, and leaves the editor alone.
    syncedText = noteEditor.getText();

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    stateTree.setProperty (textProperty, syncedText, undoManager);
}

void NotePadFloatPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The listener also hears changes in child trees, hence the check of the tree itself.
    if (tree == stateTree && property == textProperty)
        followTree();
}

void NotePadFloatPanel::followTree()
{
    // A waiting edit wins over the outside change: the editor keeps the typed text, and its write
    // later replaces the stored one.
    if (hasPendingEdit())
        return;

    syncedText = storedText (stateTree);
    if (syncedText != noteEditor.getText())
        noteEditor.setText (syncedText, false);
}
