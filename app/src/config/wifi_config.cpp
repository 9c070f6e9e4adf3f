#include "wifi_config.h"

#include "app/app_context.h"
#include "config/store_access.h"
#include "network/wifi/wifi_api_service.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"

#include <QRandomGenerator>

namespace quelmar {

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
    co_await preferencesOf(context).setString(userKey, QString::fromUtf8(dumpJson(storedUserJson(*user))));
    co_await writeSecret(secureStoreOf(context), userApiKeyEntry, user->apiKey);
    co_await writeSecret(secureStoreOf(context), userLineTokenEntry, user->lineNotifyToken);
    context.state().setWifiUser(std::move(user));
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
