#pragma once

#include "processor/OrvexoAudioProcessor.h"

/** What the tests and benches see inside the processor beyond its public operations: the engines, the
    audio thread's key and audition lists, the restore flags and the operations' working state. Each
    function is named for what its callers check. Only tests and benches include this; the plug-in and
    the editor go through the processor's public calls and PatternCommands.
*/
struct OrvexoProcessorTestSeam
{
    using Processor = OrvexoAudioProcessor;

    //==============================================================================
    /** The live engine: a fixed random seed for repeatable output, what prepareToPlay gave it. */
    static MainEngine& mainEngine (Processor& p) noexcept { return p.mainEngine; }

    /** The clip renderer behind renderClip, driven directly by the clip benches. */
    static MidiFileGenerator& clipEngine (Processor& p) noexcept { return p.clipEngine; }

    /** The random source of the block randomizer, which the tests seed. */
    static juce::Random& random (Processor& p) noexcept { return p.random; }

    /** The paste sources the copy commands write; the tests set them to paste from a given source. */
    static SnapshotClipboard& snapshotClipboard (Processor& p) noexcept { return p.snapshotClipboard; }

    //==============================================================================
    /** The keys held in the arpeggiator mode, as the last block's MIDI left them. */
    static const std::vector<HeldNote>& heldNotes (const Processor& p) noexcept { return p.heldNotes; }

    /** The audition request and its chord type, which auditionChord raises and the next block takes. */
    static std::atomic<bool>& chordPreviewRequested (Processor& p) noexcept { return p.chordPreviewRequested; }
    static std::atomic<int>& chordPreviewType (Processor& p) noexcept { return p.chordPreviewType; }

    /** The audition notes' note-offs still due. */
    static const std::vector<Processor::PreviewNoteOff>& previewNoteOffs (const Processor& p) noexcept
    {
        return p.previewNoteOffs;
    }

    //==============================================================================
    /** What the last prepareToPlay kept. */
    static double currentSampleRate (const Processor& p) noexcept { return p.currentSampleRate; }
    static int preparedBlockSize (const Processor& p) noexcept { return p.preparedBlockSize; }

    /** Whether no state restore has run yet (accepted or not), and whether the constructor or a restore
        is running now. */
    static bool firstRestorePending (const Processor& p) noexcept { return p.firstRestorePending; }
    static bool restoring (const Processor& p) noexcept { return p.restoring; }

    /** What the last updateUndoRedoState found in the undo history. */
    static bool canUndo (const Processor& p) { return (bool) p.canUndo.getValue(); }
    static bool canRedo (const Processor& p) { return (bool) p.canRedo.getValue(); }
};
