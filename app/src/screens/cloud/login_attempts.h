#pragma once

#include <QDateTime>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

class AppContext;

/**
 * @brief The cloud login's failed attempts in a row and the end of its lock, held for the whole run.
 *
 * Read from the preferences once a run, before the first attempt; from then on the run's own
 * figures count. A change takes effect at once and is stored without being waited for: a store
 * that refuses it (a full disk, a read-only home) is logged, and the lock still holds for the
 * run, on every login page it opens.
 */
class LoginAttempts : public QObject
{
    Q_OBJECT

public:
    static inline const QString failedAttemptsKey = QStringLiteral("failedAttempts");
    static inline const QString lockTimeKey = QStringLiteral("lockTime");

    /** The one of the run. */
    static LoginAttempts &of(AppContext &context);

    bool isRead() const { return m_read; }
    int failed() const { return m_failed; }
    const std::optional<QDateTime> &lockEnd() const { return m_lockEnd; }

    /** Reads the stored figures, the first time in the run only; a read that ends after a change is dropped. */
    QCoro::Task<> read();
    /** The figures become these now; they go to the store without being waited for. */
    void set(int failed, std::optional<QDateTime> lockEnd);

Q_SIGNALS:
    void changed();

private:
    explicit LoginAttempts(AppContext &context);
    /** Writes the run's figures; a failed write is raised. */
    QCoro::Task<> store();
    QCoro::Task<> _storeInBackground();

    AppContext &m_context;
    int m_failed = 0;
    std::optional<QDateTime> m_lockEnd;
    bool m_read = false;
    bool m_storing = false;
    bool m_storeAgain = false;
};

} // namespace quelmar
