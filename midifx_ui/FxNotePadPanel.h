#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/KvCLAF_CnrButton.h"
#include "midifx_ui/MidiFxPanelBase.h"
#include "midifx_ui/NotePadFloatPanel.h"
#include "ui_common/KvParamAttacher.h"
#include "ui_common/MyDocumentWindow.h"

class MasterData;

/** The NOTEPAD unit (id 8): a free text kept in the state tree ("J_G_b"), saved with the project and the
    presets; it does nothing to the notes. "pop" opens the same text in a larger note window inside the
    plug-in window, "Trash" empties it.

    Typing writes the text 200 ms after the last key stroke as one undo step, or at once before an undo
    or redo and when the editor closes (writePendingEdits); so does the note window. While the unit has no
    edit of its own waiting, it follows the text when anything else changes it (the note window, undo,
    a reset), so neither side writes back an old text. */
class FxNotePadPanel
    : public MidiFxPanelBase
    , public juce::MultiTimer
    , private juce::ValueTree::Listener
{
public:
    explicit FxNotePadPanel (EditorContext& context);
    ~FxNotePadPanel() override;

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void loadState (juce::ValueTree tree) override;
    void initialize() override;
    void setUnitColour (juce::uint32 colour) override;
    void updatePowerState() override;
    void writePendingEdits (bool asUndoStep) override;
    void timerCallback (int timerId) override;

    /** Opens the note window in the middle of the editor, or closes it when it is open. */
    void toggleNoteWindow();

    /** Whether a typed text waits to be written: the write is due, or the editor holds a text that
        was neither loaded nor written yet (its change message is still on its way). */
    bool hasPendingEdit() const;

    static constexpr int writeTimer = 0;

    juce::TextEditor noteEditor;
    juce::TextButton popButton, trashButton;
    MyDocumentWindow noteWindow { "Notepad", juce::Colour (0xff353738) };
    NotePadFloatPanel floatPanel { context, *this };
    juce::ValueTree stateTree;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void reloadText();
    /** Writes the editor's text as one undo step; a timer's write (wait false) does not wait for a busy
        lock but tries again shortly. */
    void writeText (bool wait);
    void setUpIconButton (juce::TextButton& button, const char* text, const char* tooltip);

    /** The text last loaded from the tree or written to it. */
    juce::String syncedText;

    juce::UndoManager& fallbackUndoManager;
    juce::SharedResourcePointer<KvParamAttacher> attacher;
    juce::SharedResourcePointer<KvCLAF_CnrButton> buttonStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxNotePadPanel)
};
