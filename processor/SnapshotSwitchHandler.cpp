#include "processor/SnapshotSwitchHandler.h"

#include "processor/BlockSnapshots.h"
#include "processor/ChainerSnapshots.h"
#include "processor/OperationHost.h"
#include "processor/ScaleSnapshots.h"
#include "processor/SnapParameterAction.h"
#include "processor/SnapshotNodes.h"
#include "processor/UndoStep.h"

namespace
{
using SN = SnapshotNodes;
} // namespace

SnapshotSwitchHandler::SnapshotSwitchHandler (OperationHost& processorToUse,
                                              const bool& restoringFlag,
                                              BlockSnapshots& blockSnapshotsToUse,
                                              ChainerSnapshots& chainerSnapshotsToUse,
                                              ScaleSnapshots& scaleSnapshotsToUse)
    : processor (processorToUse)
    , restoring (restoringFlag)
    , blockSnapshots (blockSnapshotsToUse)
    , chainerSnapshots (chainerSnapshotsToUse)
    , scaleSnapshots (scaleSnapshotsToUse)
{
    const char* watched[] = { "I_e", "A_c", "B_c", "C_c", "D_c", "E_c", "F_c", "G_c", "H_c", "J_C_f" };
    for (int i = 0; i < numWatched; ++i)
        watchedParamIds[i] = watched[i];

    startTimer (tickMs);
}

SnapshotSwitchHandler::~SnapshotSwitchHandler() { stopTimer(); }

int SnapshotSwitchHandler::findWatched (const juce::String& parameterId) const noexcept
{
    for (int i = 0; i < numWatched; ++i)
        if (parameterId == watchedParamIds[i])
            return i;

    return -1;
}

int SnapshotSwitchHandler::parameterIndex (int watchedIndex) noexcept
{
    if (watchedIndex == chainerWatched)
        return SN::chainerSnapParam;

    if (watchedIndex == scaleWatched)
        return SN::scaleSnapParam;

    return SN::blockSnapParam (watchedIndex - 1);
}

int SnapshotSwitchHandler::modelSnapshot (int watchedIndex) const noexcept
{
    const auto& model = processor.model;

    if (watchedIndex == chainerWatched)
        return model.blockChainer.currentRow;

    if (watchedIndex == scaleWatched)
        return model.midiFx.scale.currentRow;

    return model.blocks[juce::jlimit (0, 7, watchedIndex - 1)].currentUnit;
}

void SnapshotSwitchHandler::post (int watchedIndex, float value) noexcept
{
    if (! juce::isPositiveAndBelow (watchedIndex, numWatched))
        return;

    if (! queue.push ({ watchedIndex, value }))
    {
        overflowValues[watchedIndex].store (value, std::memory_order_relaxed);
        overflowed[watchedIndex].store (true, std::memory_order_release);
    }
}

void SnapshotSwitchHandler::applySwitch (int watchedIndex, float value)
{
    if (! juce::isPositiveAndBelow (watchedIndex, numWatched))
        return;

    const int oldSnapshot = modelSnapshot (watchedIndex);
    const int newSnapshot = (int) value;

    // Block and chainer switches to the snapshot that plays do nothing; a scale switch rewrites it.
    if (watchedIndex != scaleWatched && oldSnapshot == newSnapshot)
        return;

    const auto& id = processor.paramIds[parameterIndex (watchedIndex)];

    SnapParameterAction::syncTree (processor.parameters, id, value);
    const UndoStep step (processor);
    processor.undoManager.perform (new SnapParameterAction (processor.parameters, id, (float) oldSnapshot, value));

    if (watchedIndex == chainerWatched)
        chainerSnapshots.switchChainerSnapshot (oldSnapshot, newSnapshot);
    else if (watchedIndex == scaleWatched)
        scaleSnapshots.switchScaleSnapshot (oldSnapshot, newSnapshot, {});
    else
        blockSnapshots.switchBlockSnapshot (watchedIndex - 1, watchedIndex - 1, oldSnapshot, newSnapshot);
}

void SnapshotSwitchHandler::applyQueued (int watchedIndex, float value)
{
    if (! restoring)
        applySwitch (watchedIndex, value);

    processor.model.parameterChanged (watchedParamIds[watchedIndex], value);
}

void SnapshotSwitchHandler::processPending()
{
    bool touched[numWatched] = {};
    SnapshotSwitchQueue::Entry entry;

    while (queue.pop (entry))
    {
        if (! juce::isPositiveAndBelow (entry.watchedIndex, numWatched))
            continue;

        touched[entry.watchedIndex] = true;
        applyQueued (entry.watchedIndex, entry.value);
    }

    for (int i = 0; i < numWatched; ++i)
    {
        if (overflowed[i].exchange (false, std::memory_order_acquire))
        {
            touched[i] = true;
            applyQueued (i, overflowValues[i].load (std::memory_order_relaxed));
        }
    }

    // The parameter has the last word: a value set on this thread meanwhile (a state restore, the
    // editor) may have overtaken a queued one.
    for (int i = 0; i < numWatched; ++i)
    {
        if (! touched[i])
            continue;

        float value = 0.0f;
        processor.getParameterValue (value, parameterIndex (i));

        if ((int) value != modelSnapshot (i))
            applyQueued (i, value);
    }

    if (resyncPending && ! processor.undoManager.isPerformingUndoRedo())
    {
        resyncPending = false;
        resyncModel();
    }
}

void SnapshotSwitchHandler::timerCallback() { processPending(); }

void SnapshotSwitchHandler::resyncModel()
{
    auto& model = processor.model;
    const auto& tree = processor.masterTree;

    const auto forward = [this, &model] (int index)
    {
        float value = 0.0f;
        processor.getParameterValue (value, index);
        model.parameterChanged (processor.paramIds[index], value);
    };

    // The snapshot parameter first, so the values land in the unit that plays.
    for (int b = 0; b < SN::numBlocks; ++b)
    {
        forward (SN::blockSnapParam (b));

        for (int e = 0; e < SN::numBlockValues; ++e)
            forward (SN::blockValueParam (b, e));

        model.loadBlocksFromTree (model.blocks[b], tree, b);
    }

    forward (SN::chainerSnapParam);

    for (int index = SN::chainerPowerParam; index <= SN::chainerPowerParam + 8; ++index)
        if (index != SN::chainerSnapParam)
            forward (index);

    model.loadChainerFromTree (tree);
    model.loadWorkingCopyFromTree (tree);

    auto& scale = model.midiFx.scale;
    forward (SN::scaleSnapParam);
    forward (SN::scaleRootParam);
    forward (SN::scaleRootShiftParam);

    for (int s = 0; s < SN::numScaleSnapshots; ++s)
    {
        if (s != scale.currentRow)
        {
            const auto node = tree.getChildWithName (SN::snapshotType (s));
            scale.roots[s].root = juce::jlimit (0, 11, (int) SN::read (node, "J_C_b", 0.0f));
            scale.roots[s].rootShift = SN::read (node, "J_C_c", 0.0f) > 0.5f ? 1 : 0;
        }

        scale.loadRow (s);
    }
}
