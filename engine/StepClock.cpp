#include "engine/StepClock.h"

#include <cmath>

namespace
{
double fractionOf (double x) noexcept
{
    const auto f = x - std::floor (x);
    return f >= 1.0 ? 0.0 : f; // a value a hair below an integer can round up to 1
}

// Float output stays below 1 even where the double phase rounds up to it.
template <typename Sample>
Sample toSample (double value) noexcept
{
    const auto s = static_cast<Sample> (value);
    return s < Sample (1) ? s : std::nextafter (Sample (1), Sample (0));
}

double validTempo (double bpm) noexcept
{
    return std::isfinite (bpm) ? juce::jmax (bpm, StepClock::minTempo) : StepClock::minTempo;
}
} // namespace

StepClock::StepClock()
{
    rate.reset (sampleRate, 0.005);
    rate.setCurrentAndTargetValue (0.0);
}

void StepClock::prepare (double newSampleRate)
{
    sampleRate = std::isfinite (newSampleRate) ? juce::jmax (newSampleRate, minSampleRate) : minSampleRate;
    inverseSampleRate = 1.0 / sampleRate;
    rate.reset (static_cast<int> (std::floor (sampleRate * 0.005)));
    samplesPerBeat = sampleRate * 60.0 / tempo;
    reset();
}

void StepClock::reset()
{
    rate.setCurrentAndTargetValue (rate.getTargetValue());
    increment = rate.getTargetValue();
    phase = 0.0;
    immediate = true;
}

void StepClock::setTempo (double bpm)
{
    tempo = validTempo (bpm);
    samplesPerBeat = sampleRate * 60.0 / tempo;
}

void StepClock::setRate (double cyclesPerSecond)
{
    const auto target = std::isfinite (cyclesPerSecond) ? std::abs (cyclesPerSecond) * inverseSampleRate : 0.0;

    // After a reset the clock starts at its rate; later changes glide, so a tempo or speed change
    // inside a block does not jump the ramp.
    if (immediate)
        rate.setCurrentAndTargetValue (target);
    else
        rate.setTargetValue (target);

    immediate = false;
    increment = target;
}

void StepClock::setPhaseFromBeats (double beats)
{
    phase = std::isfinite (beats) ? fractionOf (std::abs (beats) * getCyclesPerBeat()) : 0.0;
}

void StepClock::setPhase (double newPhase) { phase = std::isfinite (newPhase) ? fractionOf (newPhase) : 0.0; }

void StepClock::render (float* destination, int numSamples) { renderInto (destination, numSamples); }

void StepClock::render (double* destination, int numSamples) { renderInto (destination, numSamples); }

template <typename Sample>
void StepClock::renderInto (Sample* destination, int numSamples)
{
    if (destination == nullptr || numSamples <= 0)
        return;

    if (! rate.isSmoothing())
    {
        // Computed from the block's start rather than summed sample by sample, so rounding never
        // accumulates and the boundaries do not depend on where blocks begin.
        increment = rate.getTargetValue();
        const auto start = phase;
        for (int i = 0; i < numSamples; ++i)
            destination[i] = toSample<Sample> (fractionOf (start + increment * i));

        phase = fractionOf (start + increment * numSamples);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        destination[i] = toSample<Sample> (phase);
        phase = fractionOf (phase + rate.getNextValue());
    }
}

void StepClock::render (juce::dsp::AudioBlock<float>& block, int numSamples)
{
    if (block.getNumChannels() == 0)
        return;

    render (block.getChannelPointer (0), juce::jmin (numSamples, static_cast<int> (block.getNumSamples())));
}

double StepClock::divisionRate (int division, double bpm)
{
    if (division < 0 || division > 8)
        return 1.0;

    const auto barSeconds = 240.0 / validTempo (bpm);
    return 1.0 / (barSeconds * static_cast<double> (1 << (8 - division)));
}

double StepClock::beatDivisionRate (int division, double bpm)
{
    if (division < 0 || division > 8)
        return 1.0;

    const auto beatSeconds = 60.0 / validTempo (bpm);
    return 1.0 / (beatSeconds * static_cast<double> (1 << (8 - division)));
}

double StepClock::barRate (double bpm) { return validTempo (bpm) / 240.0; }

int StepClock::unitOf (double rampValue) noexcept
{
    if (! (rampValue > 0.0)) // also catches NaN
        return 0;

    return static_cast<int> (juce::jmin (static_cast<double> (unitsPerCycle - 1), rampValue * unitsPerCycle));
}
