/*
 * Builds a chord from a lone note: each voice with a nonzero interval appends a transposed copy of
 * every event so far, so three such voices turn one event into 2, 4, then 8 while capacity lasts.
 */
#include "engine/MfxEngHarm.h"

#include "engine/MasterData.h"

#include <cmath>

MfxEngHarm::MfxEngHarm (MasterData* modelToUse) : MidiFxBase (modelToUse) {}

void MfxEngHarm::process (const juce::dsp::AudioBlock<float>&,
                          std::vector<NoteEvent>& events,
                          const std::vector<HeldNote>&,
                          int)
{
    if (model == nullptr || ! model->midiFx.harmPower)
        return;

    // A negative note marks a dropped event, which must not be doubled.
    if (events.size() != 1 || events.front().note < 0)
        return;

    for (const auto& voice : model->midiFx.harmVoices)
    {
        // The stored shift is centred on 36: 48 gives +12 semitones, 29 gives -7.
        const auto interval = juce::jlimit (0, 72, static_cast<int> (voice.shift)) - 36;
        if (interval == 0)
            continue; // 36: voice off

        const auto factor =
            std::isfinite (voice.velocity) ? juce::jmax (static_cast<float> (voice.velocity), 0.01f) : 0.01f;

        // Later voices transpose what earlier voices made as well. The list grows only within the
        // capacity its owner reserved.
        const auto count = events.size();
        // The count is fixed before the loop, so a voice doesn't copy its own copies; the capacity
        // test keeps push_back from reallocating.
        for (size_t i = 0; i < count && events.size() < events.capacity(); ++i)
        {
            auto copy = events[i];
            copy.note = juce::jlimit (0, 127, copy.note + interval);
            copy.velocity = juce::jlimit (0.01f, 0.999999f, factor * copy.velocity);
            events.push_back (copy);
        }
    }
}
