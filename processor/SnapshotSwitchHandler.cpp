#include "processor/SnapshotSwitchHandler.h"

#include "processor/BlockSnapshots.h"
#include "processor/ChainerSnapshots.h"
#include "processor/OperationHost.h"
#include "processor/ScaleSnapshots.h"
#include "processor/SnapParameterAction.h"
#include "processor/SnapshotNodes.h"
#include "processor/UndoStep.h"

#include <utility>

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
    if (! juce::isPositiveAndBelow (watchedIndex, numWatched) || stopped.load (std::memory_order_relaxed))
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

    const UndoStep step (processor);

    // Without undo (a restore applying what was queued before it) the parameter tree is left to the
    // parameter state, which writes it under its own lock.
    if (auto* um = UndoStep::undoManagerFor (processor))
    {
        SnapParameterAction::syncTree (processor.parameters, id, value);
        um->perform (new SnapParameterAction (processor.parameters, id, (float) oldSnapshot, value));
    }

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
    if (stopped.load())
        return;

    // Each parameter's last queued value is applied, in the order those came: a switch in between was
    // never heard (the model follows a switch only when it is applied) and would only store again what it
    // had just loaded. So a burst of automation costs one switch per parameter, however long it was.
    bool touched[numWatched] = {};
    float latest[numWatched] = {};
    size_t lastPosition[numWatched] = {};
    size_t position = 0;

    const auto take = [&] (int watchedIndex, float value)
    {
        touched[watchedIndex] = true;
        latest[watchedIndex] = value;
        lastPosition[watchedIndex] = ++position;
    };

    SnapshotSwitchQueue::Entry entry;
    const auto end = queue.pushCount();

    while (queue.popBefore (end, entry))
        if (juce::isPositiveAndBelow (entry.watchedIndex, numWatched))
            take (entry.watchedIndex, entry.value);

    // An overflow value came after everything the full queue holds.
    for (int i = 0; i < numWatched; ++i)
        if (overflowed[i].exchange (false, std::memory_order_acquire))
            take (i, overflowValues[i].load (std::memory_order_relaxed));

    int order[numWatched];
    int count = 0;
    for (int i = 0; i < numWatched; ++i)
        if (touched[i])
            order[count++] = i;

    // By hand: GCC 12's std::sort on an array this small warns of bounds it never reaches.
    for (int k = 1; k < count; ++k)
        for (int j = k; j > 0 && lastPosition[order[j]] < lastPosition[order[j - 1]]; --j)
            std::swap (order[j], order[j - 1]);

    for (int k = 0; k < count; ++k)
        applyQueued (order[k], latest[order[k]]);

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

void SnapshotSwitchHandler::timerCallback()
{
    processor.messageThread.markCurrentThread();

    // A state call on another thread holds the lock: the next tick comes soon enough.
    const StateLock::TryScope lock (processor.processorLock);

    if (! lock.isLocked())
        return;

    // Under a flood of automation a drain can take longer than a tick (a chainer switch takes tens of
    // milliseconds in a debug build, far more under a sanitizer); the next tick then waits twice as long,
    // so the editor's response to the switch (its repaints among it) fits in between and the message
    // loop - a host's idle call on some hosts, which runs until the loop is empty - gets back to its
    // host. JUCE counts an interval from the start of the callback: a drain as long as the interval would
    // find the next tick due at its end and never leave the loop, so the timer is restarted here, after
    // the drain, whenever the drain took any time.
    const auto start = juce::Time::getMillisecondCounter();
    processPending();
    const auto took = (int) (juce::Time::getMillisecondCounter() - start);
    const int interval = juce::jlimit (tickMs, maxTickMs, 2 * took);

    if (took > 0 || interval != getTimerInterval())
        startTimer (interval);
}

void SnapshotSwitchHandler::shutDown()
{
    stopped = true;
    stopTimer();

    const StateLock::Scope lock (processor.processorLock);
    SnapshotSwitchQueue::Entry entry;
    const auto end = queue.pushCount();

    while (queue.popBefore (end, entry))
    {
    }

    for (auto& flag : overflowed)
        flag = false;
}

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
