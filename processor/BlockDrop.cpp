/*
 * Copies or swaps two blocks in two stages joined by the pending flag. dropBlock notes both
 * current units and live values, and applyBlockDrop then changes the randomizer settings, model
 * and snapshot nodes under the processor's lock and starts the timer. finishBlockDrop writes the
 * noted values into the parameters and empties the record. The notes have to be taken before the
 * rebuild, because the blocks' former state is replaced there.
 */
#include "processor/BlockDrop.h"

#include "processor/BlockIndex.h"
#include "processor/BlockSnapshots.h"
#include "processor/OperationHost.h"
#include "processor/SnapshotNodes.h"
#include "processor/UndoStep.h"

namespace
{
using SN = SnapshotNodes;

// A step's lane by its stored-lane index ("d" .. "z"), as the block model holds it.
float stepField (const BlkStep& step, int lane) noexcept
{
    // The letter picks the field, so the order of the stored lanes can change without touching the
    // cases. The lane indexes the table unchecked and must be a valid stored lane. Direction and
    // size, letters a and b, belong to the unit and are written by storeBlockSnapshot.
    switch (BlkMainData::storedLaneLetters[lane])
    {
        case 'd':
            return (float) step.pitch;
        case 'e':
            return (float) step.on;
        case 'f':
            return (float) step.slur;
        case 'g':
            return (float) step.octave;
        case 'h':
            return (float) step.chance;
        case 'i':
            return (float) step.velocity;
        case 'j':
            return (float) step.gate;
        case 'k':
            return (float) step.divide;
        case 'w':
            return (float) step.divideVelocity;
        case 'l':
            return (float) step.chordOn;
        case 'm':
            return (float) step.cc[0];
        case 'n':
            return (float) step.cc[1];
        case 'o':
            return (float) step.cc[2];
        case 'p':
            return (float) step.cc[3];
        case 'q':
            return (float) step.locked;
        case 'r':
            return (float) step.chordNotes[0];
        case 's':
            return (float) step.chordNotes[1];
        case 't':
            return (float) step.chordNotes[2];
        case 'u':
            return (float) step.chordNotes[3];
        case 'v':
            return (float) step.chordNotes[4];
        case 'x':
            return (float) step.arpKey;
        case 'y':
            return (float) step.arpTranspose;
        case 'z':
            return (float) step.scaleOn;
        default:
            return 0.0f;
    }
}
} // namespace

BlockDrop::BlockDrop (OperationHost& processorToUse) : processor (processorToUse) {}

// Returned by name, the list is moved or built in place and keeps its reserved room; a copy of it
// need not.
BlockValues BlockDrop::makeCaptureList()
{
    BlockValues values;
    values.reserve ((size_t) SN::numBlockValues);
    return values;
}

void BlockDrop::capture (BlockValues& values, int block)
{
    // Clearing keeps the capacity, so refilling with the same number of values needs no new
    // memory.
    values.clear();

    for (int e = 0; e < SN::numBlockValues; ++e)
    {
        float value = 0.0f;
        processor.getParameterValue (value, SN::blockValueParam (block, e));
        values.push_back (value);
    }
}

void BlockDrop::dropBlock (int from, int to, bool copyOnly)
{
    // Limited before the comparison, so 7 dropped on 9 counts as a block dropped on itself and
    // does nothing.
    from = limited (from);
    to = limited (to);

    if (from == to)
        return;

    // Its values belong to the blocks as that drop left them, so it lands before this one starts.
    if (pending)
        finishBlockDrop();

    const UndoStep step (processor);

    // Both unit numbers are noted now because applyBlockDrop needs them after the model has
    // changed.
    dropSourceBlock = from;
    dropSourceSnapshot = processor.model.blocks[from].currentUnit;
    dropTargetBlock = to;
    dropTargetSnapshot = processor.model.blocks[to].currentUnit;
    dropCopyOnly = copyOnly;

    // Reads the parameters, so it must follow the finishing of an earlier drop and precede the
    // snapshot writes in applyBlockDrop.
    capture (capturedSourceValues, from);
    capture (capturedTargetValues, to);

    applyBlockDrop (from, to, copyOnly);
}

void BlockDrop::exchangeRandomizerSettings (int from, int to, bool copyOnly)
{
    auto& tree = processor.masterTree;
    // Gives names such as K_C_a4, the amount of randomizer lane 4 in block 2.
    const auto fromPrefix = "K_" + blockPrefix (from);
    const auto toPrefix = "K_" + blockPrefix (to);

    for (int r = 0; r < 10; ++r)
    {
        // The lock first, then the amount; an amount never written reads as 1.
        for (auto [letter, fallback] : { std::pair<const char*, float> { "b", 0.0f }, { "a", 1.0f } })
        {
            const auto toName = toPrefix + letter + juce::String (r);
            const auto fromName = fromPrefix + letter + juce::String (r);
            // Saved before the target is overwritten. In a swap with 0.3 in the source and nothing
            // written in the target, the target gets 0.3 and the source gets 1.
            const auto kept = SN::read (tree, toName, fallback);

            processor.setTreeProperty (tree, toName, SN::read (tree, fromName, fallback));

            if (! copyOnly)
                processor.setTreeProperty (tree, fromName, kept);
        }
    }
}

// Works from the unit numbers that dropBlock recorded, so those must belong to the same pair of
// blocks.
void BlockDrop::applyBlockDrop (int from, int to, bool copyOnly)
{
    from = limited (from);
    to = limited (to);

    if (from == to)
        return;

    // Held to the end, so another thread that takes this lock never sees the tree and model half
    // changed. Declared before the undo step, it is released after the step has ended.
    const StateLock::Scope lock (processor.processorLock);
    const UndoStep step (processor);

    rebuild (from, to, copyOnly);
    // Set before the parameter writes below, so whatever they trigger already sees the drop as
    // pending.
    pending = true;

    // These writes start switches on this thread (the listener re-enters the lock this thread holds);
    // the model's current units are already these, so they have nothing to do.
    if (! copyOnly)
        processor.setParameterValue (SN::blockSnapParam (from), (float) dropTargetSnapshot);

    // The units cross over: if block 1 on unit 3 is swapped with block 5 on unit 6, block 1 goes
    // to 6 and block 5 to 3.
    processor.setParameterValue (SN::blockSnapParam (to), (float) dropSourceSnapshot);

    processor.startTimer (finishTimerId, finishDelayMs);
}

void BlockDrop::rebuild (int from, int to, bool copyOnly)
{
    auto* um = UndoStep::undoManagerFor (processor);
    auto snaptree = SN::getOrCreateChild (processor.masterTree, SN::snaptreeType, um);

    exchangeRandomizerSettings (from, to, copyOnly);

    auto fromNode = SN::getOrCreateChild (snaptree, SN::blockType (from), um);
    auto toNode = SN::getOrCreateChild (snaptree, SN::blockType (to), um);
    // Makes sure the current units have nodes, so they are among the types collected below even if
    // nothing was stored for them before.
    SN::getOrCreateChild (fromNode, SN::snapshotType (dropSourceSnapshot), um);
    SN::getOrCreateChild (toNode, SN::snapshotType (dropTargetSnapshot), um);

    // Must come before the nodes are filled, since their contents are read from the model.
    if (copyOnly)
        processor.model.copyBlock (from, to);
    else
        processor.model.swapBlocks (from, to);

    // Only the node types are carried over; the property names contain the block's letter, so the
    // old nodes could not simply change places. The lists are taken before the children are
    // removed.
    juce::Array<juce::Identifier> targetTypes, sourceTypes;

    for (const auto& child : toNode)
        targetTypes.add (child.getType());

    for (const auto& child : fromNode)
        sourceTypes.add (child.getType());

    // Rebuilt through the undo manager, so that undoing the drop brings the old nodes back.
    if (! copyOnly)
        fromNode.removeAllChildren (um);

    toNode.removeAllChildren (um);

    if (! copyOnly)
        for (const auto& type : targetTypes)
            fromNode.appendChild (juce::ValueTree (type), um);

    // With source nodes for units 0 and 3 and a target node for 1, the target ends with 0 and 3,
    // and after a swap the source ends with 1.
    for (const auto& type : sourceTypes)
        toNode.appendChild (juce::ValueTree (type), um);

    // Each rebuilt node holds the model's unit after the copy or swap.
    for (int i = 0; i < SN::numSnapshots; ++i)
    {
        // A unit without a node gives an invalid tree and is skipped, so no extra snapshots
        // appear.
        if (! copyOnly)
            if (auto node = fromNode.getChildWithName (SN::snapshotType (i)); node.isValid())
                storeBlockSnapshot (node, from, processor.model.blocks[from].units[i]);

        if (auto node = toNode.getChildWithName (SN::snapshotType (i)); node.isValid())
            storeBlockSnapshot (node, to, processor.model.blocks[to].units[i]);
    }
}

// A ValueTree is a shared handle, so writing to this by-value argument changes the node in the
// tree.
void BlockDrop::storeBlockSnapshot (juce::ValueTree node, int block, const BlkUnit& unit)
{
    const auto prefix = blockPrefix (limited (block));
    processor.setTreeProperty (node, prefix + "a", unit.direction);
    processor.setTreeProperty (node, prefix + "b", unit.size);

    for (int lane = 0; lane < SN::numStoredLanes; ++lane)
        for (int s = 0; s < SN::numSteps; ++s)
            processor.setTreeProperty (node,
                                       SN::blockValueName (block, SN::blockValueElement (lane, s)),
                                       stepField (unit.steps[s], lane));
}

void BlockDrop::applyBlockValues (const BlockValues& values, int block)
{
    // An empty or partial list is ignored as a whole, so a block is never loaded with only some of
    // its values.
    if ((int) values.size() != SN::numBlockValues)
        return;

    for (int e = 0; e < SN::numBlockValues; ++e)
        BlockSnapshots::loadParameter (processor, SN::blockValueParam (limited (block), e), values[(size_t) e]);
}

void BlockDrop::finishBlockDrop()
{
    // Stopped first, which makes the timer fire once per drop and cancels the waiting tick when a
    // new drop finishes this one early.
    processor.stopTimer (finishTimerId);

    if (! pending)
        return;

    // Part of the drop's undo step, unless another one has begun since.
    const UndoStep step (processor, UndoStep::Kind::joinCurrent);

    // In a swap the source block takes the target's values; in a copy it keeps its own.
    if (! dropCopyOnly)
        applyBlockValues (capturedTargetValues, dropSourceBlock);

    applyBlockValues (capturedSourceValues, dropTargetBlock);

    // Emptied so the getters report nothing once the drop is over; the room stays for the next
    // capture.
    capturedSourceValues.clear();
    capturedTargetValues.clear();
    pending = false;
}
