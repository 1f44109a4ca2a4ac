#pragma once

#include "engine/BcData.h"
#include "engine/BlkMainData.h"
#include "engine/CurveRandomSource.h"
#include "engine/NoteEvent.h"
#include "engine/SharedTable.h"
#include "engine/StepClock.h"

#include <juce_core/juce_core.h>

#include <random>
#include <vector>

class MasterData;

/** What both step engines share: one pass of a block's steps per chain cell, with the step length,
    shuffle, chance, gate, divide, CC lanes, randomizers and play-position reports. The two main modes
    differ only in where a step's notes come from (StepEngSeq, StepEngArp).

    Time is kept in samples from the first sample of the current audio block. The owner renders a block
    in one or more ranges [from, to) in time order (a chain cell may start inside a block) and then calls
    advance; every step and sub-note that falls due inside a range is played, however long the block, so
    the result does not depend on the host's block size or on where a step falls in a block.

    Nothing here allocates, locks or does I/O once constructed: the sub-note queue and the shuffled order
    are fixed arrays, and events are appended only within the capacity the owner reserved.
*/
class StepEngBase
{
public:
    static constexpr int numSteps = 8;
    static constexpr int numRandomize = BcCell::numRandomize;
    static constexpr int maxNotes = 5;

    /** Randomizer switches of a chain cell, in the chainer's order. */
    enum Randomizer
    {
        randDirection = 0,
        randPitch,
        randChord,
        randOnOff,
        randSlur,
        randOctave,
        randTranspose,
        randVelocity,
        randGate,
        randChance,
        randDivide,
        randCc1,
        randCc2,
        randCc3,
        randCc4
    };

    /** What the sequencer core hands over from the chain cell before it starts a pass. */
    struct Cell
    {
        int block = 0; // 0..7
        int snapshotChoice = 0; // 0 the block's current unit, 1..8 unit - 1
        int scaleRow = 0; // 0 the current scale snapshot, 1..4 snapshot 1..4
        int transposition = 0; // semitones, -12..12
        int directionOverride = 0; // 0 the block's own, 1..6 direction - 1
        bool randomize[numRandomize] = {};
    };

    /** Told of each group of events as it is appended: the notes of one step, or of one sub-note. An
        owner that runs the MIDI FX units group by group gets the same result whatever its block size. */
    class GroupListener
    {
    public:
        virtual ~GroupListener() = default;

        /** events[firstIndex..] are the new group; the listener may rewrite, drop or add events there. */
        virtual void noteGroupAdded (std::vector<NoteEvent>& events, size_t firstIndex) = 0;
    };

    explicit StepEngBase (MasterData* model);
    virtual ~StepEngBase() = default;

    /** The engine clock takes the sample rate; then as reset. */
    void prepare (double sampleRate);

    /** Beats per minute (at least 10), used for the step length of the next cell. */
    void setTempo (double bpm);

    /** Idle until the next startStep: no step and no sub-note is pending. Transposition, direction
        override and snapshot choice go back to none. */
    virtual void reset();

    /** Whether the engine writes its play position, shuffle and step parity into the model (the live
        engine) or keeps them to itself (the clip render). On by default. */
    void setPublishing (bool shouldPublish) noexcept { publishing = shouldPublish; }
    bool isPublishing() const noexcept { return publishing; }

    /** Fixes every random source of the engine, so a test can replay its draws. */
    virtual void setRandomSeed (juce::int64 seed);

    /** The cell settings for the next startStep; values outside their ranges are limited. */
    void setCell (const Cell& cell);

    /** Starts a pass over the block's steps: the cell begins `offset` samples after the first sample of
        the current block (a negative offset counts as 0). Reads the chainer row for speed and shuffle
        and the block for size. */
    void startStep (int chainerRow, int offset);

    /** A pass that began on the current block's first sample was started, and its first step played,
        in the block before, at the tempo of that block. If the tempo has changed since, the pass is
        timed again at the tempo now: step length, shuffle, the next step and the pending sub-notes.
        Returns the new length of the first step's notes, whose events the owner already holds, or -1
        when nothing changed. */
    int retimeBoundaryPass();

    /** Plays every step and sub-note due at samples [from, to) of the current block, appending their
        events (offsets from the block's first sample), and tells the listener of each group. */
    void render (std::vector<NoteEvent>& events, int from, int to, GroupListener* listener = nullptr)
    {
        // Most blocks have nothing due.
        if ((hasNextStep() && nextStepAt < to) || (subNoteCount > 0 && subNotes[0].due < to))
            renderDue (events, from, to, listener);
    }

    /** The current block has ended: pending times move numSamples closer. */
    void advance (int numSamples);

    /** Drops the pending sub-notes of the divided step (a MIDI FX unit dropped its first note). */
    void clearSubNotes() noexcept { subNoteCount = 0; }

    /** The step index to play at position p of the pass for a direction 0..5 and a step count 1..8;
        every input is limited to its range, the result lies in 0..count - 1. */
    int stepOrder (int position, int direction, int count);

    /** The chord voicing randomizer: sorts the notes up or down at random and moves the lowest 0..2 up
        an octave or the highest 0..1 down one; the five slots end sorted ascending, -1 for empty. */
    static void randomizeChord (int notes[maxNotes], juce::Random& random);

    //==============================================================================
    bool isIdle() const noexcept { return ! hasNextStep() && subNoteCount == 0; }
    int getStepLength() const noexcept { return stepLength; }
    double getStepLengthExact() const noexcept { return stepLengthExact; }
    int getSwingOffset() const noexcept { return swingOffset; }
    float getSwingFactor() const noexcept { return swingFactor; }
    bool isOddStep() const noexcept { return oddStep; }
    int getStepCounter() const noexcept { return stepCounter; }
    int getLastStep() const noexcept { return lastStep; }
    int getTransposition() const noexcept { return transposition; }
    int getPendingSubNotes() const noexcept { return subNoteCount; }

protected:
    /** The values of the step now being built, after the randomizers. */
    struct StepBuild
    {
        int pitch = 0;
        bool slur = false;
        int octaveShift = 0; // semitones
        float velocity = 0.0f;
        int gatePercent = 0;
        int divide = 0;
        int slope = 0;
        int cc[4] = {};
        int notes[maxNotes] = { -1, -1, -1, -1, -1 };
        int key = -1; // ARP: the chosen key, or allKeys
    };

    static constexpr int allKeys = 100;

    /** Before the chance test: false when the step cannot sound (ARP: the chosen key slot is empty). */
    virtual bool chooseSource (const BlkStep& step, StepBuild& build) = 0;

    /** The pitch randomizer (switch 1). */
    virtual void randomizePitch (StepBuild& build) = 0;

    /** Fills build.notes from the step and build (chord randomizer included). */
    virtual void buildNotes (const BlkStep& step, StepBuild& build) = 0;

    /** What the play-position report shows for a step index. */
    virtual int reportedStep (int stepIndex) const;

    /** Where the first step of the pass starts when the owner asked for a resync: the fraction 0..1 of
        the chain unit already elapsed at the cell's start, or a negative value for none. */
    double resyncFraction = -1.0;

    float uniform() noexcept;

    MasterData* model = nullptr;
    juce::Random random;
    CurveRandomSource chordSource;
    bool randomize[numRandomize] = {};

    // The step now started.
    int block = 0;
    int snapshot = 0;
    int snapshotChoice = 0;
    int stepCounter = -1;

private:
    struct DivideNote
    {
        int notes[maxNotes] = { -1, -1, -1, -1, -1 };
        bool tied = false;
        float velocity = 0.0f;
        int length = 0; // gate, from the sub-note's own start
        int cc[4] = {};
        int due = 0; // samples from the current block's first sample
        int shift = 0;
        bool scaleOn = false;
        int scaleRow = 0;
    };

    static constexpr int maxSubNotes = 8;
    static constexpr int maxEventsPerRange = 128;

    bool hasNextStep() const noexcept { return running && stepCounter < lastStep; }
    void renderDue (std::vector<NoteEvent>& events, int from, int to, GroupListener* listener);
    int stepStart (int k) const noexcept;
    void timePass();
    int noteLength (int gatePercent, float swing) const noexcept;
    void playStep (std::vector<NoteEvent>& events, int at);
    void buildStep (std::vector<NoteEvent>& events, const BlkStep& step, StepBuild& build, int at);
    void playSubNote (std::vector<NoteEvent>& events, int at);
    void applyRandomizers (StepBuild& build);
    void publishSwing();

    juce::SharedResourcePointer<SharedTable> tables;
    StepClock clock;
    std::mt19937_64 shuffler;

    int scaleRow = 0;
    int transposition = 0;
    int dirOverride = 0;

    bool running = false;
    bool publishing = true;
    int lastStep = 0;
    int cellStart = 0; // may lie before the current block
    int nextStepAt = 0; // start of step stepCounter + 1
    double stepLengthExact = 0.0;
    int stepLength = 0;
    int swingOffset = 0;
    float swingFactor = 1.0f;
    bool oddStep = false;

    // What the pass's timing is made of, so it can be timed again at another tempo.
    int passSteps = 1;
    double beatsPerUnit = 1.0;
    float swingWeight = 0.0f;
    double timedSamplesPerBeat = 0.0;
    bool boundaryPass = false; // began on the first sample of the current block

    // The first step's notes, when it sounded: what their length is made of.
    bool firstStepBuilt = false;
    int firstGatePercent = 0;
    float firstSwing = 1.0f;
    int firstDivide = 0; // 0: not divided

    DivideNote subNotes[maxSubNotes];
    int subNoteCount = 0;

    int shuffled[numSteps] = {};
    int shuffledCount = 0; // entries left
    int shuffleSize = 0; // step count the order was built for

    JUCE_DECLARE_NON_COPYABLE (StepEngBase)
};
