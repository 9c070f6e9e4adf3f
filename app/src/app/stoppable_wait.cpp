#include "stoppable_wait.h"

#include "network/http_client.h"

#include <QFuture>
#include <QPromise>
#include <QTimer>

#include <qcoro/qcorofuture.h>

#include <memory>

namespace quelmar {

namespace {

/**
 * Finished after @p time, or as soon as @p token is cancelled or goes, whichever comes first.
 * A future rather than a signal to wait on: it finishes once, whatever happens to the objects.
 */
QFuture<void> wakeAfter(HttpCancelToken *token, std::chrono::milliseconds time)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> woken = promise->future();
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer); // never earlier than asked: the end of a wait is a decision
    const auto wake = [promise, timer] {
        if (promise->future().isFinished())
            return;
        promise->finish();
        timer->deleteLater();
    };
    QObject::connect(timer, &QTimer::timeout, timer, wake);
    if (token) {
        QObject::connect(token, &HttpCancelToken::cancelled, timer, wake);
        QObject::connect(token, &QObject::destroyed, timer, wake);
        if (token->isCancelled())
            wake();
    }
    if (!woken.isFinished())
        timer->start(time);
    return woken;
}

} // namespace

bool StoppableWait::isStopped() const
{
    return m_token && m_token->isCancelled();
}

void StoppableWait::begin(QString note)
{
    if (m_token)
        m_token->deleteLater();
    m_token = new HttpCancelToken(this);
    if (m_closed)
        m_token->cancel();
    m_note = std::move(note);
    m_running = true;
    Q_EMIT changed();
}

void StoppableWait::end()
{
    if (!m_running)
        return;
    m_running = false;
    m_note.clear();
    Q_EMIT changed();
}

void StoppableWait::stop()
{
    if (m_running && m_token)
        m_token->cancel();
}

void StoppableWait::close()
{
    m_closed = true;
    stop();
}

StoppableWait::Round::~Round()
{
    if (m_wait && m_begun)
        m_wait->end();
}

void StoppableWait::Round::begin(QString note)
{
    if (!m_wait || m_begun)
        return;
    m_begun = true;
    m_wait->begin(std::move(note));
}

QPointer<HttpCancelToken> StoppableWait::Round::cancelToken() const
{
    return m_wait && m_begun ? m_wait->cancelToken() : nullptr;
}

QCoro::Task<bool> StoppableWait::Round::pause(std::chrono::milliseconds time) const
{
    if (isStopped())
        co_return false;
    co_await wakeAfter(cancelToken(), time);
    co_return !isStopped();
}

} // namespace quelmar
