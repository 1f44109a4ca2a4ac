#include "engine/NoteOutput.h"

#include "engine/MasterData.h"

#include <algorithm>
#include <cmath>

namespace
{
int channelNibble (int channel) noexcept { return juce::jlimit (0, 15, channel - 1); }

bool samePitch (const NoteEvent& a, const NoteEvent& b) noexcept
{
    return a.note == b.note && channelNibble (a.channel) == channelNibble (b.channel);
}

void writeNoteOff (juce::MidiBuffer& output, const NoteEvent& e, int sample)
{
    const juce::uint8 bytes[] = { static_cast<juce::uint8> (0x80 + channelNibble (e.channel)),
                                  static_cast<juce::uint8> (juce::jlimit (0, 127, e.note)),
                                  0 };
    output.addEvent (bytes, 3, sample);
}

template <typename Predicate>
void removeIf (std::vector<NoteEvent>& list, Predicate shouldRemove)
{
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (! shouldRemove (list[i]))
            list[kept++] = list[i];

    list.resize (kept);
}
} // namespace

NoteOutput::NoteOutput (const MasterData* modelToUse) : model (modelToUse) { prepare (defaultCapacity); }

void NoteOutput::prepare (int maxEvents)
{
    capacity = juce::jmax (16, maxEvents);
    for (auto* list : { &sounding, &deferred, &work })
    {
        list->reserve (static_cast<size_t> (capacity));
        if (list->size() > static_cast<size_t> (capacity))
            list->resize (static_cast<size_t> (capacity));
    }
}

void NoteOutput::clear() noexcept
{
    sounding.clear();
    deferred.clear();
    work.clear();
}

int NoteOutput::velocityByte (float velocity) noexcept
{
    const auto v = velocity >= 0.01f ? velocity : 0.01f; // NaN counts as the floor too
    return juce::jlimit (0, 127, static_cast<int> (std::nearbyint (v * 127.0f)));
}

void NoteOutput::writeEvents (juce::MidiBuffer& output, std::vector<NoteEvent>& events, int numSamples)
{
    const auto n = juce::jmax (1, numSamples);
    const auto room = static_cast<size_t> (capacity);
    work.clear();

    // Deferred events that fall due now join this block; the rest move one block closer.
    removeIf (deferred,
              [&] (NoteEvent& d)
              {
                  if (d.offset < n)
                  {
                      if (work.size() < room)
                          work.push_back (d);
                      return true;
                  }
                  d.offset -= n;
                  d.gate -= n;
                  return false;
              });

    for (auto e : events)
    {
        if (e.note < 0)
            continue; // dropped by a MIDI FX unit

        e.note = juce::jlimit (0, 127, e.note + e.shift);
        e.shift = 0;
        e.offset = juce::jmax (0, e.offset);
        e.gate = juce::jmax (e.gate, e.offset + 1); // a note-off never precedes its note-on

        if (e.offset >= n)
        {
            e.offset -= n;
            e.gate -= n;
            if (deferred.size() < room)
                deferred.push_back (e);
        }
        else if (work.size() < room)
        {
            work.push_back (e);
        }
    }

    // Stable insertion sort by offset; the list is nearly always in order already.
    for (size_t i = 1; i < work.size(); ++i)
    {
        const auto e = work[i];
        auto j = i;
        for (; j > 0 && work[j - 1].offset > e.offset; --j)
            work[j] = work[j - 1];
        work[j] = e;
    }

    for (size_t i = 0; i < work.size();)
    {
        auto j = i + 1;
        while (j < work.size() && work[j].offset == work[i].offset)
            ++j;

        handleGroup (output, work.data() + i, static_cast<int> (j - i), n);
        i = j;
    }

    events.clear();
    for (const auto& e : work)
        if (events.size() < events.capacity())
            events.push_back (e);
}

void NoteOutput::cutUntied (juce::MidiBuffer& output, int cutSample, int numSamples)
{
    removeIf (sounding,
              [&] (const NoteEvent& s)
              {
                  if (s.tied)
                      return false;

                  writeNoteOff (output, s, juce::jlimit (0, numSamples - 1, juce::jmin (s.gate, cutSample)));
                  return true;
              });
}

void NoteOutput::handleGroup (juce::MidiBuffer& output, NoteEvent* group, int count, int numSamples)
{
    const auto offset = group[0].offset;

    // Two events of one pitch at one sample would stack note-ons on a single note-off; keep the first.
    for (int k = 1; k < count; ++k)
        for (int l = 0; l < k; ++l)
            if (group[l].note >= 0 && samePitch (group[l], group[k]))
            {
                group[k].note = -1;
                break;
            }

    // Every untied note still sounding ends here, at the latest one sample before the new note-on. At
    // a block's first sample the note-off goes just ahead of the note-on at the same sample: the new
    // note keeps its place on the grid.
    cutUntied (output, offset - 1, numSamples);

    // A tied note either goes on (the same pitch comes next) or overlaps the new note for half of the
    // new note's length.
    for (auto& s : sounding)
    {
        if (! s.tied)
            continue;

        for (int k = 0; k < count; ++k)
        {
            auto& e = group[k];
            if (e.note < 0)
                continue;

            if (! samePitch (s, e))
            {
                s.releasePending = true;
                s.releaseGate = e.offset + juce::jmax ((e.gate - e.offset) / 2, 1);
                continue;
            }

            e.continuesTie = true;
            s.releasePending = ! e.tied;
            if (! e.tied)
                s.releaseGate = e.gate;
            break;
        }
    }

    for (int k = 0; k < count; ++k)
        if (group[k].continuesTie)
            group[k].note = -1;

    for (auto& s : sounding)
        if (s.releasePending)
        {
            s.releasePending = false;
            s.tied = false;
            s.gate = s.releaseGate;
        }

    const auto sample = juce::jlimit (0, numSamples - 1, offset);

    for (int k = 0; k < count; ++k)
    {
        auto& e = group[k];
        if (e.note < 0)
            continue;

        // A note of this pitch that is still sounding is ended first, so note-ons never stack.
        removeIf (sounding,
                  [&] (const NoteEvent& s)
                  {
                      if (! samePitch (s, e))
                          return false;
                      writeNoteOff (output, s, juce::jmax (0, sample - 1));
                      return true;
                  });

        if (sounding.size() >= static_cast<size_t> (capacity))
        {
            e.note = -1; // no room to track its note-off: not played
            continue;
        }

        const auto c = channelNibble (e.channel);
        const juce::uint8 noteOn[] = { static_cast<juce::uint8> (0x90 + c),
                                       static_cast<juce::uint8> (e.note),
                                       static_cast<juce::uint8> (velocityByte (e.velocity)) };
        output.addEvent (noteOn, 3, sample);

        for (int lane = 0; lane < 4; ++lane)
        {
            const auto number = model != nullptr ? model->ccNumbers[lane] : 0;
            if (number <= 0)
                continue;

            const juce::uint8 cc[] = { static_cast<juce::uint8> (0xB0 + c),
                                       static_cast<juce::uint8> (juce::jmin (number - 1, 127)),
                                       static_cast<juce::uint8> (e.cc[lane] & 0x7F) };
            output.addEvent (cc, 3, sample);
        }

        sounding.push_back (e);
    }
}

void NoteOutput::processNoteOffs (juce::MidiBuffer& output, int numSamples)
{
    const auto n = juce::jmax (1, numSamples);

    // An event due at the first sample of the next block ends every untied note within this one, one
    // sample before it, as it would if the block went on.
    const auto eventAtNextStart =
        std::any_of (deferred.begin(), deferred.end(), [] (const NoteEvent& d) { return d.offset <= 0; });

    removeIf (sounding,
              [&] (NoteEvent& s)
              {
                  if (s.tied)
                      return false; // waits for the next event

                  const auto g = s.gate;
                  s.gate = g - n;
                  if (s.gate > 0 && ! eventAtNextStart)
                      return false;

                  writeNoteOff (output, s, juce::jlimit (0, n - 1, g));
                  return true;
              });
}

void NoteOutput::flushNoteOffs (juce::MidiBuffer& output, int numSamples)
{
    const auto n = juce::jmax (1, numSamples);
    const auto last = n < 2 ? 0 : n - 1;

    for (const auto& s : sounding)
        writeNoteOff (output, s, (s.tied || s.gate - n > 0) ? last : juce::jlimit (0, n - 1, s.gate));

    sounding.clear();
}

void NoteOutput::releaseTied()
{
    for (auto& s : sounding)
        if (s.tied)
        {
            s.tied = false;
            s.gate = releaseTiedGate;
        }
}
