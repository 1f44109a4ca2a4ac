#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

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
