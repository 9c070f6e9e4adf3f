/*
 * Builds the key table for one count line. Its keys are camelCase, unlike most models here, and
 * every key is matched exactly as written.
 */
#include "wifi_stock_count_item_model.h"

namespace quelmar {

const FieldTable<WifiStockCountItemModel> &WifiStockCountItemModel::fields()
{
    static const auto table = FieldTable<WifiStockCountItemModel>()
                                  .add("stockCountOrderNumber", &WifiStockCountItemModel::stockCountOrderNumber)
                                  .add("itemCode", &WifiStockCountItemModel::itemCode)
                                  .add("itemDescription1", &WifiStockCountItemModel::itemDescription1)
                                  .add("groupName", &WifiStockCountItemModel::groupName)
                                  .add("unitName", &WifiStockCountItemModel::unitName)
                                  .add("locationCode", &WifiStockCountItemModel::locationCode)
                                  .add("locationName", &WifiStockCountItemModel::locationName)
                                  .add("priceUnit", &WifiStockCountItemModel::priceUnit)
                                  .add("onhandQty", &WifiStockCountItemModel::onhandQty)
                                  .add("countedQty", &WifiStockCountItemModel::countedQty)
                                  .add("diffQty", &WifiStockCountItemModel::diffQty)
                                  .add("countedDate", &WifiStockCountItemModel::countedDate)
                                  .add("status", &WifiStockCountItemModel::status)
                                  .add("stockCountRunning", &WifiStockCountItemModel::stockCountRunning)
                                  .add("HasImage", &WifiStockCountItemModel::hasImage)
                                  .add("ImageDate", &WifiStockCountItemModel::imageDate);
    return table;
}

} // namespace quelmar
