#pragma once

#include "models/wifi/wifi_inventory_model.h"

#include <QString>

#include <array>
#include <vector>

namespace quelmar {

/** @brief The choices of the stock list: search text, warehouse and stock state. */
struct WifiStockFilterOptions {
    /** As typed; trimmed and lowered by the filter. */
    QString search;
    /** The active warehouse's code, "" when there is none. */
    QString activeWarehouseCode;
    bool allWarehouses = false;
    bool includeZero = false;
    bool outOfStock = false;
    bool low = false;
};

/**
 * @brief The rows of a stock summary with their searchable texts lowered once, so a keystroke
 * only runs substring tests. Which rows a filter keeps is decided here.
 */
class WifiStockFilter
{
public:
    WifiStockFilter() = default;
    explicit WifiStockFilter(std::vector<WifiInventoryModel> rows);

    const std::vector<WifiInventoryModel> &rows() const { return m_rows; }

    /** Indexes of the rows that pass, in the order received. */
    std::vector<int> apply(const WifiStockFilterOptions &options) const;

    /** The stock-state test alone, with q on hand and m the minimum. */
    static bool passesStock(double onHand, double minimum, const WifiStockFilterOptions &options);

private:
    // Item code, both descriptions, group code and name, warehouse name.
    using SearchTexts = std::array<QString, 6>;

    std::vector<WifiInventoryModel> m_rows;
    std::vector<SearchTexts> m_searchTexts;
};

} // namespace quelmar
