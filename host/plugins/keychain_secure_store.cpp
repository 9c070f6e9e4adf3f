/*
 * Keeps secrets in the OS credential store through QtKeychain jobs, plus an in-memory map for what
 * the store did not take this run. read looks in that map first, write clears a key from it once
 * the store took the value, and a failed remove leaves an empty entry there. Each call sets
 * m_reachedStore from its job's error.
 */
#include "keychain_secure_store.h"

#include "platform/platform_exception.h"
#ifndef Q_OS_MACOS
#include "secret_service_items.h"
#endif

#include <QDebug>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace quelmar {

namespace {

template<class JobT>
QCoro::Task<QKeychain::Error> run(JobT *job)
{
    // Without auto-delete the job outlives its finished signal, so the caller's unique_ptr owns it
    // and can still read textData and errorString.
    job->setAutoDelete(false);
    // No plain-file fallback: an unreachable store shows up as an error.
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    co_return job->error();
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    // A run-only entry wins over the store: either a value written while the store was out, or an
    // empty entry left by a failed removal, which reads as nothing.
    if (m_runOnly.contains(key))
        co_return m_runOnly.value(key);
    std::unique_ptr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(m_service));
    job->setKey(key);
    const QKeychain::Error error = co_await run(job.get());
    // A missing entry still counts as reaching the store, and it reads as nothing without a log
    // line.
    m_reachedStore = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    if (error == QKeychain::NoError)
        co_return job->textData();
    if (error != QKeychain::EntryNotFound)
        qDebug() << "secure store read failed:" << job->errorString();
    co_return std::nullopt;
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    std::unique_ptr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(m_service));
    job->setKey(key);
    job->setTextData(value);
    const QKeychain::Error error = co_await run(job.get());
    m_reachedStore = error == QKeychain::NoError;
    if (m_reachedStore) {
        // The store now holds the value, so an older run-only entry must not shadow it.
        m_runOnly.remove(key);
        co_return;
    }
    qDebug() << "secure store unavailable, keeping a secret for this run only:" << job->errorString();
    m_runOnly.insert(key, value);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    std::unique_ptr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(m_service));
    job->setKey(key);
    const QKeychain::Error error = co_await run(job.get());
    m_reachedStore = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    QString failure = job->errorString();
#ifndef Q_OS_MACOS
    // A locked collection hides its items from the removal, which then reports nothing to remove.
    if (m_reachedStore) {
        const std::optional<bool> kept = co_await SecretServiceItems::holds(m_service, key);
        // An unknown answer is taken as removed; only a confirmed entry turns the removal into a
        // failure.
        if (kept && *kept) {
            m_reachedStore = false;
            failure = QStringLiteral("the keyring is locked and still holds the entry");
        }
    }
#endif
    if (m_reachedStore) {
        m_runOnly.remove(key);
        co_return;
    }
    // Gone for this run all the same; the caller learns that the credential store still has it.
    m_runOnly.insert(key, std::nullopt);
    throw PlatformException(QStringLiteral("remove_failed"), failure);
}

} // namespace quelmar
