/*
 * Records navigation for tests without any views: every call goes into calls, and m_stack holds
 * one entry per page with its name, an optional state object and a PopWaiter. push() suspends
 * until pop(), replaceAll() or the destructor finishes that entry's waiter. isShown() answers from
 * m_stack together with m_closed, which keeps the states of pages that have left.
 */
#include "recording_navigator.h"

#include "app/stack_navigator.h"

#include <qcoro/qcorosignal.h>

namespace quelmar {

RecordingNavigator::~RecordingNavigator()
{
    // Finishes each waiter still on the stack with an empty value, which is what an awaiting
    // push() receives.
    for (auto &e : m_stack)
        e.waiter->finish({});
}

void RecordingNavigator::replaceAll(const QString &page, const QVariantMap &args)
{
    calls.append({QStringLiteral("replaceAll"), page, args, {}});
    Q_EMIT closeOverlaysRequested();
    // The old stack is copied first because m_stack is replaced before the old pages are closed
    // and their waiters finished.
    const auto old = m_stack;
    m_stack = {{page, nullptr, std::make_shared<PopWaiter>()}};
    for (const auto &e : old) {
        m_closed.append(e.state);
        if (e.state)
            Q_EMIT pageClosed(e.state);
        e.waiter->finish({});
    }
}

QCoro::Task<QVariant> RecordingNavigator::push(QString page, QVariantMap args)
{
    calls.append({QStringLiteral("push"), page, args, {}});
    auto waiter = std::make_shared<PopWaiter>();
    m_stack.append({page, nullptr, waiter});
    const QVariant value = co_await qCoro(waiter.get(), &PopWaiter::finished);
    co_return value;
}

void RecordingNavigator::pop(const QVariant &value)
{
    calls.append({QStringLiteral("pop"), currentPage(), {}, value});
    // The bottom page is never popped, but the call has already been recorded.
    if (m_stack.size() <= 1)
        return;
    Entry top = m_stack.takeLast();
    m_closed.append(top.state);
    if (top.state)
        Q_EMIT pageClosed(top.state);
    top.waiter->finish(value);
}

bool RecordingNavigator::isCurrent(const QObject *pageOrChild) const
{
    return openOverlays() == 0 && isShown(pageOrChild);
}

bool RecordingNavigator::isShown(const QObject *pageOrChild) const
{
    for (const QPointer<QObject> &closed : m_closed) {
        if (closed && closed == pageOrChild)
            return false;
    }
    // A state tested without any page counts as the one shown.
    if (m_stack.isEmpty())
        return true;
    // Only pages below the top count as hidden. A top page with no state tied to it counts as
    // showing any object.
    for (qsizetype i = 0; i < m_stack.size() - 1; ++i) {
        if (m_stack[i].state && m_stack[i].state == pageOrChild)
            return false;
    }
    const QObject *top = m_stack.last().state;
    return !top || top == pageOrChild;
}

void RecordingNavigator::showState(QObject *state)
{
    if (!m_stack.isEmpty())
        m_stack.last().state = state;
}

QStringList RecordingNavigator::pageNames() const
{
    QStringList names;
    for (const auto &e : m_stack)
        names.append(e.page);
    return names;
}

} // namespace quelmar
