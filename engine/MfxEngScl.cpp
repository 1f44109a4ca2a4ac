/*
 * Quantises flagged notes through a 12-entry map per row, then steps by the pending shift in scale
 * degrees. Each block first refreshes the maps and the degree lists derived from them. Each
 * flagged event then gets a row, is split into octave base and key, looked up, moved along the
 * degree list and raised by the root.
 */
#include "engine/MfxEngScl.h"

#include "engine/MasterData.h"

// Identity maps leave the keys as they are until a first map read succeeds.
MfxEngScl::MfxEngScl (MasterData* modelToUse) : MidiFxBase (modelToUse)
{
    for (int row = 0; row < numRows; ++row)
        for (int k = 0; k < 12; ++k)
            maps[row][k] = k;
}

void MfxEngScl::process (const juce::dsp::AudioBlock<float>&,
                         std::vector<NoteEvent>& events,
                         const std::vector<HeldNote>&,
                         int)
{
    if (model == nullptr)
        return;

    auto& scale = model->midiFx.scale;
    if (! scale.power)
        return;

    // A map copy that keeps meeting a writer stays as it was for one more block.
    ScaleMaps latest;
    if (scale.readMaps (latest))
        for (int row = 0; row < numRows; ++row)
            for (int k = 0; k < 12; ++k)
                maps[row][k] = latest.map[row][k];

    for (int row = 0; row < numRows; ++row)
    {
        auto& count = degreeCount[row];
        count = 0;
        // Neighbouring keys may share a target: a map starting 0, 0, 2, 2, 4 gives the degrees 0,
        // 2, 4.
        for (int k = 0; k < 12; ++k)
            if (count == 0 || degrees[row][count - 1] != maps[row][k])
                degrees[row][count++] = maps[row][k];
    }

    scale.mapChanged.store (0);

    for (auto& e : events)
    {
        if (! e.scaleOn || e.note < 0)
            continue;

        // Rows on an event count from 1; 0 or less selects the current row.
        const auto row = e.scaleRow >= 1 ? juce::jlimit (0, numRows - 1, e.scaleRow - 1)
                                         : juce::jlimit (0, numRows - 1, static_cast<int> (scale.currentRow));
        const auto root = juce::jlimit (0, 11, static_cast<int> (scale.roots[row].root));
        const auto note = juce::jlimit (0, 127, e.note);

        int base, key;
        // With root 2, note 60 and an identity map, the first branch ends at 60 + 2 + 0 = 62, the
        // second at 48 + 2 + 10 = 60.
        if (scale.roots[row].rootShift)
        {
            base = note - note % 12;
            key = note % 12;
        }
        else
        {
            const auto fromRoot = juce::jmax (0, note - root);
            base = fromRoot - fromRoot % 12;
            key = fromRoot % 12;
        }

        auto scaleNote = maps[row][key];

        if (e.shift != 0 && degreeCount[row] > 0)
        {
            const auto* list = degrees[row];
            const auto length = degreeCount[row];

            int position = 0;
            while (position < length && list[position] != scaleNote)
                ++position;

            if (position < length)
            {
                // As many steps through the degree list as the shift says, an octave per lap; far
                // beyond the note range the result clamps anyway.
                const auto target = position + juce::jlimit (-1000, 1000, e.shift);
                // Integer division truncates toward zero, so negative targets need their own
                // rounding down: with 7 degrees and target -1, laps is -1 and the result is
                // list[6] - 12.
                const auto laps = target >= 0 ? target / length : -((length - 1 - target) / length);
                scaleNote = list[target - laps * length] + 12 * laps;
            }
        }

        e.note = juce::jlimit (0, 127, base + root + scaleNote);
        // The shift is used up here, so no later stage applies it again.
        e.shift = 0;
    }
}
