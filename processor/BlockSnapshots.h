#pragma once

#include <juce_data_structures/juce_data_structures.h>

class BlockDrop;
class OperationHost;

/** Names one block snapshot: (snapshot << 32) | block. */
using SnapshotRef = juce::int64;

/** The sources of the snapshot pastes, written by the editor's copy buttons: the block snapshot last
    copied and the chainer snapshot last copied, each -1 until then (a paste then does nothing). */
struct SnapshotClipboard
{
    int srcBlock = -1;
    int srcSnap = -1;
    int chainerSnap = -1;
};

/** The block snapshot operations of the processor: switching the active snapshot of a block, clearing a
    snapshot and pasting one onto another. Values move between the block's parameters (the active
    snapshot) and the nodes "snaptree"/"blk" + b/"snp" + s (the stored ones).
*/
class BlockSnapshots
{
public:
    BlockSnapshots (OperationHost& processorToUse, const BlockDrop& dropToWaitFor);

    static SnapshotRef makeRef (int block, int snapshot) noexcept;
    static int refBlock (SnapshotRef ref) noexcept { return (int) (juce::int32) (ref & 0xffffffff); }
    static int refSnapshot (SnapshotRef ref) noexcept { return (int) (juce::int32) (ref >> 32); }

    void switchBlockSnapshot (int storeBlock, int loadBlock, int oldSnapshot, int newSnapshot);
    void initBlockSnapshot (SnapshotRef ref);
    void pasteBlockSnapshot (SnapshotRef source, SnapshotRef target);

    /** Writes the block's current parameter values into a snapshot node, in block-value order. */
    void storeBlockParameters (juce::ValueTree node, int block);

    /** Sets the block's parameters from a snapshot node (missing values as their defaults), and the
        model's current unit with them even where a parameter already held the value. */
    void loadBlockParameters (const juce::ValueTree& node, int block);

    /** Sets a parameter and hands the value it took to the model: a parameter that already holds the
        value notifies nobody, and the model's unit may not have held it. */
    static void loadParameter (OperationHost& processor, int index, float value);

    SnapshotClipboard clipboard;

private:
    OperationHost& processor;
    const BlockDrop& drop;

    JUCE_DECLARE_NON_COPYABLE (BlockSnapshots)
};
