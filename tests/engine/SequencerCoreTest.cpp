#include "engine/SequencerCore.h"
#include "engine/MasterData.h"
#include "engine/MidiFxChain.h"
#include "engine/StepClock.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
struct Played
{
    long at;
    int note; // note + shift
    int length, kind;
    bool tied;
    float velocity;
    int scaleRow;

    bool operator== (const Played& o) const
    {
        return at == o.at && note == o.note && length == o.length && kind == o.kind && tied == o.tied
               && velocity == o.velocity && scaleRow == o.scaleRow;
    }
};

std::ostream& operator<< (std::ostream& os, const Played& p) { return os << "{@" << p.at << " n" << p.note << "}"; }

// Drives a sequencer core as an engine does: the chain clock's phase placed from the timeline at every
// block, rendered in double precision, then one process call.
struct ChainRun : ::testing::Test
{
    static constexpr double sampleRate = 48000.0;
    static constexpr double bpm = 120.0;
    static constexpr long beat = 24000;

    MasterData model;
    SequencerCore core { &model };
    std::vector<NoteEvent> events;
    std::vector<HeldNote> held;
    StepClock clock;
    std::vector<double> ramp = std::vector<double> (16385);
    SequencerCore::Transport transport;
    std::function<void (long)> beforeBlock; // called with the block's first sample

    ChainRun()
    {
        events.reserve (512);
        core.prepare (sampleRate, 16384);
        core.setTempo (bpm);
        core.setRandomSeed (3);
        clock.prepare (sampleRate);
        clock.setTempo (bpm);

        // Block b: one step, note 48 + b (arpeggiator: the held key + b).
        for (int b = 0; b < 8; ++b)
        {
            auto& unit = model.blocks[b].units[0];
            unit.size = 0;
            for (auto& s : unit.steps)
            {
                s.pitch = b;
                s.arpKey = 0;
                s.arpTranspose = 12 + b;
                s.gate = 10;
            }
        }
        row().size = 3;
    }

    BcRow& row() { return model.blockChainer.rows[0]; }
    BcCell& cell (int i) { return row().cells[i]; }

    // Events on the sample after a run's end belong to the next run, as they would to the next block.
    std::vector<Played> carry;

    void resetCore (bool force = true)
    {
        core.reset (force);
        if (force)
            carry.clear();
    }

    std::vector<Played> run (long total, const std::function<int (int)>& blockSizeOf, double startBeat = 0.0)
    {
        std::vector<Played> result = carry;
        carry.clear();
        const auto arp = model.mainMode == 1;
        for (long start = 0, block = 0; start < total; ++block)
        {
            const auto n = (int) std::min<long> (blockSizeOf ((int) block), total - start);
            if (beforeBlock)
                beforeBlock (start);

            const auto speed = row().speed;
            clock.setRate (arp ? StepClock::beatDivisionRate (speed, bpm) : StepClock::divisionRate (speed, bpm));
            transport.ppqPosition = startBeat + (double) start / (double) beat;
            clock.setPhaseFromBeats (transport.ppqPosition);
            clock.render (ramp.data(), n + 1);

            events.clear();
            core.process (ramp.data(), events, held, transport, n);
            for (const auto& e : events)
            {
                EXPECT_GE (e.offset, 0);
                EXPECT_LE (e.offset, n); // n: the next block's first sample
                result.push_back (
                    { start + e.offset, e.note + e.shift, e.gate - e.offset, e.kind, e.tied, e.velocity, e.scaleRow });
            }
            start += n;
        }

        for (auto it = result.begin(); it != result.end();)
        {
            if (it->at < total)
            {
                ++it;
                continue;
            }
            carry.push_back (*it);
            carry.back().at -= total;
            it = result.erase (it);
        }
        return result;
    }

    std::vector<Played> run (long total, int blockSize = 512, double startBeat = 0.0)
    {
        return run (
            total,
            [blockSize] (int) { return blockSize; },
            startBeat);
    }

    // The note that starts at each beat, -1 for a beat without one.
    std::vector<int> perBeat (const std::vector<Played>& played, int beats)
    {
        std::vector<int> result ((size_t) beats, -1);
        for (const auto& p : played)
        {
            EXPECT_EQ (p.at % beat, 0) << "a note off the beat";
            if (p.at / beat < beats)
                result[(size_t) (p.at / beat)] = p.note;
        }
        return result;
    }
};
} // namespace

TEST_F (ChainRun, CellsFollowEachOneUnitAtATime)
{
    EXPECT_EQ (perBeat (run (8 * beat), 8), (std::vector<int> { 48, 49, 50, 51, 48, 49, 50, 51 }));

    // A size of 0 plays cell 0 only; block values below 1 play block A.
    resetCore (true);
    row().size = 0;
    cell (0).block = -4;
    EXPECT_EQ (perBeat (run (3 * beat), 3), (std::vector<int> { 48, 48, 48 }));
}

TEST_F (ChainRun, RepeatsAndTheRepeatKeyHoldACell)
{
    cell (1).repeats = 2;
    EXPECT_EQ (perBeat (run (8 * beat), 8), (std::vector<int> { 48, 49, 49, 49, 50, 51, 48, 49 }));

    // Held between the chain steps at beats 2 and 3: the chain stays on cell 1 until released.
    resetCore (true);
    cell (1).repeats = 0;
    beforeBlock = [this] (long start) { transport.repeatHeld = start > beat + 2000 && start < 3 * beat + 2000; };
    EXPECT_EQ (perBeat (run (7 * beat), 7), (std::vector<int> { 48, 49, 49, 49, 50, 51, 48 }));
}

TEST_F (ChainRun, NoneAndWeightedCells)
{
    cell (2).block = 10;
    model.blockChainer.playingCell = -5;
    beforeBlock = [this] (long start)
    {
        // The cell of "None" is reported while its unit lasts.
        if (start >= 2 * beat + 1024 && start < 3 * beat)
        {
            EXPECT_EQ (model.blockChainer.playingCell, 2);
        }
    };
    EXPECT_EQ (perBeat (run (8 * beat), 8), (std::vector<int> { 48, 49, -1, 51, 48, 49, -1, 51 }));
    beforeBlock = nullptr;

    // A random cell with only block H weighted always plays H; with no weight it starts nothing.
    resetCore (true);
    cell (2).block = 9;
    for (auto& w : cell (2).blockWeights)
        w = 0.0f;
    cell (2).blockWeights[7] = 1.0f;
    EXPECT_EQ (perBeat (run (12 * beat), 12), (std::vector<int> { 48, 49, 55, 51, 48, 49, 55, 51, 48, 49, 55, 51 }));

    resetCore (true);
    cell (2).blockWeights[7] = 0.0f;
    EXPECT_EQ (perBeat (run (8 * beat), 8), (std::vector<int> { 48, 49, -1, 51, 48, 49, -1, 51 }));

    // Equal weights on A and B: both come up, nothing else does.
    for (int i = 0; i < 8; ++i)
        cell (5).blockWeights[i] = i < 2 ? 0.5f : 0.0f;
    int counts[10] = {};
    for (int i = 0; i < 400; ++i)
        ++counts[core.pickWeightedBlock (cell (5))];
    EXPECT_GT (counts[0], 150);
    EXPECT_GT (counts[1], 150);
    EXPECT_EQ (counts[0] + counts[1], 400);
    for (auto& w : cell (5).blockWeights)
        w = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (core.pickWeightedBlock (cell (5)), 9);
}

TEST_F (ChainRun, LoopPlaysItsCellsAndWrapsPastTheLastCell)
{
    struct Case
    {
        int start, length; // length - 1, as the parameter holds it
        std::vector<int> expected;
    };

    const Case cases[] = {
        { 5, 2, { 53, 54, 55, 53, 54, 55, 53 } },
        { 62, 3, { 50, 51, 48, 49, 50, 51, 48 } }, // cells 62, 63, 0, 1
        { 70, 40, { 50, 51, 48, 49, 50, 51, 48 } }, // limited to 63 and 15: cells 63, 0 .. 14
    };

    cell (5).block = 6;
    cell (6).block = 7;
    cell (7).block = 8;
    row().loopOn = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "loop start " << c.start << " length " << c.length);
        resetCore (true);
        row().loopStart = c.start;
        row().loopLength = c.length;
        const auto played = perBeat (run (7 * beat), 7);
        if (c.start < 64)
            EXPECT_EQ (played, c.expected);
        else
            EXPECT_EQ (played[0], 51);
    }
}

TEST_F (ChainRun, CellTranspositionAndSettingsReachTheSteps)
{
    cell (1).transpose = 17;
    cell (2).transpose = 0;
    cell (3).transpose = 99; // limited to +12
    EXPECT_EQ (perBeat (run (4 * beat), 4), (std::vector<int> { 48, 49 + 5, 50 - 12, 51 + 12 }));

    // Snapshot and scale row of the cell.
    resetCore (true);
    model.blocks[0].units[3] = model.blocks[0].units[0];
    model.blocks[0].units[3].steps[0].pitch = 9;
    cell (0).blockSnapshot = 4;
    cell (0).scaleRow = 2;
    const auto first = run (100);
    ASSERT_EQ (first.size(), 1u);
    EXPECT_EQ (first[0].note, 57);
    EXPECT_EQ (first[0].scaleRow, 2);
    EXPECT_EQ (model.playingSnapshot, 3);
}

TEST_F (ChainRun, RestartTakesThePositionFromTheHost)
{
    // One cell per beat, four cells: beat 9 is cell 1.
    resetCore (true);
    core.setResyncPending (true);
    EXPECT_EQ (perBeat (run (3 * beat, 512, 9.0), 3), (std::vector<int> { 49, 50, 51 }));
    EXPECT_FALSE (core.isResyncPending());

    // Repeats count: cells of 1, 3, 1, 1 units; beat 9 is the last unit of cell 1, beat 10 is cell 2.
    resetCore (true);
    cell (1).repeats = 2;
    core.setResyncPending (true);
    EXPECT_EQ (perBeat (run (4 * beat, 512, 9.0), 4), (std::vector<int> { 49, 50, 51, 48 }));
    resetCore (true);
    core.setResyncPending (true);
    EXPECT_EQ (perBeat (run (4 * beat, 512, 10.0), 4), (std::vector<int> { 50, 51, 48, 49 }));

    // Mid-cell: half-way through beat 9 block B plays its third step at once, then the fourth.
    resetCore (true);
    cell (1).repeats = 0;
    auto& b = model.blocks[1].units[0];
    b.size = 3;
    for (int s = 0; s < 4; ++s)
        b.steps[s].pitch = 4 * s;
    core.setResyncPending (true);
    auto played = run (beat, 512, 9.5);
    ASSERT_EQ (played.size(), 3u);
    EXPECT_EQ (played[0].at, 0);
    EXPECT_EQ (played[0].note, 56);
    EXPECT_EQ (played[1].at, 6000);
    EXPECT_EQ (played[1].note, 60);
    EXPECT_EQ (played[2].at, 12000);
    EXPECT_EQ (played[2].note, 50);

    // Two-beat cells: the place inside the cell is the fraction of its unit, not of the beat.
    resetCore (true);
    row().speed = 5;
    auto& a = model.blocks[0].units[0];
    a.size = 3;
    for (int s = 0; s < 4; ++s)
        a.steps[s].pitch = 4 * s;
    core.setResyncPending (true);
    played = run (beat, 512, 9.5); // unit 4 (cell 0), three quarters through
    ASSERT_EQ (played.size(), 2u);
    EXPECT_EQ (played[0].at, 0);
    EXPECT_EQ (played[0].note, 60);
    EXPECT_EQ (played[1].at, 12000);
    EXPECT_EQ (played[1].note, 48); // block B's first step
}

TEST_F (ChainRun, AfterAResetACellThatStartsNothingPlaysNothing)
{
    auto& a = model.blocks[0].units[0];
    a.size = 3;
    run (beat / 2); // half of block A's pass

    resetCore (true);
    cell (0).block = 10;
    EXPECT_EQ (perBeat (run (2 * beat), 2), (std::vector<int> { -1, 49 }));

    // The same with a random cell whose weights are all 0.
    resetCore (true);
    cell (0).block = 9;
    for (auto& w : cell (0).blockWeights)
        w = 0.0f;
    EXPECT_EQ (perBeat (run (2 * beat), 2), (std::vector<int> { -1, 49 }));
}

TEST_F (ChainRun, TheChainBeginsAtTheStartOffsetAndSkipsALoopWrapBlock)
{
    resetCore (true);
    core.setStartOffset (300);
    auto played = run (beat + 1000, 512, 0.25);
    ASSERT_EQ (played.size(), 2u);
    EXPECT_EQ (played[0].at, 300);
    EXPECT_EQ (played[0].note, 48);
    EXPECT_EQ (played[1].at, beat * 3 / 4);

    // A block that passes the host loop end starts no chain step; the unit counts as new in the next.
    resetCore (true);
    beforeBlock = [this] (long start) { transport.loopWrapped = start < beat && start + 512 > beat; };
    played = run (2 * beat);
    ASSERT_EQ (played.size(), 2u);
    EXPECT_EQ (played[0].at, 0);
    EXPECT_EQ (played[1].at, 47 * 512);
    EXPECT_EQ (played[1].note, 49);
}

TEST_F (ChainRun, ArpeggiatorTakesAChainStepEveryFourUnits)
{
    model.mainMode = 1;
    held = { { 0, 60 } };
    model.heldChanged = 1;
    transport.arpActive = true;
    resetCore (true);
    EXPECT_EQ (perBeat (run (6 * beat), 6), (std::vector<int> { 60, 61, 62, 63, 60, 61 }));
    EXPECT_EQ (model.blockChainer.playingCell, 2); // the cell starting on the sample after the run

    // An unforced reset in this mode leaves the chain where it is.
    resetCore (false);
    EXPECT_EQ (perBeat (run (2 * beat, 512, 6.0), 2), (std::vector<int> { 62, 63 }));

    // Not running: nothing is rendered and no cell is reported.
    transport.arpActive = false;
    carry.clear();
    model.blockChainer.playingCell = -3;
    EXPECT_TRUE (run (2 * beat).empty());
    EXPECT_EQ (model.blockChainer.playingCell, -3);
}

TEST_F (ChainRun, SameEventsWhateverTheBlockSize)
{
    // Two-beat cells of eight swung, divided, randomized steps, with repeats and a random cell.
    row().speed = 5;
    row().shuffle = 0.65f;
    for (int b = 0; b < 4; ++b)
    {
        auto& unit = model.blocks[b].units[0];
        unit.size = 7 - b;
        unit.direction = b;
        for (int s = 0; s < 8; ++s)
        {
            auto& step = unit.steps[s];
            step.pitch = (s * 5 + b) % 13;
            step.divide = (s + b) % 4;
            step.divideVelocity = s % 3;
            step.slur = (s + b) % 5 == 0 ? 1 : 0;
            step.gate = 15 + 11 * s;
            step.chance = 60 + 5 * s;
        }
    }
    cell (1).repeats = 1;
    cell (2).block = 9;
    for (int r : { 1, 5, 7, 8, 10 })
        cell (3).randomize[r] = 1;

    const auto play = [this] (const std::function<int (int)>& sizes)
    {
        resetCore (true);
        core.setRandomSeed (21);
        core.setResyncPending (true);
        return run (40 * beat, sizes, 5.3);
    };

    const auto reference = play ([] (int) { return 1; });
    ASSERT_GT (reference.size(), 100u);

    for (int blockSize : { 32, 64, 512, 2048, 16384 })
        EXPECT_EQ (play ([blockSize] (int) { return blockSize; }), reference) << "block size " << blockSize;

    juce::Random sizes (8);
    EXPECT_EQ (play ([&] (int) { return 1 + sizes.nextInt (3000); }), reference) << "changing block sizes";
}

TEST_F (ChainRun, PlaysWithoutAllocatingAfterPrepare)
{
    // The busiest pattern: eight chained blocks of eight divided chord steps, every randomizer, and every
    // MIDI FX unit with six harmonizer voices.
    row().size = 7;
    row().speed = 6;
    for (int b = 0; b < 8; ++b)
    {
        cell (b).block = b + 1;
        for (auto& r : cell (b).randomize)
            r = 1;
        auto& unit = model.blocks[b].units[0];
        unit.size = 7;
        unit.direction = 5;
        for (auto& step : unit.steps)
        {
            step.divide = 3;
            step.chordOn = 1;
            for (int i = 0; i < 5; ++i)
                step.chordNotes[i] = 50 + 4 * i;
        }
    }
    for (auto& v : model.midiFx.harmVoices)
        v.shift = 40;
    model.midiFx.chanceKeep = 0.8f;
    model.midiFx.setChainText ("FX:10 20 30 40 50 60 70 80 90", 0);

    MidiFxChain fx (&model);
    fx.prepare (sampleRate, 64);
    std::vector<float> fxRamp (64);
    float* channels[] = { fxRamp.data() };
    const juce::dsp::AudioBlock<float> fxBlock (channels, 1, 64);

    resetCore (true);
    long notes = 0;

    // The counter sees what this thread allocates.
    AllocationCounter::start();
    auto probe = std::make_unique<int> (1);
    const auto probeAllocations = AllocationCounter::stop();

    AllocationCounter::start();
    for (long start = 0; start < 16 * beat; start += 64)
    {
        clock.setRate (StepClock::divisionRate (6, bpm));
        transport.ppqPosition = (double) start / (double) beat;
        clock.setPhaseFromBeats (transport.ppqPosition);
        clock.render (ramp.data(), 65);
        events.clear();
        core.process (ramp.data(), events, held, transport, 64);
        if (fx.process (fxBlock, events, held, 64))
            core.clearSubNotes();
        notes += (long) events.size();
    }
    const auto allocations = AllocationCounter::stop();
    EXPECT_GT (notes, 100);
    EXPECT_EQ (fx.getOrder().count, 9);
    SKIP_IF_ALLOCATIONS_NOT_COUNTED();
    EXPECT_EQ (probeAllocations, 1);
    EXPECT_EQ (allocations, 0);
}

TEST (MidiFxChain, RunsTheUnitsInRackOrderAndReportsADroppedFirstSubNote)
{
    MasterData model;
    MidiFxChain fx (&model);
    std::vector<NoteEvent> events;
    events.reserve (64);
    std::vector<HeldNote> held;
    const juce::dsp::AudioBlock<float> noRamp {};

    NoteEvent e;
    e.note = 60;
    e.velocity = 0.5f;
    e.kind = NoteEvent::kindFirst;

    // OCTAVE up then RANGE up to 70: the note is removed; the other way round it survives as 72.
    model.midiFx.octShift = 3;
    model.midiFx.rangeNoteHigh = 70;
    model.midiFx.setChainText ("FX:10 70", 0);
    events = { e };
    EXPECT_TRUE (fx.process (noRamp, events, held, 64));
    EXPECT_TRUE (events.empty());
    EXPECT_EQ (model.midiFx.orderChanged.load(), 0);

    model.midiFx.setChainText ("FX:70 11", 0);
    events = { e };
    EXPECT_FALSE (fx.process (noRamp, events, held, 64));
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].note, 72);

    // An empty rack leaves the events alone.
    model.midiFx.setChainText ("FX:", 0);
    events = { e };
    EXPECT_FALSE (fx.process (noRamp, events, held, 64));
    EXPECT_EQ (events[0].note, 60);
}

TEST (SequencerCoreUnits, PhaseToleranceAndSpeedFactors)
{
    EXPECT_EQ (SequencerCore::unitOfPhase (0.0), 0);
    EXPECT_EQ (SequencerCore::unitOfPhase (1.0 / 16.0 - 1.0e-13), 1); // a hair before the unit counts
    EXPECT_EQ (SequencerCore::unitOfPhase (1.0 / 16.0 - 1.0e-6), 0);
    EXPECT_EQ (SequencerCore::unitOfPhase (0.9999), 15);
    EXPECT_EQ (SequencerCore::unitOfPhase (1.0 - 1.0e-13), 0);
    EXPECT_EQ (SequencerCore::unitOfPhase (1.0), 0);
    EXPECT_EQ (SequencerCore::unitOfPhase (std::nan ("")), 0);
    EXPECT_FLOAT_EQ (SequencerCore::speedFactor (0), 1.0f / 64.0f);
    EXPECT_FLOAT_EQ (SequencerCore::speedFactor (6), 1.0f);
    EXPECT_FLOAT_EQ (SequencerCore::speedFactor (99), 1.0f);
}
