/*
 * Holds the four fixed stock verdicts, built from the theme's colours. `of` checks for below zero,
 * then zero, then below a positive minimum, and the first match wins. `toString` names each
 * StockStatus.
 */
#include "stock_health.h"

#include "theme/app_tokens.h"

namespace quelmar {

const StockHealth StockHealth::negative(AppTokens::danger, QStringLiteral("ติดลบ"));
const StockHealth StockHealth::empty(AppTokens::danger, QStringLiteral("หมด"));
const StockHealth StockHealth::low(AppTokens::warning, QStringLiteral("ใกล้หมด"));
const StockHealth StockHealth::healthy(AppTokens::success, std::nullopt);

const StockHealth &StockHealth::of(double onHand, double minimum)
{
    // NaN fails every comparison and so ends as healthy.
    if (onHand < 0)
        return negative;
    if (onHand == 0)
        return empty;
    // A minimum of 0 or less means there is none, so such a row is never low. For example, onHand
    // 3 with minimum 5 gives low, and onHand 3 with minimum 0 gives healthy.
    if (minimum > 0 && onHand < minimum)
        return low;
    return healthy;
}

QString toString(StockStatus status)
{
    switch (status) {
    case StockStatus::normal:
        return QStringLiteral("StockStatus.normal");
    case StockStatus::low:
        return QStringLiteral("StockStatus.low");
    case StockStatus::over:
        // Falls out to the last return, so over, and any value outside the enum, gives
        // "StockStatus.over".
        break;
    }
    return QStringLiteral("StockStatus.over");
}

} // namespace quelmar
