#pragma once

#include "engine/ClipSequence.h"
#include "engine/HeldNote.h"
#include "engine/KvMainEngBase.h"
#include "engine/MidiFxChain.h"
#include "engine/NoteOutput.h"
#include "engine/SequencerCore.h"
#include "engine/StepClock.h"

#include <vector>

class MasterData;

/** The clip render: plays the pattern offline, on a timeline of its own that starts at 0 at the
    model's tempo, through its own sequencer core, MIDI FX units and note output, and records the MIDI
    as a clip of 960 ticks per quarter note for export.

    It keeps its transport, trigger, held keys, swing and play position to itself, so a render during
    playback changes nothing the live engine or the editor's playhead sees. Message thread only.
*/
class MidiFileGenerator
    : public KvMainEngBase
    , private StepEngBase::GroupListener
{
public:
    explicit MidiFileGenerator (MasterData* model);
    ~MidiFileGenerator() override;

    /** Sizes the render for blocks of blockSize samples, then resets. Message thread only. */
    void prepare (double sampleRate, int blockSize);

    /** Empties the note lists, resets the clock and sequencer and begins a new recording (the published
        clip is emptied). */
    void reset() override;

    /** Renders bars of four beats (at least 1) and publishes the clip. */
    void render (int bars);

    /** The last finished clip: a tempo event at tick 0 and channel messages, in ticks. Made into a
        JUCE sequence on first use; ClipSequence::writeMidiFile writes the file without one. */
    const juce::MidiMessageSequence& getClip() const { return clip.getPublished(); }
    const ClipSequence& getClipSequence() const noexcept { return clip; }

    /** Fixes every random source for tests. */
    void setRandomSeed (juce::int64 seed);

private:
    void noteGroupAdded (std::vector<NoteEvent>& events, size_t firstIndex) override;
    void sizeBuffers();

    StepClock chainClock;
    std::vector<double> chainRamp;
    juce::AudioBuffer<float> fxRamp;
    std::vector<NoteEvent> events;
    NoteOutput output;
    SequencerCore sequencer;
    MidiFxChain fxChain;
    ClipSequence clip;
    juce::MidiBuffer blockMidi;
    MasterData* model = nullptr;
    const std::vector<HeldNote> noKeys;
    const StepClock::Ramp* blockRamp = nullptr; // the chain ramp while the sequencer runs
    bool fxRampFilled = false;
    bool prepared = false;
    int renderSamples = 0;

    JUCE_DECLARE_NON_COPYABLE (MidiFileGenerator)
};
