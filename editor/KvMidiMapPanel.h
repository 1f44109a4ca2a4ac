#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include "engine/SharedTable.h"
#include "lookandfeel/KvCLAF_FlatMenu.h"
#include "lookandfeel/KvCLAF_Label.h"
#include "lookandfeel/KvGuiBase.h"
#include "processor/PluginSettingState.h"
#include "ui_common/EditorContext.h"

#include <array>

/** The MIDI key map: a 128-key keyboard with its C keys named, markers under the keys for the trigger
    note, the 25 transpose keys and the repeat note, and a box for each. A change is stored 100 ms later
    in the user's settings and the pattern model, the panels that name the notes refresh, and the owner
    (the main panel) gets command 1000. The boxes start at the notes of the user's settings. */
class KvMidiMapPanel
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    KvMidiMapPanel (EditorContext& context, juce::Component& owner);
    ~KvMidiMapPanel() override;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void timerCallback (int timerId) override;

    enum Box
    {
        trigBox = 0,
        transposeBox = 1,
        repeatBox = 2
    };

    // The ranges the settings clamp the stored notes to.
    static constexpr int numTrigNotes = PluginSettingState::maxTrigNote + 1;
    static constexpr int numRangeNotes = PluginSettingState::maxRangeNote + 1; // transpose and repeat start at 0..104
    static constexpr int applyTimer = 0;
    static constexpr int applyDelayMs = 100;
    static constexpr int keyNoteStoredCommand = 1000;

    /** A note's name as the boxes list it, in the octave numbering of the current host. */
    juce::String noteName (int note) const;

    juce::MidiKeyboardState keyboardState;
    juce::MidiKeyboardComponent keyboard { keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard };
    juce::SharedResourcePointer<KvCLAF_Label> labelStyle;
    juce::SharedResourcePointer<KvCLAF_FlatMenu> menuStyle;
    juce::SharedResourcePointer<SharedTable> sharedTable;
    std::array<juce::Label, 3> labels;
    std::array<juce::ComboBox, 3> boxes;

    const juce::Colour background { 0xff222433 };

    juce::Rectangle<int> keyboardArea, lowerArea;
    juce::Rectangle<float> cLabelStrip;

private:
    void fillBox (juce::ComboBox& box, int numNotes, int selectedNote);
    void drawMarkers (juce::Graphics& g);

    EditorContext& context;

    // The call-out box may outlive the editor, its main panel and the context.
    juce::Component::SafePointer<juce::Component> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvMidiMapPanel)
};
