#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>

/** A phase ramp: for every sample of a block it writes the clock's phase, a value in [0, 1) that grows
    at the set rate and wraps. A cycle holds sixteen units (unitOf); the engines place the phase from the
    timeline on every block, so the ramp follows the host position instead of counting freely.

    Sample i of a rendered block holds the phase at that sample's own start, so a unit that begins exactly
    on a block boundary shows up at sample 0 of the next block, never at the last sample of the one before.
    Phase and increment are kept in double precision: the same timeline gives the same unit boundaries
    whatever the block size.
*/
class StepClock
{
public:
    /** One block of a clock's phases, as render writes them, computed where they are read.

        While the rate is steady a phase is start + increment x i, so a block is two numbers and a
        unit change can be found from the rate with a few samples read, instead of rendering and
        scanning every sample; while the rate glides the phases are rendered into a buffer. Either
        way every sample reads exactly the value render would have written. An origin set with
        setOrigin is subtracted from every phase (wrapping below 0), for ramps measured from a start.
    */
    class Ramp
    {
    public:
        Ramp() = default;

        /** Phases already rendered (or made by hand): samples[0 .. length - 1]. */
        Ramp (const double* samples, int length) noexcept;

        /** The phase of sample i, 0 <= i < length, after the origin. */
        double operator[] (int i) const noexcept { return fromOrigin (raw (i)); }

        /** The phase of sample i before the origin. */
        double raw (int i) const noexcept
        {
            return samples != nullptr ? samples[i] : fractionOf (start + increment * i); // as render writes it
        }

        /** Measures every phase from this one (0 = none). */
        void setOrigin (double newOrigin) noexcept { origin = newOrigin; }

        int size() const noexcept { return length; }

        /** The first sample i in [from, to) whose unit (unitOfPhase) differs from previousUnit, or to
            when there is none; previousUnit then holds that sample's unit. Each sample is compared
            with the one before it, as a scan over the rendered block would. */
        int nextUnitChange (int from, int to, int& previousUnit) const noexcept;

        /** Copies the phases [0, count) into destination. */
        void copyTo (float* destination, int count) const noexcept;

    private:
        friend class StepClock;

        double fromOrigin (double phase) const noexcept
        {
            if (origin == 0.0)
                return phase;
            const auto r = phase - origin;
            return r < 0.0 ? r + 1.0 : r;
        }

        const double* samples = nullptr; // rendered phases, or null for a steady rate
        double start = 0.0;
        double increment = 0.0;
        double origin = 0.0;
        int length = 0;
        bool steady = false; // computed from the rate, with unit changes read off it
    };

    StepClock();

    /** Takes the sample rate (at least 1000), sizes the 5 ms rate smoothing, then resets. */
    void prepare (double newSampleRate);

    /** Phase 0; the rate jumps to its target, and the next setRate takes effect at once. */
    void reset();

    /** Beats per minute, at least 10. */
    void setTempo (double bpm);

    /** Cycles per second (its magnitude). Glides over 5 ms, except for the first call after a reset. */
    void setRate (double cyclesPerSecond);

    /** Places the phase from a timeline position: frac (|beats| x cycles per beat). */
    void setPhaseFromBeats (double beats);
    void setPhase (double newPhase);

    /** Writes numSamples phase values (clamped to the buffer's length) and advances the clock. The
        double form resolves single samples at any rate; the float form rounds to float's grain. */
    void render (float* destination, int numSamples);
    void render (double* destination, int numSamples);
    void render (juce::dsp::AudioBlock<float>& block, int numSamples);

    /** As render, but leaves the phases of a steady rate to be computed where they are read; scratch
        (numSamples values) receives them only while the rate glides. Advances the clock the same. */
    Ramp renderRamp (double* scratch, int numSamples);

    double getPhase() const noexcept { return phase; }
    double getIncrement() const noexcept { return increment; }
    double getSampleRate() const noexcept { return sampleRate; }
    double getTempo() const noexcept { return tempo; }
    double getSamplesPerBeat() const noexcept { return samplesPerBeat; }
    double getCyclesPerBeat() const noexcept { return increment * samplesPerBeat; }
    bool isGliding() const noexcept { return rate.isSmoothing(); }

    /** One cycle = 2^(8 - division) bars of four beats, for division 0..8; 1 cycle/s for any other. */
    static double divisionRate (int division, double bpm);
    /** One cycle = 2^(8 - division) beats, for division 0..8; 1 cycle/s for any other. */
    static double beatDivisionRate (int division, double bpm);
    /** One cycle per four beats. */
    static double barRate (double bpm);

    /** The unit 0..15 of a ramp value: unit k begins at k / 16 of the cycle. */
    static int unitOf (double rampValue) noexcept;

    /** As unitOf, but a phase within a hair of a unit's start counts as that unit, so the boundaries
        do not move with the rounding of the phase (or with the host's block size). */
    static int unitOfPhase (double phase) noexcept
    {
        if (! (phase > 0.0)) // NaN too
            return 0;

        // The tolerance is far above the rounding of a double phase and far below one sample's advance
        // at the slowest clock.
        const auto unit = static_cast<int> (juce::jmin (phase, 2.0) * unitsPerCycle + 1.0e-9);
        return unit >= unitsPerCycle ? 0 : unit;
    }

    /** x - floor (x), below 1 (a value a hair below an integer can round up to 1: that is 0). */
    static double fractionOf (double x) noexcept
    {
        // For the phases in use (0 and up) truncation is the floor, and far cheaper than a call to it.
        const auto whole = x >= 0.0 && x < 1.0e15 ? static_cast<double> (static_cast<long long> (x)) : std::floor (x);
        const auto f = x - whole;
        return f >= 1.0 ? 0.0 : f;
    }

    static constexpr double minSampleRate = 1000.0;
    static constexpr double minTempo = 10.0;
    static constexpr int unitsPerCycle = 16;

private:
    template <typename Sample>
    void renderInto (Sample* destination, int numSamples);

    bool immediate = true;
    juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear> rate;
    double sampleRate = 48000.0;
    double inverseSampleRate = 1.0 / 48000.0;
    double samplesPerBeat = 24000.0;
    double tempo = 120.0;
    double phase = 0.0;
    double increment = 0.0;

    JUCE_LEAK_DETECTOR (StepClock)
};
