#pragma once

#include "engine/HeldNote.h"
#include "engine/KvMainEngBase.h"
#include "engine/MidiFxChain.h"
#include "engine/NoteOutput.h"
#include "engine/SequencerCore.h"
#include "engine/StepClock.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

class MasterData;

/** The live engine: turns the host transport, the held keys and the pattern model into the MIDI of one
    audio block. It decides whether it plays, keeps the chain clock and the bar clock in step with the
    host position, lets the sequencer core produce the block's note events, runs the MIDI FX units in
    rack order and hands the events to the note output stage. While stopped it sends one burst of
    note-offs. It writes the transport mirror of the model that the editor reads.

    Audio thread only. Everything process touches is sized in prepare; process never allocates, locks or
    does I/O (the output buffer must have room reserved by its owner).
*/
class MainEngine
    : public KvMainEngBase
    , private StepEngBase::GroupListener
{
public:
    explicit MainEngine (MasterData* model);
    ~MainEngine() override;

    /** Sizes every buffer for blocks of up to blockSize samples and resets. The restart stays pending,
        so the first playing block starts at the host's cell and sample. */
    void prepare (double sampleRate, int blockSize);

    /** Clocks, trigger state and sequencer back to their start; the next playing block is not a
        restart unless prepare or a stop asks for one. */
    void reset() override;

    /** One block; appends to output. numSamples larger than the prepared block size prepares again
        first (which allocates). */
    void process (juce::MidiBuffer& output,
                  const std::vector<HeldNote>& held,
                  const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                  int numSamples);

    /** Fixes every random source (chain, step engines, MIDI FX units) for tests. */
    void setRandomSeed (juce::int64 seed);

    SequencerCore& getSequencer() noexcept { return sequencer; }
    const NoteOutput& getOutput() const noexcept { return output; }

    static constexpr int eventCapacity = 1024;
    static constexpr int stopBurstDelay = 1024;
    static constexpr double seekTolerance = 0.05; // beats a host position may stray before it counts as a seek

private:
    void sizeBuffers();
    void processStopped (juce::MidiBuffer& output, int numSamples);
    void endSoundingNotes (juce::MidiBuffer& output);
    void restart (juce::MidiBuffer& output);

    // The first sample at or after from that starts a unit; lastUnit follows the whole block.
    int firstUnitStart (const std::vector<double>& ramp, int numSamples, int& lastUnit, int from) const;

    // The MIDI FX units run on each group of notes as the step engine makes it, so a dropped first
    // note of a divided step silences the rest of it, and a unit that looks at the whole list sees the
    // same list whatever the block size.
    void noteGroupAdded (std::vector<NoteEvent>& events, size_t firstIndex) override;

    int allNotesOffCountdown = 1000;
    SequencerCore sequencer;
    MidiFxChain fxChain;
    StepClock chainClock;
    StepClock barClock;
    std::vector<double> chainRamp, barRamp;
    juce::AudioBuffer<float> fxRamp;
    int lastSixteenth = -1;
    bool lastArpMode = false;
    bool triggerArmed = false;
    bool keysWereHeld = false; // at the end of the previous block
    double expectedPosition = -1.0; // where the next playing block should begin, in beats; -1 after a stop
    int triggerSample = 0;
    double triggerPhase = 0.0;
    NoteOutput output;
    std::vector<NoteEvent> events;
    const std::vector<HeldNote>* blockHeld = nullptr;
    int blockSamples = 0;
    MasterData* model = nullptr;

    JUCE_DECLARE_NON_COPYABLE (MainEngine)
};
