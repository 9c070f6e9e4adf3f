#pragma once

#include "app/stoppable_wait.h"
#include "models/json_model.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_network_service.h"
#include "network/wifi/wifi_operation.h"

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
 * @brief A request that asked the PC program to do work failed in a way that leaves the work
 * perhaps done: the failure, and until when the PC program may still be working on it.
 */
struct UnsettledWork : std::exception {
    UnsettledWork(WifiApiException failure, QDeadlineTimer pcMayWorkUntil)
        : failure(std::move(failure))
        , pcMayWorkUntil(pcMayWorkUntil)
    {
    }
    const char *what() const noexcept override { return failure.what(); }

    WifiApiException failure;
    QDeadlineTimer pcMayWorkUntil;
};

/**
 * Awaits @p request, one that asks the PC program to do the work of @p op and started with
 * @p pcMayWorkUntil (as long as the app waits for its answer). A failure that tells the work was
 * not done is thrown as it is; one after which the work may be done is thrown as UnsettledWork:
 * a request without an answer, an answer that does not read, a success whose data does not read
 * (the work is done, but nothing tells it for sure).
 */
template<class T>
QCoro::Task<T> awaitWork(WifiOp op, QCoro::Task<T> request, QDeadlineTimer pcMayWorkUntil)
{
    std::optional<WifiApiException> failure;
    try {
        co_return co_await std::move(request);
    } catch (const WifiApiException &e) {
        failure = e;
    } catch (const JsonReadError &) {
        failure.emplace(WifiNetworkService::failureTextOf(op), WifiApiException::Outcome::unreadable);
    }
    if (!failure->mayHaveActed())
        throw *failure;
    // An answer that did not read came from a PC program that is no longer working on it.
    throw UnsettledWork(*failure, failure->isUnanswered() ? pcMayWorkUntil : QDeadlineTimer());
}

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

/**
 * readUntilShown before the work of @p asked is asked for again, with a check that reads with
 * @p read: nothing was sent again when it fails, so a read that fails with the read's own text
 * fails with the text of @p asked (the worker asked for that work, not for the read).
 */
template<class Reading>
QCoro::Task<Reading> readBeforeAskingAgain(WifiOp asked, WifiOp read, PcWorkCheck<Reading> check,
                                           QDeadlineTimer pcMayWorkUntil, std::chrono::milliseconds interval,
                                           QPointer<StoppableWait> wait, QString note)
{
    std::optional<Reading> reading;
    std::optional<WifiApiException> failure;
    try {
        reading.emplace(co_await readUntilShown(std::move(check), pcMayWorkUntil, interval, std::move(wait),
                                                std::move(note)));
    } catch (const WifiApiException &e) {
        failure = e;
    }
    if (!failure)
        co_return std::move(*reading);
    if (failure->message() == WifiNetworkService::failureTextOf(read))
        throw WifiApiException(WifiNetworkService::failureTextOf(asked));
    throw *failure;
}

/**
 * The alert after work went out whole and no answer came: the PC program may have done @p work
 * ("เพิ่มสินค้านี้"), and pressing @p press ("บันทึก") again looks before it does it again.
 */
inline QString unansweredWorkMessage(const QString &work, const QString &press)
{
    return QStringLiteral("ไม่ได้รับคำตอบจากเครื่องคอมพิวเตอร์ แต่เครื่องอาจ") + work + QStringLiteral("ไว้แล้ว\nกด") + press
           + QStringLiteral("อีกครั้งได้ แอปจะตรวจสอบให้ก่อน") + press;
}

/** The alert after an answer that did not read: its @p text, then as unansweredWorkMessage. */
inline QString unreadableWorkMessage(const QString &text, const QString &work, const QString &press)
{
    return text + QStringLiteral("\nเครื่องคอมพิวเตอร์อาจ") + work + QStringLiteral("ไว้แล้ว\nกด") + press
           + QStringLiteral("อีกครั้งได้ แอปจะตรวจสอบให้ก่อน") + press;
}

/** What @p read gives, where a reading only helps (right after work went unsettled); none when it fails. */
template<class Reading>
QCoro::Task<std::optional<Reading>> readingIfAny(QCoro::Task<Reading> read)
{
    std::optional<Reading> reading;
    try {
        reading.emplace(co_await std::move(read));
    } catch (...) {
        reading.reset();
    }
    co_return reading;
}

} // namespace quelmar
