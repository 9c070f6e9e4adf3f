#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace quelmar {

class AppContext;

/** @brief Whose a stored secret is: the account it was issued for (a company e-mail, a PC address) and the user. */
struct SecretOwner {
    QString account;
    QString userCode;

    bool operator==(const SecretOwner &) const = default;
};

/** @brief A secret stayed in the secure store after its sign-in was removed; a later start removes it. */
class SecretsNotRemoved : public std::exception
{
public:
    const char *what() const noexcept override { return "a secret stayed in the secure store"; }
};

/** The secrets of one sign-in, in the order of the entries they are stored under; none where absent. */
using Secrets = QList<std::optional<QString>>;

/**
 * @brief One stored sign-in: its plain record under a preferences key, and its secrets beside it
 * in the secure store, one entry each, every value marked with its owner.
 *
 * A secret is given back only to its own owner. A value of anyone else, or one without a mark
 * (as earlier versions wrote them), is nobody's: it reads as none and is removed where the store
 * allows, so a secret that a failed write or removal left behind never signs in another user.
 * Before a sign-in's secrets are written, the removals an earlier sign-out owes are made.
 */
class StoredSignIn
{
public:
    StoredSignIn(QString recordKey, QStringList secretEntries);

    const QString &recordKey() const { return m_recordKey; }
    const QStringList &secretEntries() const { return m_secretEntries; }

    /** The owner's secrets, in the order of the entries. */
    QCoro::Task<Secrets> readSecrets(AppContext &context, SecretOwner owner) const;
    /**
     * Stores the record text and the secrets, or none of it: after a failed write, what was
     * stored is removed as far as it goes and the failure is raised. The entry of a secret the
     * user has none of (absent or empty) is removed as far as it goes.
     */
    QCoro::Task<> store(AppContext &context, QString record, SecretOwner owner, Secrets secrets) const;
    /** Writes one secret of the stored sign-in, marked with its owner. */
    QCoro::Task<> writeSecret(AppContext &context, QString entry, SecretOwner owner, QString secret) const;
    /**
     * Removes the secrets as far as it goes (one the store keeps is nobody's once the record has
     * gone, and a record kept without them cannot sign calls), then the record, whose failure is
     * raised: the sign-in is still stored.
     */
    QCoro::Task<> remove(AppContext &context) const;
    /**
     * Each secret entry removed as far as the store lets it; whether all went. One the store keeps
     * is logged and noted (OwedSecretRemovals) for a later start to remove.
     */
    QCoro::Task<bool> removeSecrets(AppContext &context) const;

    /** The text stored for a secret: the secret and its owner. */
    static QString markedSecret(const SecretOwner &owner, const QString &secret);
    /** The secret of a stored text, only when it is marked with this owner. */
    static std::optional<QString> secretFor(const QString &stored, const SecretOwner &owner);

private:
    QCoro::Task<bool> removeSecret(AppContext &context, QString entry) const;
    QCoro::Task<> discard(AppContext &context) const;

    QString m_recordKey;
    QStringList m_secretEntries;
};

} // namespace quelmar
