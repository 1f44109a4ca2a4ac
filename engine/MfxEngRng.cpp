/*
 * Filters events in two passes: the loop marks rejects with note -1, then one erase removes every
 * negative note. When a reject was the first note of a divided step, that is remembered until
 * takeDroppedRepeatFlag collects it.
 */
#include "engine/MfxEngRng.h"

#include "engine/MasterData.h"

#include <algorithm>

MfxEngRng::MfxEngRng (MasterData* modelToUse) : MidiFxBase (modelToUse) {}

// Reads and clears in one call, so a drop is reported once.
bool MfxEngRng::takeDroppedRepeatFlag()
{
    const auto dropped = droppedRepeat;
    droppedRepeat = false;
    return dropped;
}

void MfxEngRng::process (const juce::dsp::AudioBlock<float>&,
                         std::vector<NoteEvent>& events,
                         const std::vector<HeldNote>&,
                         int)
{
    if (model == nullptr || ! model->midiFx.rangePower)
    {
        // Without this, a drop from before the switch-off could still be reported.
        droppedRepeat = false;
        return;
    }

    const auto& fx = model->midiFx;
    for (auto& e : events)
    {
        if (e.note < 0)
            continue;

        // The limits are compared in MIDI units and are inclusive at both ends.
        const auto mv = midiVelocity (e.velocity);
        if (e.note < fx.rangeNoteLow || e.note > fx.rangeNoteHigh || mv < fx.rangeVelLow || mv > fx.rangeVelHigh)
        {
            if (e.kind == NoteEvent::kindFirst)
                droppedRepeat = true;
            e.note = -1;
        }
    }

    // Erases in place (keeps the capacity), the dropped notes of an earlier CHANCE unit as well.
    events.erase (std::remove_if (events.begin(), events.end(), [] (const NoteEvent& e) { return e.note < 0; }),
                  events.end());
}
