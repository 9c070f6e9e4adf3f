/*
 * Maps the keys of one received line to ApiReceiveHistoryModel, in a table built once on the first
 * fields() call and shared by fromJson and toJson. None of the eighteen keys is marked Required.
 */
#include "api_receive_history_model.h"

namespace quelmar {

const FieldTable<ApiReceiveHistoryModel> &ApiReceiveHistoryModel::fields()
{
    static const auto table = FieldTable<ApiReceiveHistoryModel>()
        .add("OrderNumber", &ApiReceiveHistoryModel::orderNumber)
        .add("ItemCode", &ApiReceiveHistoryModel::itemCode)
        .add("ItemDescription1", &ApiReceiveHistoryModel::itemDescription1)
        .add("ItemDescription2", &ApiReceiveHistoryModel::itemDescription2)
        .add("UnitCode", &ApiReceiveHistoryModel::unitCode)
        .add("OperationCode", &ApiReceiveHistoryModel::operationCode)
        .add("OperationName", &ApiReceiveHistoryModel::operationName)
        .add("ItemGroupCode", &ApiReceiveHistoryModel::itemGroupCode)
        .add("ItemGroupName", &ApiReceiveHistoryModel::itemGroupName)
        .add("ActualQty", &ApiReceiveHistoryModel::actualQty)
        .add("CostUnit", &ApiReceiveHistoryModel::costUnit)
        .add("TotalCost", &ApiReceiveHistoryModel::totalCost)
        .add("PriceUnit", &ApiReceiveHistoryModel::priceUnit)
        .add("ActualDate", &ApiReceiveHistoryModel::actualDate)
        .add("ActualBy", &ApiReceiveHistoryModel::actualBy)
        .add("Supplier", &ApiReceiveHistoryModel::supplier)
        .add("desc1", &ApiReceiveHistoryModel::desc1)
        .add("desc2", &ApiReceiveHistoryModel::desc2);
    return table;
}

} // namespace quelmar
