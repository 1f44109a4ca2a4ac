#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

/** How long a state call may take while other threads are busy in the plug-in: three seconds, or four
    times the same call on a quiet instance where that is longer (a debug build on a slow or loaded
    machine; on two cores shared with a CPU hog the calls took over a second against a quarter second
    quiet, as the quiet call runs without the busy threads). A call that waits for the message thread
    never returns at all: the tests' watchdogs catch that. */
inline double stateCallLimitMs (double quietCallMs) { return std::max (3000.0, 4.0 * quietCallMs); }

/** How long the state calls of a test may go without one of them coming back before the test takes the
    host for hung (StallWatchdog). A call that waits for the message thread never returns, so a hang is
    caught at any limit; the limit only has to stay clear of the slowest single call: a Debug build on a
    loaded machine, where a state call under the host's lock first waits out the host's idle call, which
    has taken several seconds while automation switched snapshots. Under a sanitizer (ten times slower,
    and more for the thread sanitizer on a loaded machine) a single call has taken tens of seconds. */
#if defined(ORVEXO_SANITIZER_BUILD)
constexpr int hangLimitMs = 600000;
#else
constexpr int hangLimitMs = 60000;
#endif

/** The longest of a few runs of call, in milliseconds. */
inline double longestOfRunsMs (const std::function<void()>& call, int runs = 3)
{
    double longest = 0.0;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        call();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        longest = std::max (longest, took.count());
    }
    return longest;
}
