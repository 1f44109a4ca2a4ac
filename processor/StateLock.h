#pragma once

#include "engine/TreeGuard.h"

#include <juce_core/juce_core.h>

#include <atomic>

/** The one lock of everything that writes the pattern trees ("mastertree" and the parameter state's
    tree) or the undo history: the snapshot switches (from the timer too), the block drop, the randomizer,
    the MIDI FX reset, the processor's tree writes, undo and redo, the editor's tree writes, the model's
    tree reloads, and the host's state calls (save and restore), from whatever thread the host makes them.
    Re-entrant; the audio thread never takes it.

    Lock order, outermost first:
        a host's own locks (a VST2 host's dispatch lock around effGetChunk and effEditIdle)
        > this lock
        > the parameter state's tree lock (copyState, replaceState and its flush timer)
        > JUCE's parameter listener locks (per parameter and the processor's listener list)
        > what those call: the host's parameter callbacks (performEdit, audioMasterAutomate), JUCE's timer
          lock, the model's row and block locks.
    Editor reads of what a restore writes (the trees, the undo history) on the message thread only try
    this lock and read again a moment later while it is busy (ParamAttacherLink::TreeOwner::tryRead).
    Our parameter listener runs under JUCE's listener lock, so it only tries this lock and queues its
    switch for the message thread when the lock is busy; the processor's timers only try it too and retry
    on a later tick. Nobody waits for the message thread or the audio thread while holding it, so a state
    call on any thread waits at most for the operation in progress.
*/
class StateLock : public TreeGuard
{
public:
    StateLock() = default;

    /** Holds the lock for its lifetime, waiting for it. Editor code holds one around each of its writes
        to "mastertree" and each use of the undo manager:
            const StateLock::Scope scope (processor.getStateLock());
        Message thread or any other thread; never the audio thread. */
    class Scope
    {
    public:
        explicit Scope (StateLock& lockToHold);
        ~Scope();

    private:
        StateLock& lock;
        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

    /** Holds the lock for its lifetime if it can be had without waiting. */
    class TryScope
    {
    public:
        explicit TryScope (StateLock& lockToTry) noexcept;
        ~TryScope();

        bool isLocked() const noexcept { return locked; }

    private:
        StateLock& lock;
        const bool locked;
        JUCE_DECLARE_NON_COPYABLE (TryScope)
    };

    /** True on the thread that holds the lock. */
    bool isHeldByCurrentThread() const noexcept;

    bool tryEnterTree() noexcept override { return tryEnter(); }
    void exitTree() noexcept override { exit(); }

private:
    void enter() noexcept;
    bool tryEnter() noexcept;
    void exit() noexcept;
    void entered() noexcept;

    juce::CriticalSection section;
    std::atomic<juce::Thread::ThreadID> owner { nullptr };
    int depth = 0; // only the holder touches it

    JUCE_DECLARE_NON_COPYABLE (StateLock)
};
