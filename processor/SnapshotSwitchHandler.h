#pragma once

#include "processor/SnapshotSwitchQueue.h"

#include <juce_events/juce_events.h>

class BlockSnapshots;
class ChainerSnapshots;
class OperationHost;
class ScaleSnapshots;

/** Runs the snapshot switches that the snapshot parameters ("I_e", "A_c".."H_c", "J_C_f") ask for, and
    only ever on the message thread.

    A change on the message thread switches at once when the processor lock is free, and a change on a
    thread that holds it (a restore) is applied there. A change on any other thread (host automation,
    often the audio thread), or on the message thread while a state call holds the lock elsewhere, is
    queued without locking or allocating and applied on the message thread, in order, on a later tick:
    the switch, then the change handed to the model. The tick only tries the lock and waits for the next
    one when it is busy, and the listener never waits for it, which rules out a lock-order inversion with
    JUCE's parameter listener locks.

    After an undo or redo the handler also brings the pattern model back in line with the parameters and
    the tree, which undo restores in an order the model cannot follow by itself.
*/
class SnapshotSwitchHandler : private juce::Timer
{
public:
    static constexpr int tickMs = 10;
    // The longest wait after a slow drain.
    static constexpr int maxTickMs = 1000;

    /** restoringFlag is the processor's: set while a document is restored, when queued changes only
        reach the model. */
    SnapshotSwitchHandler (OperationHost& processorToUse,
                           const bool& restoringFlag,
                           BlockSnapshots& blockSnapshotsToUse,
                           ChainerSnapshots& chainerSnapshotsToUse,
                           ScaleSnapshots& scaleSnapshotsToUse);
    ~SnapshotSwitchHandler() override;

    /** Any thread but the message thread; never blocks. */
    void post (int watchedIndex, float value) noexcept;

    /** Message thread: the switch the new value of watched parameter watchedIndex asks for, as one undo
        step. It does not hand the value to the model. */
    void applySwitch (int watchedIndex, float value);

    /** Applies the changes queued before this call (never more, so it ends however fast others push):
        each parameter's last one, in the order those came; then a pending model update. The caller holds the processor lock: the message thread,
        or a restore on any thread. */
    void processPending();

    /** Stops the timer and drops what is queued; nothing is applied after this. */
    void shutDown();

    /** Message thread: the model is brought in line on the next tick. */
    void requestModelResync() noexcept { resyncPending = true; }

    /** Message thread: the model's blocks, chainer and scale rows from the parameters (what plays) and
        the snapshot nodes (what is stored). */
    void resyncModel();

    /** The watched index of a parameter id, or -1 when its changes switch nothing. */
    int findWatched (const juce::String& parameterId) const noexcept;

    /** The parameter index of watched parameter i, in the order of watchedParamIds. */
    static int parameterIndex (int watchedIndex) noexcept;

private:
    void timerCallback() override;
    void applyQueued (int watchedIndex, float value);
    int modelSnapshot (int watchedIndex) const noexcept;

    static constexpr int numWatched = 10;
    static constexpr int chainerWatched = 0;
    static constexpr int scaleWatched = 9;

    OperationHost& processor;
    const bool& restoring;
    BlockSnapshots& blockSnapshots;
    ChainerSnapshots& chainerSnapshots;
    ScaleSnapshots& scaleSnapshots;

    // The ids of the snapshot parameters: the chainer's, the eight blocks', the scale's.
    juce::String watchedParamIds[numWatched];

    SnapshotSwitchQueue queue;

    // When the queue is full, the latest value of each parameter still gets through.
    std::atomic<float> overflowValues[numWatched] {};
    std::atomic<bool> overflowed[numWatched] {};

    bool resyncPending = false; // under the processor lock
    std::atomic<bool> stopped { false };

    JUCE_DECLARE_NON_COPYABLE (SnapshotSwitchHandler)
};
