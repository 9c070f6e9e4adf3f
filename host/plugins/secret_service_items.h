#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

/**
 * @brief Asks the session's Secret Service (D-Bus) whether it still holds an entry that
 * QtKeychain stored, locked items included.
 *
 * QtKeychain reports a removal as done when it found nothing it may remove, and an item of a
 * locked collection is not found: the entry stays in the keyring. Only the service itself tells.
 */
class SecretServiceItems
{
public:
    /** How long the service may take to answer. */
    static constexpr int callTimeoutMs = 5000;

    /** Whether an item of @p service's entry @p key is in the keyring; none when the service cannot be asked. */
    static QCoro::Task<std::optional<bool>> holds(QString service, QString key);
};

} // namespace quelmar
