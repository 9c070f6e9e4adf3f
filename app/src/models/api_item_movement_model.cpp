/*
 * Maps the PascalCase keys of one stock movement to ApiItemMovementModel, in a table built once on
 * the first fields() call. No key is marked Required. The same table serves fromJson, fromJsonList
 * and toJson, so renaming a key changes both reading and writing.
 */
#include "api_item_movement_model.h"

namespace quelmar {

const FieldTable<ApiItemMovementModel> &ApiItemMovementModel::fields()
{
    static const auto table = FieldTable<ApiItemMovementModel>()
        .add("ReferNumber", &ApiItemMovementModel::referNumber)
        .add("ItemCode", &ApiItemMovementModel::itemCode)
        .add("ItemDescription1", &ApiItemMovementModel::itemDescription1)
        .add("OperationCode", &ApiItemMovementModel::operationCode)
        .add("OperationName", &ApiItemMovementModel::operationName)
        .add("LastOnhandQty", &ApiItemMovementModel::lastOnhandQty)
        .add("ActualQty", &ApiItemMovementModel::actualQty)
        .add("BalanceQty", &ApiItemMovementModel::balanceQty)
        .add("ItemGroupCode", &ApiItemMovementModel::itemGroupCode)
        .add("ItemGroupName", &ApiItemMovementModel::itemGroupName)
        .add("ItemDescription2", &ApiItemMovementModel::itemDescription2)
        .add("PriceUnit", &ApiItemMovementModel::priceUnit)
        .add("CostUnit", &ApiItemMovementModel::costUnit)
        .add("ActualDate", &ApiItemMovementModel::actualDate)
        .add("ActualBy", &ApiItemMovementModel::actualBy)
        .add("Location", &ApiItemMovementModel::location)
        .add("Refer1", &ApiItemMovementModel::refer1);
    return table;
}

} // namespace quelmar
