#pragma once

#include <QString>

namespace quelmar {

/** @brief The choices of a stock list: search text, warehouse and stock state. */
struct StockFilterOptions {
    /** As typed; each list's filter decides how the text is matched. */
    QString search;
    /** The active warehouse's code, "" when there is none. */
    QString activeWarehouseCode;
    bool allWarehouses = false;
    bool includeZero = false;
    bool outOfStock = false;
    bool low = false;
};

/** The stock-state test of the chosen pills alone, for @p onHand and the row's @p minimum. */
bool passesStockState(double onHand, double minimum, const StockFilterOptions &options);

} // namespace quelmar
