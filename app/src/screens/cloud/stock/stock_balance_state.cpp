/*
 * Drives the cloud stock page. A load fetches the summary rows and indexes them on a worker
 * thread; _filterInventory then picks the shown indexes, and _showPage turns one page of them into
 * cards. Typing restarts a debounce timer whose timeout refilters, while the flag setters refilter
 * at once. The exports read shownRows, so they follow the current filter across every page. The
 * PDF path holds a cancel token and a progress dialog whose closing is tied to the end of
 * _printSheet. A location lookup fetches the row's own warehouse and waits until its dialog
 * closes.
 */
#include "stock_balance_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/shown_text.h"
#include "network/api_service.h"
#include "network/http_client.h"
#include "network/services/network_service.h"
#include "pdf/stock_pdf_export.h"
#include "pictures/item_image_url.h"
#include "providers/app_state.h"
#include "screens/cloud/history_lines.h"
#include "stock/stock_csv_export.h"
#include "stock/stock_health.h"
#include "stock/stock_location_line.h"
#include "text/module.h"
#include "text/safe_number_format.h"
#include "theme/app_tokens.h"

#include <QColor>
#include <QFuture>
#include <QTimer>
#include <QVariantList>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

namespace quelmar {

namespace {

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

using Card = StockBalanceCard;

std::vector<RowListModel<Card>::Role> cardRoles()
{
    return {
        {"title", [](const Card &c) { return QVariant(cardTitleOf(c.row)); }},
        {"subtitle", [](const Card &c) { return QVariant(cardSubtitleOf(c.row)); }},
        {"qtyText", [](const Card &c) { return QVariant(SafeNumberFormat::safe(c.row.onhandQty, StockBalanceState::qtyPattern)); }},
        {"unitName", [](const Card &c) { return QVariant(textOf(c.row.unitName).trimmed().isEmpty() ? QString() : *c.row.unitName); }},
        {"healthColor", [](const Card &c) { return QVariant(StockHealth::of(c.row.onhandQty, c.row.minStock).color()); }},
        {"healthLabel", [](const Card &c) { return QVariant(StockHealth::of(c.row.onhandQty, c.row.minStock).labelText()); }},
        {"priceText",
         [](const Card &c) { return QVariant(QStringLiteral("฿ ") + SafeNumberFormat::safe(c.row.priceUnit, StockBalanceState::moneyPattern)); }},
        {"warehouseText", [](const Card &c) { return QVariant(c.row.whouseName ? *c.row.whouseName : QStringLiteral("-")); }},
        {"imageUrl", [](const Card &c) { return QVariant(c.imageUrl); }},
    };
}

// Warehouse and item code are joined, so the same item held in two warehouses gets two distinct
// keys when every warehouse is listed.
QString cardKey(const Card &card)
{
    return textOf(card.row.whouseCode) + u'\n' + textOf(card.row.itemCode);
}

// Lowering the search texts of tens of thousands of rows takes frames: done on a worker.
QFuture<std::shared_ptr<const CloudStockFilter>> indexInBackground(std::vector<ApiStockBalanceSummaryModel> rows)
{
    // The rows are moved into the worker's lambda and then into the filter, so indexing works on
    // the only copy.
    return QtConcurrent::run([rows = std::move(rows)]() mutable {
        return std::shared_ptr<const CloudStockFilter>(std::make_shared<CloudStockFilter>(std::move(rows)));
    });
}

QCoro::Task<std::shared_ptr<const CloudStockFilter>> loadSummary(ApiService &api)
{
    std::vector<ApiStockBalanceSummaryModel> rows = co_await NetworkService(api).getStockBalanceSummary();
    QFuture<std::shared_ptr<const CloudStockFilter>> indexing = indexInBackground(std::move(rows));
    co_return co_await indexing;
}

// Both callback builders hold the page through a QPointer, so a callback that arrives after the
// page is destroyed does nothing.
CountSheetPictureFetcher::Progress progressTo(QPointer<StockBalanceState> state,
                                              void (StockBalanceState::*slot)(int, int))
{
    return [state, slot](int done, int total) {
        if (state)
            (state.data()->*slot)(done, total);
    };
}

std::function<void()> callTo(QPointer<StockBalanceState> state, void (StockBalanceState::*slot)())
{
    return [state, slot] {
        if (state)
            (state.data()->*slot)();
    };
}

// Yields to the event loop for ms milliseconds using a single-shot timer that lives in the
// coroutine frame.
QCoro::Task<> pause(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

// The sheet, or none when the user cancelled it.
QCoro::Task<std::optional<QByteArray>> sheetUnlessCancelled(StockPdfExport::Request request)
{
    // A cancel surfaces as PdfExportCancelled and becomes an empty result. Any other exception
    // still reaches the caller's guard.
    try {
        QByteArray pdf = co_await StockPdfExport::buildCountSheet(std::move(request));
        co_return pdf;
    } catch (const PdfExportCancelled &) {
    }
    co_return std::nullopt;
}

} // namespace

StockBalanceState::StockBalanceState(QObject *parent)
    : CloudListScreenState(parent)
    , m_source(std::make_shared<CloudStockFilter>())
    , m_page(cardRoles(), cardKey)
    , m_lookupBusy([this] { Q_EMIT lookupBusyChanged(); })
    , m_exporting([this] { Q_EMIT exportingChanged(); })
{
    // Each keystroke restarts this single-shot timer, so only a pause of debounceMs (250 ms)
    // refilters. A timeout while the page is hidden is ignored.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        if (isShown())
            _filterInventory();
    });
}

StockBalanceState::~StockBalanceState()
{
    // A sheet still fetching pictures stops with the page.
    if (m_cancel)
        m_cancel->cancel();
}

void StockBalanceState::opened()
{
    // The warehouse is read once: a change elsewhere shows when the page is opened again.
    const CloudSignIn signIn = CloudSignIn::of(context());
    m_options.activeWarehouseCode = signIn.warehouseCode;
    m_warehouseName = signIn.warehouseName;
    apiGetStockBalance();
}

void StockBalanceState::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    // Restarting drops the earlier pending refilter, so typing "abc" quickly filters once, for
    // "abc".
    m_debounce.start();
}

void StockBalanceState::clearSearch()
{
    // The pending debounce is stopped so it cannot refilter a second time. The filter runs now
    // even if the text was already empty.
    m_debounce.stop();
    if (!m_searchText.isEmpty()) {
        m_searchText.clear();
        Q_EMIT searchTextChanged();
    }
    _filterInventory();
}

void StockBalanceState::_setFlag(bool CloudStockFilterOptions::*flag, bool on)
{
    // All four pill setters share this path through a member pointer. An unchanged flag emits
    // nothing and does not refilter.
    if (m_options.*flag == on)
        return;
    m_options.*flag = on;
    Q_EMIT filterChanged();
    _filterInventory();
}

void StockBalanceState::_filterInventory()
{
    // The typed text enters the options only here, so narrows compares against what was actually
    // filtered last.
    m_options.search = m_searchText;
    // Typing on narrows what was shown: only those rows need testing again.
    if (m_filtered && CloudStockFilter::narrows(m_filteredWith, m_options))
        m_shown = m_source->applyWithin(m_options, m_shown);
    else
        m_shown = m_source->apply(m_options);
    m_filteredWith = m_options;
    m_filtered = true;
    // Every refilter goes back to the first page.
    m_pageIndex = 0;
    _showPage();
}

int StockBalanceState::pageCount() const
{
    const int total = shownCount();
    // There is never zero pages, so pageCount() - 1 stays a valid clamp bound. For example, 0 rows
    // gives 1 page, and 101 rows at 50 a page gives (101 + 49) / 50 = 3.
    return total == 0 ? 1 : (total + m_pageSize - 1) / m_pageSize;
}

QString StockBalanceState::pagerText() const
{
    const int total = shownCount();
    const int first = m_pageIndex * m_pageSize;
    const int end = std::min(first + m_pageSize, total);
    // With 120 rows shown and 50 a page, page index 2 reads "101-120 / 120".
    return QString::number(first + 1) + u'-' + QString::number(end) + QStringLiteral(" / ") + QString::number(total);
}

void StockBalanceState::_showPage()
{
    // The index is clamped first because the shown list may have shrunk under the current page.
    m_pageIndex = std::clamp(m_pageIndex, 0, pageCount() - 1);
    const int first = m_pageIndex * m_pageSize;
    const int end = std::min(first + m_pageSize, shownCount());
    std::vector<Card> cards;
    cards.reserve(size_t(std::max(0, end - first)));
    for (int i = first; i < end; ++i) {
        const ApiStockBalanceSummaryModel &row = m_source->rows()[size_t(m_shown[size_t(i)])];
        // Cards get an empty picture address when no context is attached.
        const QString imageUrl = hasContext() ? itemImageUrlOf(context().api(), row).value_or(QString()) : QString();
        cards.push_back({row, imageUrl});
    }
    m_page.setRows(std::move(cards));
    Q_EMIT pageChanged();
}

void StockBalanceState::goPage(int index)
{
    // An index out of range, or the current page, causes no rebuild and no scroll.
    if (index < 0 || index > pageCount() - 1 || index == m_pageIndex)
        return;
    m_pageIndex = index;
    _showPage();
    Q_EMIT scrollToTop();
}

void StockBalanceState::setPageSize(int size)
{
    // Only 50 and 100 are accepted; any other size leaves paging unchanged.
    if (size != 50 && size != 100)
        return;
    m_pageSize = size;
    m_pageIndex = 0;
    _showPage();
    Q_EMIT scrollToTop();
}

std::vector<ApiStockBalanceSummaryModel> StockBalanceState::shownRows() const
{
    std::vector<ApiStockBalanceSummaryModel> shown;
    shown.reserve(m_shown.size());
    for (int index : m_shown)
        shown.push_back(m_source->rows()[size_t(index)]);
    return shown;
}

QCoro::Task<> StockBalanceState::apiGetStockBalance()
{
    QPointer self(this);
    // A reload clears the search and stops its pending debounce, so the new rows are filtered with
    // no text.
    if (!m_searchText.isEmpty()) {
        m_debounce.stop();
        m_searchText.clear();
        Q_EMIT searchTextChanged();
    }
    // A load started while another runs (a pull to refresh during the opening load) replaces it:
    // the older answer neither uncovers the list nor refilters it under the user's hand.
    const CallTicket latest = m_loads.next();
    CallFailure failure = cloudFailureOf(ApiOp::getStockBalanceSummary);
    auto loaded = co_await guardedLoad(loadSummary(context().api()), std::move(failure), latest);
    if (!loaded)
        co_return; // failed (the rows already held stay), replaced by a later load, or the page went
    m_source = std::move(*loaded);
    m_filtered = false; // new rows: filter them all
    _filterInventory();
}

QCoro::Task<> StockBalanceState::_exportCsv()
{
    // Returns when there is nothing to save or an export is already running.
    if (m_shown.empty() || m_exporting.isOn())
        co_return;
    AppContext &context = this->context();
    // The rows are copied before the await, so a refilter during the save dialog does not change
    // what is written or the count in the message.
    const std::vector<ApiStockBalanceSummaryModel> rows = shownRows();
    const CallScope exporting{&m_exporting};
    CallFailure failure{csvFailedMessage, failureTitle};
    auto savedName = co_await guarded(StockCsvExport::exportCloudRows(context, rows), std::move(failure), exporting);
    if (!savedName || !*savedName)
        co_return; // failed (the alert said so), the page went, or the save dialog was cancelled
    context.dialogs().snackBar(QStringLiteral("บันทึกไฟล์ ") + **savedName + QStringLiteral(" แล้ว (")
                               + QString::number(rows.size()) + QStringLiteral(" รายการ)"));
}

QString StockBalanceState::printChoiceText() const
{
    return QStringLiteral("เลือกรูปแบบใบนับ (") + QString::number(shownCount())
           + QStringLiteral(" รายการ)\nแบบมีรูปต้องโหลดรูปสินค้าทุกตัว อาจใช้เวลาสักครู่");
}

void StockBalanceState::askPrintMode()
{
    // The choice does not open over the progress dialog, over itself, or during an export.
    if (m_shown.empty() || m_printChoiceOpen || m_progressOpen || m_exporting.isOn())
        return;
    m_printChoiceOpen = true;
    Q_EMIT printChoiceChanged();
}

void StockBalanceState::choosePrintMode(int mode)
{
    if (!m_printChoiceOpen)
        return;
    m_printChoiceOpen = false;
    Q_EMIT printChoiceChanged();
    // NoPrint, or any other value, only closes the choice.
    if (mode == WithoutPictures || mode == WithPictures)
        _exportPdf(mode == WithPictures);
}

void StockBalanceState::_setProgress(bool open, const QString &text)
{
    // Emits only when the open state or the text actually changes.
    if (m_progressOpen == open && m_progressText == text)
        return;
    m_progressOpen = open;
    m_progressText = text;
    Q_EMIT progressChanged();
}

void StockBalanceState::_onPictureProgress(int done, int total)
{
    // Progress that arrives after a cancel leaves the cancelling text in place.
    if (m_cancel && !m_cancel->isCancelled())
        _setProgress(m_progressOpen, QStringLiteral("โหลดรูปสินค้า ") + QString::number(done) + u'/'
                                         + QString::number(total) + QStringLiteral(" ..."));
}

void StockBalanceState::_onBuilding()
{
    // Marks the point after which cancelPrint is ignored.
    m_building = true;
    _setProgress(m_progressOpen, QStringLiteral("กำลังสร้าง PDF..."));
}

void StockBalanceState::cancelPrint()
{
    // Once the document is being built a cancel changes nothing.
    if (!m_progressOpen || m_building || !m_cancel || m_cancel->isCancelled())
        return;
    _setProgress(true, QStringLiteral("กำลังยกเลิก..."));
    m_cancel->cancel(); // aborts the picture downloads in flight
}

QCoro::Task<> StockBalanceState::_exportPdf(bool withPictures)
{
    // Refused while the progress dialog is open or another export runs.
    if (m_shown.empty() || m_progressOpen || m_exporting.isOn())
        co_return;
    AppContext &context = this->context();
    const ApiService &api = context.api();
    m_building = false;
    // A new token for each sheet, parented to the page. Closing in _printSheet schedules its
    // deletion, after which the QPointer m_cancel reads null.
    m_cancel = new HttpCancelToken(this);
    _setProgress(true, QStringLiteral("กำลังเตรียมข้อมูล..."));

    StockPdfExport::Request request;
    request.apiKey = api.apiKey();
    request.email = api.email();
    request.baseUrl = api.baseUrl();
    request.cancel = m_cancel;
    request.rows = shownRows();
    request.progress = progressTo(this, &StockBalanceState::_onPictureProgress);
    request.building = callTo(this, &StockBalanceState::_onBuilding);
    // The sheet's warehouse heading follows the all-warehouses pill.
    request.warehouseLabel = m_options.allWarehouses ? allWarehousesLabel : m_warehouseName;
    request.withPictures = withPictures;

    const CallScope exporting{&m_exporting};
    CallFailure failure{sheetFailedMessage, failureTitle};
    co_await guarded(_printSheet(std::move(request)), std::move(failure), exporting);
}

QCoro::Task<> StockBalanceState::_printSheet(StockPdfExport::Request request)
{
    QPointer self(this);
    AppContext &context = this->context();
    // However the sheet ends (printed, cancelled, failed before its alert), the progress closes.
    struct Closing {
        QPointer<StockBalanceState> state;
        QPointer<HttpCancelToken> cancel;
        // Runs when the coroutine frame ends, on every exit path including exceptions. Its
        // QPointers turn each step into a no-op for a token or page already gone.
        ~Closing()
        {
            if (cancel)
                cancel->deleteLater();
            if (state)
                state->_setProgress(false, QString());
        }
    } closing{self, m_cancel};

    std::optional<QByteArray> pdf = co_await sheetUnlessCancelled(std::move(request));
    if (!pdf || !self)
        co_return; // cancelled: nothing printed, nothing said
    // The text is set again and the 50 ms pause lets it paint before the progress closes and
    // printing starts.
    _setProgress(true, QStringLiteral("กำลังสร้าง PDF..."));
    co_await pause(50);
    if (!self)
        co_return;
    _setProgress(false, QString());
    // A page hidden in the meantime gets no print dialog.
    if (!isShown())
        co_return;
    co_await StockPdfExport::printDocument(context, std::move(*pdf));
}

void StockBalanceState::showLocations(int index)
{
    // The index refers to the current page's cards; an index past them does nothing.
    if (const Card *card = m_page.rowAt(index))
        _showLocationPopup(card->row);
}

void StockBalanceState::closeLocations()
{
    // locationClosed ends the wait in _showLocationPopup, so it is emitted only when a dialog was
    // open.
    if (!m_locationOpen)
        return;
    m_locationOpen = false;
    Q_EMIT locationChanged();
    Q_EMIT locationClosed();
}

QCoro::Task<> StockBalanceState::_showLocationPopup(ApiStockBalanceSummaryModel row)
{
    QPointer self(this);
    // The codes come from the row passed by value, which stays valid through any refilter during
    // the call.
    const QString warehouse = textOf(row.whouseCode);
    const QString item = textOf(row.itemCode);
    // Only the latest tap's answer opens the dialog; the list stays uncovered by the lookup.
    const CallScope latest{&m_lookupBusy, m_lookups.next()};
    CallFailure failure = cloudFailureOf(ApiOp::getStockBalanceByItemLocation);
    // Always the row's own warehouse, also while every warehouse is listed.
    auto locations = co_await guarded(NetworkService(context().api()).getStockBalanceByItemLocation(warehouse, item),
                                      std::move(failure), latest);
    if (!self || !locations)
        co_return; // failed (the alert said so), outdated by another tap, or the page went
    // The detail is filled before the flag turns on, so the dialog opens with its content.
    m_locationDetail = _detailOf(row, *locations);
    m_locationOpen = true;
    Q_EMIT locationChanged();
    // The task completes only when closeLocations emits locationClosed.
    co_await qCoro(this, &StockBalanceState::locationClosed);
}

QVariantMap StockBalanceState::_detailOf(const ApiStockBalanceSummaryModel &row,
                                         const std::vector<ApiStockBalanceModel> &locations) const
{
    QVariantList lines;
    for (const ApiStockBalanceModel &location : locations)
        lines.push_back(StockLocationLine::of(location).toMap());
    const QString imageUrl = itemImageUrlOf(context().api(), row).value_or(QString());
    // hasMinMax is false when both limits are zero or below, so the page can hide the min and max
    // texts.
    return {
        {QStringLiteral("imageUrl"), imageUrl},
        {QStringLiteral("code"), ShownText::of(row.itemCode ? *row.itemCode : QStringLiteral("-"))},
        {QStringLiteral("name"), ShownText::of(textOf(row.itemDescription1))},
        {QStringLiteral("hasMinMax"), row.minStock > 0 || row.maxStock > 0},
        {QStringLiteral("minText"), SafeNumberFormat::safe(row.minStock, qtyPattern)},
        {QStringLiteral("maxText"), SafeNumberFormat::safe(row.maxStock, qtyPattern)},
        {QStringLiteral("locations"), lines},
    };
}

} // namespace quelmar
