/*
 * Builds once the camelCase key table for a count document header: warehouse, number, date, count
 * type, status and remark, all optional texts.
 */
#include "wifi_stock_count_order_model.h"

namespace quelmar {

const FieldTable<WifiStockCountOrderModel> &WifiStockCountOrderModel::fields()
{
    static const auto table = FieldTable<WifiStockCountOrderModel>()
                                  .add("warehouseCode", &WifiStockCountOrderModel::warehouseCode)
                                  .add("orderNumber", &WifiStockCountOrderModel::orderNumber)
                                  .add("orderDate", &WifiStockCountOrderModel::orderDate)
                                  .add("stockCountType", &WifiStockCountOrderModel::stockCountType)
                                  .add("orderStatus", &WifiStockCountOrderModel::orderStatus)
                                  .add("remark", &WifiStockCountOrderModel::remark);
    return table;
}

} // namespace quelmar
