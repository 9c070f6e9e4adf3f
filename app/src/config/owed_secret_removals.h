#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace quelmar {

class AppContext;

/**
 * @brief The secure-store entries whose removal failed (a locked or stopped keyring), noted in
 * the settings by name only, never with a secret, so that they are removed once the store lets
 * them go: at every start, and before a sign-in writes its secrets.
 */
class OwedSecretRemovals
{
public:
    static inline const QString noteKey = QStringLiteral("secrets_to_remove");

    /** Notes @p entry as still to be removed; a note the settings refuse is logged. */
    static QCoro::Task<> note(AppContext &context, QString entry);
    /** Removes every noted entry the secure store lets go and takes it off the note. Never raises. */
    static QCoro::Task<> settle(AppContext &context);

    /** The noted entries; an unreadable note reads as none. */
    static QCoro::Task<QStringList> read(AppContext &context);
};

} // namespace quelmar
