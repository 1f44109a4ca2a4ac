/*
 * Reshapes the velocity of each event that still has a note: gain is added, the sum is limited to
 * 0.01 to 1, and the part above the threshold is divided.
 */
#include "engine/MfxEngComp.h"

#include "engine/MasterData.h"

#include <cmath>

MfxEngComp::MfxEngComp (MasterData* modelToUse) : MidiFxBase (modelToUse) {}

void MfxEngComp::process (const juce::dsp::AudioBlock<float>&,
                          std::vector<NoteEvent>& events,
                          const std::vector<HeldNote>&,
                          int)
{
    if (model == nullptr || ! model->midiFx.compPower)
        return;

    const auto finiteOr = [] (float v, float fallback) { return std::isfinite (v) ? v : fallback; };
    // Threshold 1 and ratio 0 each leave compression off.
    const auto threshold = finiteOr (model->midiFx.compThreshold, 1.0f);
    const auto ratio = finiteOr (model->midiFx.compRatio, 0.0f);
    const auto gain = finiteOr (model->midiFx.compGain, 0.0f);

    for (auto& e : events)
    {
        if (e.note < 0)
            continue;

        auto v = juce::jlimit (0.01f, 1.0f, finiteOr (e.velocity, 0.0f) + gain * 0.5f);
        // With threshold 0.5 and ratio 1/3 the divisor is 4, so 0.9 becomes 0.6.
        if (v > threshold && ratio > 0.0f)
            v = juce::jmin (0.999999f, threshold + (v - threshold) / (ratio * 9.0f + 1.0f));

        e.velocity = v;
    }
}
