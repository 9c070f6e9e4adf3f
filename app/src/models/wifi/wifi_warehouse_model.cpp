/*
 * Builds once the table that links WhouseCode and WhouseName to a warehouse's code and name.
 */
#include "wifi_warehouse_model.h"

namespace quelmar {

const FieldTable<WifiWarehouseModel> &WifiWarehouseModel::fields()
{
    static const auto table = FieldTable<WifiWarehouseModel>()
                                  .add("WhouseCode", &WifiWarehouseModel::whouseCode)
                                  .add("WhouseName", &WifiWarehouseModel::whouseName);
    return table;
}

} // namespace quelmar
