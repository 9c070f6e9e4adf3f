/*
 * Builds once the two-entry table that links UnitCode and Description to a unit's code and text.
 */
#include "wifi_unit_model.h"

namespace quelmar {

const FieldTable<WifiUnitModel> &WifiUnitModel::fields()
{
    static const auto table = FieldTable<WifiUnitModel>()
                                  .add("UnitCode", &WifiUnitModel::unitCode)
                                  .add("Description", &WifiUnitModel::description);
    return table;
}

} // namespace quelmar
