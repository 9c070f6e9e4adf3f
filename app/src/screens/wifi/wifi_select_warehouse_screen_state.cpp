#include "wifi_select_warehouse_screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_network_service.h"
#include "screens/wifi/wifi_check_alert.h"

#include <QPointer>

namespace quelmar {

QVariantList WifiSelectWarehouseScreenState::warehouseRows() const
{
    QVariantList rows;
    for (const auto &w : m_warehouses) {
        QVariantMap row;
        row[QStringLiteral("code")] = w.whouseCode.value_or(QString());
        row[QStringLiteral("name")] = w.whouseName.value_or(QString());
        rows.append(row);
    }
    return rows;
}

void WifiSelectWarehouseScreenState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void WifiSelectWarehouseScreenState::select(int index)
{
    if (index >= 0 && index < int(m_warehouses.size()))
        _select(m_warehouses[size_t(index)]);
}

QCoro::Task<> WifiSelectWarehouseScreenState::_load()
{
    QPointer self(this);
    setBusy(true);
    std::vector<WifiWarehouseModel> answer;
    std::exception_ptr failure;
    try {
        answer = co_await WifiNetworkService(context().wifiApi()).getWarehouses();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    setBusy(false);
    if (failure) {
        // The list shown before stays.
        co_await wifiCheckAlert(context(), wifiFailureText(failure, loadFailedMessage), QStringLiteral("ตรวจสอบ!"));
        co_return;
    }
    m_warehouses = std::move(answer);
    Q_EMIT warehousesChanged();
    if (m_warehouses.size() == 1)
        _select(m_warehouses.front());
}

QCoro::Task<> WifiSelectWarehouseScreenState::_select(WifiWarehouseModel warehouse)
{
    QPointer self(this);
    AppContext &context = this->context();
    co_await WifiConfig::setWarehouse(context, std::move(warehouse));
    if (!self)
        co_return;
    context.navigator().restart();
}

} // namespace quelmar
