/*
 * Moves the chainer between its live form, which is parameters and cell properties on the master
 * tree, and one node per stored snapshot. A switch stores the live values, changes the model's row
 * and loads the new node; clear and paste edit nodes first and touch the live values only when the
 * active snapshot is the target. The cells' block weights take their own path: store() and load()
 * leave them out, so clear and paste handle them separately.
 */
#include "processor/ChainerSnapshots.h"

#include "processor/BlockIndex.h"
#include "processor/BlockSnapshots.h"
#include "processor/OperationHost.h"
#include "processor/SnapshotNodes.h"
#include "processor/UndoStep.h"

namespace
{
using SN = SnapshotNodes;
} // namespace

ChainerSnapshots::ChainerSnapshots (OperationHost& processorToUse, const SnapshotClipboard& clipboardToUse)
    : processor (processorToUse), clipboard (clipboardToUse)
{
}

// Missing levels are created through the undo manager, so the callers open their UndoStep first.
juce::ValueTree ChainerSnapshots::getChainerNode()
{
    auto* um = UndoStep::undoManagerFor (processor);
    return SN::getOrCreateChild (SN::getOrCreateChild (processor.masterTree, SN::snaptreeType, um),
                                 SN::chainerType,
                                 um);
}

void ChainerSnapshots::store (juce::ValueTree node)
{
    // The property is named by the position in the list, not by the parameter's index; load()
    // pairs them the same way.
    for (int i = 0; i < SN::numStoredChainerParams; ++i)
    {
        float value = 0.0f;
        processor.getParameterValue (value, SN::storedChainerParams[i]);
        processor.setTreeProperty (node, SN::storedChainerName (i), value);
    }

    // A cell the grid never wrote holds its default, and is stored as that.
    const auto& tree = processor.masterTree;

    for (int n = 0; n < SN::numCells; ++n)
    {
        // The order is a text ended by a zero, in which each letter stands for one property of the
        // cell.
        for (auto* letter = SN::cellStoreOrder; *letter != 0; ++letter)
        {
            const auto& name = SN::cellName (*letter, n);
            processor.setTreeProperty (node, name, SN::read (tree, name, SN::cellDefault (*letter, n)));
        }

        for (int k = 0; k < SN::numCellToggles; ++k)
        {
            const auto& name = SN::cellToggleName (n, k);
            processor.setTreeProperty (node, name, SN::read (tree, name, 0.0f));
        }
    }
}

// The model's currentRow must already be the row this node belongs to, because the values written
// here also feed the model. Properties the node lacks load as defaults, so a node just created
// gives a default chainer.
void ChainerSnapshots::load (const juce::ValueTree& node)
{
    for (int i = 0; i < SN::numStoredChainerParams; ++i)
        BlockSnapshots::loadParameter (processor,
                                       SN::storedChainerParams[i],
                                       SN::read (node, SN::storedChainerName (i), SN::storedChainerDefaults[i]));

    for (int n = 0; n < SN::numCells; ++n)
    {
        for (auto* letter = SN::cellLoadOrder; *letter != 0; ++letter)
        {
            const auto& name = SN::cellName (*letter, n);
            writeLive (name, SN::read (node, name, SN::cellDefault (*letter, n)));
        }

        for (int k = 0; k < SN::numCellToggles; ++k)
        {
            const auto& name = SN::cellToggleName (n, k);
            writeLive (name, SN::read (node, name, 0.0f));
        }
    }
}

void ChainerSnapshots::writeLive (const juce::Identifier& name, float value)
{
    // The model is handed the value even when the property already holds it: its new row may not.
    processor.setTreePropertyFeedingModel (processor.masterTree, name, value);
}

//==============================================================================
void ChainerSnapshots::switchChainerSnapshot (int oldSnapshot, int newSnapshot)
{
    // Undo and redo wait on this lock too, so they cannot see the old values stored but the new
    // ones not yet loaded.
    const StateLock::Scope lock (processor.processorLock);

    oldSnapshot = limited (oldSnapshot);
    newSnapshot = limited (newSnapshot);

    // Leaves before an undo step is opened or a node created.
    if (oldSnapshot == newSnapshot)
        return;

    const UndoStep step (processor);

    auto chainer = getChainerNode();
    auto* um = UndoStep::undoManagerFor (processor);
    auto oldNode = SN::getOrCreateChild (chainer, SN::snapshotType (oldSnapshot), um);
    const auto newNode = SN::getOrCreateChild (chainer, SN::snapshotType (newSnapshot), um);

    // Has to run before load(), which overwrites the very parameters and cell properties saved
    // here.
    store (oldNode);

    // The new row already holds its own probabilities; only cells and parameters come from the node.
    processor.model.blockChainer.currentRow = newSnapshot;
    load (newNode);
}

void ChainerSnapshots::initChainerSnapshot (int snapshot)
{
    const UndoStep step (processor);

    auto chainer = getChainerNode();
    snapshot = limited (snapshot);

    // Removed before the model is refreshed below, so that a reload from the tree no longer finds
    // the old values. The weights kept in the node go with it.
    if (auto node = chainer.getChildWithName (SN::snapshotType (snapshot)); node.isValid())
        chainer.removeChild (node, UndoStep::undoManagerFor (processor));

    // A stored snapshot that is gone plays as the defaults once the chainer switches to it.
    if (snapshot != processor.model.blockChainer.currentRow)
    {
        // The live values belong to another snapshot and stay untouched; only the model rereads
        // the tree.
        processor.model.loadChainerFromTree (processor.masterTree);
        return;
    }

    BlockSnapshots::loadParameter (processor, SN::chainerPowerParam, 1.0f);

    for (int i = 0; i < SN::numStoredChainerParams; ++i)
        BlockSnapshots::loadParameter (processor, SN::storedChainerParams[i], SN::storedChainerDefaults[i]);

    // The probability copies on "mastertree" reset the model's active row; the editor reads them from
    // the node, which is gone, and shows the default 1.
    for (int n = 0; n < SN::numCells; ++n)
    {
        for (auto* letter = SN::cellLoadOrder; *letter != 0; ++letter)
            writeLive (SN::cellName (*letter, n), SN::cellDefault (*letter, n));

        // Removing the node does not reach the weights already in the model's active row, so they
        // are written one by one.
        for (int b = 0; b < SN::numBlockWeights; ++b)
            writeLive (SN::cellWeightName (n, b), 1.0f);

        for (int k = 0; k < SN::numCellToggles; ++k)
            writeLive (SN::cellToggleName (n, k), 0.0f);
    }
}

void ChainerSnapshots::pasteChainerSnapshot (int targetSnapshot)
{
    const UndoStep step (processor);

    const int copied = clipboard.chainerSnap;

    if (copied < 0 || targetSnapshot < 0)
        return;

    auto chainer = getChainerNode();
    // Negative targets have already returned, so only the upper end needs a cap: 9 becomes 7.
    const int target = juce::jmin (7, targetSnapshot);
    const int source = limited (copied);

    if (source == target)
        return;

    auto* um = UndoStep::undoManagerFor (processor);
    // A source that was never stored gets an empty node here, and the paste then writes defaults.
    auto sourceNode = SN::getOrCreateChild (chainer, SN::snapshotType (source), um);
    auto targetNode = SN::getOrCreateChild (chainer, SN::snapshotType (target), um);
    auto& chainerModel = processor.model.blockChainer;

    // The active snapshot's node may be stale: its values live in the parameters and on "mastertree".
    if (source == chainerModel.currentRow)
        store (sourceNode);

    // The fallback is written out when the source lacks a property, so no earlier value of the
    // target survives among the copied names.
    const auto copy = [&] (const juce::Identifier& name, float fallback)
    { processor.setTreeProperty (targetNode, name, SN::read (sourceNode, name, fallback)); };

    for (int i = 0; i < SN::numStoredChainerParams; ++i)
        copy (SN::storedChainerName (i), SN::storedChainerDefaults[i]);

    for (int n = 0; n < SN::numCells; ++n)
    {
        for (auto* letter = SN::cellLoadOrder; *letter != 0; ++letter)
            copy (SN::cellName (*letter, n), SN::cellDefault (*letter, n));

        // The weights come from the source node as it stands, even for the active snapshot, since
        // store() does not write them.
        for (int b = 0; b < SN::numBlockWeights; ++b)
            copy (SN::cellWeightName (n, b), 1.0f);

        for (int k = 0; k < SN::numCellToggles; ++k)
            copy (SN::cellToggleName (n, k), 0.0f);
    }

    if (target != chainerModel.currentRow)
    {
        processor.model.loadChainerFromTree (processor.masterTree);
        return;
    }

    // Brings over the parameters, cells and toggles, but not the weights, which follow below.
    load (targetNode);

    auto& row = chainerModel.rows[target];

    // The target is the active row here, so its weights go straight into the model. They are
    // limited on the way: a stored 1.4 plays as 1, and a missing one also as 1.
    for (int n = 0; n < SN::numCells; ++n)
        for (int b = 0; b < SN::numBlockWeights; ++b)
            row.cells[n].blockWeights[b] =
                juce::jlimit (0.0f, 1.0f, SN::read (targetNode, SN::cellWeightName (n, b), 1.0f));
}
