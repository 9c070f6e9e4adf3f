/*
 * Maps a pending order's PascalCase JSON keys to its members and derives two display strings.
 * partnerName picks the supplier or the customer name by document type. statusLabel turns known
 * status codes into Thai labels.
 */
#include "wifi_pending_order_model.h"

namespace quelmar {

const FieldTable<WifiPendingOrderModel> &WifiPendingOrderModel::fields()
{
    static const auto table = FieldTable<WifiPendingOrderModel>()
                                  .add("OrderNo", &WifiPendingOrderModel::orderNo)
                                  .add("OrderDate", &WifiPendingOrderModel::orderDate)
                                  .add("Status", &WifiPendingOrderModel::status)
                                  .add("DocType", &WifiPendingOrderModel::docType)
                                  .add("CustomerCode", &WifiPendingOrderModel::customerCode)
                                  .add("CustomerName", &WifiPendingOrderModel::customerName)
                                  .add("SupplierCode", &WifiPendingOrderModel::supplierCode)
                                  .add("SupplierName", &WifiPendingOrderModel::supplierName)
                                  .add("UserCode", &WifiPendingOrderModel::userCode)
                                  .add("ItemCount", &WifiPendingOrderModel::itemCount)
                                  .add("EstimatedTotal", &WifiPendingOrderModel::estimatedTotal)
                                  .add("ReferNumber", &WifiPendingOrderModel::referNumber);
    return table;
}

QString WifiPendingOrderModel::partnerName() const
{
    // A docType that is none compares unequal, so it picks the customer. The match is
    // case-sensitive, so "receive" also picks the customer. The reference binds to a member, so no
    // copy is made here.
    const std::optional<QString> &name = docType == u"RECEIVE" ? supplierName : customerName;
    // For example, docType "RECEIVE" with supplierName "" gives "-", even when customerName is
    // set.
    if (!name || name->isEmpty())
        return QStringLiteral("-");
    return *name;
}

QString WifiPendingOrderModel::statusLabel() const
{
    if (!status)
        return QStringLiteral("-");
    if (*status == u"PENDING")
        return QStringLiteral("รอคิดเงิน");
    if (*status == u"CLOSED")
        return QStringLiteral("ปิดแล้ว");
    if (*status == u"CANCELLED")
        return QStringLiteral("ยกเลิก");
    if (*status == u"EXPIRED")
        return QStringLiteral("หมดอายุ");
    // Unknown codes pass through unchanged. A status that is present but empty returns "" and not
    // "-".
    return *status;
}

} // namespace quelmar
