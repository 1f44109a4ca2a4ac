#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

/** Runs the message loop until done() holds or the time is up, and says whether it holds. Timers fire
    late on a loaded machine, so tests wait for what a timer does rather than for a fixed time. */
inline bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMilliseconds = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return true;
}

/** Runs the message loop until every one-shot timer that falls due within delayMilliseconds from now has
    fired, and the messages those posted have been handled, however late a loaded machine runs them: for
    a timer whose work shows nowhere a test can look, or one that should change nothing. A timer of our
    own with that delay is queued behind them, and JUCE calls due timers in the order they fall due, so
    once ours has run, theirs have. A timer that one of them starts later is not covered. False when ours
    did not run within the limit. */
inline bool pumpPastTimersDueWithin (int delayMilliseconds, int timeoutMilliseconds = 10000)
{
    auto fired = std::make_shared<std::atomic<bool>> (false);
    juce::Timer::callAfterDelay (delayMilliseconds, [fired] { fired->store (true); });
    if (! pumpMessagesUntil ([fired] { return fired->load(); }, delayMilliseconds + timeoutMilliseconds))
        return false;

    // What those timers posted in turn.
    auto handled = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([handled] { handled->store (true); });
    return pumpMessagesUntil ([handled] { return handled->load(); }, timeoutMilliseconds);
}
