/*
 * Builds once the four-entry PascalCase key table for a supplier: code, name, phone and the first
 * address line.
 */
#include "wifi_supplier_model.h"

namespace quelmar {

const FieldTable<WifiSupplierModel> &WifiSupplierModel::fields()
{
    static const auto table = FieldTable<WifiSupplierModel>()
                                  .add("SupplierCode", &WifiSupplierModel::supplierCode)
                                  .add("SupplierName", &WifiSupplierModel::supplierName)
                                  .add("Phone", &WifiSupplierModel::phone)
                                  .add("Address1", &WifiSupplierModel::address1);
    return table;
}

} // namespace quelmar
