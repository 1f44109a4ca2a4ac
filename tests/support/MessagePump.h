#pragma once

#include <juce_events/juce_events.h>

#include <functional>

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
