#pragma once

#include "network/answer_caps.h"

#include <array>
#include <cstddef>

namespace quelmar {

/** @brief The operations of the cloud API, in the order of apiOperations. */
enum class ApiOp : std::size_t {
    login,
    getUserWarehouses,
    getStockBalanceSummary,
    getDashboard,
    getMonthlySales,
    getMaxStock,
    getMinStock,
    getStockBalanceByItem,
    getStockBalanceByItemLocation,
    getItemMovement,
    getReceiveHistory,
    getIssueHistory,
    count
};

/**
 * @brief One row of the cloud API: a POST of the path, its arguments as the body or the query,
 * and the operation's own failure text (UTF-8), shown when neither the cloud API nor the
 * transport gives one. The company e-mail and the API key are not arguments: the cloud client
 * holds them and signs every request but the login with them. Last, the largest answer it
 * takes (recordAnswerBytes for an operation that reads one record, listAnswerBytes for a list).
 */
struct ApiOperation {
    ApiOp op;
    const char *path;
    const char *failureText;
    bool sendsBody;
    std::size_t paramCount;
    std::array<const char *, 3> params;
    qint64 maxAnswerBytes;
};

inline constexpr std::array<ApiOperation, std::size_t(ApiOp::count)> apiOperations{{
    {ApiOp::login, "Login", "ไม่สามารถเข้าระบบได้ในขณะนี้!", true, 3, {"email", "userCode", "password"}, recordAnswerBytes},
    {ApiOp::getUserWarehouses, "getUserWarehouses", "ไม่สามารถอ่านข้อมูลคลัง/สาขาได้", false, 0, {}, listAnswerBytes},
    {ApiOp::getStockBalanceSummary, "getStockBalanceSummary", "ไม่สามารถอ่านสินค้าคงเหลือได้", false, 0, {}, listAnswerBytes},
    {ApiOp::getDashboard, "getDashboard", "ไม่สามารถอ่านข้อมูลสรุปได้", false, 1, {"warehouseCode"}, recordAnswerBytes},
    {ApiOp::getMonthlySales, "getMonthlySales", "ไม่สามารถอ่านข้อมูลยอดขายได้", false, 1, {"warehouseCode"}, listAnswerBytes},
    {ApiOp::getMaxStock, "getMaxStock", "ไม่สามารถอ่านรายการสินค้าเกินได้", false, 1, {"warehouseCode"}, listAnswerBytes},
    {ApiOp::getMinStock, "getMinStock", "ไม่สามารถอ่านรายการสินค้าใกล้หมดได้", false, 1, {"warehouseCode"}, listAnswerBytes},
    {ApiOp::getStockBalanceByItem, "getStockBalanceByItem", "ไม่สามารถอ่านข้อมูลสินค้าได้", false, 2, {"warehouseCode", "itemCode"}, recordAnswerBytes},
    {ApiOp::getStockBalanceByItemLocation, "getStockBalanceByItemLocation", "ไม่สามารถอ่านที่จัดเก็บสินค้าได้", false, 2, {"warehouseCode", "itemCode"}, listAnswerBytes},
    {ApiOp::getItemMovement, "getItemMovement", "ไม่สามารถอ่านความเคลื่อนไหวสินค้าได้", false, 3, {"warehouseCode", "fromDate", "toDate"}, listAnswerBytes},
    {ApiOp::getReceiveHistory, "getReceiveHistory", "ไม่สามารถอ่านประวัติการรับได้", false, 3, {"warehouseCode", "fromDate", "toDate"}, listAnswerBytes},
    {ApiOp::getIssueHistory, "getIssueHistory", "ไม่สามารถอ่านประวัติการเบิก/ขายได้", false, 3, {"warehouseCode", "fromDate", "toDate"}, listAnswerBytes},
}};

constexpr bool apiOperationsInOrder()
{
    for (std::size_t i = 0; i < apiOperations.size(); ++i) {
        if (std::size_t(apiOperations[i].op) != i)
            return false;
    }
    return true;
}
static_assert(apiOperationsInOrder(), "apiOperations rows must follow ApiOp");

constexpr const ApiOperation &apiOperation(ApiOp op)
{
    return apiOperations[std::size_t(op)];
}

} // namespace quelmar
