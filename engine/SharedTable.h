#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

/** Process-wide chord and note tables and the chainer's shuffle curve.

    Held through juce::SharedResourcePointer<SharedTable>; built on the message thread and only read
    afterwards, so every reader (the audio thread included) may use it without a lock.
*/
class SharedTable
{
public:
    static constexpr int numChordTypes = 20;
    static constexpr int numNotes = 128;

    SharedTable();

    /** Name of chord type 0..19; an empty text for any other type. */
    juce::String getChordName (int type) const;

    /** Where the note names take the host's octave offset from (2: note 60 is C3). The plug-in layer
        installs its host detection; until then the offset is 2, the numbering of an unrecognised host. */
    using OctaveOffsetSource = int (*)();
    static void setOctaveOffsetSource (OctaveOffsetSource source);
    static int currentOctaveOffset();

    /** Name of the note (clamped to 0..127) in the octave numbering of the host seen at construction. */
    juce::String getNoteName (int note) const;

    /** Name of the note (clamped to 0..127) in the octave numbering of the host as it is now. */
    juce::String getNoteNameForHost (int note) const;

    /** sign (2x - 1) * |2x - 1|^1.5, computed directly for any x. */
    static float getSCurve (float x);

    /** Semitones above the root of chord type 0..19; an empty list for any other type. */
    std::vector<int> getChordIntervals (int type) const;

    /** getSCurve over 0..1 in 128 points; input clamped to 0..1, linearly interpolated. */
    juce::dsp::LookupTableTransform<float> shuffleCurve;
    juce::String chordNames[numChordTypes];
    juce::String noteNames[numNotes];
    std::vector<std::vector<int>> chordIntervals;

private:
    static juce::String makeNoteName (int note, int octaveOffset);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedTable)
};
