/*
 * Keeps the id of the thread last marked in one atomic, which isCurrentThread compares with the
 * caller's own id.
 */
#include "processor/MessageThreadMark.h"

#include <juce_events/juce_events.h>

void MessageThreadMark::markCurrentThread() noexcept
{
    // Relaxed order is enough here: isCurrentThread reads the id alone, and no other data is
    // published through it.
    thread.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
}

void MessageThreadMark::markCurrentThreadIfMessageThread()
{
    // isThisTheMessageThread reads JUCE's record under its own mutex, unlike
    // currentThreadHasLockedMessageManager.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
        markCurrentThread();
}

bool MessageThreadMark::isCurrentThread() const noexcept
{
    return thread.load (std::memory_order_relaxed) == juce::Thread::getCurrentThreadId();
}
