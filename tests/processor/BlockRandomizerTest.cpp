/*
 * Runs the processor's block randomizer on one block and checks what it writes. One test calls
 * randomStepValue directly and compares it with a second random source of the same seed; the
 * others call randomizeBlock and read the lane parameters back. randomizeBlock takes the block, a
 * row (0 to 9 for one lane, 10 for all) and 0 to randomize or 1 to reset. Amounts and lane locks
 * are properties of the master tree, while lane values and step locks are parameters.
 */
#include <gtest/gtest.h>

#include "processor/OrvexoProcessorTestSeam.h"
#include "support/ProcessorProbe.h"

using probe::blockId;

namespace
{
constexpr int blockD = 3;

struct BlockRandomizerTest : testing::Test
{
    OrvexoAudioProcessor p;

    // A fixed seed makes every run draw the same numbers, so a check such as "differs from 64"
    // cannot pass once and fail the next time.
    void SetUp() override { OrvexoProcessorTestSeam::random (p).setSeed (20240611); }

    void setLane (char letter, float value)
    {
        for (int s = 0; s < 8; ++s)
            probe::set (p, blockId (blockD, letter, s), value);
    }

    float lane (char letter, int step) { return probe::param (p, blockId (blockD, letter, step)); }

    // Until this is called the property does not exist, and randomizing tells that apart from a
    // written amount: a single lane does nothing, the all row takes 1.
    void setAmount (int r, float amount)
    {
        p.getMasterTree().setProperty ("K_D_a" + juce::String (r), amount, nullptr);
    }
    void setLock (int r, bool on) { p.getMasterTree().setProperty ("K_D_b" + juce::String (r), on ? 1 : 0, nullptr); }

    float value (bool reset,
                 int laneIndex,
                 float current,
                 float max,
                 float amount,
                 bool twoValued,
                 int arpMode = 0,
                 int step = 0)
    {
        StepValueContext context { arpMode, step };
        return p.randomStepValue (context, reset, laneIndex, current, max, amount, twoValued);
    }
};
} // namespace

TEST_F (BlockRandomizerTest, stepValuesFollowTheDrawsOfASeededSource)
{
    // Each call draws u, then the direction, then (two-valued, re-rolled) the new value.
    for (juce::int64 seed = 1; seed <= 300; ++seed)
    {
        juce::Random reference (seed);
        const auto u = reference.nextFloat();
        const bool up = reference.nextBool();
        const bool reroll = reference.nextBool();

        OrvexoProcessorTestSeam::random (p).setSeed (seed);
        EXPECT_FLOAT_EQ (value (false, 0, 12, 12, 1, false), 12 - 12 * u) << "a value at the maximum moves down";

        OrvexoProcessorTestSeam::random (p).setSeed (seed);
        EXPECT_FLOAT_EQ (value (false, 5, 0, 127, 1, false), up ? 127 * u : 0) << "at 0 moving down it stays";

        OrvexoProcessorTestSeam::random (p).setSeed (seed);
        // Up covers a share of the way to the maximum, down a share of the way to 0. With u = 0.5
        // that is 40 + 87 * 0.25 = 61.75 or 40 - 40 * 0.25 = 30.
        EXPECT_FLOAT_EQ (value (false, 5, 40, 127, 0.5f, false), up ? 40 + 87 * 0.5f * u : 40 - 40 * 0.5f * u);

        OrvexoProcessorTestSeam::random (p).setSeed (seed);
        const auto onOff = value (false, 2, 1, 1, 0.25f, true);
        // Here u is a gate and not a distance: at u = 0.2 the third draw picks 0 or 1, at u = 0.3
        // the value stays 1.
        EXPECT_EQ (onOff, u <= 0.25f ? (reroll ? 1.0f : 0.0f) : 1.0f) << "re-rolled only when u <= amount";

        // A reset draws as well, so the source moves on exactly as after a randomize.
        juce::Random afterTwo (seed);
        afterTwo.nextFloat();
        afterTwo.nextBool();
        OrvexoProcessorTestSeam::random (p).setSeed (seed);
        EXPECT_EQ (value (true, 0, 9, 12, 1, false, 1, 6), 2.0f);
        EXPECT_EQ (OrvexoProcessorTestSeam::random (p).nextInt(), afterTwo.nextInt());
    }
}

TEST_F (BlockRandomizerTest, lanesResetTheirOwnParametersInEachMode)
{
    struct Case
    {
        int mode, r;
        const char* letters;
        // One reset value for each letter, in the same order; -1 stands for step % 4.
        float reset[2];
    };

    const Case cases[] = {
        { 0, 0, "d", { 0 } },  { 1, 0, "x", { -1 } },  { 0, 1, "l", { 0 } },     { 1, 1, "y", { 12 } },
        { 0, 2, "e", { 1 } },  { 1, 3, "f", { 0 } },   { 0, 4, "g", { 2 } },     { 0, 5, "i", { 100 } },
        { 1, 6, "j", { 50 } }, { 0, 7, "h", { 100 } }, { 0, 8, "kw", { 0, 0 } }, { 1, 9, "o", { 0 } },
    };

    // Lane q is left out because it holds the step locks: a 1 written there would keep steps from
    // being reset.
    const char* allLetters = "defghijkwlmnopxyz";

    // Every lane starts away from its reset value (on/off lanes the other way round).
    const auto initial = [] (char letter) { return letter == 'e' ? 0.0f : 1.0f; };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("mode ") + juce::String (c.mode) + " lane " + juce::String (c.r));

        probe::set (p, "Z_a", (float) c.mode);
        probe::set (p, "Z_c", 2); // the CC lane is the third, "o"
        // The parameter is the step count less one, so 7 lets all eight steps play.
        probe::set (p, "D_b", 7);
        setAmount (c.r, 1);

        for (auto* l = allLetters; *l != 0; ++l)
            setLane (*l, initial (*l));

        p.randomizeBlock (blockD, c.r, 1);

        for (auto* l = allLetters; *l != 0; ++l)
        {
            // The letter's position picks its reset value, as 'w' in "kw" has index 1. A letter
            // not found must keep its initial value, so each case also proves that the other lanes
            // listed were left alone.
            const auto* hit = std::strchr (c.letters, *l);

            for (int s = 0; s < 8; ++s)
            {
                const float reset = hit == nullptr                 ? initial (*l)
                                    : c.reset[hit - c.letters] < 0 ? (float) (s % 4)
                                                                   : c.reset[hit - c.letters];
                EXPECT_EQ (lane (*l, s), reset) << *l << s;
            }
        }
    }
}

TEST_F (BlockRandomizerTest, onlyTheStepsTheBlockPlaysAndOnlyUnlockedOnes)
{
    probe::set (p, "D_b", 3); // four steps
    setLane ('i', 64);
    probe::set (p, "D_q1", 1);
    setAmount (5, 1);

    p.randomizeBlock (blockD, 5, 0);

    EXPECT_NE (lane ('i', 0), 64.0f);
    EXPECT_EQ (lane ('i', 1), 64.0f) << "locked";
    EXPECT_NE (lane ('i', 2), 64.0f);
    EXPECT_NE (lane ('i', 3), 64.0f);
    for (int s = 4; s < 8; ++s)
        EXPECT_EQ (lane ('i', s), 64.0f) << "beyond the block size";

    // The reset of one lane skips the locked step too; the "all" row does not, unless the lane's lock
    // is on.
    p.randomizeBlock (blockD, 5, 1);
    EXPECT_EQ (lane ('i', 1), 64.0f);
    EXPECT_EQ (lane ('i', 0), 100.0f);

    // The lane lock outranks the all row. Once it is lifted below, that row resets step 1 although
    // D_q1 is still on.
    setLock (5, true);
    setLane ('j', 10);
    p.randomizeBlock (blockD, 10, 1);
    EXPECT_EQ (lane ('i', 1), 64.0f) << "lane locked";
    EXPECT_EQ (lane ('j', 1), 50.0f) << "the locked step is reset by the all row";
    EXPECT_EQ (lane ('j', 4), 10.0f);

    setLock (5, false);
    p.randomizeBlock (blockD, 10, 1);
    EXPECT_EQ (lane ('i', 1), 100.0f);
}

TEST_F (BlockRandomizerTest, amountsNeverWrittenAndLanesOutOfRange)
{
    setLane ('g', 0);
    const auto before = probe::image (p);

    // 4 is a valid lane without an amount. The others lie outside rows 0 to 10 and must be
    // ignored: 11 taken as 10 would run the all row and change the image.
    for (int r : { 4, -1, 11, 99 })
        p.randomizeBlock (blockD, r, 0);

    EXPECT_TRUE (probe::image (p) == before) << "a single lane's dice does nothing before its amount is written";

    // The all row takes a missing amount as 1: every octave of the four steps moves up from 0.
    p.randomizeBlock (blockD, 10, 0);
    int moved = 0;
    for (int s = 0; s < 4; ++s)
        moved += lane ('g', s) > 0.0f ? 1 : 0;
    // A step drawn downwards stays at 0, so one step that moved is enough.
    EXPECT_GT (moved, 0);

    // In the sequencer mode the chord lane only ever flips; in the arpeggiator mode lane 1 spreads
    // the arp transposition instead.
    setAmount (1, 1);
    // At amount 1 the gate u <= amount is open on every draw, so each round re-rolls the lane and
    // a value other than 0 or 1 has many chances to show.
    for (int round = 0; round < 20; ++round)
        p.randomizeBlock (blockD, 1, 0);
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_TRUE (lane ('l', s) == 0.0f || lane ('l', s) == 1.0f);
        EXPECT_EQ (lane ('y', s), 12.0f);
    }

    probe::set (p, "Z_a", 1);
    const float chordBefore = lane ('l', 0);
    p.randomizeBlock (blockD, 1, 0);
    EXPECT_EQ (lane ('l', 0), chordBefore);
    EXPECT_NE (lane ('y', 0), 12.0f);
}

TEST_F (BlockRandomizerTest, undoAndRedoOfARandomize)
{
    setAmount (5, 1);
    p.randomizeBlock (blockD, 10, 0); // an earlier step of its own

    for (int r : { 5, 10 })
    {
        SCOPED_TRACE (r);
        const auto before = probe::image (p);
        p.randomizeBlock (blockD, r, 0);
        const auto after = probe::image (p);
        // Without a change there might be no new step to undo, and the undo below could take back
        // the earlier randomize instead.
        ASSERT_TRUE (after != before);

        probe::undo (p);
        EXPECT_TRUE (probe::image (p) == before);
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, blockD));

        probe::redo (p);
        EXPECT_TRUE (probe::image (p) == after);
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, blockD));
    }
}
