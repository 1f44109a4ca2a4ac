/*
 * Edits a free text that lives in a state tree, either in the unit itself or in a larger note
 * window laid over the editor. Typing restarts a timer whose callback writes the text to the tree
 * as an undo step; loading, undo and the note window come back through reloadText. syncedText
 * records what the editor and the tree last agreed on, and hasPendingEdit compares against it so
 * that an outside change does not overwrite unsaved typing. loadState has to supply a valid tree
 * before anything can be written.
 */
#include "FxNotePadPanel.h"

#include "processor/PatternCommands.h"
#include "ui_common/EditorServices.h"

FxNotePadPanel::FxNotePadPanel (EditorContext& contextToUse)
    : MidiFxPanelBase (midiFxNotepad, "NOTEPAD", contextToUse), fallbackUndoManager (contextToUse.undoManager)
{
    widthFactor = 1.7f;

    NotePadFloatPanel::setUpNoteEditor (noteEditor, 20.0f, theme->baseColours[10]);
    addAndMakeVisible (noteEditor);
    // Each change restarts the countdown, so a burst of typing leads to one write, 200 ms after
    // its last change.
    noteEditor.onTextChange = [this] { startTimer (writeTimer, 200); };

    setUpIconButton (popButton, "pop", "Opens the notepad panel as a float window");
    setUpIconButton (trashButton, "Trash", "Resets the notepad");
    popButton.onClick = [this] { toggleNoteWindow(); };
    // Passing true sends the change message, so emptying the text takes the same delayed write as
    // typing.
    trashButton.onClick = [this] { noteEditor.setText ({}, true); };

    noteWindow.setComponentID (MyDocumentWindow::notepadWindowId);
    noteWindow.setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, true);
    noteWindow.setTitleBarHeight (22);
    noteWindow.setUsingNativeTitleBar (false);
    noteWindow.setDraggable (true);
    floatPanel.setSize (100, 100);
    // The window does not own floatPanel, which is a member here; the destructor detaches it
    // before the members go.
    noteWindow.setContentNonOwned (&floatPanel, false);
    noteWindow.onClose = [this] { floatPanel.writePendingEdit (nullptr); };

    attachPower (context.parameters, "J_G_a");
    updatePowerState();
}

FxNotePadPanel::~FxNotePadPanel()
{
    stopTimer (writeTimer);
    stateTree.removeListener (this);
    noteWindow.clearContentComponent();
    // buttonStyle is declared after the buttons and so is released before them; they must not
    // still point to it then.
    popButton.setLookAndFeel (nullptr);
    trashButton.setLookAndFeel (nullptr);
}

void FxNotePadPanel::setUpIconButton (juce::TextButton& button, const char* text, const char* tooltip)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.setLookAndFeel (buttonStyle);
    button.getProperties().set ("fontsize", 0.8);
    button.getProperties().set ("corner", 2.0);
    button.getProperties().set ("svgflag", true);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    button.setColour (juce::TextButton::buttonColourId, theme->baseColours[7]);
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff303030));
}

void FxNotePadPanel::resized()
{
    layoutFrame();

    const auto on = powerButton.getToggleState();
    // The editor shows only while the power is on and the unit is unfolded. updatePowerState
    // repeats this test because either condition can change alone.
    noteEditor.setVisible (on && ! folded);
    popButton.setVisible (! folded);
    trashButton.setVisible (! folded);

    if (folded)
        return;

    const auto x = contentBounds.getX(), y = contentBounds.getY();
    auto e = juce::jmax (contentBounds.getWidth() - 16, 0);
    const auto f = juce::jmax (contentBounds.getHeight() - 16, 0);
    // The button column is sized from the height. With e = 300 and f = 200, bw = 46, the editor
    // gets 248, and both buttons are 39 high, one at each end of the column.
    const auto bw = juce::jmin (e, (int) ((float) f * 0.23f));
    e -= bw;

    noteEditor.setBounds (x + 8, y + 8, juce::jmax (e - 6, 0), f);

    const auto bx = x + e + 8;
    const auto column = juce::jmax (f - 4, 0);
    const auto bh = (int) ((float) column * 0.2f);
    popButton.setBounds (bx, y + 9, bw, bh);
    trashButton.setBounds (bx, y + 9 + column - bh, bw, bh);
}

void FxNotePadPanel::handleCommandMessage (int commandId)
{
    // The note window wrote the text.
    if (commandId == NotePadFloatPanel::doneCommand && ! hasPendingEdit())
        reloadText();
}

void FxNotePadPanel::loadState (juce::ValueTree tree)
{
    stateTree.removeListener (this);
    stateTree = tree;
    stateTree.addListener (this);

    // A write still due belongs to the previous tree; left running, it would put its text into the
    // new one.
    stopTimer (writeTimer);
    reloadText();
}

void FxNotePadPanel::initialize()
{
    noteEditor.setText ({}, false);
    // The text was cleared without a change message, so the write has to be scheduled by hand.
    startTimer (writeTimer, 30);
}

void FxNotePadPanel::setUnitColour (juce::uint32 colour)
{
    unitColour = juce::Colour (colour);
    NotePadFloatPanel::applyNoteColour (noteEditor, unitColour);
    floatPanel.setColour (colour);
}

void FxNotePadPanel::updatePowerState()
{
    const auto on = powerButton.getToggleState();

    for (auto* c : std::initializer_list<juce::Component*> { &noteEditor, &popButton, &trashButton })
        c->setEnabled (on);

    noteEditor.setVisible (on && ! folded);
}

void FxNotePadPanel::toggleNoteWindow()
{
    // Only a unit inside the window opens anything over it.
    auto* window = &context.editor.getWindowComponent();
    if (! window->isParentOf (this))
        return;

    // Matches by component ID, so a note window opened by another unit is closed too. Only this
    // unit's own window has its edit written here. Returning right after the removal matters,
    // since the child list being walked has just changed.
    for (auto* child : window->getChildren())
    {
        if (child->getComponentID() == MyDocumentWindow::notepadWindowId)
        {
            if (child == &noteWindow)
                floatPanel.writePendingEdit (nullptr);
            window->removeChildComponent (child);
            return;
        }
    }

    const auto height = window->getHeight();
    // Both sides follow the height: 600 gives a window of 360 by 240, centred.
    const auto b = (int) ((float) height * 0.6f), c = (int) ((float) height * 0.4f);
    noteWindow.setBounds ((window->getWidth() - b) / 2, (height - c) / 2, b, c);
    noteWindow.setName ("NotePad");
    // Handed over at each opening, so the note window works on the tree loaded most recently.
    floatPanel.setValueTree (stateTree);
    noteWindow.setVisible (true);
    window->addChildComponent (noteWindow);
    noteWindow.toFront (false);
}

void FxNotePadPanel::timerCallback (int timerId)
{
    if (timerId == writeTimer)
        writeText (false);
}

void FxNotePadPanel::writePendingEdits (bool asUndoStep)
{
    // The unit's own edits are undo steps anyway; the note window's only when an undo is to follow.
    if (hasPendingEdit())
        writeText (true);

    floatPanel.writePendingEdit (asUndoStep ? &fallbackUndoManager : nullptr);
}

void FxNotePadPanel::writeText (bool wait)
{
    stopTimer (writeTimer);

    if (! stateTree.isValid())
        return;

    auto write = [this]
    {
        // Updated before the property is set, because the tree calls valueTreePropertyChanged
        // during setProperty and the editor must already count as synced by then.
        syncedText = noteEditor.getText();
        fallbackUndoManager.beginNewTransaction();
        stateTree.setProperty (NotePadFloatPanel::textProperty, syncedText, &fallbackUndoManager);
    };

    if (wait)
        context.commands.editState (write);
    else if (! context.commands.tryEditState (write))
        startTimer (writeTimer, 20); // busy: the edit stays pending and is tried again shortly
}

void FxNotePadPanel::reloadText()
{
    syncedText = NotePadFloatPanel::storedText (stateTree);
    // Sends no change message, which would otherwise schedule a write of text that just came from
    // the tree.
    if (syncedText != noteEditor.getText())
        noteEditor.setText (syncedText, false);
}

bool FxNotePadPanel::hasPendingEdit() const
{
    return isTimerRunning (writeTimer) || noteEditor.getText() != syncedText;
}

void FxNotePadPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Listeners also hear about changes in child trees, hence the comparison with stateTree
    // itself.
    if (tree == stateTree && property == NotePadFloatPanel::textProperty && ! hasPendingEdit())
        reloadText();
}
