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

    /** Plays samples startSample to startSample + numSamples of a host block whose sample 0 is at
        position, and appends their MIDI to output at those samples. Key and trigger samples (the held
        notes' samplePos, the model's trigPressSample) count from sample 0 of the host block too.

        A stretch longer than the prepared block size plays as the same audio in prepared-size blocks
        would, each with the host position moved on; nothing is prepared again or reset. Output is
        expected to have outputBytesFor (prepared block size) bytes reserved. Messages of a stretch that
        does not start at sample 0 or is longer than prepared go in while that room lasts: note-offs
        always, other messages only while room stays for the note-offs of far more notes than ever
        sound at once and a stop burst, so output does not grow for them. An engine that was never prepared plays nothing. */
    void process (juce::MidiBuffer& output,
                  const std::vector<HeldNote>& held,
                  const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                  int numSamples,
                  int startSample = 0);

    bool isPrepared() const noexcept { return ! barRamp.empty(); }

    /** The room, in bytes, an output buffer should have for the MIDI of one dense block. */
    static size_t outputBytesFor (int blockSize) noexcept
    {
        return juce::jmax (static_cast<size_t> (juce::jmax (blockSize, 1)) * 4, static_cast<size_t> (16384));
    }

    /** The host position samples later, as a host would report it there: position in beats, time, and
        bar start moved on at the host's tempo (fallbackBpm when it gives none). A stopped host's
        position stays. */
    static juce::Optional<juce::AudioPlayHead::PositionInfo>
        positionAfter (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                       int samples,
                       double sampleRate,
                       double fallbackBpm);

    /** Fixes every random source (chain, step engines, MIDI FX units) for tests. */
    void setRandomSeed (juce::int64 seed);

    SequencerCore& getSequencer() noexcept { return sequencer; }
    const NoteOutput& getOutput() const noexcept { return output; }

    static constexpr int eventCapacity = 1024;
    static constexpr int stopBurstDelay = 1024;
    static constexpr double seekTolerance = 0.05; // beats a host position may stray before it counts as a seek

private:
    void sizeBuffers();
    void playBlock (juce::MidiBuffer& output,
                    const std::vector<HeldNote>& held,
                    const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                    int numSamples,
                    int firstSample);
    void processStopped (juce::MidiBuffer& output, int numSamples);
    void endSoundingNotes (juce::MidiBuffer& output);
    void restart (juce::MidiBuffer& output);

    // The first sample at or after from that starts a unit; lastUnit follows the whole block.
    int firstUnitStart (const StepClock::Ramp& ramp, int numSamples, int& lastUnit, int from) const;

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
    const StepClock::Ramp* blockRamp = nullptr; // the chain ramp while the sequencer runs
    bool fxRampFilled = false;
    int blockSamples = 0;
    juce::MidiBuffer blockMidi; // one prepared-size block of a longer stretch
    MasterData* model = nullptr;

    JUCE_DECLARE_NON_COPYABLE (MainEngine)
};
