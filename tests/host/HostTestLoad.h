#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

/** What both host tests share: the parameter indices of the chainer, block A and scale snapshot
    parameters (the ones whose changes switch snapshots), and busy threads that load the machine. */
constexpr int chainerSnapshotParam = 1640, blockASnapshotParam = 14, scaleSnapshotParam = 1653;

/** Busy threads that keep the machine loaded while a test runs. */
class BackgroundLoad
{
public:
    explicit BackgroundLoad (int numThreads)
    {
        for (int t = 0; t < numThreads; ++t)
            threads.emplace_back (
                [this, t]
                {
                    volatile double x = t;
                    while (! stop)
                    {
                        for (int i = 0; i < 200000; ++i)
                            x = x * 1.0000001 + 0.5;
                        std::this_thread::sleep_for (std::chrono::microseconds (200));
                    }
                });
    }

    ~BackgroundLoad()
    {
        stop = true;
        for (auto& t : threads)
            t.join();
    }

private:
    std::atomic<bool> stop { false };
    std::vector<std::thread> threads;
};
