/*
 * Maps the PascalCase keys of one item's balance in a warehouse to ApiStockBalanceSummaryModel,
 * building the table once on the first fields() call. No key is marked Required, and the same
 * seventeen entries drive fromJson, fromJsonList and toJson.
 */
#include "api_stock_balance_summary_model.h"

namespace quelmar {

const FieldTable<ApiStockBalanceSummaryModel> &ApiStockBalanceSummaryModel::fields()
{
    static const auto table = FieldTable<ApiStockBalanceSummaryModel>()
        .add("WhouseCode", &ApiStockBalanceSummaryModel::whouseCode)
        .add("WhouseName", &ApiStockBalanceSummaryModel::whouseName)
        .add("ItemCode", &ApiStockBalanceSummaryModel::itemCode)
        .add("Barcode", &ApiStockBalanceSummaryModel::barcode)
        .add("ItemDescription1", &ApiStockBalanceSummaryModel::itemDescription1)
        .add("ItemDescription2", &ApiStockBalanceSummaryModel::itemDescription2)
        .add("UnitCode", &ApiStockBalanceSummaryModel::unitCode)
        .add("UnitName", &ApiStockBalanceSummaryModel::unitName)
        .add("ItemGroupCode", &ApiStockBalanceSummaryModel::itemGroupCode)
        .add("ItemGroupName", &ApiStockBalanceSummaryModel::itemGroupName)
        .add("CostUnit", &ApiStockBalanceSummaryModel::costUnit)
        .add("PriceUnit", &ApiStockBalanceSummaryModel::priceUnit)
        .add("OnhandQty", &ApiStockBalanceSummaryModel::onhandQty)
        .add("MinStock", &ApiStockBalanceSummaryModel::minStock)
        .add("MaxStock", &ApiStockBalanceSummaryModel::maxStock)
        .add("HasImage", &ApiStockBalanceSummaryModel::hasImage)
        .add("ImageDate", &ApiStockBalanceSummaryModel::imageDate);
    return table;
}

} // namespace quelmar
