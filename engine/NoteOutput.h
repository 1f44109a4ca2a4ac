#pragma once

#include "engine/NoteEvent.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

class MasterData;

/** The last stage of both engines: turns a block's note events into MIDI, holds back events that fall
    after the block, ends or continues the notes still sounding (legato cut-off and slur ties), writes
    each note-on with the step's CC lanes and later its note-off.

    Events of one block are handled in time order, a group of equal offsets at a time, each group against
    the notes sounding at that moment; so the result is the same whatever the host's block size and
    wherever a step falls inside a block. Every note-on written is tracked until its note-off: an event
    that finds no room on the fixed-capacity lists is not played.

    The messages of a call are collected in time order (in the order written within a sample) and go
    into the MIDI buffer together at its end, appended behind what the buffer holds, or merged with it
    where it holds later events: the buffer ends up as if each message had been added on its own.
    Blocks in which nothing is due cost next to nothing.
*/
class NoteOutput
{
public:
    /** Holds nothing until prepare: an unprepared output plays no note (and never writes out of
        bounds). */
    explicit NoteOutput (const MasterData* model);

    /** Sizes the sounding and deferred lists and the message lists (message thread). Keeps what the
        lists hold when it fits. */
    void prepare (int maxEvents);

    /** Writes the block's note-ons and cut-off note-offs; written events go to the sounding list, late
        ones to the deferred list. The block list is left with the events it handled, in time order (as
        far as its capacity goes); those that continued a tie, and duplicates, carry note -1. */
    void writeEvents (juce::MidiBuffer& output, std::vector<NoteEvent>& events, int numSamples);

    /** The events held back to the current block's first sample get gates of this length (at least
        the shortest gate): the step they belong to was timed again at a new tempo. */
    void retimeDeferred (int length) noexcept;

    /** Writes the note-offs that fall due in this block. */
    void processNoteOffs (juce::MidiBuffer& output, int numSamples);

    /** Ends every sounding note within this block and empties the sounding list. */
    void flushNoteOffs (juce::MidiBuffer& output, int numSamples);

    /** Unties every tied sounding note; it ends 512 samples from the start of the current block. */
    void releaseTied();

    /** Forgets everything sounding and deferred, without writing MIDI (after an all-notes-off burst,
        on a restart). */
    void clear() noexcept;
    void clearSounding() noexcept;

    const std::vector<NoteEvent>& getSounding() const noexcept;
    const std::vector<NoteEvent>& getDeferred() const noexcept { return deferred; }
    int getCapacity() const noexcept { return capacity; }

    static constexpr int releaseTiedGate = 512;

    static int velocityByte (float velocity) noexcept;

private:
    struct Message
    {
        int sample;
        juce::uint8 bytes[3];
    };

    void handleGroup (NoteEvent* group, int count, int numSamples);
    void cutUntied (int cutSample, int numSamples);
    void noteOff (const NoteEvent& e, int sample);
    void queue (int sample, juce::uint8 status, juce::uint8 data1, juce::uint8 data2);
    void flush();

    // Untied sounding notes count their gates down by whole blocks; while none of them falls due the
    // count waits in elapsed and the list is brought up to date when it is next used.
    void catchUp() const noexcept;
    void noteEarliestGate() noexcept;

    mutable std::vector<NoteEvent> sounding;
    std::vector<NoteEvent> deferred;
    std::vector<NoteEvent> work; // this block's events in time order
    std::vector<Message> messages; // this call's MIDI, in time order
    std::vector<juce::uint8> laterBytes; // events of the buffer that lie after this call's first one
    juce::MidiBuffer* target = nullptr;
    mutable int elapsed = 0;
    mutable int earliestGate = 0; // the least gate of an untied sounding note, before elapsed
    bool untiedSounding = false;
    bool appendsRaw = false;
    int capacity = 0;
    const MasterData* model = nullptr;

    JUCE_LEAK_DETECTOR (NoteOutput)
};
