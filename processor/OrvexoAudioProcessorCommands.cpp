// The processor's answers to the editor (PatternCommands). Each takes the state lock for its own run.
#include "processor/OrvexoAudioProcessor.h"
#include "processor/UndoStep.h"

// The clipboard keeps the source's two numbers rather than its contents; pasteBlockSnapshot builds
// the source reference from them when the paste runs.
void OrvexoAudioProcessor::copyBlockSnapshot (int block, int snapshot)
{
    const StateLock::Scope lock (processorLock);
    snapshotClipboard.srcBlock = block;
    snapshotClipboard.srcSnap = snapshot;
}

void OrvexoAudioProcessor::copyChainerSnapshot (int snapshot)
{
    const StateLock::Scope lock (processorLock);
    snapshotClipboard.chainerSnap = snapshot;
}

void OrvexoAudioProcessor::pasteBlockSnapshot (int targetBlock, int targetSnapshot)
{
    const StateLock::Scope lock (processorLock);
    const auto& clipboard = snapshotClipboard;
    // A negative block or snapshot number means there is no source to paste, and the call then
    // changes nothing.
    if (clipboard.srcBlock >= 0 && clipboard.srcSnap >= 0)
        pasteBlockSnapshot (BlockSnapshots::makeRef (clipboard.srcBlock, clipboard.srcSnap),
                            BlockSnapshots::makeRef (targetBlock, targetSnapshot));
}

// A drop is a copy followed by a paste, so it also replaces the clipboard's block source, and a
// later paste repeats from there. The outer lock keeps the pair together; both calls take the lock
// again, so StateLock has to be re-entrant.
void OrvexoAudioProcessor::dropBlockSnapshot (int sourceBlock, int sourceSnapshot, int targetBlock, int targetSnapshot)
{
    const StateLock::Scope lock (processorLock);
    copyBlockSnapshot (sourceBlock, sourceSnapshot);
    pasteBlockSnapshot (targetBlock, targetSnapshot);
}

void OrvexoAudioProcessor::dropChainerSnapshot (int sourceSnapshot, int targetSnapshot)
{
    const StateLock::Scope lock (processorLock);
    copyChainerSnapshot (sourceSnapshot);
    pasteChainerSnapshot (targetSnapshot);
}

void OrvexoAudioProcessor::initBlockSnapshot (int block, int snapshot)
{
    initBlockSnapshot (BlockSnapshots::makeRef (block, snapshot));
}

void OrvexoAudioProcessor::auditionChord (int chordType)
{
    // The audio thread reads the type after it sees the request.
    chordPreviewType = chordType;
    chordPreviewRequested = true;
}

void OrvexoAudioProcessor::setChordKeyLearnBlock (int block) { model.chordKeyLearnTarget = block; }

void OrvexoAudioProcessor::renderClip (int bars)
{
    clipEngine.reset();
    clipEngine.render (bars);
}

// This is a reference, not a copy: a caller that needs the clip after another renderClip should
// copy it first.
const ClipSequence& OrvexoAudioProcessor::getClipSequence() const { return clipEngine.getClipSequence(); }

// Returns false at once when the lock is taken, leaving both arguments as they were. On success
// the two flags come from the same moment of the undo history.
bool OrvexoAudioProcessor::tryReadUndoState (bool& canUndoNow, bool& canRedoNow)
{
    const StateLock::TryScope scope (processorLock);
    if (! scope.isLocked())
        return false;

    canUndoNow = undoManager.canUndo();
    canRedoNow = undoManager.canRedo();
    return true;
}

std::unique_ptr<juce::XmlElement> OrvexoAudioProcessor::createStateDocument (const juce::String& nameToSave)
{
    return std::make_unique<juce::XmlElement> (createStateXml (nameToSave));
}

bool OrvexoAudioProcessor::restoreStateDocument (const juce::XmlElement& document, const juce::String& nameToUse)
{
    return restoreStateFromXml (&document, 0, nameToUse);
}

// Waits for the lock and runs edit before returning. The function must not be empty, since calling
// an empty std::function throws.
void OrvexoAudioProcessor::editState (const std::function<void()>& edit)
{
    const StateLock::Scope scope (processorLock);
    edit();
}

// False means edit did not run, so the caller has to try again later.
bool OrvexoAudioProcessor::tryEditState (const std::function<void()>& edit)
{
    const StateLock::TryScope scope (processorLock);
    if (! scope.isLocked())
        return false;

    edit();
    return true;
}

void OrvexoAudioProcessor::commitParameterEdits()
{
    const StateLock::Scope scope (processorLock);
    // Without an undo manager for operationHost the call does nothing.
    if (UndoStep::undoManagerFor (operationHost) != nullptr)
        operationHost.commitParameterEdits();
}
