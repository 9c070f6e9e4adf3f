/*
 * Maps the PascalCase keys of one item's balance at a storage location to ApiStockBalanceModel, in
 * a table built once on first use and shared by fromJson, fromJsonList and toJson. No key is
 * marked Required, and the eighteen keys map one to one onto the eighteen members.
 */
#include "api_stock_balance_model.h"

namespace quelmar {

const FieldTable<ApiStockBalanceModel> &ApiStockBalanceModel::fields()
{
    static const auto table = FieldTable<ApiStockBalanceModel>()
        .add("InventId", &ApiStockBalanceModel::inventId, WriteAsReal)
        .add("WhouseCode", &ApiStockBalanceModel::whouseCode)
        .add("WhouseName", &ApiStockBalanceModel::whouseName)
        .add("LocationCode", &ApiStockBalanceModel::locationCode)
        .add("LocationName", &ApiStockBalanceModel::locationName)
        .add("OnhandQty", &ApiStockBalanceModel::onhandQty)
        .add("ItemCode", &ApiStockBalanceModel::itemCode)
        .add("ItemDescription1", &ApiStockBalanceModel::itemDescription1)
        .add("ItemDescription2", &ApiStockBalanceModel::itemDescription2)
        .add("UnitCode", &ApiStockBalanceModel::unitCode)
        .add("UnitName", &ApiStockBalanceModel::unitName)
        .add("ItemGroupCode", &ApiStockBalanceModel::itemGroupCode)
        .add("ItemGroupName", &ApiStockBalanceModel::itemGroupName)
        .add("CostUnit", &ApiStockBalanceModel::costUnit)
        .add("PriceUnit", &ApiStockBalanceModel::priceUnit)
        .add("MinStock", &ApiStockBalanceModel::minStock)
        .add("MaxStock", &ApiStockBalanceModel::maxStock)
        .add("IsActive", &ApiStockBalanceModel::isActive);
    return table;
}

} // namespace quelmar
