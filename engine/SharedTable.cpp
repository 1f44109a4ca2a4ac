/*
 * Fills the chord names, chord intervals, note names and shuffle curve in the constructor; the
 * getters then return copies of stored values. getNoteNameForHost is the exception and builds its
 * name on each call. Both kinds of note name take their octave offset from one process-wide
 * function pointer, so a source installed after construction changes the host names but leaves the
 * stored ones as they were. An unknown chord type gives an empty result, while a note out of range
 * is clamped.
 */
#include "SharedTable.h"

#include <atomic>

namespace
{
struct ChordType
{
    const char* name;
    std::initializer_list<int> intervals;
};

// A chord type is its position in this list, so reordering the rows changes what a type number
// means.
const ChordType chordTypes[SharedTable::numChordTypes] = {
    { "Maj", { 0, 4, 7 } },          { "Maj6", { 0, 4, 7, 9 } },      { "Maj7", { 0, 4, 7, 11 } },
    { "Maj9", { 0, 4, 7, 11, 14 } }, { "min", { 0, 3, 7 } },          { "min6", { 0, 3, 7, 9 } },
    { "min7", { 0, 3, 7, 10 } },     { "min9", { 0, 3, 7, 10, 14 } }, { "7", { 0, 4, 7, 10 } },
    { "9", { 0, 4, 7, 10, 14 } },    { "add9", { 0, 4, 7, 14 } },     { "madd9", { 0, 3, 7, 14 } },
    { "7-5", { 0, 4, 6, 10 } },      { "sus4", { 0, 5, 7 } },         { "7sus4", { 0, 5, 7, 10 } },
    { "sus2", { 0, 2, 7 } },         { "7sus2", { 0, 2, 7, 10 } },    { "dim", { 0, 3, 6 } },
    { "dim7", { 0, 3, 6, 9 } },      { "aug", { 0, 4, 8 } },
};

// One copy for the whole process, made by the first table that needs it.
const juce::StringArray& pitchClassNames()
{
    static const juce::StringArray names { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return names;
}

bool isChordType (int type) { return juce::isPositiveAndBelow (type, SharedTable::numChordTypes); }

int clampNote (int note) { return juce::jlimit (0, SharedTable::numNotes - 1, note); }

std::atomic<SharedTable::OctaveOffsetSource> octaveOffsetSource { nullptr };
} // namespace

void SharedTable::setOctaveOffsetSource (OctaveOffsetSource source) { octaveOffsetSource = source; }

int SharedTable::currentOctaveOffset()
{
    // Loaded once, so the pointer tested is the one called even if it is replaced in between.
    const auto source = octaveOffsetSource.load();
    return source != nullptr ? source() : 2;
}

SharedTable::SharedTable()
{
    shuffleCurve.initialise ([] (float x) { return getSCurve (x); }, 0.0f, 1.0f, 128);

    const auto octaveOffset = currentOctaveOffset();
    for (int n = 0; n < numNotes; ++n)
        noteNames[n] = makeNoteName (n, octaveOffset);

    chordIntervals.reserve (numChordTypes);
    for (int type = 0; type < numChordTypes; ++type)
    {
        chordNames[type] = chordTypes[type].name;
        chordIntervals.emplace_back (chordTypes[type].intervals);
    }
}

juce::String SharedTable::getChordName (int type) const
{
    return isChordType (type) ? chordNames[type] : juce::String();
}

juce::String SharedTable::getNoteName (int note) const { return noteNames[clampNote (note)]; }

juce::String SharedTable::getNoteNameForHost (int note) const
{
    return makeNoteName (clampNote (note), currentOctaveOffset());
}

float SharedTable::getSCurve (float x)
{
    const auto d = 2.0f * x - 1.0f;
    // The power is taken of the magnitude, since a negative base with a fractional exponent gives
    // NaN, and the sign is put back afterwards: x = 0.25 gives d = -0.5 and about -0.354.
    const auto magnitude = std::pow (std::abs (d), 1.5f);
    return d < 0.0f ? -magnitude : magnitude;
}

std::vector<int> SharedTable::getChordIntervals (int type) const
{
    return isChordType (type) ? chordIntervals[(size_t) type] : std::vector<int>();
}

// Needs a note of 0 or more, which the callers ensure. Note 61 with offset 2 gives octave 5 - 2 =
// 3 and name index 1, so "C#3".
juce::String SharedTable::makeNoteName (int note, int octaveOffset)
{
    // The sign leads the letter: note 0 with the default numbering reads "-C2".
    const auto octave = note / 12 - octaveOffset;
    return (octave < 0 ? "-" : "") + pitchClassNames()[note % 12] + juce::String (std::abs (octave));
}
