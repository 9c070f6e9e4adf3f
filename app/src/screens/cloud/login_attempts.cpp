#include "login_attempts.h"

#include "app/app_context.h"
#include "config/store_access.h"
#include "platform/preferences.h"

#include <QDebug>
#include <QPointer>

namespace quelmar {

LoginAttempts::LoginAttempts(AppContext &context)
    : QObject(&context)
    , m_context(context)
{
}

LoginAttempts &LoginAttempts::of(AppContext &context)
{
    auto *attempts = context.findChild<LoginAttempts *>(QString(), Qt::FindDirectChildrenOnly);
    return attempts ? *attempts : *new LoginAttempts(context);
}

QCoro::Task<> LoginAttempts::read()
{
    if (m_read)
        co_return;
    QPointer self(this);
    Preferences &prefs = preferencesOf(m_context);
    const QVariant count = co_await prefs.value(failedAttemptsKey);
    const QVariant lock = co_await prefs.value(lockTimeKey);
    // A read that finishes after an attempt has already counted must not undo it.
    if (!self || m_read)
        co_return;
    m_failed = count.isValid() ? count.toInt() : 0;
    const QString lockText = lock.toString();
    m_lockEnd.reset();
    if (!lockText.isEmpty()) {
        const QDateTime end = QDateTime::fromString(lockText, Qt::ISODate);
        if (end.isValid())
            m_lockEnd = end;
    }
    m_read = true;
    Q_EMIT changed();
}

void LoginAttempts::set(int failed, std::optional<QDateTime> lockEnd)
{
    m_read = true;
    m_failed = failed;
    m_lockEnd = std::move(lockEnd);
    Q_EMIT changed();
    _storeInBackground();
}

QCoro::Task<> LoginAttempts::store()
{
    Preferences &prefs = preferencesOf(m_context);
    const int count = m_failed;
    const QString lock = m_lockEnd ? m_lockEnd->toString(Qt::ISODate) : QString();
    co_await prefs.setValue(failedAttemptsKey, count);
    co_await prefs.setValue(lockTimeKey, lock);
}

QCoro::Task<> LoginAttempts::_storeInBackground()
{
    // One write at a time, each of the figures as they are then: a change made while a write
    // runs is written after it, never overtaken by the older figures.
    if (m_storing) {
        m_storeAgain = true;
        co_return;
    }
    QPointer self(this);
    m_storing = true;
    do {
        m_storeAgain = false;
        try {
            co_await store();
        } catch (const std::exception &e) {
            qWarning() << "the login's attempts could not be stored, they hold for this run only:" << e.what();
        }
    } while (self && m_storeAgain);
    if (self)
        m_storing = false;
}

} // namespace quelmar
