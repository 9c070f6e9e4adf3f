#pragma once
// Timing for the figures a benchmark prints beside Google Benchmark's own: medians of repeated
// calls in one run, so that a figure and its floor meet the same machine load.

#include <QByteArray>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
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

/** The floor of reading an answer: simdjson's DOM parse of its bytes with a reused parser, up to
 *  the size of the list under "data", building nothing of ours. */
inline std::size_t bareParse(const simdjson::padded_string &text)
{
    static simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text).get(root))
        return 0;
    simdjson::dom::array data;
    if (root["data"].get(data))
        return 0;
    return data.size();
}

/** What a reader's goals are, printed beside its ratios (empty: none). */
struct ReaderGoals {
    const char *speedUp = "";
    const char *overParse = "";
};

/**
 * Prints bytes -> records of @p body in this run: the decoding reader (@p readAsToday) and the
 * in-place reader (@p readInPlace) beside the bare parse, and their ratios.
 */
template<class ReadAsToday, class ReadInPlace>
void printReaderRatios(int rowCount, const QByteArray &body, ReadAsToday readAsToday, ReadInPlace readInPlace,
                       ReaderGoals goals = {})
{
    const simdjson::padded_string text(body.constData(), size_t(body.size()));
    const double today = medianMs(5, [&] { return readAsToday(body); });
    const double inPlace = medianMs(11, [&] { return readInPlace(body); });
    const double bare = medianMs(21, [&] { return bareParse(text); });
    std::printf("bytes -> records, %d rows, %.1f MB, median wall time in this run:\n", rowCount, double(body.size()) / 1e6);
    std::printf("  today's reader (decode + records)        %8.1f ms\n", today);
    std::printf("  in-place reader                          %8.1f ms\n", inPlace);
    std::printf("  bare simdjson DOM parse, reused parser   %8.1f ms\n", bare);
    std::printf("  speed-up over today's reader             %8.1fx%s\n", today / inPlace, goals.speedUp);
    std::printf("  in-place reader / bare parse             %8.1fx%s\n", inPlace / bare, goals.overParse);
}

} // namespace quelmar::bench
