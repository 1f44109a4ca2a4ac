#include "processor/DelayedRequests.h"

DelayedRequests::DelayedRequests (std::initializer_list<Request> requests)
{
    jassert (requests.size() <= (size_t) maxRequests);

    for (const auto& request : requests)
    {
        if (numSlots == maxRequests)
            break;

        auto& slot = slots[(size_t) numSlots++];
        slot.delayMs = request.delayMs;
        slot.action = request.action;
    }

    startTimer (tickMs);
}

DelayedRequests::~DelayedRequests() { stopTimer(); }

void DelayedRequests::ask (int index, juce::uint32 nowMs) noexcept
{
    if (! juce::isPositiveAndBelow (index, numSlots))
        return;

    // The stamp first: whoever sees the new count sees this stamp or a later one.
    auto& slot = slots[(size_t) index];
    slot.askedAt.store (nowMs, std::memory_order_relaxed);
    slot.asks.fetch_add (1, std::memory_order_release);
}

void DelayedRequests::runDue (juce::uint32 nowMs)
{
    for (int i = 0; i < numSlots; ++i)
    {
        auto& slot = slots[(size_t) i];
        const auto asks = slot.asks.load (std::memory_order_acquire);

        if (asks == slot.asksHandled)
            continue;

        // Signed, so a stamp taken after nowMs was read counts as not yet due; wraps with the counter.
        const auto elapsed = (juce::int32) (nowMs - slot.askedAt.load (std::memory_order_relaxed));
        if (elapsed < slot.delayMs)
            continue;

        // An ask that comes from here on is counted anew and runs the action again later.
        slot.asksHandled = asks;
        if (slot.action)
            slot.action();
    }
}

void DelayedRequests::timerCallback() { runDue(); }
