/*
 * Backs the page listing one count document's storage locations with their progress. The order
 * argument is parsed into a model whose number and warehouse drive the location request. Loaded
 * locations are kept in m_locations, and their rows are kept in the same order, so a tapped row
 * index picks the matching location. Opening a location pushes the scan page and, once that page
 * closes, loads the progress again if this page is still on top.
 */
#include "wifi_stock_count_location_screen_state.h"

#include "app/check_alert.h"
#include "app/app_context.h"
#include "app/navigator.h"
#include "network/wifi/wifi_network_service.h"
#include "app/page_args.h"

#include <QDebug>
#include <QPointer>

namespace quelmar {

namespace {

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

StockCountLocationRow rowOf(const WifiStockCountLocationModel &location)
{
    // The name falls back to the code and then to "-", so a card never shows a blank title.
    QString name = textOf(location.locationName);
    if (name.isEmpty())
        name = textOf(location.locationCode);
    if (name.isEmpty())
        name = QStringLiteral("-");
    // Progress reads as counted over total lines; for example, 3 counted of 10 gives "3/10".
    return {name, textOf(location.locationCode),
            QString::number(location.countedLine) + QLatin1Char('/') + QString::number(location.totalLine),
            WifiStockCountLocationScreenState::isDone(location), WifiStockCountLocationScreenState::fractionOf(location)};
}

} // namespace

WifiStockCountLocationScreenState::WifiStockCountLocationScreenState(QObject *parent)
    : ScreenState(parent)
{
}

bool WifiStockCountLocationScreenState::isDone(const WifiStockCountLocationModel &location)
{
    // A location with no lines is never done. For example, 5 of 5 counts as done, and so does 6 of
    // 5, while 0 of 0 does not.
    return location.totalLine >= 1 && location.countedLine >= location.totalLine;
}

double WifiStockCountLocationScreenState::fractionOf(const WifiStockCountLocationModel &location)
{
    // A location with no lines gives 0, which also avoids dividing by zero.
    if (location.totalLine < 1)
        return 0;
    // For example, 3 of 4 gives 0.75, and 12 of 10 is clamped to 1.
    return qBound(0.0, double(location.countedLine) / double(location.totalLine), 1.0);
}

void WifiStockCountLocationScreenState::setOrder(const QVariantMap &order)
{
    if (m_orderArg == order)
        return;
    m_orderArg = order;
    // A document that cannot be read asks for "" like an absent one.
    m_order = readPageArg<WifiStockCountOrderModel>(order).value_or(WifiStockCountOrderModel{});
    Q_EMIT orderChanged();
}

QString WifiStockCountLocationScreenState::subtitle() const
{
    return QStringLiteral("เอกสาร ") + textOf(m_order.orderNumber);
}

void WifiStockCountLocationScreenState::opened()
{
    _load();
}

QCoro::Task<> WifiStockCountLocationScreenState::_load()
{
    QPointer self(this);
    AppContext &context = this->context();
    const QString orderNumber = textOf(m_order.orderNumber);
    const QString warehouseCode = textOf(m_order.warehouseCode);
    const CallFailure failure = checkFailureOf(WifiOp::stockCountGetLocationList, failureTitle);
    std::optional<std::vector<WifiStockCountLocationModel>> loaded =
        co_await guarded(WifiNetworkService(context.wifiApi()).stockCountGetLocations(orderNumber, warehouseCode), failure);
    if (!self || !loaded)
        co_return;
    // The locations and the rows built from them stay in the same order, so openScan's index
    // matches the row the view shows.
    m_locations = std::move(*loaded);
    std::vector<StockCountLocationRow> rows;
    rows.reserve(m_locations.size());
    for (const auto &location : m_locations)
        rows.push_back(rowOf(location));
    m_rows.setRows(std::move(rows));
    Q_EMIT locationsChanged();
}

void WifiStockCountLocationScreenState::openScan(int index)
{
    // Indexes outside the loaded locations are ignored.
    if (index >= 0 && index < count())
        _openScan(m_locations[size_t(index)]);
}

QCoro::Task<> WifiStockCountLocationScreenState::_openScan(WifiStockCountLocationModel location)
{
    QPointer self(this);
    QVariantMap args;
    // The order map is passed on exactly as received, while the location is written back out from
    // its parsed model.
    args.insert(QStringLiteral("order"), m_orderArg);
    args.insert(QStringLiteral("location"), pageArgOf(location.toJson()));
    co_await context().navigator().push(QStringLiteral("WifiStockCountScanScreen"), args);
    // The reload runs only if this state still exists and its page is on top again, not when
    // another page was pushed meanwhile.
    if (!self || !isCurrent())
        co_return;
    co_await _load();
}

} // namespace quelmar
