/*
 * Reads the map a picker page returns when it is popped into a typed product or partner pick. A
 * map that lacks what is needed gives no pick rather than an error.
 */
#include "order_pick_readers.h"

#include <QJsonDocument>
#include <QVariantMap>

namespace quelmar {

namespace {

std::optional<QString> textAt(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    // A missing or null key gives no value, while an empty string is kept as an empty text.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

Json jsonOf(const QVariant &record)
{
    // The picker's map is turned into compact JSON text, so the model's own fromJson reader can
    // parse it.
    return parseJson(QJsonDocument::fromVariant(record.toMap()).toJson(QJsonDocument::Compact));
}

} // namespace

std::optional<OrderProductPick> readProductPick(const QVariant &popped)
{
    const QVariantMap map = popped.toMap();
    const QString itemCode = map.value(QStringLiteral("itemCode")).toString();
    // A missing, null or empty item code means no product was picked.
    if (itemCode.isEmpty())
        return std::nullopt;
    return OrderProductPick{itemCode, textAt(map, QStringLiteral("locationCode")),
                            textAt(map, QStringLiteral("locationName"))};
}

std::optional<OrderPartner> readPartnerPick(const QVariant &popped)
{
    const QVariantMap map = popped.toMap();
    const QString kind = map.value(QStringLiteral("kind")).toString();
    const QVariant record = map.value(QStringLiteral("record"));
    // The record must itself be a map; any other type counts as no choice.
    if (record.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    try {
        // The kind is matched exactly, and any other kind falls through to no choice, as does a
        // JsonReadError from either reader.
        if (kind == u"customer")
            return OrderPartner(WifiCustomerModel::fromJson(jsonOf(record)));
        if (kind == u"supplier")
            return OrderPartner(WifiSupplierModel::fromJson(jsonOf(record)));
    } catch (const JsonReadError &) {
        // A record the picker did not make: treated as no choice.
    }
    return std::nullopt;
}

} // namespace quelmar
