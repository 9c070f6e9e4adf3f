/*
 * Keeps every loaded entry and the list of indexes currently shown, so view row r shows entry
 * m_shown[r]. setEntries empties the shown list before it swaps the entries, so no shown index
 * points past the new vector, and applyQuery then rebuilds the index list by scanning the entries
 * in order.
 */
#include "wifi_picker_list_model.h"

#include "app/shown_text.h"

namespace quelmar {

WifiPickerListModel::WifiPickerListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// After this call nothing is shown until applyQuery runs.
void WifiPickerListModel::setEntries(std::vector<WifiPickerEntry> entries)
{
    _show({});
    m_entries = std::move(entries);
}

// An empty needle matches every entry without looking at its texts; otherwise the scan stops at
// the first text that contains the needle. Example: the query " AB " becomes "ab" and shows
// entries with "abc" or "xab" among their search texts.
void WifiPickerListModel::applyQuery(const QString &query)
{
    const QString needle = query.trimmed().toLower();
    std::vector<int> shown;
    shown.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        bool match = needle.isEmpty();
        for (const QString &text : m_entries[i].searchTexts) {
            if (match)
                break;
            match = text.contains(needle);
        }
        if (match)
            shown.push_back(int(i));
    }
    _show(std::move(shown));
}

void WifiPickerListModel::_show(std::vector<int> shown)
{
    // A removal and an insertion rather than a reset: a view still making delegates for the
    // old rows cancels them cleanly.
    if (!m_shown.empty()) {
        // Each step runs only for a non-empty list, so no empty row range is ever announced.
        beginRemoveRows({}, 0, int(m_shown.size()) - 1);
        m_shown.clear();
        endRemoveRows();
    }
    if (!shown.empty()) {
        beginInsertRows({}, 0, int(shown.size()) - 1);
        m_shown = std::move(shown);
        endInsertRows();
    }
}

// Rows outside the list give -1, which every caller here treats as no entry.
int WifiPickerListModel::sourceIndex(int row) const
{
    return row >= 0 && row < int(m_shown.size()) ? m_shown[size_t(row)] : -1;
}

// A flat list: only the invalid root index has rows.
int WifiPickerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant WifiPickerListModel::data(const QModelIndex &index, int role) const
{
    const int source = sourceIndex(index.row());
    if (source < 0)
        return {};
    const WifiPickerEntry &entry = m_entries[size_t(source)];
    switch (role) {
    case TitleRole:
        // The texts pass through ShownText::of; the image URL is returned unchanged.
        return ShownText::of(entry.title);
    case CaptionRole:
        return ShownText::of(entry.caption);
    case QtyTextRole:
        return ShownText::of(entry.qtyText);
    case UnitNameRole:
        return ShownText::of(entry.unitName);
    case ImageUrlRole:
        return entry.imageUrl;
    default:
        return {};
    }
}

QHash<int, QByteArray> WifiPickerListModel::roleNames() const
{
    return {
        {TitleRole, "title"},
        {CaptionRole, "caption"},
        {QtyTextRole, "qtyText"},
        {UnitNameRole, "unitName"},
        {ImageUrlRole, "imageUrl"},
    };
}

} // namespace quelmar
