/*
 * Backs the read-only item list of one count location. QML hands over the order and location as
 * page-argument maps, which are read into models. opened() loads that location's item lines from
 * the PC program into m_items. _applyFilter turns the lines it keeps into display rows, so
 * switching the uncounted filter only rebuilds rows from the stored lines and sends no new
 * request.
 */
#include "wifi_stock_count_item_list_screen_state.h"

#include "app/shown_text.h"

#include "app/check_alert.h"
#include "app/app_context.h"
#include "text/safe_number_format.h"
#include "network/wifi/wifi_network_service.h"
#include "app/page_args.h"
#include "theme/app_tokens.h"

#include <QColor>
#include <QDebug>
#include <QPointer>

namespace quelmar {

namespace {



// A missing text reads as an empty string.
QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

StockCountItemRow rowOf(const WifiStockCountItemModel &item)
{
    const QString pattern = WifiStockCountItemListScreenState::qtyPattern;
    const double diff = item.diffQty;
    // A diff of 0 gives the success colour, above 0 the warning colour and below 0 the danger
    // colour. For example, a diffQty of -2 picks danger.
    const QRgb diffColor = diff == 0 ? AppTokens::success : (diff > 0 ? AppTokens::warning : AppTokens::danger);
    const bool counted = item.isCounted();
    // The diff text is filled only for counted lines; an uncounted line shows an empty diff but
    // still gets a colour.
    return {counted,
            textOf(item.itemDescription1),
            textOf(item.itemCode),
            SafeNumberFormat::safe(item.countedQty, pattern) + QStringLiteral(" / ") + SafeNumberFormat::safe(item.onhandQty, pattern),
            counted ? QStringLiteral("ผลต่าง ") + SafeNumberFormat::safe(diff, pattern) : QString(),
            QColor::fromRgba(diffColor)};
}

} // namespace

WifiStockCountItemListScreenState::WifiStockCountItemListScreenState(QObject *parent)
    : ScreenState(parent)
{
}

void WifiStockCountItemListScreenState::setOrder(const QVariantMap &order)
{
    // An equal map skips both the re-read and the signal.
    if (m_orderArg == order)
        return;
    m_orderArg = order;
    m_order = readPageArg<WifiStockCountOrderModel>(order).value_or(WifiStockCountOrderModel{}); // unreadable asks for ""
    Q_EMIT argsChanged();
}

void WifiStockCountItemListScreenState::setLocation(const QVariantMap &location)
{
    if (m_locationArg == location)
        return;
    m_locationArg = location;
    m_location = readPageArg<WifiStockCountLocationModel>(location).value_or(WifiStockCountLocationModel{});
    Q_EMIT argsChanged();
}

QString WifiStockCountItemListScreenState::subtitle() const
{
    const QString name = textOf(m_location.locationName);
    // The subtitle falls back to the location code when the name is empty.
    return ShownText::of(name.isEmpty() ? textOf(m_location.locationCode) : name);
}

void WifiStockCountItemListScreenState::setOnlyUncounted(bool on)
{
    if (m_onlyUncounted == on)
        return;
    m_onlyUncounted = on;
    _applyFilter();
}

void WifiStockCountItemListScreenState::opened()
{
    _load();
}

void WifiStockCountItemListScreenState::_applyFilter()
{
    std::vector<StockCountItemRow> rows;
    rows.reserve(m_items.size());
    for (const auto &item : m_items) {
        // With the filter off every line is kept; with it on, only lines not counted yet are kept.
        if (!m_onlyUncounted || !item.isCounted())
            rows.push_back(rowOf(item));
    }
    m_rows.setRows(std::move(rows));
    // One signal covers both the filter flag and shownCount.
    Q_EMIT shownChanged();
}

QCoro::Task<> WifiStockCountItemListScreenState::_load()
{
    QPointer self(this);
    AppContext &context = this->context();
    const QString locationCode = textOf(m_location.locationCode);
    const QString orderNumber = textOf(m_order.orderNumber);
    const QString warehouseCode = textOf(m_order.warehouseCode);
    const CallFailure failure = checkFailureOf(WifiOp::stockCountGetItemByLocation, failureTitle);
    std::optional<std::vector<WifiStockCountItemModel>> loaded = co_await guarded(
        WifiNetworkService(context.wifiApi()).stockCountGetItems(locationCode, orderNumber, warehouseCode), failure);
    // A failed load yields no value, which leaves the rows already shown in place. A state
    // destroyed during the request is left alone.
    if (!self || !loaded)
        co_return;
    m_items = std::move(*loaded);
    _applyFilter();
}

} // namespace quelmar
