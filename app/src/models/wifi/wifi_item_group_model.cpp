/*
 * Builds once the two-entry key table that links ItemGroupCode and Description to a group's code
 * and text.
 */
#include "wifi_item_group_model.h"

namespace quelmar {

const FieldTable<WifiItemGroupModel> &WifiItemGroupModel::fields()
{
    static const auto table = FieldTable<WifiItemGroupModel>()
                                  .add("ItemGroupCode", &WifiItemGroupModel::itemGroupCode)
                                  .add("Description", &WifiItemGroupModel::description);
    return table;
}

} // namespace quelmar
