#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

#include "engine/ClipSequence.h"

namespace juce
{
class XmlElement;
}

/** What the editor may ask of the processor. Message thread. Each command takes the processor's state
    lock itself for as long as it needs it (and only tries it where it says so), so a panel never holds
    that lock; a command that must reach another thread hands the work over itself. Each pattern
    operation is one undo step.
*/
class PatternCommands
{
public:
    virtual ~PatternCommands() = default;

    //==============================================================================
    // Block and chainer snapshots. The copy source is kept until the next copy.
    virtual void copyBlockSnapshot (int block, int snapshot) = 0;
    virtual void copyChainerSnapshot (int snapshot) = 0;
    /** Pastes the copied block snapshot onto the target; nothing when no block snapshot was copied. */
    virtual void pasteBlockSnapshot (int targetBlock, int targetSnapshot) = 0;
    virtual void pasteChainerSnapshot (int targetSnapshot) = 0;
    /** A snapshot dropped on another of the same row: the source becomes the copy source, then pastes. */
    virtual void dropBlockSnapshot (int sourceBlock, int sourceSnapshot, int targetBlock, int targetSnapshot) = 0;
    virtual void dropChainerSnapshot (int sourceSnapshot, int targetSnapshot) = 0;
    virtual void initBlockSnapshot (int block, int snapshot) = 0;
    virtual void initChainerSnapshot (int snapshot) = 0;

    //==============================================================================
    // Blocks and units.
    /** A block header dropped on another: copies or swaps the blocks' steps. */
    virtual void dropBlock (int from, int to, bool copyOnly) = 0;
    virtual void randomizeBlock (int block, int lane, int resetMode) = 0;
    virtual void resetMidiFxUnit (int unit) = 0;

    //==============================================================================
    /** Plays the chord type at the audition root, octave, inversion and level on the next audio block. */
    virtual void auditionChord (int chordType) = 0;

    /** The block whose step chord the next played key teaches, or -1 for none. */
    virtual void setChordKeyLearnBlock (int block) = 0;

    //==============================================================================
    /** Renders the pattern offline for the clip; the sequence stays valid until the next render. */
    virtual void renderClip (int bars) = 0;
    virtual const ClipSequence& getClipSequence() const = 0;

    //==============================================================================
    virtual void undo() = 0;
    virtual void redo() = 0;
    /** Whether there is a step to undo and to redo; false when another call holds the state (asked again
        later). */
    virtual bool tryReadUndoState (bool& canUndo, bool& canRedo) = 0;

    //==============================================================================
    // The whole state, as a preset file holds it.
    virtual std::unique_ptr<juce::XmlElement> createStateDocument (const juce::String& presetName) = 0;
    virtual bool restoreStateDocument (const juce::XmlElement& document, const juce::String& presetName) = 0;

    //==============================================================================
    // Edits and reads of "mastertree" and the parameters that are not one of the commands above: a panel's
    // own tree writes run inside one of these so that a restore on a host's thread never sees them half
    // done.
    /** Runs the edit with the state held, waiting for it. */
    virtual void editState (const std::function<void()>& edit) = 0;
    /** Runs the edit only when the state is free now; false (and the edit not run) when another call
        holds it. A timer that reads or writes the tree uses this and tries again on a later tick. */
    virtual bool tryEditState (const std::function<void()>& edit) = 0;

    /** Writes the parameter values changed since the last undo step boundary into the current undo step,
        as the parameter state's own timer would, and nothing when none changed: a boundary of the
        editor's own (a gesture on a lane of steps). Nothing while an undo or redo runs. */
    virtual void commitParameterEdits() = 0;
};
