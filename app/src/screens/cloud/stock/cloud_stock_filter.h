#pragma once

#include "models/api_stock_balance_summary_model.h"
#include "stock/stock_filter_options.h"

#include <QString>

#include <vector>

namespace quelmar {

using CloudStockFilterOptions = StockFilterOptions;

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

    /** Indexes of the rows that pass, in the order received; the search is lowered, not trimmed. */
    std::vector<int> apply(const CloudStockFilterOptions &options) const;
    /** The same over the rows of @p candidates only (a longer search within an earlier result). */
    std::vector<int> applyWithin(const CloudStockFilterOptions &options, const std::vector<int> &candidates) const;
    /** Whether the rows passing @p next are among those passing @p previous: the same pills and
     *  warehouse, and a search that extends the previous one. */
    static bool narrows(const CloudStockFilterOptions &previous, const CloudStockFilterOptions &next);

private:
    bool passes(size_t index, const CloudStockFilterOptions &options, const QString &search) const;

    std::vector<ApiStockBalanceSummaryModel> m_rows;
    // Per row, the lowered warehouse name, item code, both descriptions, group code and name,
    // joined by a separator no typed text holds: one substring test a row.
    std::vector<QString> m_searchTexts;
};

} // namespace quelmar
