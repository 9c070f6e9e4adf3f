#pragma once

#include "models/wifi/wifi_stock_count_item_model.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QString>

#include <cmath>

namespace quelmar {

/** @brief One line of a count document: an item at a storage location. */
struct CountLineKey {
    QString warehouseCode;
    QString orderNumber;
    QString locationCode;
    QString itemCode;

    bool operator==(const CountLineKey &other) const = default;
};

inline size_t qHash(const CountLineKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.warehouseCode, key.orderNumber, key.locationCode, key.itemCode);
}

/** Whether two counts are the same: counts have at most three decimals, a sum may differ in its last bits. */
inline bool sameCountQty(double a, double b)
{
    return std::abs(a - b) < 0.0005;
}

/**
 * @brief A save of one line whose outcome is not known: it went out whole and got no answer, or
 * an answer that does not read, so the PC program may hold the count all the same.
 */
struct UnsettledCount {
    /** The line's counted figure as the PC program gave it before that save. */
    double countedBefore = 0;
    double qty = 0;
    /** Until then the PC program may still be working on it. */
    QDeadlineTimer pcMayWorkUntil;

    /** Whether the counted figure of @p line already holds this count. */
    bool heldBy(const WifiStockCountItemModel &line) const { return sameCountQty(line.countedQty, countedBefore + qty); }
};

/** Unsettled saves of the run by line: they outlive the page that made them. */
using UnsettledCounts = QHash<CountLineKey, UnsettledCount>;

} // namespace quelmar
