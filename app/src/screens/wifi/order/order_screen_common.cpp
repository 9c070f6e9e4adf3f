/*
 * Helpers shared by the order scan and cart screens. They choose the document kind by code, expose
 * that kind's texts to views as a map, read the active warehouse code, build location labels, and
 * pass a chosen customer or supplier into the cart. None of the functions keeps state of its own.
 */
#include "order_screen_common.h"

#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"

#include <QStringList>

namespace quelmar::OrderScreen {

bool switchKind(const OrderDocType *&kind, const QString &code)
{
    // An unknown code, where byCode gives null, falls back to the sale kind. Kinds are compared by
    // address, so the result is true only when a different kind object is chosen.
    const OrderDocType *chosen = OrderDocType::byCode(code);
    if (!chosen)
        chosen = &OrderDocType::sale();
    if (chosen == kind)
        return false;
    kind = chosen;
    return true;
}

QVariantMap kindTexts(const OrderDocType &kind)
{
    return {
        {QStringLiteral("code"), kind.code},
        {QStringLiteral("title"), kind.title},
        {QStringLiteral("cartTitle"), kind.cartTitle},
        {QStringLiteral("todayTitle"), kind.todayTitle},
        {QStringLiteral("partnerNoun"), kind.partnerNoun},
        {QStringLiteral("partnerRowLabel"), kind.partnerRowLabel},
        {QStringLiteral("partnerPlaceholder"), kind.partnerPlaceholder},
        {QStringLiteral("icon"), kind.icon},
        {QStringLiteral("emptyTitle"), kind.emptyTitle},
        {QStringLiteral("emptyHint"), kind.emptyHint},
        {QStringLiteral("qtyLabel"), kind.qtyLabel},
        {QStringLiteral("priceNote"), kind.priceNote},
        {QStringLiteral("needsReceiveLocation"), kind.needsReceiveLocation},
        {QStringLiteral("showPrice"), kind.showPrice},
        {QStringLiteral("isReceive"), kind.isReceive()},
    };
}

QString warehouseCode(const AppState &state)
{
    const auto &warehouse = state.wifiWarehouse();
    return warehouse ? warehouse->whouseCode.value_or(QString()) : QString();
}

QString locationSubtitle(const QString &itemCode, const QString &description)
{
    QStringList parts;
    // Empty parts are dropped so that no stray separator shows: ("A1", "") gives "A1".
    for (const QString &part : {itemCode, description}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral("  •  "));
}

QString locationLabel(const std::optional<QString> &code, const std::optional<QString> &name)
{
    // A name that is present wins even when it is empty; the code is used only when the name is
    // absent.
    if (name)
        return *name;
    return code.value_or(QString());
}

void applyPartner(OrderCartNotifier &cart, const OrderPartner &partner)
{
    // Anything that is not a supplier is taken as a customer, since the variant holds only those
    // two types.
    if (const auto *supplier = std::get_if<WifiSupplierModel>(&partner))
        cart.setSupplier(*supplier);
    else
        cart.setCustomer(std::get<WifiCustomerModel>(partner));
}

} // namespace quelmar::OrderScreen
