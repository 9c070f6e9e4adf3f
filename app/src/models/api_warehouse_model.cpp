/*
 * Maps "WhouseCode" and "WhouseName" to the warehouse record's two optional texts; an absent key
 * leaves its member empty.
 */
#include "api_warehouse_model.h"

namespace quelmar {

const FieldTable<ApiWarehouseModel> &ApiWarehouseModel::fields()
{
    static const auto table = FieldTable<ApiWarehouseModel>()
                                  .add("WhouseCode", &ApiWarehouseModel::whouseCode)
                                  .add("WhouseName", &ApiWarehouseModel::whouseName);
    return table;
}

} // namespace quelmar
