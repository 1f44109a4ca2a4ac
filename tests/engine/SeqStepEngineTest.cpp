/*
 * Runs the step sequencer engine block by block and checks which note events come out, at which
 * sample, and with what pitch, length and velocity. The fixture owns the model, an engine that
 * points to it, and a cell; a test edits these, then play() hands over the cell, starts it and
 * calls render(), which turns block-relative events into absolute ones. setCell and startStep
 * therefore come before rendering, and a resync request goes between the two. Each test gets a
 * fresh fixture, but inside a test the edits to model and cell persist from one case to the next.
 */
#include "engine/MasterData.h"
#include "engine/StepEngSeq.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// One played event at its absolute sample; gate counted from the note's own start.
struct SeqPlayed
{
    long at;
    int note, shift, length, kind;
    bool tied;
    float velocity;

    // Velocities are compared exactly, because repeated runs are expected to do the same
    // arithmetic; a tolerance here would hide drift between block sizes.
    bool operator== (const SeqPlayed& o) const
    {
        return at == o.at && note == o.note && shift == o.shift && length == o.length && kind == o.kind
               && tied == o.tied && velocity == o.velocity;
    }
};

// GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the namespace
// of SeqPlayed; otherwise a failed comparison prints raw bytes.
std::ostream& operator<< (std::ostream& os, const SeqPlayed& p)
{
    return os << "{@" << p.at << " n" << p.note << " s" << p.shift << " len" << p.length << " k" << p.kind
              << (p.tied ? " tied" : "") << " v" << p.velocity << "}";
}

struct SeqEngine : ::testing::Test
{
    // The engine is given the model's address, so the model is declared first: it is constructed
    // before the engine and destroyed after it.
    MasterData model;
    StepEngSeq engine { &model };
    std::vector<NoteEvent> events;
    StepEngBase::Cell cell;

    SeqEngine()
    {
        events.reserve (256);
        engine.prepare (48000.0);
        engine.setTempo (120.0);
        // A fixed seed makes the tests with chance and random directions give the same result on
        // every run.
        engine.setRandomSeed (7);
        for (int s = 0; s < 8; ++s)
            unit().steps[s].pitch = s; // note 48 + step index
    }

    BlkUnit& unit() { return model.blocks[0].units[0]; }
    BcRow& row() { return model.blockChainer.rows[0]; }

    // Starts one cell offset samples into the first block and renders totalSamples in blocks of the
    // given sizes.
    std::vector<SeqPlayed> play (long totalSamples, const std::function<int (int)>& blockSizeOf, int offset = 0)
    {
        engine.setCell (cell);
        engine.startStep (0, offset);
        return render (totalSamples, blockSizeOf);
    }

    std::vector<SeqPlayed> play (long totalSamples, int blockSize = 512, int offset = 0)
    {
        return play (
            totalSamples,
            [blockSize] (int) { return blockSize; },
            offset);
    }

    std::vector<SeqPlayed> render (long totalSamples, const std::function<int (int)>& blockSizeOf)
    {
        std::vector<SeqPlayed> result;
        for (long start = 0, block = 0; start < totalSamples; ++block)
        {
            // The last block is cut so that rendering ends exactly at totalSamples. blockSizeOf
            // has to return at least 1, since start advances only by n and a zero would loop
            // forever.
            const auto n = (int) std::min<long> (blockSizeOf ((int) block), totalSamples - start);
            events.clear();
            engine.renderBlock (events, n);
            for (const auto& e : events)
            {
                // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
                EXPECT_GE (e.offset, 0);
                EXPECT_LT (e.offset, n);
                // Both offset and gate count from the start of the current block, and a gate may
                // lie beyond its end. Subtracting them gives a length that doesn't depend on the
                // block size: offset 100 with gate 3099 becomes 2999.
                result.push_back ({ start + e.offset, e.note, e.shift, e.gate - e.offset, e.kind, e.tied, e.velocity });
            }
            start += n;
        }
        return result;
    }

    static std::vector<long> times (const std::vector<SeqPlayed>& played)
    {
        std::vector<long> t;
        for (const auto& p : played)
            t.push_back (p.at);
        return t;
    }

    static std::vector<int> notes (const std::vector<SeqPlayed>& played)
    {
        std::vector<int> n;
        for (const auto& p : played)
            n.push_back (p.note);
        return n;
    }
};
} // namespace

TEST_F (SeqEngine, StepsShareOneChainUnitAndStopAfterTheLast)
{
    struct Case
    {
        // Too low values act like a lower limit: 5 bpm gives 288000 samples for a quarter bar, as
        // 10 bpm would (48000 * 60 / 10), and 500 Hz gives 500, as 1000 Hz would (1000 * 60 /
        // 120).
        double sampleRate, bpm;
        int speed, size, expectedLength;
    };

    // A cell lasts 16, 8, ... 1/4 bar for speed 0..6; its size + 1 steps divide it evenly.
    const Case cases[] = {
        { 48000.0, 120.0, 6, 3, 6000 },    { 48000.0, 120.0, 6, 7, 3000 }, { 48000.0, 120.0, 5, 3, 12000 },
        { 48000.0, 120.0, 0, 0, 1536000 }, { 44100.0, 120.0, 6, 7, 2756 }, { 48000.0, 5.0, 6, 0, 288000 },
        { 500.0, 120.0, 6, 0, 500 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz " << c.bpm << " bpm speed " << c.speed << " size "
                                         << c.size);
        engine.prepare (c.sampleRate);
        engine.setTempo (c.bpm);
        row().speed = c.speed;
        unit().size = c.size;

        // Nine step lengths outlast the longest cell here, which has eight steps, so a step too
        // many would be seen. The cap shortens only the 1536000-sample case, where 4000000 still
        // reaches past a second step.
        const auto played = play (std::min<long> ((long) c.expectedLength * 9, 4000000), 512, 100);
        EXPECT_EQ (engine.getStepLength(), c.expectedLength);

        std::vector<long> expected;
        // Starts are multiples of the whole-sample length. At 44100 Hz a step is 22050 / 8 =
        // 2756.25 samples, and the lost quarter is not made up later.
        for (int s = 0; s <= c.size; ++s)
            expected.push_back (100 + (long) s * c.expectedLength);
        EXPECT_EQ (times (played), expected);
        EXPECT_TRUE (engine.isIdle());
    }
}

TEST_F (SeqEngine, GateVelocityAndPitchOfAStep)
{
    struct Case
    {
        // The note is 24 + 12 * octave + pitch, so octave 3 with pitch 5 gives 65. The length is
        // the gate percentage of the step minus one sample: 50 gives 2999, while 1 would give 59
        // and is raised to 64.
        int gate, velocity, octave, pitch;
        int expectedLength; // -1: silent
        int expectedNote;
    };

    // 6000-sample steps; a gate counts from the note's start and is at least 64 samples.
    const Case cases[] = {
        { 50, 100, 2, 0, 2999, 48 }, { 100, 127, 3, 5, 5999, 65 }, { 1, 100, 0, 12, 64, 36 },
        { 0, 100, 2, 0, -1, 0 },     { 50, 0, 2, 0, -1, 0 },       { 50, 100, 4, 12, 2999, 84 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "gate " << c.gate << " velocity " << c.velocity);
        for (auto& s : unit().steps)
        {
            s.gate = c.gate;
            s.velocity = c.velocity;
            s.octave = c.octave;
            s.pitch = c.pitch;
        }

        // The window ends before step 1, due at sample 6100, so at most one note is heard.
        const auto played = play (6000, 512, 100);
        if (c.expectedLength < 0)
        {
            EXPECT_TRUE (played.empty());
            continue;
        }

        ASSERT_EQ (played.size(), 1u);
        EXPECT_EQ (played[0].at, 100);
        EXPECT_EQ (played[0].length, c.expectedLength);
        EXPECT_EQ (played[0].note, c.expectedNote);
        EXPECT_FLOAT_EQ (played[0].velocity, c.velocity * 0.007874f);
        EXPECT_EQ (played[0].kind, NoteEvent::kindSingle);
    }
}

TEST_F (SeqEngine, ChordNotesTranspositionAndScaleRowTravelWithTheEvents)
{
    unit().size = 0;
    auto& step = unit().steps[0];
    step.chordOn = 1;
    // Chord slots hold the note number plus one, with 0 for an empty slot, and octave 2 is the
    // neutral octave. In octave 3, 61 becomes 60 + 12 = 72.
    step.chordNotes[0] = 61;
    step.chordNotes[1] = 65;
    step.chordNotes[3] = 68; // gaps are skipped
    step.octave = 3;
    step.scaleOn = 0;
    cell.transposition = 5;
    cell.scaleRow = 3;

    // The raw events are read here instead of calling play(), because SeqPlayed does not carry the
    // scale row, scale flag or channel.
    engine.setCell (cell);
    engine.startStep (0, 0);
    events.clear();
    engine.renderBlock (events, 512);

    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events[0].note, 72);
    EXPECT_EQ (events[1].note, 76);
    EXPECT_EQ (events[2].note, 79);
    for (const auto& e : events)
    {
        // The transposition is passed on beside the note, not added to it: the notes above stay
        // 72, 76 and 79.
        EXPECT_EQ (e.shift, 5);
        EXPECT_EQ (e.scaleRow, 3);
        EXPECT_FALSE (e.scaleOn);
        EXPECT_EQ (e.channel, 1);
    }
}

TEST_F (SeqEngine, DirectionsOrderTheSteps)
{
    struct Case
    {
        // 0 runs forward and 1 backward; 2 takes the even steps, then the odd ones, and 3 does the
        // same with each group descending.
        int direction, size;
        std::vector<int> order;
    };

    const Case cases[] = {
        { 0, 4, { 0, 1, 2, 3, 4 } }, { 1, 4, { 4, 3, 2, 1, 0 } },          { 2, 4, { 0, 2, 4, 1, 3 } },
        { 3, 4, { 4, 2, 0, 3, 1 } }, { 2, 7, { 0, 2, 4, 6, 1, 3, 5, 7 } }, { 3, 0, { 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "direction " << c.direction << " size " << c.size);
        unit().direction = c.direction;
        unit().size = c.size;
        std::vector<int> expected;
        for (auto s : c.order)
            expected.push_back (48 + s);
        EXPECT_EQ (notes (play (24000)), expected);

        // The cell's override wins over the block's own direction.
        unit().direction = (c.direction + 1) % 4;
        // An override of 0 leaves the unit's direction in force, and n selects direction n - 1.
        // The unit is set to a different direction first, so a match can only come from the
        // override.
        cell.directionOverride = c.direction + 1;
        EXPECT_EQ (notes (play (24000)), expected);
        cell.directionOverride = 0;
    }
}

TEST_F (SeqEngine, RandomDirectionsStayInRangeAndShufflePlaysEachStepOncePerRound)
{
    unit().size = 3;
    unit().direction = 5;

    std::vector<int> all;
    for (int pass = 0; pass < 6; ++pass)
    {
        const auto n = notes (play (24000));
        all.insert (all.end(), n.begin(), n.end());
    }

    // Six passes of four steps; each pass is one round, so the groups of four below line up with
    // the rounds.
    ASSERT_EQ (all.size(), 24u);
    for (size_t round = 0; round < all.size(); round += 4)
    {
        std::vector<int> group (all.begin() + (long) round, all.begin() + (long) round + 4);
        std::sort (group.begin(), group.end());
        EXPECT_EQ (group, (std::vector<int> { 48, 49, 50, 51 })) << "round " << round / 4;
    }
    // Plain forward order would also pass the check per round, so the first two rounds must not
    // both be in order.
    EXPECT_NE (std::vector<int> (all.begin(), all.begin() + 8), (std::vector<int> { 48, 49, 50, 51, 48, 49, 50, 51 }));

    unit().direction = 4;
    for (int pass = 0; pass < 10; ++pass)
        for (auto note : notes (play (24000)))
        {
            EXPECT_GE (note, 48);
            EXPECT_LE (note, 51);
        }

    // Positions and counts outside their ranges are limited.
    EXPECT_EQ (engine.stepOrder (9, 0, 4), 3);
    // Position -3 is raised to 0, which running backward over four steps is step 3.
    EXPECT_EQ (engine.stepOrder (-3, 1, 4), 3);
    EXPECT_EQ (engine.stepOrder (0, 0, 0), 0);
    // The count falls to 8 and the position to 7, the last entry of 0 2 4 6 1 3 5 7.
    EXPECT_EQ (engine.stepOrder (20, 2, 99), 7);
}

TEST_F (SeqEngine, ShuffleLengthensEvenStepsAndShortensOddOnes)
{
    struct Case
    {
        float shuffle;
        int offset; // swing offset in samples
        float swing; // swing factor
    };

    // 6000-sample steps; the shuffle curve is -1 at 0 and +1 at 1.
    const Case cases[] = { { 0.5f, 0, 1.0f }, { 1.0f, 2940, 1.49f }, { 0.0f, -2940, 0.51f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "shuffle " << c.shuffle);
        row().shuffle = c.shuffle;
        const auto played = play (24000);

        EXPECT_EQ (engine.getSwingOffset(), c.offset);
        EXPECT_FLOAT_EQ (engine.getSwingFactor(), c.swing);
        EXPECT_FLOAT_EQ (model.swingFactor, c.swing);
        // Only the odd steps move; the even ones stay on the grid, so the swing never adds up. At
        // full shuffle step 1 starts at 6000 + 0.49 * 6000 = 8940.
        EXPECT_EQ (times (played), (std::vector<long> { 0, 6000 + c.offset, 12000, 18000 + c.offset }));

        // Gates follow: even steps by the swing factor, odd steps by 2 minus it.
        ASSERT_EQ (played.size(), 4u);
        for (size_t i = 0; i < played.size(); ++i)
        {
            const auto factor = i % 2 == 0 ? c.swing : 2.0f - c.swing;
            // With swing 1.49 an even step's gate is 3000 * 1.49 - 1 = 4469 samples and an odd
            // one's 3000 * 0.51 - 1 = 1529; the tolerance of one sample covers rounding.
            EXPECT_NEAR (played[i].length, 3000.0 * factor - 1.0, 1.0) << "step " << i;
        }
    }
}

TEST_F (SeqEngine, DivideSplitsAStepWithVelocitySlopes)
{
    struct Case
    {
        // divide counts the extra notes, so 3 gives four sub-notes. Slope 1 rises to the full
        // velocity, 2 falls from it and 0 keeps it level.
        int divide, slope;
        std::vector<float> velocities; // in units of the step velocity
    };

    const Case cases[] = {
        { 3, 1, { 0.25f, 0.5f, 0.75f, 1.0f } },       { 3, 2, { 1.0f, 0.75f, 0.5f, 0.25f } },
        { 3, 0, { 1.0f, 1.0f, 1.0f, 1.0f } },         { 1, 1, { 0.5f, 1.0f } },
        { 2, 2, { 1.0f, 2.0f / 3.0f, 1.0f / 3.0f } },
    };

    unit().size = 3; // 6000-sample steps
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "divide " << c.divide << " slope " << c.slope);
        auto& step = unit().steps[0];
        step.divide = c.divide;
        step.divideVelocity = c.slope;
        step.velocity = 127;
        step.slur = 1;

        auto played = play (6000);
        ASSERT_EQ (played.size(), c.velocities.size());

        const auto subStep = 6000 / (c.divide + 1);
        // The gate of the whole step, 2999 samples, is shared out in whole samples: four sub-notes
        // get 749 each, starting 1500 apart.
        const auto subLength = 2999 / (c.divide + 1);
        const auto v = 127 * 0.007874f;
        for (size_t i = 0; i < played.size(); ++i)
        {
            const auto last = i + 1 == played.size();
            EXPECT_EQ (played[i].at, (long) i * subStep);
            EXPECT_EQ (played[i].length, std::max (subLength, 64));
            EXPECT_NEAR (played[i].velocity, c.velocities[i] * v, 1.0e-5);
            EXPECT_EQ (played[i].kind, i == 0 ? NoteEvent::kindFirst : NoteEvent::kindLater);
            EXPECT_EQ (played[i].tied, last) << "only the last sub-note carries the slur";
            EXPECT_EQ (played[i].note, 48);
        }
    }
}

TEST_F (SeqEngine, ClearedSubNotesAreNotPlayed)
{
    unit().size = 3;
    unit().steps[0].divide = 3;
    engine.setCell (cell);
    engine.startStep (0, 0);
    events.clear();
    engine.renderBlock (events, 512);
    EXPECT_EQ (events.size(), 1u);
    // The first sub-note has sounded at sample 0; those due at 1500, 3000 and 4500 are still
    // waiting.
    EXPECT_EQ (engine.getPendingSubNotes(), 3);

    engine.clearSubNotes();
    // render() counts from zero again although the engine is already 512 samples into the cell,
    // hence the subtraction. Clearing drops the waiting sub-notes but leaves the later steps
    // running.
    const auto rest = render (24000 - 512, [] (int) { return 512; });
    EXPECT_EQ (times (rest), (std::vector<long> { 6000 - 512, 12000 - 512, 18000 - 512 }));
}

TEST_F (SeqEngine, ChanceZeroNeverPlaysAndHundredAlwaysDoes)
{
    unit().size = 7;
    const auto stepsPlayed = [this] (int chance)
    {
        for (auto& s : unit().steps)
            s.chance = chance;
        auto count = 0;
        for (int pass = 0; pass < 50; ++pass)
            count += (int) play (24000, 2048).size();
        return count;
    };

    EXPECT_EQ (stepsPlayed (0), 0);
    EXPECT_EQ (stepsPlayed (100), 400);
    EXPECT_EQ (stepsPlayed (250), 400); // out of range counts as 100
    const auto half = stepsPlayed (50);
    // Of 400 steps about 200 should play, with a standard deviation of 10, so these bounds leave
    // six deviations on either side.
    EXPECT_GT (half, 140);
    EXPECT_LT (half, 260);
    EXPECT_LT (stepsPlayed (1), 20);
}

TEST_F (SeqEngine, RandomizersKeepValuesInRangeAndReplayWithTheSameSeed)
{
    unit().size = 7;
    for (auto& s : unit().steps)
    {
        s.pitch = 12;
        s.octave = 4;
        s.velocity = 127;
        s.gate = 100;
        s.divide = 3;
        s.cc[0] = 127;
        s.cc[2] = 0;
        s.chordOn = 1;
        s.chordNotes[0] = 1;
        // Slots 1 and 128 are the lowest and highest notes, 0 and 127. Octave 4 adds 24, which
        // would take the upper one to 151, so the note range below is really put to the test.
        s.chordNotes[1] = 128;
        s.chordNotes[2] = 61;
    }
    for (auto& r : cell.randomize)
        r = true;

    const auto run = [this]
    {
        // Reseeding at the start of each run is what lets the second run repeat the first.
        engine.setRandomSeed (99);
        std::vector<SeqPlayed> all;
        for (int pass = 0; pass < 20; ++pass)
        {
            auto p = play (24000, 333);
            all.insert (all.end(), p.begin(), p.end());
        }
        return all;
    };

    const auto first = run();
    EXPECT_EQ (first, run());
    ASSERT_FALSE (first.empty());
    for (const auto& p : first)
    {
        EXPECT_GE (p.note, 0);
        EXPECT_LE (p.note, 127);
        EXPECT_GE (p.shift, -12);
        EXPECT_LE (p.shift, 12);
        EXPECT_GE (p.velocity, 0.0f);
        EXPECT_LE (p.velocity, 1.0f);
        EXPECT_GE (p.length, 64);
    }
}

TEST_F (SeqEngine, ChordRandomizerMovesAnOctaveAndKeepsSlotsSorted)
{
    juce::Random random (3);
    auto movedUp = 0, movedDown = 0;
    for (int i = 0; i < 200; ++i)
    {
        // Here -1 marks an empty slot, unlike the 0 in a step's chordNotes. Sorting moves the
        // empty slots to the front, which leaves the three notes in slots 2 to 4.
        int notes[5] = { 67, -1, 60, 64, -1 };
        StepEngBase::randomizeChord (notes, random);
        EXPECT_TRUE (std::is_sorted (notes, notes + 5));
        EXPECT_EQ (notes[0], -1);
        EXPECT_EQ (notes[1], -1);

        std::vector<int> pcs;
        for (int k = 2; k < 5; ++k)
        {
            pcs.push_back (notes[k] % 12);
            // The chord starts within 60 to 67, so a note at 72 or above has gone up an octave and
            // one below 60 has gone down.
            movedUp += notes[k] >= 72 ? 1 : 0;
            movedDown += notes[k] < 60 ? 1 : 0;
        }
        std::sort (pcs.begin(), pcs.end());
        EXPECT_EQ (pcs, (std::vector<int> { 0, 4, 7 })) << "only octaves change";
    }
    EXPECT_GT (movedUp, 0);
    EXPECT_GT (movedDown, 0);

    // A lone note stays as it is, even in its slot: sorting would have moved it behind the empty
    // ones.
    int single[5] = { 60, -1, -1, -1, -1 };
    StepEngBase::randomizeChord (single, random);
    EXPECT_EQ (single[0], 60);
}

TEST_F (SeqEngine, ResyncTakesUpTheCellPartWay)
{
    struct Case
    {
        // How much of the cell has already passed. 0.52 of 24000 is 12480, 480 samples into step
        // 2, so that step sounds at once and the next follows 5520 samples later, at 5620. 0.55 is
        // 1200 samples in, too late for step 2, and step 3 comes 4800 samples after the start, at
        // 4900.
        double fraction;
        std::vector<long> expectedTimes;
        std::vector<int> expectedNotes;
    };

    // Four 6000-sample steps; the cell starts at sample 100 of the block.
    const Case cases[] = {
        { 0.0, { 100, 6100, 12100, 18100 }, { 48, 49, 50, 51 } },
        { 0.5, { 100, 6100 }, { 50, 51 } }, // exactly on step 2
        { 0.52, { 100, 5620 }, { 50, 51 } }, // just after it: still played
        { 0.55, { 4900 }, { 51 } }, // a fifth into it: wait for step 3
        { 0.6, { 3700 }, { 51 } }, // well inside it: wait for step 3
        { 0.9, {}, {} }, // inside the last step
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "fraction " << c.fraction);
        engine.setCell (cell);
        // The request has to be in place before startStep, so this test can't use play().
        engine.requestResync (c.fraction);
        engine.startStep (0, 100);
        const auto played = render (24000, [] (int) { return 256; });
        EXPECT_EQ (times (played), c.expectedTimes);
        EXPECT_EQ (notes (played), c.expectedNotes);
    }
}

TEST_F (SeqEngine, StaysIdleAfterResetAndReportsItsPlayPosition)
{
    unit().size = 3;
    // Stops 1000 samples into step 1, which leaves the cell running for the reset below to end.
    play (7000);
    EXPECT_EQ (model.playPosition.step(), 1);
    EXPECT_EQ (model.playPosition.block(), 0);
    EXPECT_EQ (model.oddStep, 1);

    engine.reset();
    EXPECT_TRUE (render (48000, [] (int) { return 512; }).empty());

    // A cell that plays another snapshot of the block shows no step in the block's editor.
    model.blocks[2].currentUnit = 1;
    cell.block = 2;
    // Choices count from 1, so 4 plays snapshot 3, while the block's current unit is 1.
    cell.snapshotChoice = 4;
    model.stepChanged = 0;
    play (100);
    EXPECT_EQ (model.playPosition.block(), 2);
    EXPECT_EQ (model.playingSnapshot, 3);
    EXPECT_EQ (model.playPosition.step(), -1);
    EXPECT_EQ (model.stepChanged, 1);

    // Without publishing the model is left alone.
    engine.setPublishing (false);
    // Values that playing would overwrite: block 0 would be reported, and full shuffle would set
    // the swing factor to 1.49.
    model.playPosition.publish (-1, -1);
    model.swingFactor = 1.0f;
    row().shuffle = 1.0f;
    cell.block = 0;
    cell.snapshotChoice = 0;
    EXPECT_EQ (play (24000).size(), 4u);
    EXPECT_EQ (model.playPosition.block(), -1);
    EXPECT_FLOAT_EQ (model.swingFactor, 1.0f);
}

TEST_F (SeqEngine, SameEventsWhateverTheBlockSize)
{
    // A busy pass: eight swung steps, divided with slopes, slurred, a chord; a cell starting mid-block.
    unit().size = 7;
    row().shuffle = 0.7f;
    for (int s = 0; s < 8; ++s)
    {
        auto& step = unit().steps[s];
        step.divide = s % 4;
        step.divideVelocity = s % 3;
        step.slur = s % 3 == 0 ? 1 : 0;
        step.gate = 20 + 10 * s;
    }
    unit().steps[5].chordOn = 1;
    unit().steps[5].chordNotes[0] = 61;
    unit().steps[5].chordNotes[1] = 65;

    const auto reference = play (48000, 48000, 777);
    // The divides alone give 1 + 2 + 3 + 4 notes twice over, and the two-note chord on step 5 adds
    // two more, 22 in all.
    ASSERT_GT (reference.size(), 16u);

    // With blocks of up to 512 samples the start at 777 lies beyond the first block, so the engine
    // has to carry it over into later ones.
    for (int blockSize : { 1, 32, 64, 512, 2048, 3000, 6000 })
        EXPECT_EQ (play (48000, blockSize, 777), reference) << "block size " << blockSize;

    // The first block of 1024 contains the cell's start; the sizes after it vary from 1 to 700 and
    // are never zero.
    juce::Random sizes (5);
    EXPECT_EQ (play (
                   48000,
                   [&] (int block) { return block == 0 ? 1024 : 1 + sizes.nextInt (700); },
                   777),
               reference)
        << "changing block sizes";
}
