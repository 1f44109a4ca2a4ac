#pragma once

// A key held on the incoming MIDI; the processor keeps the list in order of arrival.
struct HeldNote
{
    int samplePos = 0; // note-on position within the block it arrived in
    int note = 0;
};
