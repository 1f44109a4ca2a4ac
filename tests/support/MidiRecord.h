#pragma once

#include <ostream>
#include <vector>

/** One MIDI message a program put out, at its absolute sample. */
struct RigMessage
{
    long at;
    int status, data1, data2;

    bool isNoteOn() const { return (status & 0xF0) == 0x90 && data2 > 0; }
    bool isNoteOff() const { return (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && data2 == 0); }

    bool operator== (const RigMessage& o) const
    {
        return at == o.at && status == o.status && data1 == o.data1 && data2 == o.data2;
    }
};

std::ostream& operator<< (std::ostream& os, const RigMessage& m);

/** Every note-on ends with a note-off of its channel and note; a note-off comes only for a sounding
    note, except in the burst of 128 note-offs after a stop; a note never starts while it sounds. With
    allEnded, nothing may sound at the end. */
void expectNoStuckNotes (const std::vector<RigMessage>& messages, bool allEnded = true);
