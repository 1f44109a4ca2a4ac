#pragma once

#include <juce_events/juce_events.h>

#include <vector>

/** The one timer that ticks every step widget's fade, shared by all of them.

    Widgets that fade in the same frame are ticked in one callback, so their repaints reach the window
    together and it paints them in one pass; with a timer of their own each, fades started at different
    playhead steps ticked at different moments and the window painted once for each of them.

    A widget joins for the length of its fade and leaves when it ends. While nobody is on it, the clock
    stops; the first to join starts it with that widget's period, so its first tick comes one period
    later. One joining a running clock has its first tick at the nearest beat that is at least half a
    period away, so a fade is never more than half a period early or late. Message thread only. */
class AniClock : private juce::Timer
{
public:
    class Client
    {
    public:
        virtual ~Client() = default;

        /** One frame of the fade. */
        virtual void animationTick() = 0;
    };

    AniClock();
    ~AniClock() override;

    /** Puts the client on the clock, ticking every periodMs from now (a client already on it starts
        over). A period different from the running one restarts the clock at the new one. */
    void join (Client& client, int periodMs);

    /** join() at a given time on the millisecond counter (getMillisecondCounterHiRes). */
    void joinAt (Client& client, int periodMs, double nowMs);

    /** Takes the client off; safe from inside its own tick. */
    void leave (Client& client);

    bool isTicking (const Client& client) const noexcept;

    int getPeriodMs() const noexcept { return getTimerInterval(); }

    /** One beat at a given time: ticks every client on the clock that is due, as the timer does. */
    void beat (double nowMs);

private:
    void timerCallback() override;

    struct Entry
    {
        Client* client = nullptr;
        bool skipNext = false;
    };

    std::vector<Entry> clients;
    double lastBeatMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE (AniClock)
};
