/*
 * Turns the held keys into the notes of each step. A block first refreshes up to four sorted keys,
 * then the base class plays the due steps and calls back here to choose a slot and build the notes
 * from it. Free slots hold -1 and come after the keys in use.
 */
#include "engine/StepEngArp.h"

#include "engine/MasterData.h"

#include <algorithm>

StepEngArp::StepEngArp (MasterData* modelToUse) : StepEngBase (modelToUse) {}

void StepEngArp::reset()
{
    StepEngBase::reset();
    std::fill (keys, keys + numKeys, -1);
    keysStale = true;
}

void StepEngArp::takeKeys (const std::vector<HeldNote>& held)
{
    if (isPublishing() && model != nullptr)
    {
        if (! keysStale && model->heldChanged == 0)
            return;

        model->heldChanged = 0;
    }

    keysStale = false;

    // The change flag is already cleared here, so latched keys stay until the held list changes
    // again.
    const auto latch = model != nullptr && model->latch != 0;
    if (latch && held.empty())
        return;

    // Free slots get a value above every note so that the sort puts them last: held 64 and 60
    // become 60, 64, -1, -1.
    constexpr int unused = 1000;
    for (int i = 0; i < numKeys; ++i)
        keys[i] =
            i < static_cast<int> (held.size()) ? juce::jlimit (0, 127, held[static_cast<size_t> (i)].note) : unused;

    std::sort (keys, keys + numKeys);
    for (auto& k : keys)
        if (k == unused)
            k = -1;
}

int StepEngArp::randomKey()
{
    // Keys fill the lowest slots, so any draw below the count hits a key in use.
    const auto count = static_cast<int> (std::count_if (keys, keys + numKeys, [] (int k) { return k >= 0; }));
    return count > 0 ? juce::jmin (random.nextInt (count), numKeys - 1) : 0;
}

void StepEngArp::renderBlock (std::vector<NoteEvent>& events, const std::vector<HeldNote>& held, int numSamples)
{
    takeKeys (held);
    render (events, 0, numSamples);
    advance (numSamples);
}

bool StepEngArp::chooseSource (const BlkStep& step, StepBuild& b)
{
    const auto a = step.arpKey.get();
    if (a < 0)
    {
        b.key = keys[0];
    }
    else
    {
        // Values 0 to 3 name a slot, 4 draws one, and anything higher means all keys.
        const auto slot = a == 4 ? randomKey() : juce::jmin (a, 5);
        b.key = slot > 3 ? allKeys : keys[slot];
    }

    // "All" with nothing held has nothing to play either.
    return b.key == allKeys ? keys[0] >= 0 : b.key >= 0;
}

void StepEngArp::randomizePitch (StepBuild& b)
{
    if (b.key != allKeys)
        b.key = keys[randomKey()];
}

void StepEngArp::buildNotes (const BlkStep& step, StepBuild& b)
{
    // A stored transposition of 12 means no shift.
    const auto shift = juce::jlimit (0, 24, step.arpTranspose.get()) - 12 + b.octaveShift;

    if (b.key != allKeys)
    {
        if (b.key >= 0)
            b.notes[0] = juce::jlimit (0, 127, shift + b.key);
        return;
    }

    for (int i = 0; i < numKeys; ++i)
        b.notes[i] = keys[i] >= 0 ? juce::jlimit (0, 127, shift + keys[i]) : -1;

    if (randomize[randChord])
        randomizeChord (b.notes, chordSource.random);
}

int StepEngArp::reportedStep (int stepIndex) const { return active ? StepEngBase::reportedStep (stepIndex) : -1; }
