#include "engine/ClipSequence.h"

#include <algorithm>
#include <cmath>

namespace
{
// Delta time (at most five bytes), a sysex length byte and the message.
constexpr size_t maxBytesPerEvent = 5 + 1 + 5 + ClipSequence::Event::maxBytes;

juce::uint8* writeVariableLength (juce::uint8* out, juce::uint32 value) noexcept
{
    auto buffer = value & 0x7f;
    while ((value >>= 7) != 0)
    {
        buffer <<= 8;
        buffer |= (value & 0x7f) | 0x80;
    }

    for (;;)
    {
        *out++ = static_cast<juce::uint8> (buffer);
        if ((buffer & 0x80) == 0)
            return out;
        buffer >>= 8;
    }
}

bool isEndOfTrack (const ClipSequence::Event& e) noexcept
{
    return e.size >= 2 && e.bytes[0] == 0xff && e.bytes[1] == 0x2f;
}
} // namespace

ClipSequence::ClipSequence()
{
    for (auto& channel : openNotes)
        std::fill (std::begin (channel), std::end (channel), -1.0);
    updateTicks();
}

void ClipSequence::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate = std::isfinite (newSampleRate) ? newSampleRate : 48000.0;
    blockSize = juce::jmax (1, newBlockSize);
    updateTicks();
}

void ClipSequence::setTempo (double bpm)
{
    tempo = std::isfinite (bpm) ? juce::jmax (bpm, 10.0) : 10.0;
    updateTicks();
}

void ClipSequence::setBars (int newBars)
{
    bars = juce::jmax (0, newBars);
    updateTicks();
}

void ClipSequence::updateTicks()
{
    ticksPerSample = ticksPerQuarter / (juce::jmax (sampleRate, 1000.0) * 60.0 / juce::jmax (tempo, 10.0));
    noteOnCutoff = ticksPerBar * (bars - 1) + ticksPerBar * 0.9945;
    endTick = ticksPerBar * (bars - 1) + ticksPerBar * 0.9997;
}

void ClipSequence::insertLate (const Event& event)
{
    // A block moved back onto the beat grid, or a closing note-off: after every event of its tick or
    // earlier, as if the events had been sorted by time with a stable sort.
    const auto later = std::upper_bound (recorded.begin(),
                                         recorded.end(),
                                         event.tick,
                                         [] (double tick, const Event& e) { return tick < e.tick; });
    recorded.insert (later, event);
}

void ClipSequence::begin()
{
    // Room for a clip as long as the last one, so a repeated render does not grow its list again.
    const auto lastSize = published.size();
    sampleCounter = 0;
    recorded.clear();
    recorded.reserve (lastSize);
    published.clear();
    publishedSequence.clear();
    sequenceStale = false;
    for (auto& channel : openNotes)
        std::fill (std::begin (channel), std::end (channel), -1.0);

    const auto microseconds = static_cast<int> (60000.0 / juce::jmax (tempo, 10.0) * 1000.0);
    const auto tempoEvent = juce::MidiMessage::tempoMetaEvent (microseconds);
    Event e;
    e.size = static_cast<juce::uint8> (tempoEvent.getRawDataSize());
    std::copy_n (tempoEvent.getRawData(), e.size, e.bytes);
    add (e);

    updateTicks();
    recording = true;
    pendingPublish = true;
}

void ClipSequence::close()
{
    // Every note still open ends just before the clip does (and after its own start).
    const auto closeTick = std::floor (endTick) - 10.0;
    for (int channel = 0; channel < 16; ++channel)
        for (int note = 0; note < 128; ++note)
            if (openNotes[channel][note] >= 0.0)
            {
                Event e;
                e.tick = juce::jmax (closeTick, openNotes[channel][note] + 0.05);
                e.size = 3;
                e.bytes[0] = static_cast<juce::uint8> (0x80 | channel);
                e.bytes[1] = static_cast<juce::uint8> (note);
                add (e);
                openNotes[channel][note] = -1.0;
            }

    recording = false;
}

void ClipSequence::addBlock (const juce::MidiBuffer& buffer, double positionInBeats, int numSamples)
{
    if (! recording)
        return;

    // Onto the beat grid, so the clip does not drift from whole samples per beat.
    const auto f = positionInBeats - std::floor (positionInBeats);
    if (f > 0.08 && f < 0.98)
    {
        const auto spb = juce::jmax (sampleRate, 1000.0) / (juce::jmax (tempo, 10.0) / 60.0);
        sampleCounter = static_cast<long long> (
            std::nearbyint (spb * std::floor (static_cast<double> (sampleCounter) / spb) + f * spb));
    }

    for (const auto meta : buffer)
    {
        if (meta.numBytes <= 0 || meta.numBytes > Event::maxBytes)
            continue; // no room for a long sysex; the engines write three-byte channel messages

        Event e;
        e.tick = static_cast<double> (meta.samplePosition + sampleCounter) * ticksPerSample;
        e.size = static_cast<juce::uint8> (meta.numBytes);
        for (int b = 0; b < meta.numBytes; ++b)
            e.bytes[b] = meta.data[b];

        if (e.tick >= endTick)
        {
            close();
            break;
        }

        const auto status = e.bytes[0];
        const auto kind = status & 0xf0;
        const auto channel = kind != 0xf0 ? (status & 0x0f) : 0;
        const auto note = juce::jmin (127, static_cast<int> (e.bytes[1]));

        if (kind == 0x90 && e.bytes[2] != 0)
        {
            if (e.tick >= noteOnCutoff)
                continue; // too close to the end to be heard

            openNotes[channel][note] = e.tick;
        }
        else if (kind == 0x80 || kind == 0x90)
        {
            openNotes[channel][note] = -1.0;
        }

        add (e);
    }

    if (recording && buffer.isEmpty() && static_cast<double> (sampleCounter) * ticksPerSample >= endTick)
        close();

    sampleCounter += numSamples;

    if (! recording && pendingPublish)
        publish();
}

void ClipSequence::publish()
{
    if (! pendingPublish)
        return;

    if (recorded.size() > 1)
    {
        std::swap (recorded, published);
        sequenceStale = true;
    }

    pendingPublish = false;
}

const juce::MidiMessageSequence& ClipSequence::getPublished() const
{
    if (sequenceStale)
    {
        publishedSequence.clear();
        for (const auto& e : published)
            publishedSequence.addEvent (e.toMessage()); // in time order: each one goes to the end
        sequenceStale = false;
    }

    return publishedSequence;
}

bool ClipSequence::writeMidiFile (juce::OutputStream& out, const juce::String& trackName) const
{
    // The track, as juce::MidiFile writes it: delta times of rounded ticks, running status, and an
    // end-of-track event unless the clip has one.
    const auto name = trackName.toRawUTF8();
    const auto nameSize = trackName.getNumBytesAsUTF8();
    juce::HeapBlock<juce::uint8> track ((published.size() + 2) * maxBytesPerEvent + nameSize);
    auto* const start = track.get();
    auto* p = start;

    auto lastTick = 0;
    juce::uint8 lastStatus = 0;
    auto endWritten = false;
    auto nameWritten = nameSize == 0;

    // Meta events are written whole and count as the previous status.
    const auto writeName = [&]
    {
        p = writeVariableLength (p, static_cast<juce::uint32> (juce::jmax (0, -lastTick)));
        lastTick = 0;
        *p++ = 0xff;
        *p++ = 0x03;
        p = writeVariableLength (p, static_cast<juce::uint32> (nameSize));
        std::copy_n (name, nameSize, p);
        p += nameSize;
        lastStatus = 0xff;
        nameWritten = true;
    };

    for (size_t i = 0; i < published.size(); ++i)
    {
        const auto& e = published[i];
        if (! nameWritten && e.tick > 0.0)
            writeName();

        endWritten = endWritten || isEndOfTrack (e);

        const auto tick = juce::roundToInt (e.tick);
        p = writeVariableLength (p, static_cast<juce::uint32> (juce::jmax (0, tick - lastTick)));
        lastTick = tick;

        const auto* data = e.bytes;
        int size = e.size;
        const auto status = data[0];

        if (status == lastStatus && (status & 0xf0) != 0xf0 && size > 1 && i > 0)
        {
            ++data;
            --size;
        }
        else if (status == 0xf0)
        {
            *p++ = status;
            ++data;
            --size;
            p = writeVariableLength (p, static_cast<juce::uint32> (size));
        }

        for (int b = 0; b < size; ++b)
            *p++ = data[b];
        lastStatus = status;
    }

    if (! nameWritten)
        writeName();

    if (! endWritten)
        for (const juce::uint8 b : { 0x00, 0xff, 0x2f, 0x00 })
            *p++ = b;

    const auto trackSize = static_cast<size_t> (p - start);
    const auto ok = out.writeIntBigEndian (static_cast<int> (juce::ByteOrder::bigEndianInt ("MThd")))
                    && out.writeIntBigEndian (6) && out.writeShortBigEndian (1) && out.writeShortBigEndian (1)
                    && out.writeShortBigEndian (static_cast<short> (ticksPerQuarter))
                    && out.writeIntBigEndian (static_cast<int> (juce::ByteOrder::bigEndianInt ("MTrk")))
                    && out.writeIntBigEndian (static_cast<int> (trackSize)) && out.write (start, trackSize);
    out.flush();
    return ok;
}
