#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** The thread the processor last saw running its message-thread work. JUCE's own record of the message
    thread is a plain variable that moves (a VST2 host's idle call runs the message loop on the host's
    thread while the editor is open, and JUCE's plug-in thread otherwise), so it may not be read from a
    host's parameter thread; this one is atomic and set by the processor's timers, which always run on
    the message thread of the moment.

    After the loop has moved, the thread it left is still taken for the message thread until the next
    timer tick (a few milliseconds). Where the loop moves (the editor opens or closes) that thread is the
    host's own or JUCE's stopped one; work it then does directly instead of queueing runs under the
    processor lock, as a state call on any thread does.
*/
class MessageThreadMark
{
public:
    MessageThreadMark() = default;

    /** Message thread only. */
    void markCurrentThread() noexcept;

    /** Marks the calling thread when JUCE says it is the message thread, or when there is no message
        manager (then there is no message loop, and the creating thread stands for it). Not on the audio
        thread: JUCE's check takes a lock. */
    void markCurrentThreadIfMessageThread();

    /** Any thread, the audio thread included: never locks. */
    bool isCurrentThread() const noexcept;

private:
    std::atomic<juce::Thread::ThreadID> thread { nullptr };

    JUCE_DECLARE_NON_COPYABLE (MessageThreadMark)
};
