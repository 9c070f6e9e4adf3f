#include "wifi_config.h"

#include "app/app_context.h"
#include "config/store_access.h"
#include "network/wifi/wifi_api_service.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"

#include <QDebug>
#include <QPointer>
#include <QRandomGenerator>

#include <qcoro/qcorosignal.h>

#include <exception>
#include <stdexcept>

namespace quelmar {

namespace {

/**
 * Lets one device identifier read (and, the first time, creation) run at a time in a run:
 * two first calls at once would otherwise both find none and store different identifiers.
 */
class DeviceIdGate : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static DeviceIdGate &of(AppContext &context)
    {
        auto *gate = context.findChild<DeviceIdGate *>(QString(), Qt::FindDirectChildrenOnly);
        return gate ? *gate : *new DeviceIdGate(&context);
    }

    bool busy = false;

Q_SIGNALS:
    void released();
};

} // namespace

QCoro::Task<> WifiConfig::loadAppMode(AppContext &context)
{
    const auto name = co_await preferencesOf(context).getString(appModeKey);
    context.state().setAppMode(appModeFromName(name));
}

QCoro::Task<> WifiConfig::loadServerUrl(AppContext &context)
{
    const auto url = co_await preferencesOf(context).getString(serverUrlKey);
    if (url && !url->isEmpty())
        context.wifiApi().setBaseUrl(*url);
    context.state().setWifiServerUrl(url);
}

QCoro::Task<> WifiConfig::loadUser(AppContext &context)
{
    const auto text = co_await preferencesOf(context).getString(userKey);
    if (!text) {
        context.state().setWifiUser(std::nullopt);
        co_return;
    }
    WifiUserModel user = WifiUserModel::fromJson(parseJson(*text));
    user.apiKey = co_await secureStoreOf(context).read(userApiKeyEntry);
    user.lineNotifyToken = co_await secureStoreOf(context).read(userLineTokenEntry);
    context.state().setWifiUser(std::move(user));
}

QCoro::Task<> WifiConfig::loadWarehouse(AppContext &context)
{
    const auto text = co_await preferencesOf(context).getString(warehouseKey);
    if (!text) {
        context.state().setWifiWarehouse(std::nullopt);
        co_return;
    }
    context.state().setWifiWarehouse(WifiWarehouseModel::fromJson(parseJson(*text)));
}

QCoro::Task<> WifiConfig::setAppMode(AppContext &context, std::optional<AppMode> mode)
{
    if (mode)
        co_await preferencesOf(context).setString(appModeKey, appModeName(*mode));
    else
        co_await preferencesOf(context).remove(appModeKey);
    context.state().setAppMode(mode);
}

QCoro::Task<> WifiConfig::setServerUrl(AppContext &context, QString url)
{
    const QString normalized = WifiApiService::normalizeUrl(url);
    if (!normalized.isEmpty()) {
        co_await preferencesOf(context).setString(serverUrlKey, normalized);
        context.wifiApi().setBaseUrl(normalized);
    } else {
        co_await preferencesOf(context).remove(serverUrlKey);
    }
    context.state().setWifiServerUrl(normalized);
}

Json WifiConfig::storedUserJson(const WifiUserModel &user)
{
    Json stored = user.toJson();
    stored.erase("Password");
    stored.erase("APIKey");
    stored.erase("LineNotifyToken");
    return stored;
}

QCoro::Task<> WifiConfig::setUser(AppContext &context, std::optional<WifiUserModel> user)
{
    if (!user) {
        co_await preferencesOf(context).remove(userKey);
        co_await secureStoreOf(context).remove(userApiKeyEntry);
        co_await secureStoreOf(context).remove(userLineTokenEntry);
        context.state().setWifiUser(std::nullopt);
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await preferencesOf(context).setString(userKey, QString::fromUtf8(dumpJson(storedUserJson(*user))));
        co_await writeSecret(secureStoreOf(context), userApiKeyEntry, user->apiKey);
        co_await writeSecret(secureStoreOf(context), userLineTokenEntry, user->lineNotifyToken);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // No half user: a record without its secrets would sign in with none on the next start.
        co_await removeStoredUser(context);
        context.state().setWifiUser(std::nullopt);
        std::rethrow_exception(failure);
    }
    context.state().setWifiUser(std::move(user));
}

QCoro::Task<> WifiConfig::removeStoredUser(AppContext &context)
{
    try {
        co_await preferencesOf(context).remove(userKey);
    } catch (const std::exception &e) {
        qWarning() << "the stored Wi-Fi user could not be removed:" << e.what();
    }
    const QStringList entries{userApiKeyEntry, userLineTokenEntry};
    for (const QString &entry : entries) {
        try {
            co_await secureStoreOf(context).remove(entry);
        } catch (const std::exception &e) {
            qWarning() << "a secret of the Wi-Fi user could not be removed:" << e.what();
        }
    }
}

QCoro::Task<> WifiConfig::setWarehouse(AppContext &context, std::optional<WifiWarehouseModel> warehouse)
{
    if (warehouse)
        co_await preferencesOf(context).setString(warehouseKey, QString::fromUtf8(dumpJson(warehouse->toJson())));
    else
        co_await preferencesOf(context).remove(warehouseKey);
    context.state().setWifiWarehouse(std::move(warehouse));
}

QString WifiConfig::makeDeviceId()
{
    QString id = QStringLiteral("flt-");
    for (int i = 0; i < 8; ++i) {
        const quint32 byte = QRandomGenerator::system()->bounded(256u);
        id += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return id;
}

QCoro::Task<QString> WifiConfig::getDeviceId(AppContext &context)
{
    QPointer<DeviceIdGate> gate(&DeviceIdGate::of(context));
    while (gate && gate->busy)
        co_await qCoro(gate.data(), &DeviceIdGate::released);
    if (!gate)
        throw std::logic_error("the run ended while the device identifier was read");
    gate->busy = true;
    QString id;
    std::exception_ptr failure;
    try {
        id = co_await readOrCreateDeviceId(context);
    } catch (...) {
        failure = std::current_exception();
    }
    if (gate) {
        gate->busy = false;
        Q_EMIT gate->released();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return id;
}

QCoro::Task<QString> WifiConfig::readOrCreateDeviceId(AppContext &context)
{
    const auto stored = co_await preferencesOf(context).getString(deviceIdKey);
    if (stored && !stored->isEmpty())
        co_return *stored;
    const QString id = makeDeviceId();
    co_await preferencesOf(context).setString(deviceIdKey, id);
    co_return id;
}

QCoro::Task<> WifiConfig::signOut(AppContext &context)
{
    co_await setUser(context, std::nullopt);
    co_await setWarehouse(context, std::nullopt);
    clearCarts(context);
}

void WifiConfig::clearCarts(AppContext &context)
{
    for (const QString &code : {QStringLiteral("SALE"), QStringLiteral("RECEIVE")})
        context.state().orderCart(code)->clear();
}

} // namespace quelmar

#include "wifi_config.moc"
