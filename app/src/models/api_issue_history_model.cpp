/*
 * Maps the PascalCase keys of one issued or sold line to ApiIssueHistoryModel fields, and marks no
 * key Required. The table lives in a function-local static, built on the first call to fields()
 * and shared by fromJson and toJson.
 */
#include "api_issue_history_model.h"

namespace quelmar {

const FieldTable<ApiIssueHistoryModel> &ApiIssueHistoryModel::fields()
{
    static const auto table = FieldTable<ApiIssueHistoryModel>()
        .add("OrderNumber", &ApiIssueHistoryModel::orderNumber)
        .add("ItemCode", &ApiIssueHistoryModel::itemCode)
        .add("ItemDescription1", &ApiIssueHistoryModel::itemDescription1)
        .add("ItemDescription2", &ApiIssueHistoryModel::itemDescription2)
        .add("UnitCode", &ApiIssueHistoryModel::unitCode)
        .add("OperationCode", &ApiIssueHistoryModel::operationCode)
        .add("OperationName", &ApiIssueHistoryModel::operationName)
        .add("ItemGroupCode", &ApiIssueHistoryModel::itemGroupCode)
        .add("ItemGroupName", &ApiIssueHistoryModel::itemGroupName)
        .add("ActualQty", &ApiIssueHistoryModel::actualQty)
        .add("SalesValue", &ApiIssueHistoryModel::salesValue)
        .add("TotalPrice", &ApiIssueHistoryModel::totalPrice)
        .add("CostUnit", &ApiIssueHistoryModel::costUnit)
        .add("PriceUnit", &ApiIssueHistoryModel::priceUnit)
        .add("ActualDate", &ApiIssueHistoryModel::actualDate)
        .add("ActualBy", &ApiIssueHistoryModel::actualBy)
        .add("Customer", &ApiIssueHistoryModel::customer);
    return table;
}

} // namespace quelmar
