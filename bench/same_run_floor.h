#pragma once
// Timing for the figures a benchmark prints beside Google Benchmark's own: medians of repeated
// calls in one run, so that a figure and its floor meet the same machine load.

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace quelmar::bench {

/** The median wall time of `runs` calls, in milliseconds; what a call gives is dropped outside the clock. */
template<class Work>
double medianMs(int runs, Work work)
{
    std::vector<double> times;
    times.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        auto result = work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(result);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace quelmar::bench
