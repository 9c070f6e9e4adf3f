/*
 * Backs the count-document list, filtered by a date range and the chosen Wi-Fi warehouse. opened()
 * sets the range to the last seven days and loads. _pickDate opens the date picker and suspends
 * until closeDatePicker emits datePickerClosed. It then applies the picked date, keeping the start
 * no later than the end, and reloads. openOrder pushes the location page with the chosen document
 * as its order argument.
 */
#include "wifi_stock_count_order_screen_state.h"

#include "app/check_alert.h"
#include "app/app_context.h"
#include "app/clock.h"
#include "app/navigator.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "app/page_args.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace quelmar {

namespace {

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

StockCountOrderRow rowOf(const WifiStockCountOrderModel &order)
{
    const QString number = textOf(order.orderNumber);
    // The date is always the first part, even when empty; type and status are added only when
    // non-empty. For example, date D with an empty type and status S gives "D · S".
    QStringList meta{textOf(order.orderDate)};
    for (const QString &part : {textOf(order.stockCountType), textOf(order.orderStatus)}) {
        if (!part.isEmpty())
            meta << part;
    }
    // A document without a number shows "-".
    return {number.isEmpty() ? QStringLiteral("-") : number, meta.join(QStringLiteral(" · ")), textOf(order.remark)};
}

} // namespace

WifiStockCountOrderScreenState::WifiStockCountOrderScreenState(QObject *parent)
    : ScreenState(parent)
{
}

void WifiStockCountOrderScreenState::opened()
{
    m_toDate = context().clock().today();
    // The starting range runs from seven days before today to today.
    m_fromDate = m_toDate.addDays(-7);
    Q_EMIT rangeChanged();
    _load();
}

void WifiStockCountOrderScreenState::_showOrders()
{
    std::vector<StockCountOrderRow> rows;
    rows.reserve(m_orders.size());
    for (const auto &order : m_orders)
        rows.push_back(rowOf(order));
    m_rows.setRows(std::move(rows));
    Q_EMIT ordersChanged();
}

QCoro::Task<> WifiStockCountOrderScreenState::_load()
{
    QPointer self(this);
    AppContext &context = this->context();
    const auto &warehouse = context.state().wifiWarehouse();
    // With no warehouse chosen, the request asks with an empty warehouse code.
    const QString warehouseCode = warehouse ? warehouse->whouseCode.value_or(QString()) : QString();
    const QString from = fromText();
    const QString to = toText();
    // The documents already shown stay on a failure; a pull or another date tries again.
    const CallFailure failure = checkFailureOf(WifiOp::stockCountGetOrderList, failureTitle);
    std::optional<std::vector<WifiStockCountOrderModel>> loaded =
        co_await guarded(WifiNetworkService(context.wifiApi()).stockCountGetOrders(from, to, warehouseCode), failure);
    if (!self || !loaded)
        co_return;
    m_orders = std::move(*loaded);
    _showOrders();
}

void WifiStockCountOrderScreenState::closeDatePicker(QDate picked)
{
    // A close with no picker open is ignored, so datePickerClosed fires at most once for each
    // opening.
    if (!m_pickerOpen)
        return;
    m_pickerOpen = false;
    Q_EMIT pickerChanged();
    Q_EMIT datePickerClosed(picked);
}

QCoro::Task<> WifiStockCountOrderScreenState::_pickDate(bool from)
{
    // A second pick while the picker is open is ignored, so only one coroutine waits for the
    // close.
    if (m_pickerOpen)
        co_return;
    QPointer self(this);
    m_pickerInitial = from ? m_fromDate : m_toDate;
    // The latest date the picker allows is tomorrow by the app clock.
    m_pickerLast = context().clock().today().addDays(1);
    m_pickerOpen = true;
    Q_EMIT pickerChanged();
    // Suspends until closeDatePicker emits the picked date.
    const QDate picked = co_await qCoro(this, &WifiStockCountOrderScreenState::datePickerClosed);
    if (!self)
        co_return;
    // The picker keeps to the range too; a date from anywhere else is refused here.
    if (!picked.isValid() || picked < firstPickable || picked > m_pickerLast)
        co_return;
    // The range is kept with its start no later than its end. For example, with a range of day 1
    // to day 5, picking day 8 as the start gives day 8 to day 8. Picking an end before the start
    // likewise moves the start back.
    if (from) {
        m_fromDate = picked;
        if (m_toDate < picked)
            m_toDate = picked;
    } else {
        m_toDate = picked;
        if (m_fromDate > picked)
            m_fromDate = picked;
    }
    Q_EMIT rangeChanged();
    // Every accepted pick reloads the documents for the new range.
    co_await _load();
}

void WifiStockCountOrderScreenState::openOrder(int index)
{
    // Indexes outside the loaded documents are ignored.
    if (index < 0 || index >= count())
        return;
    // The document goes out as a JSON map under "order", which the location page reads through its
    // order property.
    QVariantMap args{{QStringLiteral("order"), pageArgOf(m_orders[size_t(index)].toJson())}};
    context().navigator().push(QStringLiteral("WifiStockCountLocationScreen"), args);
}

} // namespace quelmar
