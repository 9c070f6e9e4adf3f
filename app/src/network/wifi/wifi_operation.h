#pragma once

#include <array>
#include <cstddef>

namespace quelmar {

/** @brief The operations of the PC program's LAN interface, in the order of wifiOperations. */
enum class WifiOp : std::size_t {
    testConnectDB,
    login,
    getWarehouses,
    getStockBalanceSummary,
    getActiveItemList,
    getStockBalanceByItemLocation,
    getInventoryByItemCode,
    getProductsByBarcode,
    receiveResolveLocation,
    getCustomers,
    getSuppliers,
    pendingOrderGetList,
    pendingOrderCreate,
    pendingOrderCancel,
    stockCountGetMasterLocation,
    stockCountGetOrderList,
    stockCountGetLocationList,
    stockCountGetItemByLocation,
    stockCountGetItemByBarcode,
    stockCountSaveCount,
    stockCountSaveExcess,
    quickAddGetMasterData,
    quickAddCreateItem,
    updateProductImage,
    customerDisplayGetState,
    count
};

/** @brief Where an operation's parameters travel. */
enum class WifiParamsIn { nothing, body, query };

/** @brief One row of the LAN interface: the name appended to the base address, the method, the parameters. */
struct WifiOperation {
    WifiOp op;
    const char *name;
    const char *method;
    WifiParamsIn params;
};

inline constexpr std::array<WifiOperation, std::size_t(WifiOp::count)> wifiOperations{{
    {WifiOp::testConnectDB, "testConnectDB", "GET", WifiParamsIn::nothing},
    {WifiOp::login, "login", "POST", WifiParamsIn::body},
    {WifiOp::getWarehouses, "getWarehouses", "POST", WifiParamsIn::nothing},
    {WifiOp::getStockBalanceSummary, "getStockBalanceSummary", "POST", WifiParamsIn::nothing},
    {WifiOp::getActiveItemList, "getActiveItemList", "POST", WifiParamsIn::nothing},
    {WifiOp::getStockBalanceByItemLocation, "getStockBalanceByItemLocation", "POST", WifiParamsIn::body},
    {WifiOp::getInventoryByItemCode, "getInventoryByItemCode", "POST", WifiParamsIn::body},
    {WifiOp::getProductsByBarcode, "getProductsByBarcode", "POST", WifiParamsIn::body},
    {WifiOp::receiveResolveLocation, "receiveResolveLocation", "POST", WifiParamsIn::body},
    {WifiOp::getCustomers, "getCustomers", "POST", WifiParamsIn::nothing},
    {WifiOp::getSuppliers, "getSuppliers", "POST", WifiParamsIn::nothing},
    {WifiOp::pendingOrderGetList, "pendingOrderGetList", "POST", WifiParamsIn::body},
    {WifiOp::pendingOrderCreate, "pendingOrderCreate", "POST", WifiParamsIn::body},
    {WifiOp::pendingOrderCancel, "pendingOrderCancel", "POST", WifiParamsIn::body},
    {WifiOp::stockCountGetMasterLocation, "stockCountGetMasterLocation", "GET", WifiParamsIn::query},
    {WifiOp::stockCountGetOrderList, "stockCountGetOrderList", "GET", WifiParamsIn::query},
    {WifiOp::stockCountGetLocationList, "stockCountGetLocationList", "GET", WifiParamsIn::query},
    {WifiOp::stockCountGetItemByLocation, "stockCountGetItemByLocation", "GET", WifiParamsIn::query},
    {WifiOp::stockCountGetItemByBarcode, "stockCountGetItemByBarcode", "GET", WifiParamsIn::query},
    {WifiOp::stockCountSaveCount, "stockCountSaveCount", "POST", WifiParamsIn::query},
    {WifiOp::stockCountSaveExcess, "stockCountSaveExcess", "POST", WifiParamsIn::query},
    {WifiOp::quickAddGetMasterData, "quickAddGetMasterData", "POST", WifiParamsIn::body},
    {WifiOp::quickAddCreateItem, "quickAddCreateItem", "POST", WifiParamsIn::body},
    {WifiOp::updateProductImage, "updateProductImage", "POST", WifiParamsIn::body},
    {WifiOp::customerDisplayGetState, "customerDisplayGetState", "GET", WifiParamsIn::query},
}};

constexpr bool wifiOperationsInOrder()
{
    for (std::size_t i = 0; i < wifiOperations.size(); ++i) {
        if (std::size_t(wifiOperations[i].op) != i)
            return false;
    }
    return true;
}
static_assert(wifiOperationsInOrder(), "wifiOperations rows must follow WifiOp");

constexpr const WifiOperation &wifiOperation(WifiOp op)
{
    return wifiOperations[std::size_t(op)];
}

} // namespace quelmar
