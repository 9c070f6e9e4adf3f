#pragma once

#include "network/http_client.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <utility>

namespace quelmar {

/** @brief The worker stopped a wait (or its page went): the work ends there, quietly. */
class WaitStopped : public std::exception
{
public:
    const char *what() const noexcept override { return "the wait was stopped"; }
};

/**
 * @brief A page's wait that the worker may stop, such as for the PC program to finish an earlier
 * request. While a round runs the page's busy overlay says its note and offers a stop button;
 * stop() gives the round's requests up (they carry cancelToken()) and ends its pauses at once.
 */
class StoppableWait : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isRunning() const { return m_running; }
    /** What the overlay says while the round runs. */
    const QString &note() const { return m_note; }
    /** The round running (or the last one) was stopped. */
    bool isStopped() const;
    /** The requests of the round carry it. */
    HttpCancelToken *cancelToken() const { return m_token; }

    /** A new round, not stopped (unless the page went). */
    void begin(QString note);
    void end();
    void stop();
    /** The page went: the round running and every later one are stopped. */
    void close();

    /**
     * @brief One round of a wait, ended when it goes out of scope. Taken where the wait was known
     * to exist, it counts as stopped once the wait is gone (its page went): work waits only where
     * someone can stop it.
     */
    class Round
    {
    public:
        explicit Round(QPointer<StoppableWait> wait) : m_wait(std::move(wait)) {}
        ~Round();
        Round(const Round &) = delete;
        Round &operator=(const Round &) = delete;

        /** Shows the round with @p note; from now on the worker may stop it. */
        void begin(QString note);
        /** Stopped, or its page went. */
        bool isStopped() const { return !m_wait || (m_begun && m_wait->isStopped()); }
        QPointer<HttpCancelToken> cancelToken() const;
        /** Pauses for @p time: false when the round was stopped before or during it. */
        QCoro::Task<bool> pause(std::chrono::milliseconds time) const;

    private:
        QPointer<StoppableWait> m_wait;
        bool m_begun = false;
    };

Q_SIGNALS:
    void changed();

private:
    bool m_running = false;
    bool m_closed = false;
    QString m_note;
    QPointer<HttpCancelToken> m_token;
};

} // namespace quelmar
