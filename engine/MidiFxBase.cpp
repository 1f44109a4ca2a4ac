/*
 * Supplies the defaults a unit inherits: stored engine sizes, no dropped-step flag, no random
 * source, and the shared velocity conversion.
 */
#include "engine/MidiFxBase.h"

#include <cmath>

MidiFxBase::MidiFxBase (MasterData* modelToUse) : model (modelToUse) {}

void MidiFxBase::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
}

bool MidiFxBase::takeDroppedRepeatFlag() { return false; }

void MidiFxBase::setRandomSeed (juce::int64) {}

int MidiFxBase::midiVelocity (float velocity) noexcept
{
    if (! (velocity > 0.0f)) // NaN too
        return 0;

    // 0.5 gives 63.5 and rounds to 64. The cap at 2 keeps infinity and huge values out of the
    // integer conversion.
    return juce::jlimit (0, 127, static_cast<int> (std::nearbyint (juce::jmin (velocity, 2.0f) * 127.0f)));
}
