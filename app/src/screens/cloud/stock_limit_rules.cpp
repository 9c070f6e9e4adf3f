/*
 * Turns one item's quantity and its minimum or maximum stock into what a limit table row shows: a
 * status, a severity from 0 to 1, a bar colour and short texts. describe works out the figures and
 * their wording. lineOf adds the item's names and turns the colours into QColor, and linesOf does
 * that for a whole list in order. Every method is static and keeps no state, so calls can come in
 * any order.
 */
#include "stock_limit_rules.h"

#include "text/module.h"
#include "theme/app_tokens.h"


#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
// Used three ways: as the over-limit status colour, as the bar of every maximum row, and as the
// starting end of the shortage blend.
constexpr QRgb amber = 0xFFF59E0B;
constexpr QRgb red = 0xFFDC2626;
constexpr QRgb green = 0xFF4D7C0F;
} // namespace

QString StockLimitRules::wholeNumber(double value)
{
    // NaN and infinities have no whole part to print, so they show as a dash.
    if (!std::isfinite(value))
        return QStringLiteral("-");
    const double whole = std::trunc(value);
    // Beyond what a 64-bit integer holds the conversion is undefined: such a figure is written out.
    if (std::abs(whole) >= 9.2e18)
        return QString::number(whole, 'f', 0);
    return QString::number(qint64(whole));
}

QRgb StockLimitRules::statusColor(StockStatus status)
{
    switch (status) {
    case StockStatus::normal: return green;
    case StockStatus::low: return red;
    case StockStatus::over: return amber;
    }
    // Reached only for a value outside the three named cases, which then shows as normal.
    return green;
}

QString StockLimitRules::statusWord(StockStatus status)
{
    switch (status) {
    case StockStatus::normal: return QStringLiteral("ปกติ");
    case StockStatus::low: return QStringLiteral("ใกล้หมด");
    case StockStatus::over: return QStringLiteral("เกิน");
    }
    return {};
}

QRgb StockLimitRules::shortageColor(double severity)
{
    // A severity outside 0..1 is held at the ends, so the result always lies between the two
    // colours.
    const double t = std::clamp(severity, 0.0, 1.0);
    // Each channel moves linearly from its amber value to its red value and is rounded to the
    // nearest integer: a channel going from 0 to 255 at t = 0.5 gives lround(127.5) = 128.
    const auto channel = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
    // Alpha is fixed at 255, so the blend is always opaque.
    return qRgba(channel(qRed(amber), qRed(red)), channel(qGreen(amber), qGreen(red)), channel(qBlue(amber), qBlue(red)), 255);
}

StockLimitRow StockLimitRules::describe(const ApiMinMaxModel &item, bool isMin)
{
    StockLimitRow row;
    const double quantity = item.quantity;
    if (isMin) {
        const double minimum = item.minStock;
        // A quantity equal to the minimum already counts as low.
        row.status = quantity <= minimum ? StockStatus::low : StockStatus::normal;
        // Severity is the shortfall as a share of the minimum: minimum 10 and quantity 4 give (10
        // - 4) / 10 = 0.6. Any quantity above the minimum clamps to 0. Without a positive minimum
        // there is no share to take, so severity is 1 at a quantity of 0 or below and 0 otherwise.
        if (minimum > 0)
            row.severity = std::clamp((minimum - quantity) / minimum, 0.0, 1.0);
        else
            row.severity = quantity <= 0 ? 1 : 0;
        row.barColor = shortageColor(row.severity);
        const double shortBy = minimum - quantity;
        // Only a real shortfall is written as an amount, and it is truncated, so a shortfall of
        // 0.4 reads as 0. A quantity at or above the minimum gets the other text.
        row.deltaText = shortBy > 0 ? QStringLiteral("ขาด ") + wholeNumber(shortBy) : QStringLiteral("ถึงจุดสั่งซื้อ");
        row.thresholdText = QStringLiteral("min ") + wholeNumber(minimum);
        return row;
    }
    const double maximum = item.maxStock;
    // Maximum rows keep amber whatever their severity, unlike the blended minimum rows.
    row.barColor = amber;
    row.thresholdText = QStringLiteral("max ") + wholeNumber(maximum);
    // A maximum of 0 or less is a limit like any other: every quantity from it up is over it,
    // with an empty bar (there is no fraction of it to fill).
    row.status = quantity >= maximum ? StockStatus::over : StockStatus::normal;
    // Severity is the excess as a share of the maximum: maximum 50 and quantity 80 give 30 / 50 =
    // 0.6, and a quantity of 100 or more gives 1.
    row.severity = maximum > 0 ? std::clamp((quantity - maximum) / maximum, 0.0, 1.0) : 0;
    const double overBy = quantity - maximum;
    // A quantity exactly at the maximum has the over status but gets the at-limit text rather than
    // an amount.
    row.deltaText = overBy > 0 ? QStringLiteral("เกิน ") + wholeNumber(overBy) : QStringLiteral("ถึงเพดาน");
    return row;
}

StockLimitLine StockLimitRules::lineOf(const ApiMinMaxModel &item, bool isMin)
{
    const StockLimitRow row = describe(item, isMin);
    const QString dash = QStringLiteral("-");
    StockLimitLine line;
    // A missing code or description shows as a dash, while a missing group stays an empty string.
    line.code = item.itemCode.value_or(dash);
    line.tableName = item.itemDescription.value_or(dash);
    // The card name falls back to the code before the dash, unlike the table name.
    line.cardName = item.itemDescription.value_or(item.itemCode.value_or(dash));
    line.group = item.itemGroupName.value_or(QString());
    line.quantityText = wholeNumber(item.quantity);
    line.statusColor = QColor::fromRgba(statusColor(row.status));
    line.statusWord = statusWord(row.status);
    line.severity = row.severity;
    line.barColor = QColor::fromRgba(row.barColor);
    line.deltaText = row.deltaText;
    line.thresholdText = row.thresholdText;
    return line;
}

std::vector<StockLimitLine> StockLimitRules::linesOf(const std::vector<ApiMinMaxModel> &items, bool isMin)
{
    std::vector<StockLimitLine> lines;
    // There is exactly one line per item, so the size is known up front.
    lines.reserve(items.size());
    for (const ApiMinMaxModel &item : items)
        lines.push_back(lineOf(item, isMin));
    return lines;
}

} // namespace quelmar
