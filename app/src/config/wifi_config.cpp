/*
 * Loads and saves the Wi-Fi sign-in settings: each loader reads one preferences key and puts what
 * it finds into the app state, and each setter writes or removes its key through
 * storedOrForTheRun, then sets the state and answers whether the store kept the change. The user
 * is split in two: its plain fields go under the user key, while the API key and notify token go
 * through one shared StoredSignIn as secrets owned by the server URL and user code. Device
 * identifier reads are made one at a time by a gate object kept as a child of the context.
 * Sign-out clears the run's state first, then removes the stored secrets, the warehouse and the
 * user, in that order.
 */
#include "wifi_config.h"

#include "app/app_context.h"
#include "config/settings_not_saved.h"
#include "config/store_access.h"
#include "config/stored_sign_in.h"
#include "network/wifi/wifi_api_service.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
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

    // The gate is looked up as a direct child of the context and created there on the first call.
    // Because the context owns it, the gate is destroyed with the context, and getDeviceId detects
    // that through a QPointer.
    static DeviceIdGate &of(AppContext &context)
    {
        auto *gate = context.findChild<DeviceIdGate *>(QString(), Qt::FindDirectChildrenOnly);
        return gate ? *gate : *new DeviceIdGate(&context);
    }

    // True while one call is inside readOrCreateDeviceId. Any other call waits for released.
    bool busy = false;

Q_SIGNALS:
    void released();
};

// Built once, on first use. The entry order fixes the secret order used by readSecrets and store:
// the API key is index 0 and the notify token is index 1.
const StoredSignIn &wifiSignIn()
{
    static const StoredSignIn signIn(WifiConfig::userKey, {WifiConfig::userApiKeyEntry, WifiConfig::userLineTokenEntry});
    return signIn;
}

} // namespace

QCoro::Task<> WifiConfig::loadAppMode(AppContext &context)
{
    const auto name = co_await preferencesOf(context).getString(appModeKey);
    context.state().setAppMode(appModeFromName(name));
}

QCoro::Task<> WifiConfig::loadServerUrl(AppContext &context)
{
    const auto url = co_await preferencesOf(context).getString(serverUrlKey);
    // A missing or empty address leaves the API's current base URL in place, but the state still
    // takes the value as it was read.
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
    // The owner is built from the server URL now in the state, so the secrets come back only if
    // that URL matches the one in the state when they were stored.
    const Secrets secrets = co_await wifiSignIn().readSecrets(context, secretOwnerOf(context, user));
    // These indexes follow the entry order given to wifiSignIn.
    user.apiKey = secrets.at(0);
    user.lineNotifyToken = secrets.at(1);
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

QCoro::Task<bool> WifiConfig::setAppMode(AppContext &context, std::optional<AppMode> mode)
{
    bool stored = true;
    if (mode)
        stored = co_await storedOrForTheRun(preferencesOf(context).setString(appModeKey, appModeName(*mode)), appModeKey);
    else
        stored = co_await storedOrForTheRun(preferencesOf(context).remove(appModeKey), appModeKey);
    context.state().setAppMode(mode);
    co_return stored;
}

QCoro::Task<bool> WifiConfig::setServerUrl(AppContext &context, QString url)
{
    const QString normalized = WifiApiService::normalizeUrl(url);
    bool stored = true;
    // normalizeUrl may give an empty string. In that case the key is removed and the base URL is
    // left as it was, but the state still gets the empty string.
    if (!normalized.isEmpty()) {
        stored = co_await storedOrForTheRun(preferencesOf(context).setString(serverUrlKey, normalized), serverUrlKey);
        context.wifiApi().setBaseUrl(normalized);
    } else {
        stored = co_await storedOrForTheRun(preferencesOf(context).remove(serverUrlKey), serverUrlKey);
    }
    context.state().setWifiServerUrl(normalized);
    co_return stored;
}

Json WifiConfig::storedUserJson(const WifiUserModel &user)
{
    Json stored = user.toJson();
    // The password is dropped and stored nowhere. The other two fields go to the secure store
    // instead.
    stored.erase("Password");
    stored.erase("APIKey");
    stored.erase("LineNotifyToken");
    return stored;
}

SecretOwner WifiConfig::secretOwnerOf(const AppContext &context, const WifiUserModel &user)
{
    // A missing URL or user code counts as an empty string.
    return {context.state().wifiServerUrl().value_or(QString()), user.userCode.value_or(QString())};
}

QCoro::Task<bool> WifiConfig::setUser(AppContext &context, std::optional<WifiUserModel> user)
{
    if (!user) {
        const bool removed = co_await storedOrForTheRun(wifiSignIn().remove(context), userKey);
        // The state is cleared whatever the removal answered.
        context.state().setWifiUser(std::nullopt);
        co_return removed;
    }
    const QString record = QString::fromUtf8(dumpJson(storedUserJson(*user)));
    const Secrets secrets{user->apiKey, user->lineNotifyToken};
    // A sign-in the store refuses leaves nothing of itself stored, and lasts for the run.
    const bool stored = co_await storedOrForTheRun(wifiSignIn().store(context, record, secretOwnerOf(context, *user), secrets), userKey);
    context.state().setWifiUser(std::move(user));
    co_return stored;
}

QCoro::Task<bool> WifiConfig::setWarehouse(AppContext &context, std::optional<WifiWarehouseModel> warehouse)
{
    bool stored = true;
    if (warehouse)
        stored = co_await storedOrForTheRun(
            preferencesOf(context).setString(warehouseKey, QString::fromUtf8(dumpJson(warehouse->toJson()))), warehouseKey);
    else
        stored = co_await storedOrForTheRun(preferencesOf(context).remove(warehouseKey), warehouseKey);
    context.state().setWifiWarehouse(std::move(warehouse));
    co_return stored;
}

QString WifiConfig::makeDeviceId()
{
    QString id = QStringLiteral("flt-");
    for (int i = 0; i < 8; ++i) {
        // Each value is 0 to 255 and is written as two hex digits padded with '0'; for example, 10
        // becomes "0a". The result is always 4 + 16 = 20 characters.
        const quint32 byte = QRandomGenerator::system()->bounded(256u);
        id += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return id;
}

QCoro::Task<QString> WifiConfig::getDeviceId(AppContext &context)
{
    QPointer<DeviceIdGate> gate(&DeviceIdGate::of(context));
    // This is a loop rather than a single wait: every waiter resumes on released, the first one to
    // run sets busy again, and the others go back to waiting.
    while (gate && gate->busy)
        co_await qCoro(gate.data(), &DeviceIdGate::released);
    // A null gate means the context, and the gate with it, was destroyed during the wait.
    if (!gate)
        throw std::logic_error("the run ended while the device identifier was read");
    gate->busy = true;
    QString id;
    std::exception_ptr failure;
    // The failure is held rather than thrown here, so the gate is released first. Otherwise busy
    // would stay set and every later call would wait forever.
    try {
        id = co_await readOrCreateDeviceId(context);
    } catch (...) {
        failure = std::current_exception();
    }
    // The gate is checked again because the context may have gone during the read.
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
    // An empty stored value counts as none and is replaced with a new identifier.
    if (stored && !stored->isEmpty())
        co_return *stored;
    const QString id = makeDeviceId();
    try {
        co_await preferencesOf(context).setString(deviceIdKey, id);
    } catch (const std::exception &e) {
        qWarning() << "the device identifier could not be stored:" << e.what();
        // Orders sent under an identifier the next start does not know could not be found again.
        throw SettingsNotSaved();
    }
    co_return id;
}

QCoro::Task<> WifiConfig::signOut(AppContext &context)
{
    // The run is signed out first, so it stays signed out even if the removal below throws.
    signOutOfRun(context);
    co_await removeStoredSignIn(context);
}

void WifiConfig::signOutOfRun(AppContext &context)
{
    context.state().setWifiUser(std::nullopt);
    context.state().setWifiWarehouse(std::nullopt);
    clearCarts(context);
}

QCoro::Task<> WifiConfig::removeStoredSignIn(AppContext &context)
{
    // A secret that stays does not stop the two record removals. It is raised only after both keys
    // are gone. If a record removal throws instead, its exception propagates and the keys after it
    // stay stored.
    const bool secretsRemoved = co_await wifiSignIn().removeSecrets(context);
    co_await preferencesOf(context).remove(warehouseKey);
    co_await preferencesOf(context).remove(userKey);
    if (!secretsRemoved)
        throw SecretsNotRemoved();
}

void WifiConfig::clearCarts(AppContext &context)
{
    // The carts are emptied in this fixed order; each code must name a cart that orderCart
    // returns.
    for (const QString &code : {QStringLiteral("SALE"), QStringLiteral("RECEIVE")})
        context.state().orderCart(code)->clear();
}

} // namespace quelmar

#include "wifi_config.moc"
