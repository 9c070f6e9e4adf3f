#include "wifi_order_list_screen_state.h"

#include "app/check_alert.h"
#include "app/app_context.h"
#include "app/dialogs.h"
#include "config/wifi_config.h"
#include "module/safe_number_format.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "theme/app_tokens.h"

#include <QPointer>

namespace quelmar {

WifiOrderListScreenState::WifiOrderListScreenState(QObject *parent)
    : ScreenState(parent)
{
}

void WifiOrderListScreenState::setDocTypeCode(const QString &code)
{
    if (m_docTypeCode == code)
        return;
    m_docTypeCode = code;
    const OrderDocType *kind = OrderDocType::byCode(code);
    m_docType = kind ? kind : &OrderDocType::sale();
    Q_EMIT docTypeChanged();
    _showCards(); // the partner noun and the estimate depend on the kind
    Q_EMIT ordersChanged();
}

void WifiOrderListScreenState::opened()
{
    _load();
}

QColor WifiOrderListScreenState::_statusColor(const WifiPendingOrderModel &order)
{
    if (order.isPending())
        return QColor::fromRgba(AppTokens::warning);
    if (order.isClosed())
        return QColor::fromRgba(AppTokens::success);
    return QColor::fromRgba(AppTokens::muted);
}

QString WifiOrderListScreenState::confirmMessageOf(const WifiPendingOrderModel &order)
{
    return QStringLiteral("ต้องการยกเลิกออเดอร์ ") + order.orderNo.value_or(QString()) + QStringLiteral(" ใช่หรือไม่?");
}

OrderCardRow WifiOrderListScreenState::_cardOf(const WifiPendingOrderModel &order) const
{
    OrderCardRow row;
    const QString orderNo = order.orderNo.value_or(QString());
    row.orderNo = orderNo.isEmpty() ? QStringLiteral("-") : orderNo;
    row.statusLabel = order.statusLabel();
    row.statusColor = _statusColor(order);
    row.partnerLine = m_docType->partnerNoun + QStringLiteral(": ") + order.partnerName();
    row.dateLine = order.orderDate.value_or(QString()) + QStringLiteral(" · ") + QString::number(order.itemCount)
                   + QStringLiteral(" รายการ");
    if (m_docType->showPrice && order.estimatedTotal > 0)
        row.estimateLine = QStringLiteral("ยอดประมาณการ ") + SafeNumberFormat::safe(order.estimatedTotal, pricePattern);
    const QString bill = order.referNumber.value_or(QString());
    row.billLine = bill.isEmpty() ? QString() : QStringLiteral("เลขบิล ") + bill;
    row.pending = order.isPending();
    return row;
}

void WifiOrderListScreenState::_showCards()
{
    std::vector<OrderCardRow> rows;
    rows.reserve(m_orders.size());
    for (const auto &order : m_orders)
        rows.push_back(_cardOf(order));
    m_cards.setRows(std::move(rows));
}

QCoro::Task<> WifiOrderListScreenState::_load()
{
    QPointer self(this);
    const CallFailure failure = checkFailureOf(WifiOp::pendingOrderGetList, failureTitle);
    std::optional<std::vector<WifiPendingOrderModel>> loaded = co_await guarded(_fetch(), failure);
    if (!loaded)
        co_return; // the orders shown before stay
    m_orders = std::move(*loaded);
    _showCards();
    Q_EMIT ordersChanged();
}

QCoro::Task<std::vector<WifiPendingOrderModel>> WifiOrderListScreenState::_fetch()
{
    AppContext &context = this->context();
    const QString deviceId = co_await WifiConfig::getDeviceId(context);
    const auto &warehouse = context.state().wifiWarehouse();
    const QString warehouseCode = warehouse ? warehouse->whouseCode.value_or(QString()) : QString();
    co_return co_await WifiNetworkService(context.wifiApi()).getPendingOrders(deviceId, m_docType->code, warehouseCode);
}

QCoro::Task<> WifiOrderListScreenState::_sendCancel(QString orderNo)
{
    AppContext &context = this->context();
    const QString deviceId = co_await WifiConfig::getDeviceId(context);
    co_await WifiNetworkService(context.wifiApi()).cancelPendingOrder(orderNo, deviceId);
}

void WifiOrderListScreenState::cancel(int index)
{
    if (index < 0 || index >= int(m_orders.size()))
        return;
    _cancel(m_orders[size_t(index)]);
}

QCoro::Task<> WifiOrderListScreenState::_cancel(WifiPendingOrderModel order)
{
    QPointer self(this);
    AppContext &context = this->context();
    ConfirmRequest request{QColor::fromRgba(AppTokens::danger), QStringLiteral("cancel"), confirmMessageOf(order)};
    const bool yes = co_await context.dialogs().confirm(request);
    if (!yes || !self || !isShown())
        co_return;

    const CallFailure failure = checkFailureOf(WifiOp::pendingOrderCancel, failureTitle);
    const bool cancelled = co_await guarded(_sendCancel(order.orderNo.value_or(QString())), failure);
    if (!cancelled)
        co_return;
    // Reloaded so the card shows the status the PC program now reports.
    co_await _load();
}

} // namespace quelmar
