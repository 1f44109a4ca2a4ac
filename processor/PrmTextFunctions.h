#pragma once

#include "processor/HostKind.h"

#include <juce_core/juce_core.h>

#include <functional>

/** Factories for the value-to-text functions that the host parameters show.

    Every function takes the value in the parameter's own units and ignores the maximum string length.
    Arithmetic is done in single precision, as the host hands the value over, and values are truncated
    toward zero unless a kind says floor.
*/
struct PrmTextFunctions
{
    using TextFunction = std::function<juce::String (float value, int maximumStringLength)>;

    /** The word at the truncated value, the index held to the list. The function keeps its own copy. */
    static TextFunction labelText (juce::StringArray words);

    /** "ON" above 0.5, else "OFF". */
    static TextFunction onOffText();

    /** "Left" above 0.5, else "Top". */
    static TextFunction topLeftText();

    /** "--" whatever the value. */
    static TextFunction placeholderText();

    /** "OFF" for 0, else the number. */
    static TextFunction offOrNumberText();

    /** The value plus one. */
    static TextFunction oneBasedText();

    /** "--" for 0 (no controller), else the controller number, value - 1. */
    static TextFunction ccNumberText();

    /** The value as a whole number. */
    static TextFunction integerText();

    /** value - offset, with a "+" above the offset. */
    static TextFunction signedOffsetText (int offset);

    /** value - 2, without a "+". */
    static TextFunction octaveText();

    /** "-" for an undivided step, else "/2", "/3", "/4". */
    static TextFunction divideText();

    /** 0..1 as "-100%".."+100%", 0.5 being "0%". */
    static TextFunction shuffleText();

    /** 0..2 as a percentage, never below "1%". */
    static TextFunction harmonyVelocityText();

    /** 0..1 as 0..100, without a "%". */
    static TextFunction percentNumberText();

    /** 0..1 as a velocity threshold 0..127. */
    static TextFunction thresholdText();

    /** 0..1 as "1  :  1".."10  :  1" in tenths. */
    static TextFunction ratioText();

    /** -1..1 as "-64".."+64". */
    static TextFunction gainText();

    /** The MIDI note of a base-note choice: value * 12 + 24. */
    static TextFunction baseNoteText();

    /** 0..1 as a velocity 0..127. */
    static TextFunction previewVelocityText();

    /** The ten octave words of the chord-pool octave choice, highest octave first; their numbering
        follows the octave naming of the host's own note names. */
    static juce::StringArray chordPoolOctaveLabels (HostKind host);
};
