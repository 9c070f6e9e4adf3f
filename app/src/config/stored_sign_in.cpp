/*
 * Stores one sign-in as a plain record in the preferences plus a fixed list of secure-store
 * entries. Each secret is wrapped in a JSON object that marks its account and user code.
 * readSecrets() returns only secrets whose marks match the owner asked for and removes the rest.
 * store() settles owed removals first, then writes the record and secrets, and discards everything
 * when a write fails. Each secret removal goes through removeSecret(), which logs a failure and
 * notes the entry for a later settle.
 */
#include "stored_sign_in.h"

#include "config/owed_secret_removals.h"
#include "config/store_access.h"
#include "models/json_model.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"

#include <QDebug>

#include <exception>

namespace quelmar {

namespace {

const char *const accountKey = "account";
const char *const userKey = "user";
const char *const secretKey = "secret";

// A missing key and a value that is not a string both give nullopt, so a number in the field reads
// as absent.
std::optional<QString> textField(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

StoredSignIn::StoredSignIn(QString recordKey, QStringList secretEntries)
    : m_recordKey(std::move(recordKey))
    , m_secretEntries(std::move(secretEntries))
{
}

// For owner account "a@b", user "U1" and secret "k", the result is one object holding those three
// values under the account, user and secret keys above.
QString StoredSignIn::markedSecret(const SecretOwner &owner, const QString &secret)
{
    Json marked = Json::object();
    marked[accountKey] = owner.account.toStdString();
    marked[userKey] = owner.userCode.toStdString();
    marked[secretKey] = secret.toStdString();
    return QString::fromUtf8(dumpJson(marked));
}

std::optional<QString> StoredSignIn::secretFor(const QString &stored, const SecretOwner &owner)
{
    Json marked;
    try {
        marked = parseJson(stored);
    } catch (const JsonReadError &) {
        return std::nullopt; // a bare secret of an earlier version: nobody can tell whose it is
    }
    if (!marked.is_object())
        return std::nullopt;
    const auto account = textField(marked, accountKey);
    const auto user = textField(marked, userKey);
    // A missing mark, another account or another user code gives nullopt, so a secret written for
    // a different company or user is never returned.
    if (!account || !user || SecretOwner{*account, *user} != owner)
        return std::nullopt;
    return textField(marked, secretKey);
}

QCoro::Task<Secrets> StoredSignIn::readSecrets(AppContext &context, SecretOwner owner) const
{
    SecureStore &secrets = secureStoreOf(context);
    Secrets found;
    // Fills one slot per entry in m_secretEntries order, with nullopt where nothing is stored or
    // the mark does not match; callers index the result by that order.
    for (const QString &entry : m_secretEntries) {
        const std::optional<QString> stored = co_await secrets.read(entry);
        std::optional<QString> secret;
        if (stored)
            secret = secretFor(*stored, owner);
        // A stored value that is not the owner's is removed at once, or noted for later if the
        // store refuses.
        if (stored && !secret) {
            qInfo() << "a secret that is not the stored user's is dropped:" << entry;
            co_await removeSecret(context, entry);
        }
        found.append(secret);
    }
    co_return found;
}

QCoro::Task<> StoredSignIn::writeSecret(AppContext &context, QString entry, SecretOwner owner, QString secret) const
{
    co_await secureStoreOf(context).write(entry, markedSecret(owner, secret));
}

QCoro::Task<> StoredSignIn::store(AppContext &context, QString record, SecretOwner owner, Secrets secrets) const
{
    // A secret an earlier sign-out could not remove goes before this one's is written, so the
    // next start's clean-up cannot take the new one with it.
    co_await OwedSecretRemovals::settle(context);
    std::exception_ptr failure;
    try {
        co_await preferencesOf(context).setString(m_recordKey, record);
        SecureStore &store = secureStoreOf(context);
        for (qsizetype i = 0; i < m_secretEntries.size(); ++i) {
            const std::optional<QString> secret = i < secrets.size() ? secrets.at(i) : std::nullopt;
            // Empty secrets are not written; the removal pass below treats them as absent.
            if (secret && !secret->isEmpty())
                co_await store.write(m_secretEntries.at(i), markedSecret(owner, *secret));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Only after the record and every secret went in are the entries the user has none of cleared;
    // failures there are logged and noted, not raised.
    if (!failure) {
        // What the user has none of: an entry left there is nobody's at the next read.
        for (qsizetype i = 0; i < m_secretEntries.size(); ++i) {
            const std::optional<QString> secret = i < secrets.size() ? secrets.at(i) : std::nullopt;
            if (!secret || secret->isEmpty())
                co_await removeSecret(context, m_secretEntries.at(i));
        }
        co_return;
    }
    // No half sign-in: a record whose secrets did not all go in would start with a part of them.
    co_await discard(context);
    // The write failure is raised again once discard has run.
    std::rethrow_exception(failure);
}

// Secrets go before the record. The bool from removeSecrets is ignored, so a secret that stays
// only shows as a noted removal, while a failing record removal raises.
QCoro::Task<> StoredSignIn::remove(AppContext &context) const
{
    co_await removeSecrets(context);
    co_await preferencesOf(context).remove(m_recordKey);
}

QCoro::Task<> StoredSignIn::discard(AppContext &context) const
{
    // Unlike remove(), the record goes first and its failure is only logged. The secrets are still
    // removed, and the caller's own failure is the one raised.
    try {
        co_await preferencesOf(context).remove(m_recordKey);
    } catch (const std::exception &e) {
        qWarning() << "a stored sign-in could not be removed:" << m_recordKey << e.what();
    }
    co_await removeSecrets(context);
}

QCoro::Task<bool> StoredSignIn::removeSecrets(AppContext &context) const
{
    bool allRemoved = true;
    for (const QString &entry : m_secretEntries) {
        const bool removed = co_await removeSecret(context, entry);
        // Every entry is tried even after one fails; the result is false if any stayed.
        allRemoved = allRemoved && removed;
    }
    co_return allRemoved;
}

QCoro::Task<bool> StoredSignIn::removeSecret(AppContext &context, QString entry) const
{
    bool removed = true;
    try {
        co_await secureStoreOf(context).remove(entry);
    } catch (const std::exception &e) {
        qWarning() << "a secret could not be removed:" << entry << e.what();
        removed = false;
    }
    // The noting happens outside the catch because a coroutine cannot co_await inside a handler.
    if (!removed)
        co_await OwedSecretRemovals::note(context, entry);
    co_return removed;
}

} // namespace quelmar
