#pragma once

#include "models/wifi/wifi_stock_count_location_model.h"
#include "screens/wifi/order/order_doc_type.h"
#include "screens/wifi/order/order_pick_readers.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace quelmar {

class AppContext;
class AppState;
class OrderCartNotifier;
struct OrderCartState;

/** @brief What the order scan and cart screens share: texts, the partner, the locations. */
namespace OrderScreen {

inline const QString qtyPattern = QStringLiteral("#,##0.###");
inline const QString pricePattern = QStringLiteral("#,##0.00");
inline const QString noLocationsMessage = QStringLiteral("ยังไม่มีที่จัดเก็บในคลังนี้");
inline const QString missingLocationText = QStringLiteral("ยังไม่ระบุ (แตะเพื่อเลือก)");

/** Points @p kind at the constant of @p code (a sale order for any other text); whether it changed. */
bool switchKind(const OrderDocType *&kind, const QString &code);
/** The kind's texts for a view, under the field names of OrderDocType. */
QVariantMap kindTexts(const OrderDocType &kind);
/** The active Wi-Fi warehouse's code, "" without one. */
QString warehouseCode(const AppState &state);
/** The location picker's subtitle: the non-empty ones of the code and the description. */
QString locationSubtitle(const QString &itemCode, const QString &description);
/** A location's name, or its code when the name is none; "" without either. */
QString locationLabel(const std::optional<QString> &code, const std::optional<QString> &name);
/** The chosen partner into the cart; a customer re-prices every line. */
void applyPartner(OrderCartNotifier &cart, const OrderPartner &partner);

} // namespace OrderScreen

} // namespace quelmar
