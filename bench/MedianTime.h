#pragma once

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

struct MedianAndWorst
{
    double median = 0.0, worst = 0.0;
};

/** Runs fn rounds times and gives the median and the longest wall time of one run in milliseconds. */
template <typename Fn>
MedianAndWorst medianAndWorstMs (int rounds, Fn&& fn)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        fn();
        times.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
    }
    std::sort (times.begin(), times.end());
    return { times[times.size() / 2], times.back() };
}

/** Runs fn rounds times and gives the median wall time of one run in milliseconds: steadier than the
    mean on a machine that other work interrupts. */
template <typename Fn>
double medianMs (int rounds, Fn&& fn)
{
    return medianAndWorstMs (rounds, std::forward<Fn> (fn)).median;
}
