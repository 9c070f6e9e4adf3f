/*
 * Builds once the camelCase key table for a storage location row. It covers the warehouse,
 * document and location codes and names, the two line counters and the line status.
 */
#include "wifi_stock_count_location_model.h"

namespace quelmar {

const FieldTable<WifiStockCountLocationModel> &WifiStockCountLocationModel::fields()
{
    // A function-local static, initialized on the first call and then returned by reference every
    // time.
    static const auto table = FieldTable<WifiStockCountLocationModel>()
                                  .add("warehouseCode", &WifiStockCountLocationModel::warehouseCode)
                                  .add("warehouseName", &WifiStockCountLocationModel::warehouseName)
                                  .add("orderNumber", &WifiStockCountLocationModel::orderNumber)
                                  .add("locationCode", &WifiStockCountLocationModel::locationCode)
                                  .add("locationName", &WifiStockCountLocationModel::locationName)
                                  .add("countedLine", &WifiStockCountLocationModel::countedLine)
                                  .add("totalLine", &WifiStockCountLocationModel::totalLine)
                                  .add("lineStatus", &WifiStockCountLocationModel::lineStatus);
    return table;
}

} // namespace quelmar
