#pragma once

#include <cstdint>

// One note a step engine has decided to play. The MIDI FX units rewrite it in rack order, the output
// stage writes it as MIDI and keeps it on its sounding list until the note-off. Copied by value.
struct NoteEvent
{
    // MIDI note 0..127; -1 marks the event dropped (never written).
    int note = 0;
    // Transposition not yet applied to note: scale degrees for the SCALE unit, semitones otherwise.
    int shift = 0;
    // Samples from the start of the current block to the note-off (includes offset).
    int gate = 64;
    // Slur: ended by the next event rather than by its gate.
    bool tied = false;
    // 0 single note, 1 first note of a divided step, 2 a later sub-note.
    int kind = 0;
    int cc[4] = { 0, 0, 0, 0 };
    // Note-on position from the start of the current block; may lie beyond it (deferred).
    int offset = 0;
    float velocity = 0.0f; // 0..1
    int channel = 1; // 1..16

    // Sounding-list bookkeeping of the output stage.
    bool releasePending = false;
    int releaseGate = 0;

    bool scaleOn = false;
    // 0 the current scale snapshot, 1..4 snapshot 1 to 4.
    int scaleRow = 0;
    // Same pitch as a tied sounding note: that note goes on and this event is not written.
    bool continuesTie = false;

    static constexpr int kindSingle = 0;
    static constexpr int kindFirst = 1;
    static constexpr int kindLater = 2;
    static constexpr int minGate = 64;
};
