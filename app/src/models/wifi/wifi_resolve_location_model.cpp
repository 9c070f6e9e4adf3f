/*
 * Builds once the three-entry table for the proposed location. It maps LocationCode, LocationName
 * and Source to optional texts.
 */
#include "wifi_resolve_location_model.h"

namespace quelmar {

const FieldTable<WifiResolveLocationModel> &WifiResolveLocationModel::fields()
{
    static const auto table = FieldTable<WifiResolveLocationModel>()
                                  .add("LocationCode", &WifiResolveLocationModel::locationCode)
                                  .add("LocationName", &WifiResolveLocationModel::locationName)
                                  .add("Source", &WifiResolveLocationModel::source);
    return table;
}

} // namespace quelmar
