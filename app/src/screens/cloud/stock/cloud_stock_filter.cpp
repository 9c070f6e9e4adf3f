#include "cloud_stock_filter.h"

#include <algorithm>

namespace quelmar {

namespace {

QString lowered(const std::optional<QString> &text)
{
    return text ? text->toLower() : QString();
}

} // namespace

CloudStockFilter::CloudStockFilter(std::vector<ApiStockBalanceSummaryModel> rows)
    : m_rows(std::move(rows))
{
    m_searchTexts.reserve(m_rows.size());
    for (const ApiStockBalanceSummaryModel &row : m_rows) {
        m_searchTexts.push_back({lowered(row.whouseName), lowered(row.itemCode), lowered(row.itemDescription1),
                                 lowered(row.itemDescription2), lowered(row.itemGroupCode), lowered(row.itemGroupName)});
    }
}

bool CloudStockFilter::passesStock(double onHand, double minimum, const CloudStockFilterOptions &options)
{
    if (!options.outOfStock && !options.low)
        return onHand > 0 || options.includeZero;
    // "Include zero" plays no part once a stock state is chosen.
    return (options.outOfStock && onHand <= 0) || (options.low && minimum > 0 && onHand > 0 && onHand < minimum);
}

std::vector<int> CloudStockFilter::apply(const CloudStockFilterOptions &options) const
{
    const QString search = options.search.toLower();
    std::vector<int> shown;
    shown.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ApiStockBalanceSummaryModel &row = m_rows[i];
        if (!options.allWarehouses && row.whouseCode.value_or(QString()) != options.activeWarehouseCode)
            continue;
        if (!passesStock(row.onhandQty, row.minStock, options))
            continue;
        if (!search.isEmpty()) {
            const SearchTexts &texts = m_searchTexts[i];
            if (std::none_of(texts.begin(), texts.end(), [&search](const QString &text) { return text.contains(search); }))
                continue;
        }
        shown.push_back(int(i));
    }
    return shown;
}

} // namespace quelmar
