/*
 * Holds a stock summary's rows together with six lowered search texts per row, built once in the
 * constructor. apply answers a filter with the indexes of the passing rows in ascending order, so
 * callers keep the rows and hold only index lists.
 */
#include "wifi_stock_filter.h"

namespace quelmar {

namespace {

QString lowered(const std::optional<QString> &text)
{
    return text ? text->toLower() : QString();
}

} // namespace

WifiStockFilter::WifiStockFilter(std::vector<WifiInventoryModel> rows)
    : m_rows(std::move(rows))
{
    // m_searchTexts[i] belongs to m_rows[i]; apply looks texts up by the row index and relies on
    // this pairing.
    m_searchTexts.reserve(m_rows.size());
    for (const WifiInventoryModel &row : m_rows) {
        m_searchTexts.push_back({lowered(row.itemCode), lowered(row.itemDescription1), lowered(row.itemDescription2),
                                 lowered(row.itemGroupCode), lowered(row.itemGroupName), lowered(row.whouseName)});
    }
}

std::vector<int> WifiStockFilter::apply(const WifiStockFilterOptions &options) const
{
    // A blank or all-space search becomes empty and turns the text test off. Absent texts were
    // lowered to empty strings, so they never match a non-empty search.
    const QString search = options.search.trimmed().toLower();
    std::vector<int> shown;
    shown.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const WifiInventoryModel &row = m_rows[i];
        if (!options.allWarehouses && (!row.whouseCode || *row.whouseCode != options.activeWarehouseCode))
            continue;
        if (!passesStockState(row.onhandQty, row.minStock, options))
            continue;
        if (!search.isEmpty()) {
            const SearchTexts &texts = m_searchTexts[i];
            const bool found = std::any_of(texts.begin(), texts.end(),
                                           [&search](const QString &text) { return text.contains(search); });
            if (!found)
                continue;
        }
        shown.push_back(int(i));
    }
    return shown;
}

} // namespace quelmar
