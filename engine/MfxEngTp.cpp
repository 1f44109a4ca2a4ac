/*
 * Adds -12..12 to the pending shift of live events and leaves their notes alone, so a later SCALE
 * unit can count the transposition in degrees.
 */
#include "engine/MfxEngTp.h"

#include "engine/MasterData.h"

MfxEngTp::MfxEngTp (MasterData* modelToUse) : MidiFxBase (modelToUse) {}

void MfxEngTp::process (const juce::dsp::AudioBlock<float>&,
                        std::vector<NoteEvent>& events,
                        const std::vector<HeldNote>&,
                        int)
{
    if (model == nullptr || ! model->midiFx.tpPower)
        return;

    // A setting of 12 is neutral; 19 gives +7.
    const auto amount = juce::jlimit (0, 24, static_cast<int> (model->midiFx.tpAmount)) - 12;
    if (amount == 0)
        return;

    for (auto& e : events)
        if (e.note >= 0)
            e.shift += amount;
}
