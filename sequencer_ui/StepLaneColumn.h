#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** One flag per step of a lane, first to last: 0 off, anything else on. */
using StepFlags = std::array<juce::uint8, 8>;

/** What the step lanes of a block column ask of the column they sit in; they find it among their
    parents. Message thread. */
class StepLaneColumn
{
public:
    virtual ~StepLaneColumn() = default;

    /** Reads the on/off row, dims the steps that are off in every lane and rebuilds the captions. */
    virtual void applyStepOnOff() = 0;

    /** Shows step's chord panel instead of its pitch slider (chord on), or the reverse. */
    virtual void setStepChordMode (int step, bool chord) = 0;
};
