/*
 * Builds once the key table for the quick-add settings: two permission flags, plus the Units and
 * ItemGroups lists, whose elements are the unit and item group models.
 */
#include "wifi_quick_add_master_model.h"

namespace quelmar {

const FieldTable<WifiQuickAddMasterModel> &WifiQuickAddMasterModel::fields()
{
    static const auto table = FieldTable<WifiQuickAddMasterModel>()
                                  .add("AllowQuickAdd", &WifiQuickAddMasterModel::allowQuickAdd)
                                  .add("AllowSetPrice", &WifiQuickAddMasterModel::allowSetPrice)
                                  .add("Units", &WifiQuickAddMasterModel::units)
                                  .add("ItemGroups", &WifiQuickAddMasterModel::itemGroups);
    return table;
}

} // namespace quelmar
