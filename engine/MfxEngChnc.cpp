/*
 * Thins out notes by drawing one random number for each eligible one. A dropped note stays in the
 * list with note -1, so the other events keep their indices. Dropping the first note of a divided
 * step raises a flag that takeDroppedRepeatFlag returns once and clears.
 */
#include "engine/MfxEngChnc.h"

#include "engine/MasterData.h"

MfxEngChnc::MfxEngChnc (MasterData* modelToUse) : MidiFxBase (modelToUse) { random.setSeedRandomly(); }

void MfxEngChnc::setRandomSeed (juce::int64 seed) { random.setSeed (seed); }

bool MfxEngChnc::takeDroppedRepeatFlag()
{
    const auto dropped = droppedRepeat;
    droppedRepeat = false;
    return dropped;
}

void MfxEngChnc::process (const juce::dsp::AudioBlock<float>&,
                          std::vector<NoteEvent>& events,
                          const std::vector<HeldNote>&,
                          int)
{
    if (model == nullptr || ! model->midiFx.chancePower)
    {
        droppedRepeat = false;
        return;
    }

    const auto& fx = model->midiFx;
    const auto keep = static_cast<float> (fx.chanceKeep);
    if (! (keep < 1.0f)) // NaN keeps everything as well
        return;

    for (auto& e : events)
    {
        if (e.note < 0 || e.kind == NoteEvent::kindLater)
            continue;

        const auto mv = midiVelocity (e.velocity);
        // Note 61 checks key 1; both note and velocity limits are inclusive.
        const auto eligible = fx.chanceKeys[juce::jlimit (0, 11, e.note % 12)] != 0 && fx.chanceNoteLow <= e.note
                              && e.note <= fx.chanceNoteHigh && fx.chanceVelLow <= mv && mv <= fx.chanceVelHigh;
        if (! eligible)
            continue; // draws no number

        // Draws lie in [0, 1), so a keep of 0.25 drops about three notes in four.
        if (random.nextFloat() > keep)
        {
            if (e.kind == NoteEvent::kindFirst)
                droppedRepeat = true;
            e.note = -1;
        }
    }
}
