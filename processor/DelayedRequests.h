#pragma once

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>

/** One-shot actions that any thread may ask for and that run on the message thread a fixed delay later.

    Asking only stamps the request with the time: it never locks or allocates, so the audio thread may ask
    where starting a timer would take the timer thread's lock (and allocate, the first time an id starts).
    A timer started with the object looks every tickMs and runs an action once its delay has passed since
    the last ask, so a burst of asks gives one call after the last, as restarting a one-shot timer does.
*/
class DelayedRequests : private juce::Timer
{
public:
    static constexpr int tickMs = 5;
    static constexpr int maxRequests = 4;

    struct Request
    {
        int delayMs;
        std::function<void()> action;
    };

    /** Message thread. Request i of the list is asked for with ask (i). */
    explicit DelayedRequests (std::initializer_list<Request> requests);
    ~DelayedRequests() override;

    /** Any thread; never blocks or allocates. A request asked for again before it ran is due later. */
    void ask (int index, juce::uint32 nowMs = juce::Time::getMillisecondCounter()) noexcept;

    /** No action runs after this (the owner is being destroyed). */
    void stop() { stopTimer(); }

    /** Message thread: runs, in list order, the actions that are due at nowMs (what the timer does). */
    void runDue (juce::uint32 nowMs = juce::Time::getMillisecondCounter());

private:
    struct Slot
    {
        int delayMs = 0;
        std::function<void()> action;
        std::atomic<juce::uint32> askedAt { 0 };
        std::atomic<juce::uint32> asks { 0 };
        juce::uint32 asksHandled = 0; // message thread only
    };

    void timerCallback() override;

    std::array<Slot, maxRequests> slots;
    int numSlots = 0;

    JUCE_DECLARE_NON_COPYABLE (DelayedRequests)
};
