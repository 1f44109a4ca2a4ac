#include "engine/ClipSequence.h"

#include <cmath>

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

void ClipSequence::begin()
{
    sampleCounter = 0;
    recorded.clear();
    published.clear();
    for (auto& channel : openNotes)
        std::fill (std::begin (channel), std::end (channel), -1.0);

    const auto microseconds = static_cast<int> (60000.0 / juce::jmax (tempo, 10.0) * 1000.0);
    recorded.addEvent (juce::MidiMessage::tempoMetaEvent (microseconds), 0.0);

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
                recorded.addEvent (juce::MidiMessage::noteOff (channel + 1, note, (juce::uint8) 0),
                                   juce::jmax (closeTick, openNotes[channel][note] + 0.05));
                openNotes[channel][note] = -1.0;
            }

    recorded.sort();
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
        auto message = meta.getMessage();
        const auto tick = static_cast<double> (meta.samplePosition + sampleCounter) * ticksPerSample;

        if (tick >= endTick)
        {
            close();
            break;
        }

        const auto channel = juce::jlimit (0, 15, message.getChannel() - 1);
        const auto note = juce::jlimit (0, 127, message.getNoteNumber());

        if (message.isNoteOn())
        {
            if (tick >= noteOnCutoff)
                continue; // too close to the end to be heard

            openNotes[channel][note] = tick;
        }
        else if (message.isNoteOff())
        {
            openNotes[channel][note] = -1.0;
        }

        message.setTimeStamp (tick);
        recorded.addEvent (message);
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

    if (recorded.getNumEvents() > 1)
        std::swap (recorded, published);

    pendingPublish = false;
}
