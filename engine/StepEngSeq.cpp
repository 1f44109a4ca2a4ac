#include "engine/StepEngSeq.h"

#include <cmath>

StepEngSeq::StepEngSeq (MasterData* modelToUse) : StepEngBase (modelToUse) {}

void StepEngSeq::requestResync (double unitFraction) noexcept
{
    resyncFraction = std::isfinite (unitFraction) ? juce::jlimit (0.0, 1.0, unitFraction) : 0.0;
}

void StepEngSeq::renderBlock (std::vector<NoteEvent>& events, int numSamples)
{
    render (events, 0, numSamples);
    advance (numSamples);
}

bool StepEngSeq::chooseSource (const BlkStep&, StepBuild&) { return true; }

void StepEngSeq::randomizePitch (StepBuild& b)
{
    // A direction in which a move of up to six semitones stays inside the octave; at the middle
    // pitch both do.
    auto sign = random.nextBool() ? 1 : -1;
    for (int i = 1; i < 32 && (b.pitch + 6 * sign < 0 || b.pitch + 6 * sign > 12); ++i)
        sign = random.nextBool() ? 1 : -1;

    if (b.pitch + 6 * sign < 0 || b.pitch + 6 * sign > 12)
        sign = b.pitch <= 6 ? 1 : -1;

    b.pitch = juce::jlimit (0, 12, b.pitch + sign * random.nextInt (7));
}

void StepEngSeq::buildNotes (const BlkStep& step, StepBuild& b)
{
    if (step.chordOn != 0)
    {
        // A chord note value v stands for note v - 1; 0 is an empty slot.
        for (int i = 0; i < maxNotes; ++i)
        {
            const auto value = juce::jlimit (0, 128, step.chordNotes[i].get());
            b.notes[i] = value > 0 ? juce::jlimit (0, 127, value - 1 + b.octaveShift) : -1;
        }

        if (randomize[randChord])
            randomizeChord (b.notes, chordSource.random);
        return;
    }

    b.notes[0] = juce::jlimit (0, 127, b.pitch + b.octaveShift + basePitch);
}
