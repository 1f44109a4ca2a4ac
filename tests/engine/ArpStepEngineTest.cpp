#include "engine/MasterData.h"
#include "engine/StepEngArp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
struct ArpOnset
{
    long at;
    std::vector<int> notes; // the notes that start at this sample, ascending
};

struct ArpEngine : ::testing::Test
{
    MasterData model;
    StepEngArp engine { &model };
    std::vector<NoteEvent> events;
    std::vector<HeldNote> held;
    StepEngBase::Cell cell;

    ArpEngine()
    {
        events.reserve (256);
        engine.prepare (48000.0);
        engine.setTempo (120.0);
        engine.setRandomSeed (11);
        engine.setActive (true);
        unit().size = 3; // four 6000-sample steps a beat
    }

    BlkUnit& unit() { return model.blocks[0].units[0]; }

    void hold (std::vector<int> notes)
    {
        held.clear();
        for (auto n : notes)
            held.push_back ({ 0, n });
        model.heldChanged = 1;
    }

    void setKeys (std::vector<int> arpKeys)
    {
        for (size_t s = 0; s < arpKeys.size(); ++s)
            unit().steps[s].arpKey = arpKeys[s];
    }

    // One pass of the block, starting offset samples into the first block.
    std::vector<ArpOnset> play (int offset = 0, int blockSize = 512, long totalSamples = 24000)
    {
        engine.setCell (cell);
        engine.startStep (0, offset);
        std::vector<ArpOnset> result;
        for (long start = 0; start < totalSamples;)
        {
            const auto n = (int) std::min<long> (blockSize, totalSamples - start);
            events.clear();
            engine.renderBlock (events, held, n);
            for (const auto& e : events)
            {
                EXPECT_LT (e.offset, n);
                if (result.empty() || result.back().at != start + e.offset)
                    result.push_back ({ start + e.offset, {} });
                result.back().notes.push_back (e.note + e.shift);
            }
            start += n;
        }
        for (auto& p : result)
            std::sort (p.notes.begin(), p.notes.end());
        return result;
    }

    static std::vector<int> firstNotes (const std::vector<ArpOnset>& played)
    {
        std::vector<int> n;
        for (const auto& p : played)
            n.push_back (p.notes.front());
        return n;
    }
};
} // namespace

TEST_F (ArpEngine, StepsChooseHeldKeysLowestFirst)
{
    struct Case
    {
        std::vector<int> held;
        std::vector<int> arpKeys;
        std::vector<std::vector<int>> expected; // per played step
    };

    const Case cases[] = {
        // Keys are sorted whatever the order of pressing; an empty slot stays silent.
        { { 64, 60, 67 }, { 0, 1, 2, 3 }, { { 60 }, { 64 }, { 67 } } },
        // Only the first four pressed keys take part.
        { { 70, 62, 65, 60, 55 }, { 3, 0, 5, 2 }, { { 70 }, { 60 }, { 60, 62, 65, 70 }, { 65 } } },
        // Below 0 plays key 1; above "All" counts as "All".
        { { 50, 52 }, { -1, 9, 1, 1 }, { { 50 }, { 50, 52 }, { 52 }, { 52 } } },
        { {}, { 0, 5, 4, 1 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "case with " << c.held.size() << " keys");
        hold (c.held);
        setKeys (c.arpKeys);
        std::vector<std::vector<int>> notes;
        for (const auto& p : play())
            notes.push_back (p.notes);
        EXPECT_EQ (notes, c.expected);
        EXPECT_EQ (model.heldChanged, 0);
    }
}

TEST_F (ArpEngine, OctaveAndTranspositionMoveTheChosenKeys)
{
    struct Case
    {
        int arpKey, arpTranspose, octave, cellTransposition;
        std::vector<int> expected; // note + shift
    };

    const Case cases[] = {
        { 5, 12, 3, 0, { 72, 76, 79 } }, // all keys an octave up, as one chord
        { 0, 19, 1, 0, { 55 } }, // +7 semitones, an octave down
        { 2, 0, 2, 0, { 55 } }, // -12
        { 1, 24, 4, 5, { 64 + 12 + 24 + 5 } },
        { 5, 12, 0, -3, { 33, 37, 40 } }, // two octaves down, cell transposition in the shift
    };

    hold ({ 64, 60, 67 });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "arpKey " << c.arpKey << " transpose " << c.arpTranspose << " octave "
                                         << c.octave);
        for (auto& s : unit().steps)
        {
            s.arpKey = c.arpKey;
            s.arpTranspose = c.arpTranspose;
            s.octave = c.octave;
        }
        cell.transposition = c.cellTransposition;
        const auto played = play();
        ASSERT_EQ (played.size(), 4u);
        EXPECT_EQ (played[0].notes, c.expected);
        EXPECT_EQ (played[3].at, 18000);
    }
}

TEST_F (ArpEngine, PlayOrdersWalkTheKeys)
{
    struct Case
    {
        int direction;
        std::vector<int> expected;
    };

    // Steps name keys 1..4 in order; the block direction decides the play order over them.
    const Case cases[] = {
        { 0, { 60, 64, 67, 71 } },
        { 1, { 71, 67, 64, 60 } },
        { 2, { 60, 67, 64, 71 } },
        { 3, { 71, 64, 67, 60 } },
    };

    hold ({ 71, 64, 60, 67 });
    setKeys ({ 0, 1, 2, 3 });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "direction " << c.direction);
        unit().direction = c.direction;
        EXPECT_EQ (firstNotes (play()), c.expected);
    }

    // Random key: each step a held key, and over many steps every one of them.
    unit().direction = 0;
    setKeys ({ 4, 4, 4, 4 });
    std::set<int> seen;
    for (int pass = 0; pass < 25; ++pass)
        for (auto n : firstNotes (play()))
        {
            EXPECT_TRUE (n == 60 || n == 64 || n == 67 || n == 71) << n;
            seen.insert (n);
        }
    EXPECT_EQ (seen.size(), 4u);

    // The pitch randomizer picks another held key but leaves an "All" step whole.
    cell.randomize[StepEngBase::randPitch] = true;
    setKeys ({ 5, 5, 5, 5 });
    for (const auto& p : play())
        EXPECT_EQ (p.notes, (std::vector<int> { 60, 64, 67, 71 }));
}

TEST_F (ArpEngine, LatchKeepsTheKeysWhenAllAreReleased)
{
    setKeys ({ 0, 1, 0, 1 });
    hold ({ 62, 65 });
    EXPECT_EQ (firstNotes (play()), (std::vector<int> { 62, 65, 62, 65 }));

    model.latch = 1;
    hold ({});
    EXPECT_EQ (firstNotes (play()), (std::vector<int> { 62, 65, 62, 65 }));

    // The next press replaces them all.
    hold ({ 70 });
    EXPECT_EQ (firstNotes (play()), (std::vector<int> { 70, 70 }));

    model.latch = 0;
    hold ({});
    EXPECT_TRUE (play().empty());

    // A publishing engine reads the held list only when the model says it changed.
    held = { { 0, 48 } };
    EXPECT_TRUE (play().empty());
    model.heldChanged = 1;
    EXPECT_EQ (play().size(), 2u);

    // After a reset the keys are read again.
    held = { { 0, 50 } };
    engine.reset();
    EXPECT_EQ (firstNotes (play()), (std::vector<int> { 50, 50 }));

    // The clip render's engine follows the list it is given, and leaves the model's flag alone.
    engine.setPublishing (false);
    model.heldChanged = 1;
    held = { { 0, 53 } };
    EXPECT_EQ (firstNotes (play()), (std::vector<int> { 53, 53 }));
    EXPECT_EQ (model.heldChanged, 1);
}

TEST_F (ArpEngine, ASilentSlotStillMovesThePlayPosition)
{
    hold ({ 60 });
    setKeys ({ 0, 1, 2, 3 });
    play (0, 512, 19000); // through the start of step 3, whose slot is empty
    EXPECT_EQ (model.playPosition.step(), 3);
    EXPECT_EQ (model.playPosition.block(), 0);

    // While the arpeggiator is off the report shows no step.
    engine.setActive (false);
    play (0, 512, 100);
    EXPECT_EQ (model.playPosition.step(), -1);
}

TEST_F (ArpEngine, AStepIsWrittenInTheBlockItFallsIn)
{
    hold ({ 60, 64 });
    setKeys ({ 0, 1, 0, 1 });
    unit().steps[1].divide = 1;

    // The cell starts after the end of the first block; step 1's sub-note falls two blocks later.
    for (int blockSize : { 64, 512, 700, 5000 })
    {
        SCOPED_TRACE (blockSize);
        const auto played = play (700, blockSize, 25000);
        std::vector<long> at;
        for (const auto& p : played)
            at.push_back (p.at);
        EXPECT_EQ (at, (std::vector<long> { 700, 6700, 9700, 12700, 18700 }));
        EXPECT_EQ (firstNotes (played), (std::vector<int> { 60, 64, 64, 60, 64 }));
    }
}
