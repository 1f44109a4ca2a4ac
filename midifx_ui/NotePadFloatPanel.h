#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/KvGuiBase.h"
#include "ui_common/EditorContext.h"

/** The content of the NOTEPAD unit's floating note window: the same text as the unit, larger.

    Typing writes the text into the state tree ("J_G_b") 500 ms after the last key stroke, without undo,
    and then tells the unit (command 1000); at once when the window or the editor closes, and as an
    undo step of its own before an undo or redo. While it has no edit of its own waiting, it follows the
    text when anything else changes it, so the window and the unit never overwrite each other's edits
    with an old text. */
class NotePadFloatPanel
    : public KvGuiBase
    , public juce::MultiTimer
    , private juce::ValueTree::Listener
{
public:
    /** owner is the unit, told by command message when the window wrote the text. */
    NotePadFloatPanel (EditorContext& context, juce::Component& owner);
    ~NotePadFloatPanel() override;

    /** Takes the tree and shows its text. */
    void setValueTree (juce::ValueTree tree);

    /** Text, focused outline and scroll-bar colours from the unit colour. */
    void setColour (juce::uint32 colour);

    void resized() override;
    void timerCallback (int timerId) override;

    /** Whether a typed text waits to be written: the write is due, or the editor holds a text that
        was neither loaded nor written yet (its change message is still on its way). */
    bool hasPendingEdit() const;

    /** Writes a typed text that waits for its timer now (waiting for the processor's lock), then tells
        the unit. With an undo manager the write is one undo step of its own; nothing when no edit waits. */
    void writePendingEdit (juce::UndoManager* undoManager);

    /** Both note editors: multi-line, wrapped, the hint while empty, the "Regular" face at height. */
    static void setUpNoteEditor (juce::TextEditor& editor, float height, juce::Colour colour);

    /** Text colour (the colour lightened), focused outline and scroll-bar thumb of a note editor, on the
        whole text. */
    static void applyNoteColour (juce::TextEditor& editor, juce::Colour colour);

    /** The stored text, empty when the tree or the property is missing. */
    static juce::String storedText (const juce::ValueTree& tree);

    static const juce::Identifier textProperty;
    static constexpr int writeTimer = 0;
    static constexpr int doneCommand = 1000;

    juce::TextEditor noteEditor;
    juce::ValueTree stateTree;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void followTree();
    void write (juce::UndoManager* undoManager);

    EditorContext& context;
    juce::Component& owner;

    /** The text last loaded from the tree or written to it. */
    juce::String syncedText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotePadFloatPanel)
};
