#pragma once

#include <QString>
#include <QVariantMap>

namespace quelmar {

/** What a scanning page opens with in the tests: a sale order, or the count of SC-001 at A-01 of
 *  warehouse 01; nothing for the other pages. */
inline QVariantMap scanPageArgs(const QString &page)
{
    if (page == u"WifiOrderScanScreen")
        return {{QStringLiteral("docType"), QStringLiteral("SALE")}};
    if (page == u"WifiStockCountScanScreen")
        return {{QStringLiteral("order"), QVariantMap{{QStringLiteral("orderNumber"), QStringLiteral("SC-001")},
                                                      {QStringLiteral("warehouseCode"), QStringLiteral("01")}}},
                {QStringLiteral("location"), QVariantMap{{QStringLiteral("locationCode"), QStringLiteral("A-01")}}}};
    return {};
}

} // namespace quelmar
