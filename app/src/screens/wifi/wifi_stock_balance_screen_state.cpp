/*
 * Backs the stock balance list. It fetches the whole summary once, builds a shared filter from it
 * on a worker, and shows the filter's result for the current search text and flags. Every setter
 * changes m_options and reruns _applyFilter, which also reads the active warehouse code and hands
 * the model both the source and the matching rows. Tapping a row fetches that item's locations,
 * fills the detail and the location lines, and the coroutine stays suspended until closeLocations
 * emits locationsClosed. The CSV export writes the rows currently shown, one save at a time, with
 * snack-bar messages for nothing shown, failure and success.
 */
#include "wifi_stock_balance_screen_state.h"

#include "app/check_alert.h"
#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/shown_text.h"
#include "text/safe_number_format.h"
#include "stock/stock_csv_export.h"
#include "pictures/wifi_item_image_url.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"

#include <QColor>
#include <QDebug>
#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>


namespace quelmar {

namespace {

/** Lowering the search texts of tens of thousands of rows takes frames: done on a worker. */
QFuture<std::shared_ptr<const WifiStockFilter>> indexInBackground(std::vector<WifiInventoryModel> rows)
{
    // The rows are moved into the lambda so the worker owns them; mutable lets them be moved on
    // into the filter.
    return QtConcurrent::run([rows = std::move(rows)]() mutable {
        // The result is handed out as a pointer to const, so no one changes the filter after it is
        // built.
        return std::shared_ptr<const WifiStockFilter>(std::make_shared<WifiStockFilter>(std::move(rows)));
    });
}

StockListRow exportRowOf(const WifiInventoryModel &row)
{
    // Only these fields reach the CSV row.
    StockListRow out;
    out.itemCode = row.itemCode;
    out.itemName = row.itemDescription1;
    out.groupName = row.itemGroupName;
    out.warehouseName = row.whouseName;
    out.unitName = row.unitName;
    out.onHand = row.onhandQty;
    out.minimum = row.minStock;
    out.maximum = row.maxStock;
    return out;
}

QString nonEmpty(const std::optional<QString> &text)
{
    // A missing text becomes an empty string.
    return text.value_or(QString());
}

} // namespace

WifiStockBalanceScreenState::WifiStockBalanceScreenState(QObject *parent)
    : ScreenState(parent)
    , m_source(std::make_shared<WifiStockFilter>())
    , m_model(new WifiStockRowListModel(this))
{
}

WifiStockBalanceScreenState::~WifiStockBalanceScreenState() = default;

void WifiStockBalanceScreenState::opened()
{
    // The model gets the API here, where context() is used, before the first load starts.
    m_model->setApi(&context().wifiApi());
    _load();
}

void WifiStockBalanceScreenState::setSearchText(const QString &text)
{
    if (m_options.search == text)
        return;
    m_options.search = text;
    Q_EMIT searchTextChanged();
    _applyFilter();
}

// The pointer to member lets the four flag setters share one body; for example, setLow(true) sets
// m_options.low and refilters unless it was already true.
void WifiStockBalanceScreenState::_setFlag(bool WifiStockFilterOptions::*flag, bool on)
{
    if (m_options.*flag == on)
        return;
    m_options.*flag = on;
    Q_EMIT filterChanged();
    _applyFilter();
}

void WifiStockBalanceScreenState::setAllWarehouses(bool on) { _setFlag(&WifiStockFilterOptions::allWarehouses, on); }
void WifiStockBalanceScreenState::setIncludeZero(bool on) { _setFlag(&WifiStockFilterOptions::includeZero, on); }
void WifiStockBalanceScreenState::setOutOfStock(bool on) { _setFlag(&WifiStockFilterOptions::outOfStock, on); }
void WifiStockBalanceScreenState::setLow(bool on) { _setFlag(&WifiStockFilterOptions::low, on); }

std::vector<WifiInventoryModel> WifiStockBalanceScreenState::shownRows() const
{
    std::vector<WifiInventoryModel> shown;
    // Copies each shown row in display order; rowAt is used for every index from 0 to shownCount()
    // - 1.
    shown.reserve(size_t(shownCount()));
    for (int i = 0; i < shownCount(); ++i)
        shown.push_back(*m_model->rowAt(i));
    return shown;
}

void WifiStockBalanceScreenState::_applyFilter()
{
    // Without a context there is no warehouse to read, and the shown rows are left unchanged.
    if (!hasContext())
        return;
    // Read now, not watched: a warehouse chosen elsewhere shows at the next filter.
    const auto &warehouse = context().state().wifiWarehouse();
    m_options.activeWarehouseCode = warehouse ? warehouse->whouseCode.value_or(QString()) : QString();
    // The model receives the shared source together with the rows that match m_options.
    m_model->setRows(m_source, m_source->apply(m_options));
    Q_EMIT shownChanged();
}

QCoro::Task<> WifiStockBalanceScreenState::_load()
{
    QPointer self(this);
    const CallFailure failure = checkFailureOf(WifiOp::getStockBalanceSummary, failureTitle);
    std::optional<std::shared_ptr<const WifiStockFilter>> loaded = co_await guarded(_fetch(), failure);
    if (!loaded)
        co_return; // the rows already held stay; a pull tries again
    // The source is replaced only after a successful fetch and index, and the current options are
    // then reapplied to it.
    m_source = std::move(*loaded);
    _applyFilter();
}

QCoro::Task<std::shared_ptr<const WifiStockFilter>> WifiStockBalanceScreenState::_fetch()
{
    std::vector<WifiInventoryModel> rows = co_await WifiNetworkService(context().wifiApi()).getStockBalanceSummary();
    QFuture<std::shared_ptr<const WifiStockFilter>> indexing = indexInBackground(std::move(rows));
    // The worker's QFuture is awaited through QCoro, so the UI thread stays free while the filter
    // is built.
    co_return co_await indexing;
}

void WifiStockBalanceScreenState::showLocations(int index)
{
    // rowAt returns null for an index that is not shown, and then nothing opens.
    if (const WifiInventoryModel *row = m_model->rowAt(index))
        _showLocations(*row);
}

void WifiStockBalanceScreenState::closeLocations()
{
    // A second close emits nothing, so a waiting _showLocations is resumed only once.
    if (!m_locationsOpen)
        return;
    m_locationsOpen = false;
    Q_EMIT locationsChanged();
    // This signal resumes the _showLocations coroutine suspended at its last line.
    Q_EMIT locationsClosed();
}

QCoro::Task<> WifiStockBalanceScreenState::_showLocations(WifiInventoryModel row)
{
    QPointer self(this);
    AppContext &context = this->context();
    // Always the row's own warehouse, also while every warehouse is listed.
    const CallFailure failure = checkFailureOf(WifiOp::getStockBalanceByItemLocation, failureTitle);
    // A missing warehouse or item code is sent as empty text.
    std::optional<std::vector<WifiInventoryModel>> locations = co_await guarded(
        WifiNetworkService(context.wifiApi()).getStockBalanceByItemLocation(nonEmpty(row.whouseCode), nonEmpty(row.itemCode)),
        failure);
    // If the page is gone or the call failed, the sheet does not open.
    if (!self || !locations)
        co_return;
    _showDetail(row, *locations);
    m_locationsOpen = true;
    Q_EMIT locationsChanged();
    // The coroutine ends only when locationsClosed is emitted.
    co_await qCoro(this, &WifiStockBalanceScreenState::locationsClosed);
}

void WifiStockBalanceScreenState::_showDetail(const WifiInventoryModel &row,
                                              const std::vector<WifiInventoryModel> &locations)
{
    const QString description = nonEmpty(row.itemDescription1);
    QStringList subtitle;
    // The code and the second description are joined, and empty parts are dropped; a row with code
    // "A1" and no second description gives just "A1".
    for (const QString &part : {ShownText::of(nonEmpty(row.itemCode)), ShownText::of(nonEmpty(row.itemDescription2))}) {
        if (!part.isEmpty())
            subtitle << part;
    }
    StockLocationDetail detail;
    // The title falls back to the item code when the first description is empty.
    detail.title = ShownText::of(description.isEmpty() ? nonEmpty(row.itemCode) : description);
    detail.subtitle = ShownText::of(subtitle.join(QStringLiteral("  •  ")));
    // With no picture address, imageUrl is empty text.
    detail.imageUrl = wifiItemImageUrl(context().wifiApi(), row.hasImage, row.imageDate, row.itemCode).value_or(QString());
    // Min/max shows when either value is above zero; both at zero hides it.
    detail.hasMinMax = row.minStock > 0 || row.maxStock > 0;
    detail.minText = SafeNumberFormat::safe(row.minStock, qtyPattern);
    detail.maxText = SafeNumberFormat::safe(row.maxStock, qtyPattern);
    m_locationDetail = std::move(detail);
    m_locationLines.setRows(StockLocationLine::linesOf(locations));
}

QCoro::Task<> WifiStockBalanceScreenState::_exportCsv()
{
    QPointer self(this);
    AppContext &context = this->context();
    // A second tap while a save dialog is open returns quietly.
    if (m_exporting.isOn())
        co_return; // one save dialog at a time
    const int count = shownCount();
    // With no rows shown, only a snack bar appears for 4000 ms.
    if (count == 0) {
        context.dialogs().snackBar(nothingToExportMessage, 4000);
        co_return;
    }
    std::vector<StockListRow> rows;
    // The rows are copied before the await, so filter changes made during the save do not alter
    // what is written.
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(exportRowOf(*m_model->rowAt(i)));

    std::optional<QString> savedName;
    bool failed = false;
    m_exporting.set(true);
    try {
        savedName = co_await StockCsvExport::exportRows(context, std::move(rows));
    } catch (const std::exception &e) {
        // The exception is logged, and the user sees the failure snack bar instead.
        qDebug() << "stock CSV not saved:" << e.what();
        failed = true;
    }
    // If the page is gone, nothing else is touched, including the busy flag.
    if (!self)
        co_return;
    m_exporting.set(false);
    if (failed) {
        context.dialogs().snackBar(exportFailedMessage, 4000);
        co_return;
    }
    if (!savedName)
        co_return; // the save dialog was cancelled: nothing was written, nothing to announce
    // The success message combines the saved name with the row count, for example 120 when 120
    // rows were shown.
    context.dialogs().snackBar(QStringLiteral("บันทึก ") + *savedName + QStringLiteral(" (") + QString::number(count)
                               + QStringLiteral(" รายการ)"));
}

} // namespace quelmar
