#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Records rendered blocks of MIDI as a clip: times in ticks of 960 per quarter note, one tempo event
    at tick 0, no note-on in the last 0.55 % of the last bar, and every note still open at the end of
    the clip closed just before it. The finished clip is published for the clip drag to copy.

    Events are kept as plain records in time order (equal ticks in the order they were recorded), in
    lists that keep their storage from one recording to the next, so a render allocates nothing per
    event. The clip is written straight from them as a MIDI file; a juce::MidiMessageSequence of it is
    made only for a reader that asks for one.

    Message thread only (the clip render and the drag item).
*/
class ClipSequence
{
public:
    static constexpr double ticksPerQuarter = 960.0;
    static constexpr double ticksPerBar = 4.0 * ticksPerQuarter;

    /** One recorded message: a channel message or the tempo meta event, at its tick. */
    struct Event
    {
        static constexpr int maxBytes = 7;

        double tick = 0.0;
        juce::uint8 size = 0;
        juce::uint8 bytes[maxBytes] {};

        juce::MidiMessage toMessage() const { return juce::MidiMessage (bytes, size, tick); }
    };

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
    const std::vector<Event>& getPublishedEvents() const noexcept { return published; }
    const std::vector<Event>& getRecordedEvents() const noexcept { return recorded; }
    int getNumPublishedEvents() const noexcept { return static_cast<int> (published.size()); }

    /** The published clip as a JUCE sequence, made on the first call after a change (one allocation
        per event: the MIDI file is better written with writeMidiFile). */
    const juce::MidiMessageSequence& getPublished() const;

    /** Writes the published clip as a type-1 standard MIDI file of 960 ticks per quarter note with one
        track, byte for byte what juce::MidiFile writes for it. A non-empty trackName adds a track-name
        meta event at time 0, after every event of time 0 (where juce::MidiMessageSequence::addEvent
        puts it). Returns false if the stream fails. */
    bool writeMidiFile (juce::OutputStream& out, const juce::String& trackName = {}) const;

    double getTicksPerSample() const noexcept { return ticksPerSample; }
    double getNoteOnCutoff() const noexcept { return noteOnCutoff; }
    double getEndTick() const noexcept { return endTick; }
    double getTempo() const noexcept { return tempo; }

private:
    void updateTicks();
    void close();
    void add (const Event& event)
    {
        // Blocks arrive in time order, so this nearly always appends.
        if (recorded.empty() || event.tick >= recorded.back().tick)
            recorded.push_back (event);
        else
            insertLate (event);
    }

    void insertLate (const Event& event);

    double sampleRate = 48000.0;
    int blockSize = 512;
    double tempo = 10.0;
    int bars = 0;
    bool pendingPublish = false;
    bool recording = false;
    std::vector<Event> recorded, published;
    long long sampleCounter = 0;
    double ticksPerSample = 0.0;
    double noteOnCutoff = 0.0;
    double endTick = 0.0;

    mutable juce::MidiMessageSequence publishedSequence;
    mutable bool sequenceStale = false;

    // Tick of the open note-on per channel and note, -1 when closed.
    double openNotes[16][128];

    JUCE_DECLARE_NON_COPYABLE (ClipSequence)
};
