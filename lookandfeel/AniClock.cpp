#include "AniClock.h"

#include <algorithm>

AniClock::AniClock() { clients.reserve (64); }

AniClock::~AniClock() { stopTimer(); }

void AniClock::join (Client& client, int periodMs)
{
    joinAt (client, periodMs, juce::Time::getMillisecondCounterHiRes());
}

void AniClock::joinAt (Client& client, int periodMs, double now)
{
    auto found =
        std::find_if (clients.begin(), clients.end(), [&client] (const Entry& e) { return e.client == &client; });

    if (! isTimerRunning() || getTimerInterval() != periodMs)
    {
        // Nobody else to keep in step with: start the beat now.
        startTimer (periodMs);
        lastBeatMs = now;
        for (auto& e : clients)
            e.skipNext = false;
    }

    // The next beat is due one period after the last; when that is less than half a period away, the
    // client waits for the one after.
    const auto skip = now - lastBeatMs > (double) periodMs * 0.5;

    if (found != clients.end())
        found->skipNext = skip;
    else
        clients.push_back ({ &client, skip });
}

void AniClock::leave (Client& client)
{
    for (auto& e : clients)
        if (e.client == &client)
            e.client = nullptr;

    if (std::none_of (clients.begin(), clients.end(), [] (const Entry& e) { return e.client != nullptr; }))
    {
        clients.clear();
        stopTimer();
    }
}

bool AniClock::isTicking (const Client& client) const noexcept
{
    return std::any_of (clients.begin(), clients.end(), [&client] (const Entry& e) { return e.client == &client; });
}

void AniClock::timerCallback() { beat (juce::Time::getMillisecondCounterHiRes()); }

void AniClock::beat (double nowMs)
{
    lastBeatMs = nowMs;

    // Clients that join during the ticks are appended and wait for the next beat; those that leave are
    // cleared in place and removed afterwards.
    const auto count = clients.size();

    for (size_t i = 0; i < count && i < clients.size(); ++i)
    {
        auto& e = clients[i];

        if (e.client == nullptr)
            continue;

        if (e.skipNext)
        {
            e.skipNext = false;
            continue;
        }

        e.client->animationTick();
    }

    clients.erase (std::remove_if (clients.begin(), clients.end(), [] (const Entry& e) { return e.client == nullptr; }),
                   clients.end());
}
