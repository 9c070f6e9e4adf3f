/*
 * Builds the customer key table once, with PascalCase keys matched as written. PriceSeq goes to an
 * optional integer, so a missing level can be told apart from level 0.
 */
#include "wifi_customer_model.h"

namespace quelmar {

const FieldTable<WifiCustomerModel> &WifiCustomerModel::fields()
{
    static const auto table = FieldTable<WifiCustomerModel>()
                                  .add("CustomerCode", &WifiCustomerModel::customerCode)
                                  .add("CustomerName", &WifiCustomerModel::customerName)
                                  .add("PriceSeq", &WifiCustomerModel::priceSeq)
                                  .add("Address1", &WifiCustomerModel::address1)
                                  .add("Address2", &WifiCustomerModel::address2);
    return table;
}

} // namespace quelmar
