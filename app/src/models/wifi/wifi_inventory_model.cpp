/*
 * Builds the key table for a stock row: one PascalCase key per member, in declaration order and
 * matched as written. fromJson, fromJsonList and toJson in the header all go through this single
 * table. A member without an entry here is not part of the JSON mapping, so adding a member to the
 * header also needs a new entry here.
 */
#include "wifi_inventory_model.h"

namespace quelmar {

const FieldTable<WifiInventoryModel> &WifiInventoryModel::fields()
{
    // The function-local static is built on the first call and only once, even under concurrent
    // callers. Every later call returns a reference to this same table.
    static const auto table = FieldTable<WifiInventoryModel>()
                                  .add("InventId", &WifiInventoryModel::inventId)
                                  .add("WhouseCode", &WifiInventoryModel::whouseCode)
                                  .add("WhouseName", &WifiInventoryModel::whouseName)
                                  .add("LocationCode", &WifiInventoryModel::locationCode)
                                  .add("LocationName", &WifiInventoryModel::locationName)
                                  .add("OnhandQty", &WifiInventoryModel::onhandQty)
                                  .add("ItemCode", &WifiInventoryModel::itemCode)
                                  .add("ItemDescription1", &WifiInventoryModel::itemDescription1)
                                  .add("ItemDescription2", &WifiInventoryModel::itemDescription2)
                                  .add("UnitCode", &WifiInventoryModel::unitCode)
                                  .add("UnitName", &WifiInventoryModel::unitName)
                                  .add("ItemGroupCode", &WifiInventoryModel::itemGroupCode)
                                  .add("ItemGroupName", &WifiInventoryModel::itemGroupName)
                                  .add("CostUnit", &WifiInventoryModel::costUnit)
                                  .add("PriceUnit", &WifiInventoryModel::priceUnit)
                                  .add("MinStock", &WifiInventoryModel::minStock)
                                  .add("MaxStock", &WifiInventoryModel::maxStock)
                                  .add("IsActive", &WifiInventoryModel::isActive)
                                  .add("IsDefaultLocation", &WifiInventoryModel::isDefaultLocation)
                                  .add("HasImage", &WifiInventoryModel::hasImage)
                                  .add("ImageDate", &WifiInventoryModel::imageDate);
    return table;
}

} // namespace quelmar
