/*
 * Loads the PC program's warehouses into a card list and stores the one chosen, then restarts
 * navigation. Opening the page loads the list, and a list of exactly one is chosen without asking.
 * Choosing stores the warehouse, warns when only the run keeps it, and restarts.
 */
#include "wifi_select_warehouse_screen_state.h"

#include "app/check_alert.h"
#include "app/app_context.h"
#include "app/navigator.h"
#include "app/sign_out_store.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_network_service.h"

#include <QPointer>

namespace quelmar {

void WifiSelectWarehouseScreenState::select(int index)
{
    // Indexes outside the held list are ignored.
    if (index >= 0 && index < int(m_warehouses.size()))
        _select(m_warehouses[size_t(index)]);
}

QCoro::Task<> WifiSelectWarehouseScreenState::_load()
{
    QPointer self(this);
    const CallFailure failure = checkFailureOf(WifiOp::getWarehouses, QStringLiteral("ตรวจสอบ!"));
    auto answer = co_await guarded(WifiNetworkService(context().wifiApi()).getWarehouses(), failure);
    if (!answer)
        co_return; // the list shown before stays
    m_warehouses = std::move(*answer);
    std::vector<WarehouseRow> rows;
    for (const auto &w : m_warehouses)
        rows.push_back({w.whouseCode.value_or(QString()), w.whouseName.value_or(QString())});
    m_rows.setRows(std::move(rows));
    Q_EMIT warehousesChanged();
    // The single warehouse is still shown in the list before it is chosen.
    if (m_warehouses.size() == 1)
        _select(m_warehouses.front());
}

QCoro::Task<> WifiSelectWarehouseScreenState::_select(WifiWarehouseModel warehouse)
{
    QPointer self(this);
    AppContext &context = this->context();
    const bool stored = co_await WifiConfig::setWarehouse(context, std::move(warehouse));
    // If the page is gone or hidden when storing ends, navigation is left as it is.
    if (!self || !isShown())
        co_return;
    if (!stored) {
        co_await storeFailureAlert(context, settingsForTheRunMessage);
        if (!self || !isShown())
            co_return;
    }
    context.navigator().restart();
}

} // namespace quelmar
