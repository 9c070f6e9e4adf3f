/*
 * Builds the JSON key table for one customer display sale line. The snake_case keys such as
 * "item_code" are matched exactly as written, and fromJson and toJson in the header both go
 * through this one table.
 */
#include "wifi_cds_item_model.h"

namespace quelmar {

const FieldTable<WifiCdsItemModel> &WifiCdsItemModel::fields()
{
    static const auto table = FieldTable<WifiCdsItemModel>()
                                  .add("item_code", &WifiCdsItemModel::itemCode)
                                  .add("description", &WifiCdsItemModel::description)
                                  .add("qty", &WifiCdsItemModel::qty)
                                  .add("price", &WifiCdsItemModel::price)
                                  .add("discount", &WifiCdsItemModel::discount);
    return table;
}

} // namespace quelmar
