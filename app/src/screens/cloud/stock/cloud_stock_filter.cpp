/*
 * Builds, once for each row set, a lowered search text per stock row, then picks the indexes of
 * rows that pass a warehouse test, a stock-state test and a search test. apply tests every row.
 * applyWithin tests only the indexes of an earlier result. narrows tells the caller when that
 * shortcut gives the same answer as a full pass.
 */
#include "cloud_stock_filter.h"

#include <QStringList>

#include <algorithm>

namespace quelmar {

namespace {

QString lowered(const std::optional<QString> &text)
{
    return text ? text->toLower() : QString();
}

} // namespace

// Joining fields with this unit-separator character keeps a typed search from matching the end of
// one field plus the start of the next. A search that itself holds the character is handled in
// passes.
constexpr QChar separator = u'\x1f';

CloudStockFilter::CloudStockFilter(std::vector<ApiStockBalanceSummaryModel> rows)
    : m_rows(std::move(rows))
{
    m_searchTexts.reserve(m_rows.size());
    for (const ApiStockBalanceSummaryModel &row : m_rows) {
        m_searchTexts.push_back(lowered(row.whouseName) + separator + lowered(row.itemCode) + separator
                                + lowered(row.itemDescription1) + separator + lowered(row.itemDescription2)
                                + separator + lowered(row.itemGroupCode) + separator + lowered(row.itemGroupName));
    }
}

bool CloudStockFilter::passes(size_t index, const CloudStockFilterOptions &options, const QString &search) const
{
    const ApiStockBalanceSummaryModel &row = m_rows[index];
    // With allWarehouses off, a row passes only if its warehouse code equals the active one. A row
    // without a code is compared as an empty code.
    if (!options.allWarehouses && row.whouseCode.value_or(QString()) != options.activeWarehouseCode)
        return false;
    if (!passesStockState(row.onhandQty, row.minStock, options))
        return false;
    if (search.isEmpty())
        return true;
    // A search holding the separator could match across two fields of the joined text, so it is
    // tested against each field on its own.
    if (search.contains(separator)) {
        const QStringList fields = m_searchTexts[index].split(separator);
        return std::any_of(fields.begin(), fields.end(), [&search](const QString &f) { return f.contains(search); });
    }
    return m_searchTexts[index].contains(search);
}

std::vector<int> CloudStockFilter::apply(const CloudStockFilterOptions &options) const
{
    const QString search = options.search.toLower();
    std::vector<int> shown;
    shown.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (passes(i, options, search))
            shown.push_back(int(i));
    }
    return shown;
}

std::vector<int> CloudStockFilter::applyWithin(const CloudStockFilterOptions &options,
                                               const std::vector<int> &candidates) const
{
    const QString search = options.search.toLower();
    std::vector<int> shown;
    shown.reserve(candidates.size());
    for (int i : candidates) {
        // Candidates outside the current rows are skipped rather than read, so a stale index list
        // can be passed safely.
        if (i >= 0 && size_t(i) < m_rows.size() && passes(size_t(i), options, search))
            shown.push_back(i);
    }
    return shown;
}

bool CloudStockFilter::narrows(const CloudStockFilterOptions &previous, const CloudStockFilterOptions &next)
{
    // Any change to a pill or a warehouse option can bring rows back, so only a search that
    // extends the old one narrows. "ab" after "a" narrows; "b" after "a" does not, and neither
    // does "a" after "ab".
    return previous.activeWarehouseCode == next.activeWarehouseCode && previous.allWarehouses == next.allWarehouses
           && previous.includeZero == next.includeZero && previous.outOfStock == next.outOfStock
           && previous.low == next.low && next.search.startsWith(previous.search);
}

} // namespace quelmar
