#include "wifi_order_list_screen_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "config/wifi_config.h"
#include "module/safe_number_format.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "screens/wifi/wifi_check_alert.h"
#include "theme/app_tokens.h"

#include <QPointer>
#include <QVariantMap>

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
    Q_EMIT ordersChanged(); // the partner noun and the estimate depend on the kind
}

void WifiOrderListScreenState::opened()
{
    _load();
}

void WifiOrderListScreenState::_setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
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

QVariantList WifiOrderListScreenState::cards() const
{
    QVariantList rows;
    for (const auto &order : m_orders) {
        QVariantMap row;
        const QString orderNo = order.orderNo.value_or(QString());
        row[QStringLiteral("orderNo")] = orderNo.isEmpty() ? QStringLiteral("-") : orderNo;
        row[QStringLiteral("statusLabel")] = order.statusLabel();
        row[QStringLiteral("statusColor")] = _statusColor(order);
        row[QStringLiteral("partnerLine")] = m_docType->partnerNoun + QStringLiteral(": ") + order.partnerName();
        row[QStringLiteral("dateLine")] = order.orderDate.value_or(QString()) + QStringLiteral(" · ")
                                          + QString::number(order.itemCount) + QStringLiteral(" รายการ");
        QString estimate;
        if (m_docType->showPrice && order.estimatedTotal > 0)
            estimate = QStringLiteral("ยอดประมาณการ ") + SafeNumberFormat::safe(order.estimatedTotal, pricePattern);
        row[QStringLiteral("estimateLine")] = estimate;
        const QString bill = order.referNumber.value_or(QString());
        row[QStringLiteral("billLine")] = bill.isEmpty() ? QString() : QStringLiteral("เลขบิล ") + bill;
        row[QStringLiteral("pending")] = order.isPending();
        rows.append(row);
    }
    return rows;
}

QCoro::Task<> WifiOrderListScreenState::_load()
{
    QPointer self(this);
    AppContext &context = this->context();
    _setBusy(true);
    std::vector<WifiPendingOrderModel> loaded;
    std::exception_ptr failure;
    try {
        const QString deviceId = co_await WifiConfig::getDeviceId(context);
        const auto &warehouse = context.state().wifiWarehouse();
        const QString warehouseCode = warehouse ? warehouse->whouseCode.value_or(QString()) : QString();
        loaded = co_await WifiNetworkService(context.wifiApi()).getPendingOrders(deviceId, m_docType->code, warehouseCode);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    _setBusy(false);
    if (failure) {
        // The orders shown before stay.
        co_await wifiCheckAlert(context, wifiFailureText(failure, loadFailedMessage), failureTitle);
        co_return;
    }
    m_orders = std::move(loaded);
    Q_EMIT ordersChanged();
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
    if (!yes || !self)
        co_return;

    _setBusy(true);
    std::exception_ptr failure;
    try {
        const QString deviceId = co_await WifiConfig::getDeviceId(context);
        co_await WifiNetworkService(context.wifiApi()).cancelPendingOrder(order.orderNo.value_or(QString()), deviceId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    _setBusy(false);
    if (failure) {
        co_await wifiCheckAlert(context, wifiFailureText(failure, cancelFailedMessage), failureTitle);
        co_return;
    }
    // Reloaded so the card shows the status the PC program now reports.
    co_await _load();
}

} // namespace quelmar
