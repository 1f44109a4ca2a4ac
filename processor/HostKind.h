#pragma once

#include <juce_core/juce_core.h>

/** The host families whose behaviour the plug-in adapts to (start alignment, note-name octaves,
    chord-pool octave words). Everything goes through currentHostKind() so that tests can inject a
    host without running inside one.
*/
enum class HostKind
{
    unrecognised, // JUCE could not tell the host
    steinberg, // Cubase, Nuendo, Wavelab, the VST3 test host
    logic,
    flStudio,
    proTools,
    sonar, // Cakewalk SONAR and Cakewalk by BandLab
    reaper,
    otherKnown // recognised by JUCE, but none of the above
};

/** The host this process runs in, or the injected one. */
HostKind currentHostKind();

/** Overrides what currentHostKind() reports; pass nullopt to go back to the real host. */
void setHostKindOverride (std::optional<HostKind> kind);

/** The live engine starts only on a beat in Steinberg hosts, Logic and unrecognised hosts. */
bool hostAlignsStart (HostKind kind);

/** Octave offset of note-name numbering: 2 by default (note 60 is C3), 1 in Pro Tools, Sonar,
    Cakewalk and Reaper (C4), 0 in FL Studio (C5). */
int hostNoteOctaveOffset (HostKind kind);
