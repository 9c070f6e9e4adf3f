#pragma once

#include "platform/secure_store.h"

#include <QHash>
#include <QString>

namespace quelmar {

/**
 * @brief Secrets in the OS credential store (Keychain, Secret Service) through QtKeychain.
 *
 * Never falls back to a plain file. When the store cannot be reached, a secret written
 * in this run is kept in memory for the run only, and the app goes on working. A removal the
 * store does not take (unreachable, or a locked keyring that still holds the entry) reads as
 * removed for the rest of the run and raises PlatformException: the secret is still in the store.
 */
class KeychainSecureStore : public SecureStore
{
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("Quelmar"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    /** Whether the last call reached the credential store. */
    bool lastCallReachedStore() const { return m_reachedStore; }

private:
    QString m_service;
    QHash<QString, std::optional<QString>> m_runOnly; // none = removed during this run
    bool m_reachedStore = false;
};

} // namespace quelmar
