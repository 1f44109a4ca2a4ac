#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "OrvexoVersion.h"

#include "engine/HeldNote.h"
#include "engine/MainEngine.h"
#include "engine/MasterData.h"
#include "engine/MidiFileGenerator.h"
#include "engine/SharedTable.h"
#include "processor/BlockDrop.h"
#include "processor/BlockRandomizer.h"
#include "processor/BlockSnapshots.h"
#include "processor/ChainerSnapshots.h"
#include "processor/DelayedRequests.h"
#include "processor/EditorFactory.h"
#include "processor/KvParamBase.h"
#include "processor/MidiFxUnitReset.h"
#include "processor/OperationHost.h"
#include "processor/ParamAttacherLink.h"
#include "processor/PatternCommands.h"
#include "processor/PluginSettingState.h"
#include "processor/ScaleSnapshots.h"
#include "processor/SnapshotSwitchHandler.h"

/** The plug-in's audio processor: a MIDI instrument with one silent stereo output that replaces the
    incoming MIDI of every block with what it generates. Owns the parameters, the pattern state, the user
    settings and the engines.
*/
class OrvexoAudioProcessor
    : public juce::AudioProcessor
    , public KvParamBase
    , public PatternCommands
{
public:
    OrvexoAudioProcessor();
    ~OrvexoAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }

    /** The editor the installed EditorFactory builds; nullptr, and no editor at all, without one. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    void timerCallback (int timerId) override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** The user's settings (window, preset folders, colours, MIDI keys), read when the processor is
        built. Message thread. */
    PluginSettingState& getSettings() noexcept { return settings; }
    const PluginSettingState& getSettings() const noexcept { return settings; }

    /** The pattern model the engines play, which the editor's panels read and edit on the message
        thread. */
    MasterData& getModel() noexcept { return model; }
    const MasterData& getModel() const noexcept { return model; }

    //==============================================================================
    juce::XmlElement createStateXml (const juce::String& name);
    void writeStateXml (juce::XmlElement& root, const juce::String& name);
    bool restoreStateFromXml (const juce::XmlElement* document, int unused, const juce::String& presetNameToUse);

    int getMainMode();

    /** Reads the block's incoming notes: held keys in the arpeggiator mode; trigger, repeat, transpose
        and key-learn keys in the step-sequencer mode. Audio thread. */
    void handleMidiInput (const juce::MidiBuffer& buffer);

    /** The chord-pool audition chord: notes of chordPreviewType at the root, octave and inversion of
        "Z_k", "Z_l", "Z_m"; also takes the level from "Z_n". Never allocates beyond notes' capacity. */
    void buildChordPreviewNotes (std::vector<int>& notes);

    /** A property read as a number through its text; the default when the property is missing. */
    static float getPropertyAsFloat (juce::ValueTree tree, juce::Identifier name, float defaultValue);

    void setTreeProperty (juce::ValueTree tree, const juce::String& name, int value);
    void setTreeProperty (juce::ValueTree tree, const juce::Identifier& name, float value);
    void setTreeProperty (juce::ValueTree tree, const juce::String& name, float value);
    void setTreeProperty (juce::ValueTree tree, const juce::String& name, const juce::String& value);

    //==============================================================================
    // Snapshot and pattern operations; message thread. Each is one undo step.
    void switchBlockSnapshot (int storeBlock, int loadBlock, int oldSnapshot, int newSnapshot);
    void initBlockSnapshot (SnapshotRef ref);
    void pasteBlockSnapshot (SnapshotRef source, SnapshotRef target);

    void dropBlock (int from, int to, bool copyOnly);
    void applyBlockDrop (int from, int to, bool copyOnly);
    void applyBlockValues (const BlockValues& values, int block);
    void storeBlockSnapshot (juce::ValueTree node, int block, const BlkUnit& unit);
    void finishBlockDrop();

    /** The last drop, whose captured values may still wait for its last step. */
    const BlockDrop& getBlockDrop() const noexcept { return blockDrop; }

    void randomizeStepParameter (StepRandomizerContext& context, int step, int lane, float amount);
    float randomStepValue (StepValueContext& context,
                           bool resetMode,
                           int lane,
                           float current,
                           float max,
                           float amount,
                           bool twoValued);

    void switchChainerSnapshot (int oldSnapshot, int newSnapshot);
    void initChainerSnapshot (int snapshot) override;
    void pasteChainerSnapshot (int targetSnapshot) override;

    void switchScaleSnapshot (int oldSnapshot, int newSnapshot, juce::String name);

    /** Applies the snapshot switches that host automation queued off the message thread (the processor
        also does this on its own every few milliseconds). Message thread. */
    void processPendingSnapshotSwitches();

    // Every operation above, setTreeProperty, undo and redo and the state calls hold processorLock
    // (KvParamBase) for their whole run.

    //==============================================================================
    // What the editor asks for (PatternCommands; OrvexoAudioProcessorCommands.cpp).
    void copyBlockSnapshot (int block, int snapshot) override;
    void copyChainerSnapshot (int snapshot) override;
    void pasteBlockSnapshot (int targetBlock, int targetSnapshot) override;
    void dropBlockSnapshot (int sourceBlock, int sourceSnapshot, int targetBlock, int targetSnapshot) override;
    void dropChainerSnapshot (int sourceSnapshot, int targetSnapshot) override;
    void initBlockSnapshot (int block, int snapshot) override;
    void randomizeBlock (int block, int lane, int resetMode) override;
    void resetMidiFxUnit (int unit) override;
    void auditionChord (int chordType) override;
    void setChordKeyLearnBlock (int block) override;
    void renderClip (int bars) override;
    const ClipSequence& getClipSequence() const override;
    void undo() override { KvParamBase::undo(); }
    void redo() override { KvParamBase::redo(); }
    bool tryReadUndoState (bool& canUndoNow, bool& canRedoNow) override;
    std::unique_ptr<juce::XmlElement> createStateDocument (const juce::String& nameToSave) override;
    bool restoreStateDocument (const juce::XmlElement& document, const juce::String& nameToUse) override;
    void editState (const std::function<void()>& edit) override;
    bool tryEditState (const std::function<void()>& edit) override;
    void commitParameterEdits() override;

    //==============================================================================
    struct PreviewNoteOff
    {
        int note = 0;
        int samplesLeft = 0;
    };

    static constexpr const char* pluginVersionText = ORVEXO_VERSION_TEXT;

private:
    friend struct OrvexoProcessorTestSeam;

    juce::SharedResourcePointer<SharedTable> sharedTable;
    juce::SharedResourcePointer<ParamAttacherLink> paramAttacher;

    // Before the settings: the editor's theme gives their default colours.
    std::shared_ptr<void> editorResources { EditorFactory::holdResources() };
    PluginSettingState settings;

    // No host announces its block before prepareToPlay is guaranteed; start from safe values.
    double currentSampleRate = 44100.0;
    int currentBlockSize = 0;
    int preparedBlockSize = 0;
    bool firstRestorePending = true;
    // The chord pool writes the type, then the request; the audio thread reads them in that order.
    std::atomic<bool> chordPreviewRequested { false };
    std::vector<PreviewNoteOff> previewNoteOffs;
    std::atomic<int> chordPreviewType { 0 };
    float chordPreviewLevel = 0.78125f;
    bool restoring = false;
    int keyLearnFirstBlock = 0, keyLearnBlockLimit = 8;
    // The engines are built with the model's address before the model itself; they touch nothing of it
    // until prepared.
    MainEngine mainEngine { &model };
    std::vector<HeldNote> heldNotes;
    MidiFileGenerator clipEngine { &model };
    MasterData model;

    // What the operations below see of the processor; each keeps its own working state.
    OperationHost operationHost { *this, model };
    BlockDrop blockDrop { operationHost };
    BlockSnapshots blockSnapshots { operationHost, blockDrop };
    BlockRandomizer blockRandomizer { operationHost };
    ChainerSnapshots chainerSnapshots { operationHost, blockSnapshots.clipboard };
    ScaleSnapshots scaleSnapshots { operationHost };
    MidiFxUnitReset midiFxUnitReset { operationHost };
    SnapshotSwitchHandler snapshotSwitches { operationHost,
                                             restoring,
                                             blockSnapshots,
                                             chainerSnapshots,
                                             scaleSnapshots };

    /** The paste sources, which the editor's copy commands write. */
    SnapshotClipboard& snapshotClipboard { blockSnapshots.clipboard };

    /** The block randomizer's random source; the tests seed it. */
    juce::Random& random { blockRandomizer.random };

    // The last value each watched parameter was notified with: a notification that repeats it (a host's
    // sync of every parameter at load) switches nothing.
    std::atomic<float> lastSnapValues[10];

    void stopEverythingForDestruction();
    void clearUndoHistoryUnderParameterLock();

    // What the keys of one block ask for once the block is through.
    struct KeyScan
    {
        int mode = 0;
        bool transposeSet = false;
        bool keyCaptured = false;
    };

    void playBlockWithKeys (const juce::MidiBuffer& keys,
                            const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                            int numSamples);
    static bool isKey (const juce::MidiMessageMetadata& metadata) noexcept;
    void handleKey (const juce::MidiMessageMetadata& metadata, KeyScan& scan);
    void finishKeyScan (const KeyScan& scan);

    void scheduleTimer (int timerId, int intervalMs);
    void addAuditionEvents (juce::MidiBuffer& out, int numSamples);
    void restoreAcceptedDocument (const juce::XmlElement& document, const juce::String& presetNameToUse);
    void keepFiniteParameterValues (juce::ValueTree& newParams);
    void restoreLockedMidiFx (const juce::ValueTree& saved, const MidiFxData& savedFx, const float* savedFxParams);

    static constexpr int firstMidiFxParam = 1645, lastMidiFxParam = 1697, chainerSnapParam = 1640;
    void stopTriggeredPlayback();

    // Bounds of the audio-thread lists, reserved up front so the audio thread never allocates.
    static constexpr size_t maxHeldNotes = 128;
    static constexpr size_t maxPreviewNotes = 16;
    static constexpr size_t maxPreviewNoteOffs = 256;
    std::vector<int> previewNotes;

    // Kept from one block to the next so the audio thread never allocates for its output.
    juce::MidiBuffer outputMidi;

    // The transpose write-back and the key-learn ready flag, which the key scan asks for.
    DelayedRequests keyRequests;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoAudioProcessor)
};
