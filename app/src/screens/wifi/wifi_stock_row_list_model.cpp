/*
 * Shows a list view the rows of a shared filter source that a filter kept, held as indexes into
 * that source. setRows swaps the source and the index list together. rowAt maps a view position
 * through the index list to the held row. data turns that row into shown texts, a quantity text, a
 * health colour and label, and a picture address, and does so only for the role a delegate asks
 * for.
 */
#include "wifi_stock_row_list_model.h"

#include "app/shown_text.h"

#include "pictures/wifi_item_image_url.h"
#include "screens/wifi/wifi_stock_balance_screen_state.h"
#include "screens/wifi/wifi_stock_filter.h"
#include "stock/stock_health.h"
#include "text/safe_number_format.h"

namespace quelmar {

WifiStockRowListModel::WifiStockRowListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

WifiStockRowListModel::~WifiStockRowListModel() = default;

void WifiStockRowListModel::setRows(std::shared_ptr<const WifiStockFilter> source, std::vector<int> shown)
{
    // A remove and an insert rather than a reset: a view that is still making delegates for
    // the old rows cancels them cleanly on a removal, while a reset leaves it cancelling
    // indexes that no longer exist.
    if (!m_shown.empty()) {
        beginRemoveRows({}, 0, int(m_shown.size()) - 1);
        m_shown.clear();
        endRemoveRows();
    }
    // The source is swapped while the list is empty, so no view reads a position of the old index
    // list against the new rows.
    m_source = std::move(source);
    if (!shown.empty()) {
        beginInsertRows({}, 0, int(shown.size()) - 1);
        m_shown = std::move(shown);
        endInsertRows();
    }
}

int WifiStockRowListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

const WifiInventoryModel *WifiStockRowListModel::rowAt(int index) const
{
    // Returns null when no source is set yet, and for positions outside the shown list, such as -1
    // from an invalid model index.
    if (!m_source || index < 0 || index >= int(m_shown.size()))
        return nullptr;
    // The shared pointer keeps the rows alive for as long as this model shows them.
    return &m_source->rows()[size_t(m_shown[size_t(index)])];
}

QVariant WifiStockRowListModel::data(const QModelIndex &index, int role) const
{
    const WifiInventoryModel *row = rowAt(index.row());
    if (!row)
        return {};
    switch (role) {
    // The texts cut to what a view shows: the rows keep them whole for the export.
    case ItemCodeRole:
        return ShownText::of(row->itemCode.value_or(QString()));
    case DescriptionRole:
        return ShownText::of(row->itemDescription1.value_or(QString()));
    case CaptionRole:
        // The code and the warehouse name are each cut before they are joined, and the joined
        // caption is cut once more.
        return ShownText::of(ShownText::of(row->itemCode.value_or(QString())) + QStringLiteral(" · ")
                             + ShownText::of(row->whouseName.value_or(QString())));
    case QtyTextRole:
        return SafeNumberFormat::safe(row->onhandQty, WifiStockBalanceScreenState::qtyPattern);
    case UnitNameRole:
        return ShownText::of(row->unitName.value_or(QString()));
    case HealthColorRole:
        return StockHealth::of(row->onhandQty, row->minStock).color();
    case HealthLabelRole:
        return StockHealth::of(row->onhandQty, row->minStock).labelText();
    case ImageUrlRole: {
        // Without an API link no picture address can be made, so the delegate gets an empty text.
        if (!m_api)
            return QString();
        return wifiItemImageUrl(*m_api, row->hasImage, row->imageDate, row->itemCode).value_or(QString());
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> WifiStockRowListModel::roleNames() const
{
    return {
        {ItemCodeRole, "itemCode"},
        {DescriptionRole, "description"},
        {CaptionRole, "caption"},
        {QtyTextRole, "qtyText"},
        {UnitNameRole, "unitName"},
        {HealthColorRole, "healthColor"},
        {HealthLabelRole, "healthLabel"},
        {ImageUrlRole, "imageUrl"},
    };
}

} // namespace quelmar
