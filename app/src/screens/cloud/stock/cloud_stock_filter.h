#pragma once

#include "models/api_stock_balance_summary_model.h"

#include <QString>

#include <array>
#include <vector>

namespace quelmar {

/** @brief The choices of the cloud stock list: search text, warehouse and stock state. */
struct CloudStockFilterOptions {
    /** As typed: lowered, not trimmed. */
    QString search;
    /** The active warehouse's code, "" when there is none. */
    QString activeWarehouseCode;
    bool allWarehouses = false;
    bool includeZero = false;
    bool outOfStock = false;
    bool low = false;
};

/**
 * @brief The rows of the cloud stock summary with their searchable texts lowered once, so a
 * keystroke over tens of thousands of rows only runs substring tests.
 */
class CloudStockFilter
{
public:
    CloudStockFilter() = default;
    explicit CloudStockFilter(std::vector<ApiStockBalanceSummaryModel> rows);

    const std::vector<ApiStockBalanceSummaryModel> &rows() const { return m_rows; }

    /** Indexes of the rows that pass, in the order received. */
    std::vector<int> apply(const CloudStockFilterOptions &options) const;

    /** The stock-state test alone. */
    static bool passesStock(double onHand, double minimum, const CloudStockFilterOptions &options);

private:
    // Warehouse name, item code, both descriptions, group code and name.
    using SearchTexts = std::array<QString, 6>;

    std::vector<ApiStockBalanceSummaryModel> m_rows;
    std::vector<SearchTexts> m_searchTexts;
};

} // namespace quelmar
