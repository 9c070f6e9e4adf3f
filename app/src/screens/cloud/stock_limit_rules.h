#pragma once

#include "models/api_min_max_model.h"
#include "module/stock_health.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quelmar {

/** @brief What a row of a minimum or maximum stock table shows for one item. */
struct StockLimitRow {
    StockStatus status = StockStatus::normal;
    /** How far past its limit the item is, 0 to 1. */
    double severity = 0;
    QRgb barColor = 0;
    QString deltaText;
    QString thresholdText;
};

/**
 * @brief The rules of the minimum and maximum stock tables: status, severity, bar colour and
 * texts of an item against its minimum (`isMin`) or its maximum. A maximum of 0 or less
 * means the item has no maximum: it is never over.
 */
class StockLimitRules
{
public:
    static StockLimitRow describe(const ApiMinMaxModel &item, bool isMin);
    /** The fraction dropped towards zero, plain digits: 2.7 gives "2", -2.7 gives "-2". */
    static QString wholeNumber(double value);
    static QRgb statusColor(StockStatus status);
    static QString statusWord(StockStatus status);
    /** Amber at 0 blending linearly, channel by channel, into red at 1. */
    static QRgb shortageColor(double severity);
};

/** @brief The rules for the views: `describe(item, isMin)` over an item map with the cloud API's keys. */
class StockLimitRulesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StockLimitRules)
    QML_SINGLETON

public:
    using QObject::QObject;
    /**
     * "status" ("normal", "low", "over"), "statusColor", "statusWord", "severity", "barColor",
     * "deltaText", "thresholdText", "quantityText", "tableName", "cardName", "code", "group".
     */
    Q_INVOKABLE QVariantMap describe(const QVariantMap &item, bool isMin) const;
};

} // namespace quelmar
