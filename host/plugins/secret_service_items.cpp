/*
 * Searches the Secret Service for items that carry QtKeychain's two attributes. It gives true when
 * any item matches and false when none does. It gives no answer when the session bus is down or
 * the call fails.
 */
#include "secret_service_items.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMap>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace quelmar {

namespace {

using Attributes = QMap<QString, QString>;

} // namespace

QCoro::Task<std::optional<bool>> SecretServiceItems::holds(QString service, QString key)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return std::nullopt;
    // Needed before the map can be wrapped in a QVariant and sent as the attribute dictionary that
    // SearchItems expects.
    qDBusRegisterMetaType<Attributes>();
    // The attributes QtKeychain stores an entry under: the entry's key and the store's service name.
    Attributes attributes;
    attributes.insert(QStringLiteral("user"), key);
    attributes.insert(QStringLiteral("server"), service);
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
                                                       QStringLiteral("/org/freedesktop/secrets"),
                                                       QStringLiteral("org.freedesktop.Secret.Service"),
                                                       QStringLiteral("SearchItems"));
    call << QVariant::fromValue(attributes);
    // The watcher is owned here and deleted when the coroutine ends. A service that stays silent
    // past callTimeoutMs gives an error reply, and so no answer.
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(call, callTimeoutMs));
    co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
    // The items found unlocked, then those of locked collections.
    const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> found = *watcher;
    if (found.isError())
        co_return std::nullopt;
    // A match in either list counts, so items in locked collections are reported too.
    co_return !found.argumentAt<0>().isEmpty() || !found.argumentAt<1>().isEmpty();
}

} // namespace quelmar
