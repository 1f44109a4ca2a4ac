#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "chord_scale_ui/ChordModePanelBase.h"
#include "chord_scale_ui/KeyboardMenu.h"
#include "engine/MasterData.h"
#include "lookandfeel/KvCLAF_ChordNoteMenu.h"
#include "lookandfeel/KvCLAF_EditModeButton.h"

#include <array>
#include <memory>

struct EditorContext;

/** The five chord notes of one step: five note pickers, note 5 at the top and note 1 above the "Edit"
    button, each bound to the step's chord-note parameter (P + "r".."v" + step: 0 no note, n + 1 MIDI
    note n, so the item index is the parameter value). "Edit" opens the chord-note edit window on the
    same five notes. Message thread only. */
class StepChordPanel : public ChordModePanelBase
{
public:
    static constexpr int numNotes = 5;

    StepChordPanel (int block, int step, MasterData& model);
    ~StepChordPanel() override;

    /** What the panel asks the window and the processor; without it "Edit" and the end of key learn do
        nothing. */
    void setContext (EditorContext& contextToUse);

    /** Binds the five pickers to the step's chord-note parameters, replacing earlier bindings. */
    void setAttachment (juce::AudioProcessorValueTreeState& state);

    void setColour (juce::Colour colour);
    using juce::Component::setColour;

    /** The playhead light of the five pickers. */
    void setPlaying (bool on);

    /** Selects item index (0 "-", n + 1 note n; clamped to 0..128) in picker k (clamped to 0..4), with
        notification, so the parameter follows. */
    void setChordNote (int k, int index);

    /** Opens the chord-note edit window in a call-out box over the editor, pointing at note 1. Does
        nothing without a context. */
    void openChordEditWindow();

    void enablementChanged() override;
    void resized() override;
    void endKeyLearn() override;

    /** Parameter letters of notes 1..5. */
    static constexpr const char* noteLetters[numNotes] = { "r", "s", "t", "u", "v" };

    const int blockIndex;
    const int stepIndex;
    juce::Colour stepColour;
    std::array<KeyboardMenu, numNotes> noteMenus; // note k + 1 in menu k
    juce::TextButton editButton;

private:
    void colourEditButton();

    juce::SharedResourcePointer<KvCLAF_ChordNoteMenu> menuStyle;
    juce::SharedResourcePointer<KvCLAF_EditModeButton> buttonStyle;
    MasterData& model;
    EditorContext* context = nullptr;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>, numNotes> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepChordPanel)
};
