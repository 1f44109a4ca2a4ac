#include "engine/NoteOutput.h"

#include "engine/MasterData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace
{
// A MIDI buffer holds each event as its sample position (32 bits), its size (16 bits) and its bytes.
constexpr size_t timeBytes = sizeof (juce::int32);
constexpr size_t headerBytes = timeBytes + sizeof (juce::uint16);
constexpr size_t messageRecordBytes = headerBytes + 3;

// Room for the messages of a call, per event the lists hold; a busier call writes what it has so far
// into the buffer and goes on.
constexpr int messagesPerEvent = 2;

int channelNibble (int channel) noexcept { return juce::jlimit (0, 15, channel - 1); }

bool samePitch (const NoteEvent& a, const NoteEvent& b) noexcept
{
    return a.note == b.note && channelNibble (a.channel) == channelNibble (b.channel);
}

int recordTime (const juce::uint8* record) noexcept { return juce::readUnaligned<juce::int32> (record); }

size_t recordSize (const juce::uint8* record) noexcept
{
    return headerBytes + juce::readUnaligned<juce::uint16> (record + timeBytes);
}

void writeRecord (juce::uint8* destination, int sample, const juce::uint8 bytes[3]) noexcept
{
    juce::writeUnaligned<juce::int32> (destination, sample);
    juce::writeUnaligned<juce::uint16> (destination + timeBytes, 3);
    std::memcpy (destination + headerBytes, bytes, 3);
}

// Whether the buffer's storage is laid out as writeRecord writes it; checked once, off the audio thread.
// Otherwise every message goes through MidiBuffer::addEvent.
bool midiBufferLayoutIsKnown()
{
    static const bool known = []
    {
        juce::MidiBuffer buffer;
        const juce::uint8 message[] = { 0x90, 60, 100 };
        buffer.addEvent (message, 3, 0x123456);

        juce::uint8 expected[messageRecordBytes];
        writeRecord (expected, 0x123456, message);
        return buffer.data.size() == static_cast<int> (messageRecordBytes)
               && std::memcmp (buffer.data.begin(), expected, messageRecordBytes) == 0;
    }();
    return known;
}

template <typename Predicate>
void removeIf (std::vector<NoteEvent>& list, Predicate shouldRemove)
{
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (! shouldRemove (list[i]))
        {
            if (kept != i)
                list[kept] = list[i];
            ++kept;
        }

    list.resize (kept);
}
} // namespace

NoteOutput::NoteOutput (const MasterData* modelToUse) : model (modelToUse) {}

void NoteOutput::prepare (int maxEvents)
{
    catchUp();
    capacity = juce::jmax (16, maxEvents);
    for (auto* list : { &sounding, &deferred, &work })
    {
        list->reserve (static_cast<size_t> (capacity));
        if (list->size() > static_cast<size_t> (capacity))
            list->resize (static_cast<size_t> (capacity));
    }

    const auto maxMessages = static_cast<size_t> (capacity) * messagesPerEvent;
    messages.reserve (maxMessages);
    laterBytes.reserve (maxMessages * messageRecordBytes);
    appendsRaw = midiBufferLayoutIsKnown();
    noteEarliestGate();
}

void NoteOutput::clear() noexcept
{
    sounding.clear();
    deferred.clear();
    work.clear();
    messages.clear();
    elapsed = 0;
    noteEarliestGate();
}

void NoteOutput::clearSounding() noexcept
{
    sounding.clear();
    elapsed = 0;
    noteEarliestGate();
}

const std::vector<NoteEvent>& NoteOutput::getSounding() const noexcept
{
    catchUp();
    return sounding;
}

void NoteOutput::catchUp() const noexcept
{
    if (elapsed == 0)
        return;

    for (auto& s : sounding)
        if (! s.tied)
            s.gate -= elapsed;

    // The least gate moves with the gates, or the next blocks would wait for it elapsed samples too long.
    if (untiedSounding)
        earliestGate -= elapsed;

    elapsed = 0;
}

void NoteOutput::noteEarliestGate() noexcept
{
    untiedSounding = false;
    earliestGate = INT_MAX;
    for (const auto& s : sounding)
        if (! s.tied)
        {
            untiedSounding = true;
            earliestGate = juce::jmin (earliestGate, s.gate);
        }
}

int NoteOutput::velocityByte (float velocity) noexcept
{
    const auto v = velocity >= 0.01f ? velocity : 0.01f; // NaN counts as the floor too
    return juce::jlimit (0, 127, static_cast<int> (std::nearbyint (v * 127.0f)));
}

//==============================================================================
void NoteOutput::queue (int sample, juce::uint8 status, juce::uint8 data1, juce::uint8 data2)
{
    if (target == nullptr)
        return;

    if (messages.capacity() == 0)
    {
        // Unprepared: straight into the buffer.
        const juce::uint8 bytes[] = { status, data1, data2 };
        target->addEvent (bytes, 3, sample);
        return;
    }

    if (messages.size() == messages.capacity())
        flush();

    // After every message at or before this sample, as the buffer itself would place it.
    messages.push_back ({ sample, { status, data1, data2 } });
    for (auto i = messages.size() - 1; i > 0 && messages[i - 1].sample > sample; --i)
        std::swap (messages[i - 1], messages[i]);
}

void NoteOutput::noteOff (const NoteEvent& e, int sample)
{
    queue (sample,
           static_cast<juce::uint8> (0x80 + channelNibble (e.channel)),
           static_cast<juce::uint8> (juce::jlimit (0, 127, e.note)),
           0);
}

void NoteOutput::flush()
{
    if (messages.empty() || target == nullptr)
    {
        messages.clear();
        return;
    }

    auto& data = target->data;
    const auto first = messages.front().sample;

    // What the buffer holds after this call's first message is merged with the messages.
    auto* split = data.begin();
    auto* end = data.end();
    while (split < end && recordTime (split) <= first)
        split += recordSize (split);

    const auto later = static_cast<size_t> (end - split);
    if (! appendsRaw || later > laterBytes.capacity())
    {
        for (const auto& m : messages)
            target->addEvent (m.bytes, 3, m.sample);
        messages.clear();
        return;
    }

    const auto splitOffset = static_cast<size_t> (split - data.begin());
    laterBytes.assign (split, end);

    // Grows within the room the buffer's owner reserved (growing past it allocates, as addEvent would).
    data.insertMultiple (data.size(), 0, static_cast<int> (messages.size() * messageRecordBytes));

    auto* out = data.getRawDataPointer() + splitOffset;
    size_t next = 0;
    for (const auto& m : messages)
    {
        while (next < later && recordTime (laterBytes.data() + next) <= m.sample)
        {
            const auto size = recordSize (laterBytes.data() + next);
            std::memcpy (out, laterBytes.data() + next, size);
            out += size;
            next += size;
        }

        writeRecord (out, m.sample, m.bytes);
        out += messageRecordBytes;
    }

    if (next < later)
        std::memcpy (out, laterBytes.data() + next, later - next);

    messages.clear();
}

//==============================================================================
void NoteOutput::writeEvents (juce::MidiBuffer& output, std::vector<NoteEvent>& events, int numSamples)
{
    // Nothing new and nothing held back: the sounding notes wait for processNoteOffs.
    if (events.empty() && deferred.empty())
        return;

    catchUp();
    target = &output;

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
        if (work[i - 1].offset <= work[i].offset)
            continue;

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

        handleGroup (work.data() + i, static_cast<int> (j - i), n);
        i = j;
    }

    events.clear();
    for (const auto& e : work)
        if (events.size() < events.capacity())
            events.push_back (e);

    flush();
    target = nullptr;
    noteEarliestGate();
}

void NoteOutput::retimeDeferred (int length) noexcept
{
    for (auto& d : deferred)
        if (d.offset <= 0)
            d.gate = d.offset + juce::jmax (length, NoteEvent::minGate);
}

void NoteOutput::cutUntied (int cutSample, int numSamples)
{
    removeIf (sounding,
              [&] (const NoteEvent& s)
              {
                  if (s.tied)
                      return false;

                  noteOff (s, juce::jlimit (0, numSamples - 1, juce::jmin (s.gate, cutSample)));
                  return true;
              });
}

void NoteOutput::handleGroup (NoteEvent* group, int count, int numSamples)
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
    cutUntied (offset - 1, numSamples);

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
                      noteOff (s, juce::jmax (0, sample - 1));
                      return true;
                  });

        if (sounding.size() >= static_cast<size_t> (capacity))
        {
            e.note = -1; // no room to track its note-off: not played
            continue;
        }

        const auto c = static_cast<juce::uint8> (channelNibble (e.channel));
        queue (sample,
               static_cast<juce::uint8> (0x90 + c),
               static_cast<juce::uint8> (e.note),
               static_cast<juce::uint8> (velocityByte (e.velocity)));

        for (int lane = 0; lane < 4; ++lane)
        {
            const auto number = model != nullptr ? static_cast<int> (model->ccNumbers[lane]) : 0;
            if (number <= 0)
                continue;

            queue (sample,
                   static_cast<juce::uint8> (0xB0 + c),
                   static_cast<juce::uint8> (juce::jmin (number - 1, 127)),
                   static_cast<juce::uint8> (e.cc[lane] & 0x7F));
        }

        sounding.push_back (e);
    }
}

void NoteOutput::processNoteOffs (juce::MidiBuffer& output, int numSamples)
{
    // Tied notes wait for the next event; with no untied note there is nothing to count down.
    if (! untiedSounding)
        return;

    const auto n = juce::jmax (1, numSamples);

    // An event due at the first sample of the next block ends every untied note within this one, one
    // sample before it, as it would if the block went on.
    const auto eventAtNextStart =
        std::any_of (deferred.begin(), deferred.end(), [] (const NoteEvent& d) { return d.offset <= 0; });

    // No gate runs out in this block.
    if (! eventAtNextStart && earliestGate - elapsed - n > 0)
    {
        elapsed += n;
        return;
    }

    catchUp();
    target = &output;

    removeIf (sounding,
              [&] (NoteEvent& s)
              {
                  if (s.tied)
                      return false;

                  const auto g = s.gate;
                  s.gate = g - n;
                  if (s.gate > 0 && ! eventAtNextStart)
                      return false;

                  noteOff (s, juce::jlimit (0, n - 1, g));
                  return true;
              });

    flush();
    target = nullptr;
    noteEarliestGate();
}

void NoteOutput::flushNoteOffs (juce::MidiBuffer& output, int numSamples)
{
    catchUp();
    target = &output;

    const auto n = juce::jmax (1, numSamples);
    const auto last = n < 2 ? 0 : n - 1;

    for (const auto& s : sounding)
        noteOff (s, (s.tied || s.gate - n > 0) ? last : juce::jlimit (0, n - 1, s.gate));

    sounding.clear();
    flush();
    target = nullptr;
    noteEarliestGate();
}

void NoteOutput::releaseTied()
{
    catchUp();
    for (auto& s : sounding)
        if (s.tied)
        {
            s.tied = false;
            s.gate = releaseTiedGate;
        }
    noteEarliestGate();
}
