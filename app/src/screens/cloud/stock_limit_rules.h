#pragma once

#include "models/api_min_max_model.h"
#include "stock/stock_health.h"

#include <QColor>
#include <QString>

#include <vector>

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

/** @brief One item of a minimum or maximum table with every text and colour its row shows. */
struct StockLimitLine {
    QString code;
    /** The description, "-" without one. */
    QString tableName;
    /** The description, else the code. */
    QString cardName;
    /** The item group, "" without one. */
    QString group;
    QString quantityText;
    QColor statusColor;
    QString statusWord;
    double severity = 0;
    QColor barColor;
    QString deltaText;
    QString thresholdText;

    bool operator==(const StockLimitLine &) const = default;
};

/**
 * @brief The rules of the minimum and maximum stock tables: status, severity, bar colour and
 * texts of an item against its minimum (`isMin`) or its maximum.
 */
class StockLimitRules
{
public:
    static StockLimitRow describe(const ApiMinMaxModel &item, bool isMin);
    /** The item as its row shows it. */
    static StockLimitLine lineOf(const ApiMinMaxModel &item, bool isMin);
    /** Every item as its row shows it, in the list's order. */
    static std::vector<StockLimitLine> linesOf(const std::vector<ApiMinMaxModel> &items, bool isMin);
    /** The fraction dropped towards zero, plain digits: 2.7 gives "2", -2.7 gives "-2". */
    static QString wholeNumber(double value);
    static QRgb statusColor(StockStatus status);
    static QString statusWord(StockStatus status);
    /** Amber at 0 blending linearly, channel by channel, into red at 1. */
    static QRgb shortageColor(double severity);
};

} // namespace quelmar
