#pragma once

#include "engine/HeldNote.h"
#include "engine/NoteEvent.h"
#include "engine/StepEngArp.h"
#include "engine/StepEngSeq.h"

#include <juce_core/juce_core.h>

#include <vector>

class MasterData;
struct BcRow;
struct BcCell;

/** Plays the block chainer: on each new unit of the chain clock it decides which chain cell comes next
    (repeats, run order, loop, position resync) and which block that cell plays (a fixed block, a
    weighted random block, or none), and starts the step engine of the main mode on it.

    The chain clock arrives as a ramp of phases (0..1, sixteen units per cycle). Every unit that begins
    inside a block is a chain step at its own sample, and the step engine renders the block in the pieces
    between them, so several chain steps in one long block all play at their places.

    The live engine and the clip render each own one. What differs between them (host position, loop
    wrap, repeat key, arpeggiator state) comes in with every block as a Transport, so a render never
    reads or changes the live engine's transport; with publishing off the core and its step engines also
    leave the model's play-position fields alone.
*/
class SequencerCore
{
public:
    /** The owner's view of the block being played. */
    struct Transport
    {
        double ppqPosition = 0.0; // position at the block's first sample, in beats
        bool loopWrapped = false; // the block passes the host loop end: it starts no chain step
        bool repeatHeld = false; // the MIDI repeat key is held (step-sequencer mode)
        bool arpActive = false; // the arpeggiator runs (arpeggiator mode)
    };

    /** Position resync result: the cell, and the fraction of its chain unit already passed. */
    struct SyncResult
    {
        int cell = 0;
        double fraction = 0.0;
    };

    explicit SequencerCore (MasterData* model);

    /** Stores both and prepares the step engines (their clocks and step state). */
    void prepare (double sampleRate, int blockSize);

    /** Tempo for the step lengths and the resync position; at least 10. Call on every change. */
    void setTempo (double bpm);

    /** After setTempo, before the block is processed: a cell that begins on this block's first sample
        was started in the block before, at the tempo then, and is timed again at the tempo now. Returns
        the new length of the notes its first step already handed over (their gates need the same
        change), or -1 when none changed. */
    int retimeBoundaryPass();

    /** One block. chainPhase holds numSamples + 1 phases of the chain clock: the block's samples and the
        first sample of the next block. What falls on that sample is played now with the offset
        numSamples, which the output stage holds back to the next block; so a note on a block boundary
        is known in time to end the notes before it one sample early, whatever the block size. The events
        list must have its capacity reserved; it is never grown past it. */
    void process (const double* chainPhase,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  const Transport& transport,
                  int numSamples,
                  StepEngBase::GroupListener* listener = nullptr);

    /** As above, with the chain clock's phases as a ramp of numSamples + 1 samples. */
    void process (const StepClock::Ramp& chainPhase,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  const Transport& transport,
                  int numSamples,
                  StepEngBase::GroupListener* listener = nullptr);

    /** Unless the mode is the arpeggiator and force is off: both step engines go idle and the chain
        counters start again. In every case the next block is the first after a reset. */
    void reset (bool force);

    /** Where the chain begins in the first block after a reset (the trigger's sample): samples before it
        start no chain step. Used once. */
    void setStartOffset (int offset) noexcept { startOffset = juce::jmax (0, offset); }

    /** At the next chain step in step-sequencer mode, take the chain position from the host position. */
    void setResyncPending (bool pending) noexcept { resyncPending = pending; }
    bool isResyncPending() const noexcept { return resyncPending; }

    /** The chain position for the host position (beats) at a chain step; sets the chain position and
        repeat countdown and clears the pending resync. */
    SyncResult syncToPosition (const BcRow& row, int cellCount, double positionInBeats);

    /** A block index 0..7 drawn by the cell's weights, or 9 when all weights are 0. */
    int pickWeightedBlock (const BcCell& cell);

    /** Publishing on: the core and its engines write the play position into the model (live engine). */
    void setPublishing (bool shouldPublish) noexcept;

    /** Fixes every random source (block choice and both step engines). */
    void setRandomSeed (juce::int64 seed);

    /** Drops the pending sub-notes of both step engines. */
    void clearSubNotes() noexcept;

    /** The unit 0..15 of a chain phase; a phase within a hair of a unit's start counts as that unit, so
        the boundaries do not move with rounding of the phase (or with the host's block size). */
    static int unitOfPhase (double phase) noexcept { return StepClock::unitOfPhase (phase); }

    /** Chain steps per beat for chainer speed 0..6 (limited). */
    static float speedFactor (int speed) noexcept;

    StepEngSeq& getSeqEngine() noexcept { return seqEngine; }
    StepEngArp& getArpEngine() noexcept { return arpEngine; }
    int getChainPosition() const noexcept { return chainPosition; }
    int getCellCounter() const noexcept { return cellCounter; }
    int getRepeatCountdown() const noexcept { return repeatCountdown; }
    int getLastCell() const noexcept { return lastCell; }

private:
    void chainStep (int sample, bool arpMode, bool hold, int rowIndex, const BcRow& row, const Transport& transport);

    double sampleRate = 48000.0;
    int blockSize = 512;
    double tempo = 120.0;

    int unitCount = 0;
    int cellCounter = -1;
    int startOffset = 0;
    int lastUnit = -1;
    int chainPosition = -1;
    int repeatCountdown = -1;
    bool resyncPending = false;
    bool firstAfterReset = false;
    bool publishing = true;
    int lastCell = -1;

    StepEngSeq seqEngine;
    StepEngArp arpEngine;
    juce::Random random;
    MasterData* model = nullptr;

    JUCE_DECLARE_NON_COPYABLE (SequencerCore)
};
