#pragma once

#include <QDateTime>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

class AppContext;

/**
 * @brief The cloud login's failed attempts in a row and its lock, held for the whole run.
 *
 * Read from the preferences once a run, before the first attempt; from then on the run's own
 * figures count. A change takes effect at once and is stored without being waited for: a store
 * that refuses it (a full disk, a read-only home) is logged, and the lock still holds for the
 * run, on every login page it opens.
 *
 * The lock lasts its length and never longer, whatever is done to the PC's clock: its end is an
 * instant (stored in UTC), and within a run the time left is also measured on the steady clock;
 * the shorter of the two counts. An end further off than the length (the clock was put back, or
 * the lock was set while the clock ran fast) is brought to the time left, in memory and in the
 * store.
 */
class LoginAttempts : public QObject
{
    Q_OBJECT

public:
    static inline const QString failedAttemptsKey = QStringLiteral("failedAttempts");
    static inline const QString lockTimeKey = QStringLiteral("lockTime");
    static constexpr qint64 lockMsecs = 20 * 60 * 1000;

    /** The one of the run. */
    static LoginAttempts &of(AppContext &context);

    bool isRead() const { return m_read; }
    int failed() const { return m_failed; }
    /** The end of the lock (UTC), also when it has passed and no attempt has cleared it yet. */
    std::optional<QDateTime> lockEnd() const;
    /** The time the lock has left, at most its length; 0 without a lock or once it has passed. */
    qint64 msecsLeft();

    /** Reads the stored figures, the first time in the run only; a read that ends after a change is dropped. */
    QCoro::Task<> read();
    /** @p failed attempts in a row, no lock. */
    void setFailed(int failed);
    /** Locks from now for the lock's length, keeping the count. */
    void lock();

Q_SIGNALS:
    void changed();

private:
    struct Lock {
        QDateTime end;   ///< UTC
        qint64 steadyEnd; ///< the same end on the steady clock
    };

    explicit LoginAttempts(AppContext &context);
    /** A lock ending @p msecsLeft from now (cut to the lock's length). */
    Lock lockFromNow(qint64 msecsLeft) const;
    /** Writes the run's figures; a failed write is raised. */
    QCoro::Task<> store();
    void _changed();
    QCoro::Task<> _storeInBackground();

    AppContext &m_context;
    int m_failed = 0;
    std::optional<Lock> m_lock;
    bool m_read = false;
    bool m_storing = false;
    bool m_storeAgain = false;
};

} // namespace quelmar
