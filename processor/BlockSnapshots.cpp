/*
 * Moves a block's values between its parameters, which hold the active snapshot, and the tree
 * nodes that hold stored ones. A switch saves the outgoing values, changes the model's current
 * unit and then loads the incoming node. Clear and paste edit the nodes first, then bring either
 * the parameters or, for a snapshot that is not active, only the model up to date. Each operation
 * opens its UndoStep before it changes the tree.
 */
#include "processor/BlockSnapshots.h"

#include "processor/BlockDrop.h"
#include "processor/BlockIndex.h"
#include "processor/OperationHost.h"
#include "processor/SnapshotNodes.h"
#include "processor/UndoStep.h"

namespace
{
using SN = SnapshotNodes;

// What a clear writes into the active snapshot; the arp lanes "x", "y" and "z" keep their values.
bool isClearedLane (int lane) noexcept { return lane < SN::arpKeyLane; }
} // namespace

BlockSnapshots::BlockSnapshots (OperationHost& processorToUse, const BlockDrop& dropToWaitFor)
    : processor (processorToUse), drop (dropToWaitFor)
{
}

SnapshotRef BlockSnapshots::makeRef (int block, int snapshot) noexcept
{
    // The casts through 32 unsigned bits keep a negative block from spreading its sign into the
    // snapshot half. Block 3 with snapshot 2 gives 0x200000003; block -1 fills only the low half,
    // and refBlock reads it back as -1.
    return (SnapshotRef) (((juce::uint64) (juce::uint32) snapshot << 32) | (juce::uint32) block);
}

void BlockSnapshots::loadParameter (OperationHost& p, int index, float value)
{
    // Node values may come from a document: a value that is no number, or lies outside the
    // parameter's range, is never handed on as it is.
    if (! juce::isPositiveAndBelow (index, KvParamBase::numParameters))
        return;

    // An infinity takes the default just as a NaN does, not the nearer end of the range.
    value = std::isfinite (value) ? p.paramProfile.getRange (index).getRange().clipValue (value)
                                  : p.paramProfile.getDefault (index);
    p.setParameterValue (index, value);

    // The parameter converts the value to 0..1 and back, which may change it slightly, so the
    // model gets what is read back. With no parameter at this index, taken keeps the value set
    // here.
    float taken = value;
    p.getParameterValue (taken, index);
    p.model.parameterChanged (p.paramIds[index], taken);
}

void BlockSnapshots::storeBlockParameters (juce::ValueTree node, int block)
{
    for (int e = 0; e < SN::numBlockValues; ++e)
    {
        float value = 0.0f;
        processor.getParameterValue (value, SN::blockValueParam (block, e));
        processor.setTreeProperty (node, SN::blockValueName (block, e), value);
    }
}

void BlockSnapshots::loadBlockParameters (const juce::ValueTree& node, int block)
{
    for (int e = 0; e < SN::numBlockValues; ++e)
        loadParameter (processor,
                       SN::blockValueParam (block, e),
                       SN::read (node, SN::blockValueName (block, e), SN::blockValueDefault (e)));
}

//==============================================================================
void BlockSnapshots::switchBlockSnapshot (int storeBlock, int loadBlock, int oldSnapshot, int newSnapshot)
{
    // undo() and redo() take the same lock, so neither can run between the store and the load.
    const StateLock::Scope lock (processor.processorLock);

    storeBlock = limited (storeBlock);
    loadBlock = limited (loadBlock);
    oldSnapshot = limited (oldSnapshot);
    newSnapshot = limited (newSnapshot);

    // The same snapshot number on another block still counts as a switch: block 0 to block 1, both
    // at snapshot 2, goes on.
    if (storeBlock == loadBlock && oldSnapshot == newSnapshot)
        return;

    const UndoStep step (processor);
    auto* um = UndoStep::undoManagerFor (processor);

    auto snaptree = SN::getOrCreateChild (processor.masterTree, SN::snaptreeType, um);
    auto storeNode = SN::getOrCreateChild (snaptree, SN::blockType (storeBlock), um);
    auto loadNode = SN::getOrCreateChild (snaptree, SN::blockType (loadBlock), um);
    auto oldNode = SN::getOrCreateChild (storeNode, SN::snapshotType (oldSnapshot), um);
    const auto newNode = SN::getOrCreateChild (loadNode, SN::snapshotType (newSnapshot), um);

    // While a drop waits to write its captured values, the parameters are not the block's.
    if (! drop.isPending())
        storeBlockParameters (oldNode, storeBlock);

    // Set between store and load: loadParameter feeds the model's current unit, so with the old
    // one still set the outgoing unit would be overwritten.
    processor.model.blocks[loadBlock].currentUnit = newSnapshot;
    loadBlockParameters (newNode, loadBlock);
}

void BlockSnapshots::initBlockSnapshot (SnapshotRef ref)
{
    const UndoStep step (processor);

    const int block = limited (refBlock (ref));
    const int snapshot = limited (refSnapshot (ref));

    // A child looked up in an invalid tree is invalid too, so a missing level ends in an invalid
    // node and nothing is created.
    auto blockNode = processor.masterTree.getChildWithName (SN::snaptreeType).getChildWithName (SN::blockType (block));
    const auto node = blockNode.getChildWithName (SN::snapshotType (snapshot));

    if (node.isValid())
        blockNode.removeChild (node, UndoStep::undoManagerFor (processor));

    // A stored snapshot that is gone plays as the defaults, wherever a chain cell picks it.
    if (snapshot != processor.model.blocks[block].currentUnit)
    {
        processor.model.loadBlocksFromTree (processor.model.blocks[block], processor.masterTree, block);
        return;
    }

    // The first two values stand outside the lanes; after them the lanes repeat every
    // numStoredLanes values, so value 2 and value 2 + numStoredLanes are both lane 0.
    for (int e = 0; e < SN::numBlockValues; ++e)
        if (e < 2 || isClearedLane ((e - 2) % SN::numStoredLanes))
            loadParameter (processor, SN::blockValueParam (block, e), SN::blockValueDefault (e));
}

void BlockSnapshots::pasteBlockSnapshot (SnapshotRef source, SnapshotRef target)
{
    if (drop.isPending())
        return;

    const UndoStep step (processor);

    // Tested before the indices are limited, because -1 in the clipboard means nothing was copied
    // yet.
    if (refBlock (source) < 0 || refSnapshot (source) < 0)
        return;

    auto snaptree = processor.masterTree.getChildWithName (SN::snaptreeType);

    if (! snaptree.isValid())
        return;

    const int targetBlock = limited (refBlock (target));
    const int targetSnapshot = limited (refSnapshot (target));
    const int sourceBlock = juce::jmin (7, refBlock (source));
    const int sourceSnapshot = juce::jmin (7, refSnapshot (source));

    if (sourceBlock == targetBlock && sourceSnapshot == targetSnapshot)
        return;

    auto* um = UndoStep::undoManagerFor (processor);

    auto sourceNode = SN::getOrCreateChild (SN::getOrCreateChild (snaptree, SN::blockType (sourceBlock), um),
                                            SN::snapshotType (sourceSnapshot),
                                            um);

    // The active snapshot's node may be stale: its values live in the parameters.
    if (sourceSnapshot == processor.model.blocks[sourceBlock].currentUnit)
        storeBlockParameters (sourceNode, sourceBlock);

    auto targetNode = SN::getOrCreateChild (SN::getOrCreateChild (snaptree, SN::blockType (targetBlock), um),
                                            SN::snapshotType (targetSnapshot),
                                            um);

    // Value names are built per block, so each value is read under the source block's name and
    // written under the target's. Values the source lacks are written as defaults, which replaces
    // whatever the target held.
    for (int e = 0; e < SN::numBlockValues; ++e)
        processor.setTreeProperty (
            targetNode,
            SN::blockValueName (targetBlock, e),
            SN::read (sourceNode, SN::blockValueName (sourceBlock, e), SN::blockValueDefault (e)));

    auto& block = processor.model.blocks[targetBlock];

    if (targetSnapshot != block.currentUnit)
        processor.model.loadBlocksFromTree (block, processor.masterTree, targetBlock);
    else
        loadBlockParameters (targetNode, targetBlock);
}
