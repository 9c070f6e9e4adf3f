/*
 * Holds the run's shared state: each setter stores its value and emits the matching change signal.
 * Carts are made once per order kind code, parented to this object, and kept for the run.
 */
#include "app_state.h"

#include "providers/wifi/order_cart_provider.h"

namespace quelmar {

AppState::AppState(QObject *parent)
    : QObject(parent)
    , m_dashboard(new DashboardProviders(this))
{
}

AppState::~AppState() = default;

// Providers are replaced whole; every set notifies, like a state provider does.
void AppState::setAppMode(std::optional<AppMode> mode)
{
    // There is no equality check, unlike setBaseUrl, so setting the same mode again still emits
    // the signal.
    m_appMode = mode;
    Q_EMIT appModeChanged();
}

void AppState::setWifiServerUrl(std::optional<QString> url)
{
    m_wifiServerUrl = std::move(url);
    Q_EMIT wifiServerUrlChanged();
}

void AppState::setWifiUser(std::optional<WifiUserModel> user)
{
    m_wifiUser = std::move(user);
    Q_EMIT wifiUserChanged();
}

void AppState::setWifiWarehouse(std::optional<WifiWarehouseModel> warehouse)
{
    m_wifiWarehouse = std::move(warehouse);
    Q_EMIT wifiWarehouseChanged();
}

void AppState::setRegisterCompany(std::optional<ApiCompanyModel> company)
{
    m_registerCompany = std::move(company);
    Q_EMIT registerCompanyChanged();
}

void AppState::setUserLogin(std::optional<ApiUserModel> user)
{
    m_userLogin = std::move(user);
    Q_EMIT userLoginChanged();
}

void AppState::setWarehouse(std::optional<ApiWarehouseModel> warehouse)
{
    m_warehouse = std::move(warehouse);
    Q_EMIT warehouseChanged();
}

void AppState::setBaseUrl(const QString &url)
{
    // Setting the same text again emits nothing.
    if (m_baseUrl == url)
        return;
    m_baseUrl = url;
    Q_EMIT baseUrlChanged();
}

void AppState::setVersion(const QString &version)
{
    if (m_version == version)
        return;
    m_version = version;
    Q_EMIT versionChanged();
}

QString AppState::wifiWarehouseName() const
{
    // Empty when there is no warehouse or the warehouse has no name.
    return m_wifiWarehouse ? m_wifiWarehouse->whouseName.value_or(QString()) : QString();
}

OrderCartNotifier *AppState::orderCart(const QString &code)
{
    auto it = m_carts.find(code);
    if (it != m_carts.end())
        return it->second;
    // The cart is parented to this state, so Qt deletes it along with the state. The map holds
    // plain pointers and no entry is ever removed, so a cart lasts until AppState is destroyed.
    auto *cart = new OrderCartNotifier(code, this);
    m_carts.emplace(code, cart);
    return cart;
}

} // namespace quelmar
