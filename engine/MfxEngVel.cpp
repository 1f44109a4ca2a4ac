/*
 * Reshapes velocities with two straight lines, split at the x of the middle curve point, then adds
 * a random spread and clamps. The lines are computed in the model and copied here once per block,
 * starting as the identity.
 */
#include "engine/MfxEngVel.h"

#include "engine/MasterData.h"

#include <cmath>

MfxEngVel::MfxEngVel (MasterData* modelToUse) : MidiFxBase (modelToUse) { random.setSeedRandomly(); }

void MfxEngVel::setRandomSeed (juce::int64 seed) { random.setSeed (seed); }

void MfxEngVel::process (const juce::dsp::AudioBlock<float>&,
                         std::vector<NoteEvent>& events,
                         const std::vector<HeldNote>&,
                         int)
{
    if (model == nullptr || ! model->midiFx.veloPower)
        return;

    auto& fx = model->midiFx;

    // Lines that keep meeting a writer stay as they were for one more block.
    CurveLines latest;
    if (fx.readCurveLines (latest))
    {
        lines[0] = latest.slope1;
        lines[1] = latest.offset1;
        lines[2] = latest.slope2;
        lines[3] = latest.offset2;
    }
    fx.curveLinesReady.store (0);

    const auto middleX = fx.curvePoints[1].x;
    const auto spread = std::isfinite (fx.veloRandom) ? static_cast<float> (fx.veloRandom) : 0.0f;

    for (auto& e : events)
    {
        if (e.note < 0)
            continue;

        const auto v = e.velocity;
        auto mapped = v <= middleX ? v * lines[0] + lines[1] : v * lines[2] + lines[3];
        if (! std::isfinite (mapped))
            mapped = v; // a curve with two points at one x has no slope there

        // nextFloat stays below 1, so a spread of 0.1 moves the value by -0.1 up to just under
        // +0.1.
        if (spread > 0.0f)
            mapped += (2.0f * random.nextFloat() - 1.0f) * spread;

        // A velocity of 0 leaves the event in the list; only a negative note marks a drop.
        e.velocity = std::isfinite (mapped) ? juce::jlimit (0.0f, 0.999999f, mapped) : 0.0f;
    }
}
