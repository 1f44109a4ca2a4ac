#pragma once

#include <juce_data_structures/juce_data_structures.h>

class OperationHost;
struct SnapshotClipboard;

/** The chainer snapshot operations of the processor: switching the active chainer snapshot, clearing
    one and pasting one onto another. The live chainer is six parameters plus the 64 chain cells on
    "mastertree"; a stored snapshot is the node "snaptree"/"bc"/"snp" + s, which also holds the cells'
    block probabilities, for the active snapshot too.
*/
class ChainerSnapshots
{
public:
    /** The paste takes its source from the clipboard's chainerSnap. */
    ChainerSnapshots (OperationHost& processorToUse, const SnapshotClipboard& clipboardToUse);

    void switchChainerSnapshot (int oldSnapshot, int newSnapshot);
    void initChainerSnapshot (int snapshot);
    void pasteChainerSnapshot (int targetSnapshot);

private:
    juce::ValueTree getChainerNode();
    void store (juce::ValueTree node);
    void load (const juce::ValueTree& node);
    void writeLive (const juce::Identifier& name, float value);

    OperationHost& processor;
    const SnapshotClipboard& clipboard;

    JUCE_DECLARE_NON_COPYABLE (ChainerSnapshots)
};
