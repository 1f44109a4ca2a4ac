#include "engine/StepClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Runs a clock the way an engine does: phase placed from the timeline at every block start, then
// rendered; returns the absolute sample of every unit change over totalSamples.
std::vector<long> unitChanges (int division,
                               double bpm,
                               double sampleRate,
                               int totalSamples,
                               const std::function<int (int)>& blockSizeOf,
                               bool doubleRamp = false,
                               long firstSample = 0)
{
    StepClock clock;
    clock.prepare (sampleRate);
    clock.setTempo (bpm);
    clock.setRate (StepClock::divisionRate (division, bpm));

    const auto samplesPerBeat = sampleRate * 60.0 / bpm;
    std::vector<float> ramp (4096);
    std::vector<double> rampD (4096);
    std::vector<long> changes;
    int lastUnit = -1;

    for (int start = 0, block = 0; start < totalSamples; ++block)
    {
        const auto n = std::min (blockSizeOf (block), totalSamples - start);
        clock.setRate (StepClock::divisionRate (division, bpm)); // every block, as the engine does
        clock.setPhaseFromBeats ((double) (firstSample + start) / samplesPerBeat);

        if (doubleRamp)
            clock.render (rampD.data(), n);
        else
            clock.render (ramp.data(), n);

        for (int i = 0; i < n; ++i)
        {
            const auto unit = StepClock::unitOf (doubleRamp ? rampD[(size_t) i] : ramp[(size_t) i]);
            if (unit != lastUnit)
                changes.push_back (firstSample + start + i);
            lastUnit = unit;
        }
        start += n;
    }
    return changes;
}
} // namespace

TEST (StepClock, DivisionRatesHalveFromSixteenBarsPerUnit)
{
    // One cycle is sixteen units; at 120 bpm a bar lasts 2 s.
    for (int d = 0; d <= 8; ++d)
    {
        const auto cycleBars = std::pow (2.0, 8 - d);
        EXPECT_DOUBLE_EQ (StepClock::divisionRate (d, 120.0), 1.0 / (2.0 * cycleBars)) << d;
        EXPECT_DOUBLE_EQ (StepClock::beatDivisionRate (d, 120.0), 1.0 / (0.5 * cycleBars)) << d;
    }
    EXPECT_DOUBLE_EQ (StepClock::divisionRate (6, 120.0), 0.125);

    for (const int bad : { -1, 9, 1000 })
    {
        EXPECT_DOUBLE_EQ (StepClock::divisionRate (bad, 120.0), 1.0) << bad;
        EXPECT_DOUBLE_EQ (StepClock::beatDivisionRate (bad, 120.0), 1.0) << bad;
    }

    // Tempi below 10 (and nonsense) count as 10.
    EXPECT_DOUBLE_EQ (StepClock::divisionRate (6, 5.0), StepClock::divisionRate (6, 10.0));
    EXPECT_DOUBLE_EQ (StepClock::barRate (0.0), 10.0 / 240.0);
    EXPECT_DOUBLE_EQ (StepClock::barRate (std::nan ("")), 10.0 / 240.0);
}

TEST (StepClock, PrepareAndTempoClampAndSetSamplesPerBeat)
{
    StepClock clock;
    EXPECT_DOUBLE_EQ (clock.getSampleRate(), 48000.0);
    EXPECT_DOUBLE_EQ (clock.getSamplesPerBeat(), 24000.0);

    clock.prepare (500.0);
    EXPECT_DOUBLE_EQ (clock.getSampleRate(), 1000.0);
    EXPECT_DOUBLE_EQ (clock.getSamplesPerBeat(), 500.0);

    clock.prepare (48000.0);
    clock.setTempo (5.0);
    EXPECT_DOUBLE_EQ (clock.getTempo(), 10.0);
    EXPECT_DOUBLE_EQ (clock.getSamplesPerBeat(), 288000.0);

    clock.setTempo (120.0);
    clock.setRate (StepClock::divisionRate (6, 120.0));
    EXPECT_DOUBLE_EQ (clock.getIncrement(), 0.125 / 48000.0);
    EXPECT_DOUBLE_EQ (clock.getCyclesPerBeat(), 1.0 / 16.0); // one unit per beat

    clock.setRate (-0.125); // the magnitude counts
    EXPECT_DOUBLE_EQ (clock.getIncrement(), 0.125 / 48000.0);
}

TEST (StepClock, UnitsOfRampValues)
{
    const struct
    {
        double ramp;
        int unit;
    } cases[] = { { 0.0, 0 },      { 0.0624, 0 }, { 0.0625, 1 }, { 0.5, 8 },  { 0.9374, 14 },      { 0.9375, 15 },
                  { 0.99999, 15 }, { 1.0, 15 },   { 1.5, 15 },   { -0.2, 0 }, { std::nan (""), 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (StepClock::unitOf (c.ramp), c.unit) << c.ramp;
}

TEST (StepClock, PhasePlacedFromPositionGivesTheUnitOfTheBeat)
{
    StepClock clock;
    clock.prepare (48000.0);
    clock.setTempo (120.0);
    clock.setRate (StepClock::divisionRate (6, 120.0)); // 16 beats per cycle

    clock.setPhaseFromBeats (9.0);
    EXPECT_DOUBLE_EQ (clock.getPhase(), 9.0 / 16.0);

    clock.setPhaseFromBeats (-9.0); // magnitude of the position
    EXPECT_DOUBLE_EQ (clock.getPhase(), 9.0 / 16.0);

    clock.setPhaseFromBeats (16.0 * 1000.0 + 3.5); // many cycles in: only the fraction stays
    EXPECT_NEAR (clock.getPhase(), 3.5 / 16.0, 1e-12);

    float ramp[4] {};
    clock.setPhaseFromBeats (9.0);
    clock.render (ramp, 4);
    EXPECT_EQ (StepClock::unitOf (ramp[0]), 9);
    EXPECT_FLOAT_EQ (ramp[0], 9.0f / 16.0f); // sample 0 holds the placed phase itself
    EXPECT_GT (ramp[3], ramp[0]);
}

TEST (StepClock, UnitBoundariesDoNotDependOnBlockSize)
{
    // Speed 6 at 120 bpm, 48 kHz: one unit per beat, 24000 samples, wrapping after 16 units.
    const int total = 24000 * 18 + 77;
    std::vector<long> expected;
    for (int k = 0; k <= 18; ++k)
        expected.push_back (24000 * k);

    for (const int size : { 32, 64, 512, 2048, 1000, 1 })
    {
        SCOPED_TRACE (size);
        EXPECT_EQ (unitChanges (6, 120.0, 48000.0, total, [size] (int) { return size; }), expected);
    }

    // A block size that changes every block.
    const int sizes[] = { 17, 512, 3, 2048, 96, 1, 640 };
    EXPECT_EQ (unitChanges (6, 120.0, 48000.0, total, [&] (int b) { return sizes[b % 7]; }), expected);

    // Boundaries that fall on no whole sample (sixteenth notes at 97 bpm, 44.1 kHz, speed 8) match
    // across block sizes as well.
    const auto reference = unitChanges (8, 97.0, 44100.0, 300000, [] (int) { return 4096; });
    ASSERT_GT (reference.size(), 10u);
    for (const int size : { 32, 64, 512, 2048 })
        EXPECT_EQ (unitChanges (8, 97.0, 44100.0, 300000, [size] (int) { return size; }), reference) << size;

    // The slowest speed (16 bars a unit) at 192 kHz, near the end of its cycle: the double ramp still
    // resolves single samples.
    const long unit15 = 15L * 16 * 2 * 192000;
    const auto slow = unitChanges (
        0,
        120.0,
        192000.0,
        3000,
        [] (int) { return 512; },
        true,
        unit15 - 1000);
    EXPECT_EQ (slow, (std::vector<long> { unit15 - 1000, unit15 }));
}

TEST (StepClock, RenderWrapsBelowOneAndCarriesThePhase)
{
    StepClock clock;
    clock.prepare (1000.0);
    clock.setRate (250.0); // a quarter cycle per sample

    float ramp[6] {};
    clock.render (ramp, 6);
    const float expected[] = { 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f };
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ (ramp[i], expected[i]) << i;
    EXPECT_DOUBLE_EQ (clock.getPhase(), 0.5);

    clock.render (ramp, 2); // free running, the next block goes on where this one stopped
    EXPECT_FLOAT_EQ (ramp[0], 0.5f);

    // A phase a hair below a whole cycle never reaches the output as 1.
    clock.setPhase (1.0 - 1e-12);
    clock.render (ramp, 1);
    EXPECT_LT (ramp[0], 1.0f);
    EXPECT_EQ (StepClock::unitOf (ramp[0]), 15);

    clock.render (ramp, 0); // nothing to do
    clock.render (static_cast<float*> (nullptr), 4);
}

TEST (StepClock, RateChangesGlideOverFiveMillisecondsAfterTheFirst)
{
    StepClock clock;
    clock.prepare (48000.0);
    clock.setRate (0.1); // first rate after a reset: at once
    EXPECT_FALSE (clock.isGliding());

    std::vector<float> ramp (480);
    clock.render (ramp.data(), 10);
    EXPECT_NEAR (ramp[9] - ramp[8], 0.1 / 48000.0, 1e-9);

    clock.setRate (0.1); // unchanged: no glide
    EXPECT_FALSE (clock.isGliding());

    clock.setRate (0.2);
    EXPECT_TRUE (clock.isGliding());
    EXPECT_DOUBLE_EQ (clock.getIncrement(), 0.2 / 48000.0); // placement uses the target at once

    clock.setPhase (0.0);
    clock.render (ramp.data(), 480);
    EXPECT_FALSE (clock.isGliding());
    const auto stepAt = [&] (int i) { return (double) ramp[(size_t) i + 1] - ramp[(size_t) i]; };
    EXPECT_GT (stepAt (0), 0.1 / 48000.0 * 0.99);
    EXPECT_LT (stepAt (100), 0.2 / 48000.0 * 0.99); // still gliding
    EXPECT_NEAR (stepAt (300), 0.2 / 48000.0, 1e-9); // 240 samples in, at the new rate

    // After a reset the next rate applies at once again.
    clock.reset();
    clock.setRate (0.05);
    EXPECT_FALSE (clock.isGliding());
}

TEST (StepClock, RampReadsWhatRenderWritesAndFindsTheSameUnitChanges)
{
    // The engines read a ramp where they used to render and scan every sample: every phase and every
    // unit change must come out exactly as from the rendered block, for steady and gliding rates, with
    // and without an origin, at rates where the ramp is read from the rate and where it is not.
    struct Case
    {
        const char* name;
        double sampleRate, cyclesPerSecond;
    } cases[] = {
        { "bar clock 120 bpm", 48000.0, StepClock::barRate (120.0) },
        { "chain 1/4 at 97.3 bpm", 44100.0, StepClock::divisionRate (6, 97.3) },
        { "arp chain fastest", 48000.0, StepClock::beatDivisionRate (8, 300.0) },
        { "slowest chain", 192000.0, StepClock::divisionRate (0, 10.0) },
        { "a unit every few samples", 1000.0, 20.0 },
        { "unknown division", 48000.0, 1.0 },
    };

    juce::Random random (42);
    std::vector<double> rendered (4096), scratch (4096);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (int trial = 0; trial < 300; ++trial)
        {
            StepClock a, b;
            for (auto* clock : { &a, &b })
            {
                clock->prepare (c.sampleRate);
                clock->setRate (c.cyclesPerSecond);
            }

            // Some trials start a glide to a new rate first, and some place the phase right on or a
            // hair before a unit's start.
            const auto glide = trial % 5 == 4;
            if (glide)
                for (auto* clock : { &a, &b })
                    clock->setRate (c.cyclesPerSecond * 1.7);

            auto phase = random.nextDouble();
            if (trial % 7 == 1)
                phase = random.nextInt (16) / 16.0;
            if (trial % 7 == 2)
                phase = std::nextafter (random.nextInt (16) / 16.0, 0.0);
            a.setPhase (phase);
            b.setPhase (phase);

            const auto n = 1 + random.nextInt (trial % 3 == 0 ? 4000 : 80);
            const auto origin = trial % 2 == 0 ? 0.0 : random.nextDouble();

            a.render (rendered.data(), n);
            auto ramp = b.renderRamp (scratch.data(), n);
            ramp.setOrigin (origin);
            ASSERT_EQ (ramp.size(), n);
            EXPECT_EQ (a.getPhase(), b.getPhase());

            for (int i = 0; i < n; ++i)
            {
                auto expected = rendered[(size_t) i] - origin;
                if (expected < 0.0)
                    expected += 1.0;
                if (origin == 0.0)
                    expected = rendered[(size_t) i];
                ASSERT_EQ (ramp[i], expected) << "sample " << i << " of " << n;
            }

            // Every change, as a scan from the start with a given unit before it finds them.
            for (const auto before :
                 { -1, StepClock::unitOfPhase (ramp[0]), (StepClock::unitOfPhase (ramp[0]) + 1) % 16 })
            {
                std::vector<int> scanned, found;
                auto previous = before;
                for (int i = 0; i < n; ++i)
                {
                    const auto unit = StepClock::unitOfPhase (ramp[i]);
                    if (unit != previous)
                        scanned.push_back (i);
                    previous = unit;
                }

                auto unit = before;
                for (int i = 0;; ++i)
                {
                    i = ramp.nextUnitChange (i, n, unit);
                    if (i >= n)
                        break;
                    found.push_back (i);
                    EXPECT_EQ (unit, StepClock::unitOfPhase (ramp[i]));
                }

                ASSERT_EQ (found, scanned) << "phase " << phase << " origin " << origin << " glide " << glide;
            }
        }
    }

    // A ramp over phases written by hand is read as they are.
    const double phases[] = { 0.0, 0.0624, 0.0625, 0.5, 0.99, 0.01 };
    const StepClock::Ramp byHand (phases, 6);
    std::vector<int> changes;
    auto unit = -1;
    for (int i = 0;; ++i)
    {
        i = byHand.nextUnitChange (i, 6, unit);
        if (i >= 6)
            break;
        changes.push_back (i);
    }
    EXPECT_EQ (changes, (std::vector<int> { 0, 2, 3, 4, 5 }));
}
