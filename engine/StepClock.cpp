#include "engine/StepClock.h"

#include <cmath>

namespace
{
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

StepClock::Ramp StepClock::renderRamp (double* scratch, int numSamples)
{
    Ramp ramp;
    if (numSamples <= 0)
        return ramp;

    if (rate.isSmoothing())
    {
        if (scratch == nullptr)
            return ramp;

        renderInto (scratch, numSamples);
        return Ramp (scratch, numSamples);
    }

    // The same arithmetic as renderInto, left for the reader.
    increment = rate.getTargetValue();
    ramp.start = phase;
    ramp.increment = increment;
    ramp.length = numSamples;

    // Too fast or too slow for reading unit changes off the rate: those ramps are scanned.
    ramp.steady = increment > 1.0e-12 && increment * unitsPerCycle < 0.25;
    phase = fractionOf (phase + increment * numSamples);
    return ramp;
}

StepClock::Ramp::Ramp (const double* phases, int count) noexcept
    : samples (phases), length (phases != nullptr ? juce::jmax (0, count) : 0)
{
}

int StepClock::Ramp::nextUnitChange (int from, int to, int& previousUnit) const noexcept
{
    from = juce::jmax (0, from);
    to = juce::jmin (to, length);
    if (from >= to)
        return to;

    const auto unitAt = [this] (int i) { return unitOfPhase ((*this)[i]); };

    auto phaseNow = (*this)[from];
    auto unit = unitOfPhase (phaseNow);
    if (unit != previousUnit)
    {
        previousUnit = unit;
        return from;
    }

    // Rendered phases, or a rate so fast or so slow that rounding could matter: sample by sample.
    if (! steady)
    {
        if (samples == nullptr && increment == 0.0)
            return to; // every sample holds the same phase

        for (int i = from + 1; i < to; ++i)
        {
            unit = unitAt (i);
            if (unit != previousUnit)
            {
                previousUnit = unit;
                return i;
            }
        }
        return to;
    }

    // Within less than one unit of the ramp the units never decrease (a wrap from the end of the cycle
    // lands in unit 0, the unit after 15), so where the sample at the predicted boundary (or the last
    // one) still holds the unit, every sample before it does too; where it does not, the change is
    // found by stepping back. A boundary predicted two samples or more past the range is not read for:
    // a phase is rounded by far less than 1e-15 and a sample moves it by at least 1e-12.
    constexpr double tolerance = 1.0e-9; // as unitOfPhase
    for (auto i = from;;)
    {
        auto distance = (unit + 1 - tolerance) / unitsPerCycle - phaseNow;
        if (distance <= 0.0)
            distance += 1.0; // a phase a hair below the cycle's end already counts as unit 0

        const auto ahead = distance / increment;
        if (ahead > static_cast<double> (to - i) + 2.0)
            return to;

        // Samples until the boundary, rounded up (at least one; the clamp keeps the cast in range).
        const auto steps = juce::jlimit (1.0, static_cast<double> (to - i), ahead + 1.0);
        auto c = i + static_cast<int> (steps);
        if (c >= to)
        {
            c = to - 1;
            if (c <= i || unitAt (c) == previousUnit)
                return to;
        }
        else
        {
            phaseNow = (*this)[c];
            if (unitOfPhase (phaseNow) == previousUnit)
            {
                i = c;
                continue;
            }
        }

        while (c - 1 > i && unitAt (c - 1) != previousUnit)
            --c;

        previousUnit = unitAt (c);
        return c;
    }
}

void StepClock::Ramp::copyTo (float* destination, int count) const noexcept
{
    if (destination == nullptr)
        return;

    for (int i = 0, end = juce::jmin (count, length); i < end; ++i)
        destination[i] = static_cast<float> ((*this)[i]);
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
