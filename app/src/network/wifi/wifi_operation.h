/*
 * Describes each operation of the PC program's LAN interface as one constexpr table row, indexed
 * by its WifiOp value. WifiRestClient::send looks up the row from the enum alone and takes from it
 * the name, the method, where the parameters go, the failure text and the answer size limit. A
 * compile-time check keeps the rows in the same order as the enum. changesData marks the
 * operations whose request may go out only once.
 */
#pragma once

#include "network/answer_caps.h"

#include <array>
#include <cstddef>

namespace quelmar {

/** @brief The operations of the PC program's LAN interface, in the order of wifiOperations. */
enum class WifiOp : std::size_t {
    // The values number the rows of wifiOperations from 0, so a new operation needs its row at the
    // same place in the table.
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
    // count is not an operation; it only gives the table its size.
    count
};

/** The operations that change the PC program's data: each press sends them once, never again by itself. */
constexpr bool changesData(WifiOp op)
{
    // WifiRestClient::send sets the request's sendOnce flag from this; these six answer true and
    // every other operation answers false.
    switch (op) {
    case WifiOp::pendingOrderCreate:
    case WifiOp::pendingOrderCancel:
    case WifiOp::stockCountSaveCount:
    case WifiOp::stockCountSaveExcess:
    case WifiOp::quickAddCreateItem:
    case WifiOp::updateProductImage:
        return true;
    default:
        return false;
    }
}

/** @brief Where an operation's parameters travel. */
enum class WifiParamsIn { nothing, body, query };

/**
 * @brief One row of the LAN interface: the name appended to the base address, the method, the
 * parameters, the operation's own failure text (UTF-8), shown when neither the PC program
 * nor the transport gives one, and the largest answer it takes (recordAnswerBytes for an
 * operation that reads one record, listAnswerBytes for a list).
 */
struct WifiOperation {
    WifiOp op;
    // Appended as it is to the client's base address to form the request path.
    const char *name;
    // HTTP method text copied into the request.
    const char *method;
    // Decides whether send puts the JSON params in the body, spreads them over the query, or drops
    // them; a POST row can still carry its params in the query, as the two stock-count save rows
    // do.
    WifiParamsIn params;
    const char *failureText;
    // Copied into the request's answer limit.
    qint64 maxAnswerBytes;
};

// One row per WifiOp, in enum order, so both the array size and the order check below hold.
inline constexpr std::array<WifiOperation, std::size_t(WifiOp::count)> wifiOperations{{
    {WifiOp::testConnectDB, "testConnectDB", "GET", WifiParamsIn::nothing, "", recordAnswerBytes},
    {WifiOp::login, "login", "POST", WifiParamsIn::body, "ไม่สามารถเข้าระบบได้ในขณะนี้!", recordAnswerBytes},
    {WifiOp::getWarehouses, "getWarehouses", "POST", WifiParamsIn::nothing, "ไม่สามารถอ่านข้อมูลคลังสินค้าได้", listAnswerBytes},
    {WifiOp::getStockBalanceSummary, "getStockBalanceSummary", "POST", WifiParamsIn::nothing, "ไม่สามารถอ่านสินค้าคงเหลือได้", listAnswerBytes},
    {WifiOp::getActiveItemList, "getActiveItemList", "POST", WifiParamsIn::nothing, "ไม่สามารถอ่านรายการสินค้าได้", listAnswerBytes},
    {WifiOp::getStockBalanceByItemLocation, "getStockBalanceByItemLocation", "POST", WifiParamsIn::body, "ไม่สามารถอ่านที่จัดเก็บสินค้าได้", listAnswerBytes},
    {WifiOp::getInventoryByItemCode, "getInventoryByItemCode", "POST", WifiParamsIn::body, "ไม่สามารถอ่านยอดคงเหลือได้", listAnswerBytes},
    {WifiOp::getProductsByBarcode, "getProductsByBarcode", "POST", WifiParamsIn::body, "ไม่สามารถอ่านข้อมูลสินค้าได้", recordAnswerBytes},
    {WifiOp::receiveResolveLocation, "receiveResolveLocation", "POST", WifiParamsIn::body, "ไม่สามารถหาที่จัดเก็บสินค้าได้", recordAnswerBytes},
    {WifiOp::getCustomers, "getCustomers", "POST", WifiParamsIn::nothing, "ไม่สามารถอ่านข้อมูลลูกค้าได้", listAnswerBytes},
    {WifiOp::getSuppliers, "getSuppliers", "POST", WifiParamsIn::nothing, "ไม่สามารถอ่านข้อมูลผู้ขายได้", listAnswerBytes},
    {WifiOp::pendingOrderGetList, "pendingOrderGetList", "POST", WifiParamsIn::body, "ไม่สามารถอ่านรายการออเดอร์ได้", listAnswerBytes},
    {WifiOp::pendingOrderCreate, "pendingOrderCreate", "POST", WifiParamsIn::body, "บันทึกออเดอร์ไม่สำเร็จ", recordAnswerBytes},
    {WifiOp::pendingOrderCancel, "pendingOrderCancel", "POST", WifiParamsIn::body, "ยกเลิกออเดอร์ไม่สำเร็จ", recordAnswerBytes},
    {WifiOp::stockCountGetMasterLocation, "stockCountGetMasterLocation", "GET", WifiParamsIn::query, "ไม่สามารถอ่านที่จัดเก็บของคลังนี้ได้", listAnswerBytes},
    {WifiOp::stockCountGetOrderList, "stockCountGetOrderList", "GET", WifiParamsIn::query, "ไม่สามารถอ่านเอกสารตรวจนับได้", listAnswerBytes},
    {WifiOp::stockCountGetLocationList, "stockCountGetLocationList", "GET", WifiParamsIn::query, "ไม่สามารถอ่านที่จัดเก็บในเอกสารได้", listAnswerBytes},
    {WifiOp::stockCountGetItemByLocation, "stockCountGetItemByLocation", "GET", WifiParamsIn::query, "ไม่สามารถอ่านรายการสินค้าได้", listAnswerBytes},
    {WifiOp::stockCountGetItemByBarcode, "stockCountGetItemByBarcode", "GET", WifiParamsIn::query, "ไม่สามารถอ่านข้อมูลสินค้าได้", recordAnswerBytes},
    {WifiOp::stockCountSaveCount, "stockCountSaveCount", "POST", WifiParamsIn::query, "บันทึกจำนวนที่นับไม่สำเร็จ", recordAnswerBytes},
    {WifiOp::stockCountSaveExcess, "stockCountSaveExcess", "POST", WifiParamsIn::query, "บันทึกของเกินไม่สำเร็จ", recordAnswerBytes},
    {WifiOp::quickAddGetMasterData, "quickAddGetMasterData", "POST", WifiParamsIn::body, "ไม่สามารถเตรียมข้อมูลเพิ่มสินค้าได้", listAnswerBytes},
    {WifiOp::quickAddCreateItem, "quickAddCreateItem", "POST", WifiParamsIn::body, "เพิ่มสินค้าไม่สำเร็จ", recordAnswerBytes},
    {WifiOp::updateProductImage, "updateProductImage", "POST", WifiParamsIn::body, "ไม่สามารถบันทึกรูปสินค้าได้", recordAnswerBytes},
    {WifiOp::customerDisplayGetState, "customerDisplayGetState", "GET", WifiParamsIn::query, "ไม่สามารถอ่านสถานะจอลูกค้าได้", recordAnswerBytes},
}};

// True only when each row's op equals its index, which wifiOperation needs in order to index by
// the enum.
constexpr bool wifiOperationsInOrder()
{
    for (std::size_t i = 0; i < wifiOperations.size(); ++i) {
        if (std::size_t(wifiOperations[i].op) != i)
            return false;
    }
    return true;
}
static_assert(wifiOperationsInOrder(), "wifiOperations rows must follow WifiOp");

// Constant-time lookup: the enum value is the index, which the static_assert above keeps right.
constexpr const WifiOperation &wifiOperation(WifiOp op)
{
    return wifiOperations[std::size_t(op)];
}

} // namespace quelmar
