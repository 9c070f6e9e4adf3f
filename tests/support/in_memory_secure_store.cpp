/*
 * Keeps secure-store entries in a public hash that tests seed and inspect directly; failWrites and
 * failRemovals make writes and removals throw a PlatformException.
 */
#include "in_memory_secure_store.h"

#include "platform/platform_exception.h"

namespace quelmar {

QCoro::Task<std::optional<QString>> InMemorySecureStore::read(QString key)
{
    if (!entries.contains(key))
        co_return std::nullopt;
    co_return entries.value(key);
}

QCoro::Task<> InMemorySecureStore::write(QString key, QString value)
{
    // The throw comes before the hash changes, so a failed write leaves the entries untouched.
    if (failWrites)
        throw PlatformException(QStringLiteral("write_failed"), QStringLiteral("secure store write failed"));
    entries.insert(key, value);
    co_return;
}

QCoro::Task<> InMemorySecureStore::remove(QString key)
{
    if (failRemovals)
        throw PlatformException(QStringLiteral("remove_failed"), QStringLiteral("secure store removal failed"));
    entries.remove(key);
    co_return;
}

} // namespace quelmar
