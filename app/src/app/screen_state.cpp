/*
 * Implements the page-state base. The state binds to a run's context once and learns from the
 * navigator when its page closes. It runs awaited calls through guarded(), which turns busy on,
 * catches any failure and hands the outcome to _settle. _settle turns busy off and, only while the
 * page is shown, shows the failure as an alert. A stopped wait or a closed page ends quietly. The
 * closed flag makes isShown and isCurrent false even while the page item still exists.
 */
#include "screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "network/services/network_service.h"
#include "app/check_alert.h"
#include "app/stoppable_wait.h"

#include <stdexcept>

namespace quelmar {

ScreenState::ScreenState(QObject *parent)
    : QObject(parent)
    , m_wait(new StoppableWait(this))
{
    // The note and the stop label both depend on whether the wait runs, so each change of the wait
    // re-announces busyNote and also busyStopText, which shares that signal.
    connect(m_wait, &StoppableWait::changed, this, &ScreenState::busyNoteChanged);
}

QString ScreenState::busyNote() const
{
    return m_wait->isRunning() ? m_wait->note() : QString();
}

QString ScreenState::busyStopText() const
{
    return m_wait->isRunning() ? stopWaitingLabel : QString();
}

void ScreenState::stopWaiting()
{
    m_wait->stop();
}

void ScreenState::attach(AppContext *context)
{
    // Attaching happens once: a second call or a null context does nothing, so opened() runs at
    // most once.
    if (m_context || !context)
        return;
    m_context = context;
    // Without a navigator no close is ever heard, but isShown still answers false because it
    // checks navigatorPtr too.
    if (Navigator *navigator = context->navigatorPtr())
        connect(navigator, &Navigator::pageClosed, this, &ScreenState::_pageClosed);
    opened();
}

AppContext &ScreenState::context() const
{
    if (!m_context)
        throw std::logic_error("screen state used before it was attached to a run");
    return *m_context;
}

bool ScreenState::isCurrent() const
{
    return !m_closed && m_context && m_context->navigatorPtr() && m_context->navigator().isCurrent(this);
}

bool ScreenState::isShown() const
{
    // A page dropped by a shell still sits under the shown page until its item goes.
    return !m_closed && m_context && m_context->navigatorPtr() && m_context->navigator().isShown(this);
}

void ScreenState::_pageClosed(QObject *page)
{
    if (m_closed || !page)
        return;
    // The closed page may be any ancestor, not just the direct parent, so the whole parent chain
    // is walked. The flag is set first so isShown is already false inside closing() and the
    // closed() handlers.
    for (const QObject *o = this; o; o = o->parent()) {
        if (o == page) {
            m_closed = true;
            m_wait->close();
            closing();
            Q_EMIT closed();
            return;
        }
    }
}

void ScreenState::componentComplete()
{
    attach(AppContext::of(this));
}

void ScreenState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QString ScreenState::failureText(const std::exception_ptr &failure, const QString &fallback) const
{
    try {
        // Rethrowing lets the catch clauses choose the text by the failure's type; a cloud failure
        // with an empty message falls back, and any other type goes to the Wi-Fi text.
        std::rethrow_exception(failure);
    } catch (const ShownFailure &e) {
        return e.text();
    } catch (const CloudApiException &e) {
        return e.message().isEmpty() ? fallback : e.message();
    } catch (...) {
        return wifiFailureText(failure, fallback);
    }
}

QCoro::Task<> ScreenState::showFailure(QString message, QString title)
{
    co_await wifiCheckAlert(context(), std::move(message), std::move(title));
}

void ScreenState::_setBusyOf(BusyFlag *busy, bool on)
{
    if (busy)
        busy->set(on);
    else
        setBusy(on);
}

namespace {

bool isStop(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const WaitStopped &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

QCoro::Task<bool> ScreenState::_settle(std::exception_ptr error, CallFailure failure, BusyFlag *busy)
{
    // The alert is awaited and this state may be destroyed meanwhile, so the guarded pointer is
    // checked after it.
    QPointer<ScreenState> self(this);
    // Stopped by the worker: nothing to tell, the page stays as it was.
    m_lastCallStopped = error && isStop(error);
    if (m_lastCallStopped)
        error = nullptr;
    // Busy stays on only when the call asked for it and an alert will really be shown; with no
    // error, or with the page gone, there is nothing to wait for. For example, a shown sign-in
    // page with busyUnderAlert and a failure stays busy until the alert closes.
    if (!failure.busyUnderAlert || !error || !isShown())
        _setBusyOf(busy, false);
    if (!isShown())
        co_return false;
    if (m_lastCallStopped)
        co_return false;
    if (error) {
        const QString message = failureText(error, failure.fallback);
        co_await showFailure(message, failure.title);
        if (self)
            _setBusyOf(busy, false);
    }
    co_return bool(self) && isShown();
}

QCoro::Task<bool> ScreenState::guarded(QCoro::Task<> call, CallFailure failure, CallScope scope)
{
    QPointer<ScreenState> self(this);
    _setBusyOf(scope.busy, true);
    std::exception_ptr error;
    try {
        co_await std::move(call);
    } catch (...) {
        error = std::current_exception();
    }
    // A stale answer returns before _settle, so busy stays on for the newer call of its sequence;
    // after destruction no member may be touched.
    if (!self || !scope.ticket.isLatest())
        co_return false;
    const bool shown = co_await _settle(error, std::move(failure), scope.busy);
    // A stopped call still returns false here, because _settle cleared only its own copy of the
    // error.
    co_return shown && !error;
}

} // namespace quelmar
