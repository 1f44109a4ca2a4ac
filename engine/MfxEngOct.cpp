/*
 * Shifts the block's live notes by whole octaves and clamps them to the MIDI range; dropped events
 * keep their negative note.
 */
#include "engine/MfxEngOct.h"

#include "engine/MasterData.h"

MfxEngOct::MfxEngOct (MasterData* modelToUse) : MidiFxBase (modelToUse) {}

void MfxEngOct::process (const juce::dsp::AudioBlock<float>&,
                         std::vector<NoteEvent>& events,
                         const std::vector<HeldNote>&,
                         int)
{
    if (model == nullptr || ! model->midiFx.octPower)
        return;

    // Setting 3 gives 3 * 12 - 24 = +12 semitones, setting 0 gives -24.
    const auto shift = juce::jlimit (0, 4, static_cast<int> (model->midiFx.octShift)) * 12 - 24;
    if (shift == 0)
        return;

    for (auto& e : events)
        if (e.note >= 0)
            e.note = juce::jlimit (0, 127, e.note + shift);
}
