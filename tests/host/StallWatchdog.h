#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

/** Ends the program with a failure when the calls it watches make no progress for timeoutMs.

    A state call that waits for the message thread never returns, while a slow one (a debug build on a
    loaded machine, where a block of them has taken over a minute) only takes long: so the limit is on
    the time between two calls that came back, not on the whole block. Ending the program there reports
    the hang rather than leaving it to the test's own timeout. */
class StallWatchdog
{
public:
    StallWatchdog (const char* whatToReport, int timeoutMs) : what (whatToReport)
    {
        thread = std::thread (
            [this, timeoutMs]
            {
                std::unique_lock<std::mutex> lock (mutex);
                for (;;)
                {
                    const auto woken = changed.wait_for (lock,
                                                         std::chrono::milliseconds (timeoutMs),
                                                         [this] { return done || progressed; });
                    if (done)
                        return;

                    if (! woken)
                    {
                        std::fprintf (stderr,
                                      "FAILED: %s made no progress within %d ms: the host hangs\n",
                                      what,
                                      timeoutMs);
                        std::fflush (stderr);
                        std::_Exit (1);
                    }

                    progressed = false;
                }
            });
    }

    ~StallWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }
        changed.notify_all();
        thread.join();
    }

    /** A watched call came back; any thread. */
    void progress()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            progressed = true;
        }
        changed.notify_all();
    }

private:
    const char* what;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false, progressed = false;
};
