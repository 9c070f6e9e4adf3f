#include "window_close_guard.h"

#include <QEvent>

#include <algorithm>

namespace quelmar {

void WindowCloseGuard::watch(QWindow *window)
{
    if (window)
        window->installEventFilter(this);
}

void WindowCloseGuard::add(QObject *owner, Question question)
{
    if (!owner || !question)
        return;
    remove(owner);
    m_questions.emplace_back(owner, std::move(question));
}

void WindowCloseGuard::remove(QObject *owner)
{
    std::erase_if(m_questions, [owner](const auto &entry) { return entry.first == owner; });
}

void WindowCloseGuard::_prune()
{
    std::erase_if(m_questions, [](const auto &entry) { return entry.first.isNull(); });
}

WindowCloseGuard::Hold &WindowCloseGuard::Hold::operator=(Hold &&other) noexcept
{
    if (this != &other) {
        release();
        m_guard = std::exchange(other.m_guard, nullptr);
    }
    return *this;
}

void WindowCloseGuard::Hold::release()
{
    if (WindowCloseGuard *guard = std::exchange(m_guard, nullptr))
        guard->_released();
}

WindowCloseGuard::Hold WindowCloseGuard::hold()
{
    ++m_holds;
    return Hold(this);
}

void WindowCloseGuard::_released()
{
    if (--m_holds > 0 || !m_closeWaiting)
        return;
    // On a later pass: the work that released its hold finishes what it was doing first.
    QMetaObject::invokeMethod(this, &WindowCloseGuard::_resumeClose, Qt::QueuedConnection);
}

void WindowCloseGuard::_resumeClose()
{
    if (m_holds > 0 || !m_closeWaiting)
        return; // new work took a hold meanwhile: the close waits for it too
    _setCloseWaiting(false);
    if (m_waitingWindow)
        m_waitingWindow->close(); // asks the questions now, as a close request does
}

void WindowCloseGuard::_setCloseWaiting(bool waiting)
{
    if (m_closeWaiting == waiting)
        return;
    m_closeWaiting = waiting;
    Q_EMIT closeWaitingChanged();
}

bool WindowCloseGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close || m_closing)
        return false;
    if (m_holds > 0) {
        // Waits for the work in flight; a second request adds nothing.
        event->ignore();
        m_waitingWindow = qobject_cast<QWindow *>(watched);
        _setCloseWaiting(true);
        return true;
    }
    _prune();
    if (m_questions.empty())
        return false;
    // Held: the window stays while the questions are asked (a second request adds nothing).
    event->ignore();
    if (!m_asking)
        _askThenClose(qobject_cast<QWindow *>(watched));
    return true;
}

QCoro::Task<> WindowCloseGuard::_askThenClose(QPointer<QWindow> window)
{
    QPointer self(this);
    m_asking = true;
    const auto questions = m_questions;
    for (const auto &[owner, question] : questions) {
        if (!owner)
            continue;
        const bool yes = co_await question();
        if (!self)
            co_return;
        if (!yes) {
            m_asking = false;
            co_return;
        }
    }
    m_asking = false;
    // On a later pass: answered at once, the questions are still inside the close request that
    // asked them, and the window does not take a second close while it handles one.
    m_approvedWindow = window;
    QMetaObject::invokeMethod(this, &WindowCloseGuard::_closeApproved, Qt::QueuedConnection);
}

void WindowCloseGuard::_closeApproved()
{
    const QPointer<QWindow> window = std::exchange(m_approvedWindow, nullptr);
    if (!window)
        return;
    m_closing = true;
    window->close();
    m_closing = false;
}

} // namespace quelmar
