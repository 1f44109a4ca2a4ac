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
*/
class NoteOutput
{
public:
    explicit NoteOutput (const MasterData* model);

    /** Sizes the sounding and deferred lists (message thread). Keeps what they hold when it fits. */
    void prepare (int maxEvents);

    /** Writes the block's note-ons and cut-off note-offs; written events go to the sounding list, late
        ones to the deferred list. The block list is left with the events it handled, in time order (as
        far as its capacity goes); those that continued a tie, and duplicates, carry note -1. */
    void writeEvents (juce::MidiBuffer& output, std::vector<NoteEvent>& events, int numSamples);

    /** Writes the note-offs that fall due in this block. */
    void processNoteOffs (juce::MidiBuffer& output, int numSamples);

    /** Ends every sounding note within this block and empties the sounding list. */
    void flushNoteOffs (juce::MidiBuffer& output, int numSamples);

    /** Unties every tied sounding note; it ends 512 samples from the start of the current block. */
    void releaseTied();

    /** Forgets everything sounding and deferred, without writing MIDI (after an all-notes-off burst,
        on a restart). */
    void clear() noexcept;
    void clearSounding() noexcept { sounding.clear(); }

    const std::vector<NoteEvent>& getSounding() const noexcept { return sounding; }
    const std::vector<NoteEvent>& getDeferred() const noexcept { return deferred; }
    int getCapacity() const noexcept { return capacity; }

    static constexpr int defaultCapacity = 512;
    static constexpr int releaseTiedGate = 512;

    static int velocityByte (float velocity) noexcept;

private:
    void handleGroup (juce::MidiBuffer& output, NoteEvent* group, int count, int numSamples);
    void cutUntied (juce::MidiBuffer& output, int cutSample, int numSamples);

    std::vector<NoteEvent> sounding;
    std::vector<NoteEvent> deferred;
    std::vector<NoteEvent> work; // this block's events in time order
    int capacity = 0;
    const MasterData* model = nullptr;

    JUCE_LEAK_DETECTOR (NoteOutput)
};
