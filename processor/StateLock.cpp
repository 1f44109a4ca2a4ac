/*
 * Pairs a re-entrant critical section with an owner id and a nesting depth, so a thread can ask
 * whether it already holds the lock.
 */
#include "processor/StateLock.h"

StateLock::Scope::Scope (StateLock& lockToHold) : lock (lockToHold) { lock.enter(); }

StateLock::Scope::~Scope() { lock.exit(); }

StateLock::TryScope::TryScope (StateLock& lockToTry) noexcept : lock (lockToTry), locked (lockToTry.tryEnter()) {}

StateLock::TryScope::~TryScope()
{
    if (locked)
        lock.exit();
}

bool StateLock::isHeldByCurrentThread() const noexcept
{
    // Only the holder stores its own id, so another thread never reads its own id here by mistake.
    return owner.load (std::memory_order_acquire) == juce::Thread::getCurrentThreadId();
}

void StateLock::enter() noexcept
{
    section.enter();
    entered();
}

bool StateLock::tryEnter() noexcept
{
    if (! section.tryEnter())
        return false;

    entered();
    return true;
}

void StateLock::entered() noexcept
{
    // Runs with the section held; a nested entry takes depth from 1 to 2 and keeps the owner.
    if (depth++ == 0)
        owner.store (juce::Thread::getCurrentThreadId(), std::memory_order_release);
}

void StateLock::exit() noexcept
{
    // Cleared while the section is still held; later, the store could erase the next holder's id.
    if (--depth == 0)
        owner.store (nullptr, std::memory_order_release);

    section.exit();
}
