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
 * and the largest answer it takes (recordAnswerBytes for an operation that reads one record,
 * listAnswerBytes for a list).
 */
struct ApiOperation {
    ApiOp op;
    const char *path;
    bool sendsBody;
    std::size_t paramCount;
    std::array<const char *, 5> params;
    qint64 maxAnswerBytes;
};

inline constexpr std::array<ApiOperation, std::size_t(ApiOp::count)> apiOperations{{
    {ApiOp::login, "Login", true, 3, {"email", "userCode", "password"}, recordAnswerBytes},
    {ApiOp::getUserWarehouses, "getUserWarehouses", false, 2, {"email", "apiKey"}, listAnswerBytes},
    {ApiOp::getStockBalanceSummary, "getStockBalanceSummary", false, 2, {"email", "apiKey"}, listAnswerBytes},
    {ApiOp::getDashboard, "getDashboard", false, 3, {"email", "apiKey", "warehouseCode"}, recordAnswerBytes},
    {ApiOp::getMonthlySales, "getMonthlySales", false, 3, {"email", "apiKey", "warehouseCode"}, listAnswerBytes},
    {ApiOp::getMaxStock, "getMaxStock", false, 3, {"email", "apiKey", "warehouseCode"}, listAnswerBytes},
    {ApiOp::getMinStock, "getMinStock", false, 3, {"email", "apiKey", "warehouseCode"}, listAnswerBytes},
    {ApiOp::getStockBalanceByItem, "getStockBalanceByItem", false, 4, {"email", "apiKey", "warehouseCode", "itemCode"}, recordAnswerBytes},
    {ApiOp::getStockBalanceByItemLocation, "getStockBalanceByItemLocation", false, 4,
     {"email", "apiKey", "warehouseCode", "itemCode"}, listAnswerBytes},
    {ApiOp::getItemMovement, "getItemMovement", false, 5, {"email", "apiKey", "warehouseCode", "fromDate", "toDate"}, listAnswerBytes},
    {ApiOp::getReceiveHistory, "getReceiveHistory", false, 5, {"email", "apiKey", "warehouseCode", "fromDate", "toDate"}, listAnswerBytes},
    {ApiOp::getIssueHistory, "getIssueHistory", false, 5, {"email", "apiKey", "warehouseCode", "fromDate", "toDate"}, listAnswerBytes},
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
