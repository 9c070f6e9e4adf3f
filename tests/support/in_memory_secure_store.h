#pragma once

#include "config/stored_sign_in.h"
#include "platform/secure_store.h"

#include <QHash>

namespace quelmar {

/** @brief A secure store that keeps its entries in memory; its writes or removals can be made to fail. */
class InMemorySecureStore : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    /** The secret stored under @p key when it is marked as @p owner's; none otherwise. */
    std::optional<QString> secretOf(const QString &key, const SecretOwner &owner) const
    {
        return entries.contains(key) ? StoredSignIn::secretFor(entries.value(key), owner) : std::nullopt;
    }

    QHash<QString, QString> entries;
    bool failWrites = false;
    bool failRemovals = false;
};

} // namespace quelmar
