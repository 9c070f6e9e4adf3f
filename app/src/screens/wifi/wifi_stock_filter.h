#pragma once

#include "models/wifi/wifi_inventory_model.h"
#include "stock/stock_filter_options.h"

#include <QString>

#include <array>
#include <vector>

namespace quelmar {

using WifiStockFilterOptions = StockFilterOptions;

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

    /** Indexes of the rows that pass, in the order received; the search is trimmed and lowered. */
    std::vector<int> apply(const WifiStockFilterOptions &options) const;

private:
    // Item code, both descriptions, group code and name, warehouse name.
    using SearchTexts = std::array<QString, 6>;

    std::vector<WifiInventoryModel> m_rows;
    std::vector<SearchTexts> m_searchTexts;
};

} // namespace quelmar
