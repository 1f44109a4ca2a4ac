#pragma once

#include "engine/HeldNote.h"
#include "engine/NoteEvent.h"

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

#include <vector>

class MasterData;

/** Base of the nine MIDI FX unit types. A unit reads its settings from the pattern model and rewrites
    the block's note events in place, once per block, in rack order. A unit never allocates: the only
    one that grows the list (HARMONIZER) appends within the capacity the owner reserved.
*/
class MidiFxBase
{
public:
    explicit MidiFxBase (MasterData* model);
    virtual ~MidiFxBase() = default;

    /** Sample rate and block size of the owning engine; none of the units depends on them. */
    virtual void prepare (double newSampleRate, int newBlockSize);

    /** Rewrites the events. The clock ramp, the held keys and the sample count are handed to every unit
        for completeness; none of the nine uses them. */
    virtual void process (const juce::dsp::AudioBlock<float>& ramp,
                          std::vector<NoteEvent>& events,
                          const std::vector<HeldNote>& held,
                          int numSamples) = 0;

    /** Whether the unit dropped the first note of a divided step since the last call; clears it. */
    virtual bool takeDroppedRepeatFlag();

    /** Fixes the unit's random source, so a test can replay its draws. Units without one ignore it. */
    virtual void setRandomSeed (juce::int64 seed);

    /** A velocity 0..1 as a MIDI value 0..127 (nearest, ties to even). */
    static int midiVelocity (float velocity) noexcept;

protected:
    MasterData* model = nullptr;
    double sampleRate = 48000.0;
    int blockSize = 512;

private:
    JUCE_DECLARE_NON_COPYABLE (MidiFxBase)
};
