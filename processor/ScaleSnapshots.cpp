/*
 * Leaves one scale snapshot and enters another, under the processor's lock and inside an UndoStep.
 * Root, root shift and the twelve keys go into the old node first, then the model's current row
 * moves, and last the new node's root and shift are loaded into their parameters. The order
 * matters because those parameters hold the old snapshot's values until that last load.
 */
#include "processor/ScaleSnapshots.h"

#include "processor/BlockSnapshots.h"
#include "processor/OperationHost.h"
#include "processor/SnapshotNodes.h"
#include "processor/UndoStep.h"

namespace
{
using SN = SnapshotNodes;

const juce::Identifier rootId ("J_C_b");
const juce::Identifier rootShiftId ("J_C_c");
const juce::Identifier nameId ("J_C_z");
} // namespace

ScaleSnapshots::ScaleSnapshots (OperationHost& processorToUse) : processor (processorToUse) {}

void ScaleSnapshots::switchScaleSnapshot (int oldSnapshot, int newSnapshot, const juce::String& name)
{
    const StateLock::Scope lock (processor.processorLock);

    oldSnapshot = juce::jlimit (0, SN::numScaleSnapshots - 1, oldSnapshot);
    newSnapshot = juce::jlimit (0, SN::numScaleSnapshots - 1, newSnapshot);

    const UndoStep step (processor);
    auto* um = UndoStep::undoManagerFor (processor);
    auto& scale = processor.model.midiFx.scale;

    // The key writes below must not reload the current row while it is being left.
    const juce::ScopedValueSetter<RelaxedAtomic<std::uint8_t>> switching (scale.scaleSwitching, (std::uint8_t) 1);

    auto oldNode = SN::getOrCreateChild (processor.masterTree, SN::snapshotType (oldSnapshot), um);

    float root = 0.0f, rootShift = 0.0f;
    processor.getParameterValue (root, SN::scaleRootParam);
    processor.getParameterValue (rootShift, SN::scaleRootShiftParam);
    processor.setTreeProperty (oldNode, rootId, (int) root);
    processor.setTreeProperty (oldNode, rootShiftId, rootShift > 0.5f ? 1 : 0);

    // Written without the undo manager, so undo does not bring back an earlier name.
    if (name.isNotEmpty())
        oldNode.setProperty (nameId, name, nullptr);

    const auto row = scale.getRow (oldSnapshot);

    // A key counts as on when it maps to itself: map[1] == 0 stores key 1 as 0.
    for (int k = 0; k < 12; ++k)
        processor.setTreeProperty (oldNode, scale.keyIds[k], row.map[k] == k ? 1 : 0);

    // SnapshotSwitchHandler compares this row with the parameter to see whether a switch is still
    // due.
    scale.currentRow = newSnapshot;

    const auto newNode = SN::getOrCreateChild (processor.masterTree, SN::snapshotType (newSnapshot), um);
    BlockSnapshots::loadParameter (processor, SN::scaleRootParam, SN::read (newNode, rootId, 0.0f));
    BlockSnapshots::loadParameter (processor, SN::scaleRootShiftParam, SN::read (newNode, rootShiftId, 0.0f));
}
