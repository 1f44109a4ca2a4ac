#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Records rendered blocks of MIDI as a clip: times in ticks of 960 per quarter note, one tempo event
    at tick 0, no note-on in the last 0.55 % of the last bar, and every note still open at the end of
    the clip closed just before it. The finished clip is published for the clip drag to copy.

    Message thread only (the clip render and the drag item).
*/
class ClipSequence
{
public:
    static constexpr double ticksPerQuarter = 960.0;
    static constexpr double ticksPerBar = 4.0 * ticksPerQuarter;

    ClipSequence();

    void prepare (double sampleRate, int blockSize);

    /** Tempo (at least 10) and length in bars of four beats of the next recording. */
    void setTempo (double bpm);
    void setBars (int bars);

    /** Starts a new recording with the tempo event; the published clip is emptied. */
    void begin();

    /** Adds a rendered block: its MIDI, the timeline position of its first sample in beats and its
        length. A message at or after the clip's end closes the clip and ends the recording. */
    void addBlock (const juce::MidiBuffer& buffer, double positionInBeats, int numSamples);

    /** Hands a finished recording (more than the tempo event) over to the published clip. */
    void publish();

    bool isRecording() const noexcept { return recording; }
    const juce::MidiMessageSequence& getPublished() const noexcept { return published; }
    const juce::MidiMessageSequence& getRecorded() const noexcept { return recorded; }

    double getTicksPerSample() const noexcept { return ticksPerSample; }
    double getNoteOnCutoff() const noexcept { return noteOnCutoff; }
    double getEndTick() const noexcept { return endTick; }
    double getTempo() const noexcept { return tempo; }

private:
    void updateTicks();
    void close();

    double sampleRate = 48000.0;
    int blockSize = 512;
    double tempo = 10.0;
    int bars = 0;
    bool pendingPublish = false;
    bool recording = false;
    juce::MidiMessageSequence recorded, published;
    long long sampleCounter = 0;
    double ticksPerSample = 0.0;
    double noteOnCutoff = 0.0;
    double endTick = 0.0;

    // Tick of the open note-on per channel and note, -1 when closed.
    double openNotes[16][128];

    JUCE_DECLARE_NON_COPYABLE (ClipSequence)
};
