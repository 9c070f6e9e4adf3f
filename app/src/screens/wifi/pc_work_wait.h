#pragma once

#include "app/stoppable_wait.h"
#include "network/http_client.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace quelmar {

/**
 * @brief What to read on the PC program to see what an unanswered request did, and how to tell
 * from a reading that it did it.
 */
template<class Reading>
struct PcWorkCheck {
    /** One read; the token gives it up when the worker stops waiting. */
    std::function<QCoro::Task<Reading>(QPointer<HttpCancelToken>)> read;
    /** Whether a reading shows what the request did. */
    std::function<bool(const Reading &)> shows;
};

/**
 * Reads until the reading shows what an unanswered request did, for as long as the PC program
 * may still be working on that request (until @p pcMayWorkUntil): one reading that does not show
 * it says nothing before then.
 *
 * The first read is the caller's own (its failure is the caller's, nothing waited). While the
 * request may still be worked on, the read is repeated every @p interval in a round of @p wait
 * that says @p note (a failed read then only means "not yet"); once that time has passed one
 * more read decides, and its failure is the caller's. Gives the reading that shows it, or the
 * last one. Throws WaitStopped when the worker stops the wait or its page goes.
 */
template<class Reading>
QCoro::Task<Reading> readUntilShown(PcWorkCheck<Reading> check, QDeadlineTimer pcMayWorkUntil,
                                    std::chrono::milliseconds interval, QPointer<StoppableWait> wait, QString note)
{
    Reading reading = co_await check.read(nullptr);
    if (check.shows(reading) || pcMayWorkUntil.hasExpired())
        co_return reading;

    StoppableWait::Round round(std::move(wait));
    round.begin(std::move(note));
    for (;;) {
        const auto left = std::chrono::milliseconds(std::max<qint64>(pcMayWorkUntil.remainingTime(), 0));
        const bool last = left <= interval;
        const std::chrono::milliseconds pause = last ? left : interval;
        const bool goOn = co_await round.pause(pause);
        if (!goOn)
            throw WaitStopped();
        std::optional<Reading> next;
        std::exception_ptr failure;
        try {
            next.emplace(co_await check.read(round.cancelToken()));
        } catch (...) {
            failure = std::current_exception();
        }
        if (round.isStopped())
            throw WaitStopped();
        if (next) {
            reading = std::move(*next);
            if (check.shows(reading))
                co_return reading;
        } else if (last) {
            std::rethrow_exception(failure);
        }
        if (last)
            co_return reading;
    }
}

} // namespace quelmar
