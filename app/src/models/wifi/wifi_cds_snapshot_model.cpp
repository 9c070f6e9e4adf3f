/*
 * Builds the key table that maps the snapshot's snake_case JSON keys to its members. The table is
 * built once per process, and fromJson and toJson in the header both rest on it.
 */
#include "wifi_cds_snapshot_model.h"

namespace quelmar {

const FieldTable<WifiCdsSnapshotModel> &WifiCdsSnapshotModel::fields()
{
    // A function-local static is initialized on the first call, and only once even with callers on
    // several threads. The returned reference then stays valid until the program exits.
    static const auto table = FieldTable<WifiCdsSnapshotModel>()
                                  .add("version", &WifiCdsSnapshotModel::version)
                                  .add("state", &WifiCdsSnapshotModel::state)
                                  .add("company_name", &WifiCdsSnapshotModel::companyName)
                                  .add("customer_name", &WifiCdsSnapshotModel::customerName)
                                  .add("items", &WifiCdsSnapshotModel::items)
                                  .add("total_price", &WifiCdsSnapshotModel::totalPrice)
                                  .add("discount_total", &WifiCdsSnapshotModel::discountTotal)
                                  .add("grand_total", &WifiCdsSnapshotModel::grandTotal)
                                  .add("payment_type", &WifiCdsSnapshotModel::paymentType)
                                  .add("cash", &WifiCdsSnapshotModel::cash)
                                  .add("change", &WifiCdsSnapshotModel::change)
                                  .add("promptpay_payload", &WifiCdsSnapshotModel::promptpayPayload)
                                  .add("promptpay_amount", &WifiCdsSnapshotModel::promptpayAmount);
    return table;
}

} // namespace quelmar
