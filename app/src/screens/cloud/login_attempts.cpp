#include "login_attempts.h"

#include "app/app_context.h"
#include "app/clock.h"
#include "config/store_access.h"
#include "platform/preferences.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace quelmar {

namespace {
/** Less than this between the two clocks is their own drift, not a clock that was set. */
constexpr qint64 clockDriftMsecs = 1000;
} // namespace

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

std::optional<QDateTime> LoginAttempts::lockEnd() const
{
    if (!m_lock)
        return std::nullopt;
    return m_lock->end;
}

LoginAttempts::Lock LoginAttempts::lockFromNow(qint64 msecsLeft) const
{
    const qint64 left = std::min(msecsLeft, lockMsecs);
    const Clock &clock = m_context.clock();
    return Lock{clock.now().addMSecs(left), clock.steadyMsecs() + left};
}

qint64 LoginAttempts::msecsLeft()
{
    if (!m_lock)
        return 0;
    const Clock &clock = m_context.clock();
    const QDateTime now = clock.now();
    const qint64 byWallClock = now.msecsTo(m_lock->end);
    const qint64 left = std::min({byWallClock, m_lock->steadyEnd - clock.steadyMsecs(), lockMsecs});
    // The wall clock was put back: the end it would leave in the store is further off than
    // the lock has left, and a restart would read it so.
    if (left > 0 && byWallClock - left > clockDriftMsecs) {
        m_lock->end = now.addMSecs(left);
        Q_EMIT changed();
        _storeInBackground();
    }
    return std::max<qint64>(left, 0);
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
    m_lock.reset();
    bool cut = false;
    const QString lockText = lock.toString();
    if (!lockText.isEmpty()) {
        // Stored in UTC ("...Z"); an older run stored the PC's local time without a zone, which
        // reads as local time here. Either is cut to the lock's length: the clock or the time
        // zone may have changed since.
        const QDateTime end = QDateTime::fromString(lockText, Qt::ISODate);
        if (end.isValid()) {
            const qint64 left = m_context.clock().now().msecsTo(end);
            m_lock = lockFromNow(left);
            cut = left > lockMsecs;
        }
    }
    m_read = true;
    Q_EMIT changed();
    if (cut)
        _storeInBackground();
}

void LoginAttempts::setFailed(int failed)
{
    m_failed = failed;
    m_lock.reset();
    _changed();
}

void LoginAttempts::lock()
{
    m_lock = lockFromNow(lockMsecs);
    _changed();
}

void LoginAttempts::_changed()
{
    m_read = true;
    Q_EMIT changed();
    _storeInBackground();
}

QCoro::Task<> LoginAttempts::store()
{
    Preferences &prefs = preferencesOf(m_context);
    const int count = m_failed;
    const QString lock = m_lock ? m_lock->end.toUTC().toString(Qt::ISODate) : QString();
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
