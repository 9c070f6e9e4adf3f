/*
 * Maps the keys of one min/max stock row to ApiMinMaxModel. The table is built once, shared by
 * every reader and writer, and marks no key Required.
 */
#include "api_min_max_model.h"

namespace quelmar {

const FieldTable<ApiMinMaxModel> &ApiMinMaxModel::fields()
{
    static const auto table = FieldTable<ApiMinMaxModel>()
        .add("ItemCode", &ApiMinMaxModel::itemCode)
        .add("Barcode", &ApiMinMaxModel::barcode)
        .add("ItemDescription", &ApiMinMaxModel::itemDescription)
        .add("Quantity", &ApiMinMaxModel::quantity)
        .add("UnitCode", &ApiMinMaxModel::unitCode)
        .add("UnitCost", &ApiMinMaxModel::unitCost)
        .add("UnitPrice", &ApiMinMaxModel::unitPrice)
        .add("ItemGroupName", &ApiMinMaxModel::itemGroupName)
        .add("MinStock", &ApiMinMaxModel::minStock)
        .add("MaxStock", &ApiMinMaxModel::maxStock);
    return table;
}

} // namespace quelmar
