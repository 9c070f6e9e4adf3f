#include "wifi_order_list_screen_state.h"

#include "app/check_alert.h"
#include "app/app_context.h"
#include "app/dialogs.h"
#include "config/wifi_config.h"
#include "text/safe_number_format.h"
#include "network/wifi/wifi_network_service.h"
#include "network/wifi/wifi_api_service.h"
#include "providers/app_state.h"
#include "screens/wifi/order/order_screen_common.h"
#include "screens/wifi/pc_work_wait.h"
#include "app/stoppable_wait.h"
#include "theme/app_tokens.h"

#include <QPointer>

#include <algorithm>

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
    _showOrders(std::move(*loaded));
}

void WifiOrderListScreenState::_showOrders(std::vector<WifiPendingOrderModel> orders)
{
    m_orders = std::move(orders);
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

namespace {

using Orders = std::vector<WifiPendingOrderModel>;

/** Whether @p today still lists the order @p orderNo as waiting to be cancelled. */
bool stillPending(const Orders &today, const QString &orderNo)
{
    return std::any_of(today.begin(), today.end(), [&orderNo](const WifiPendingOrderModel &order) {
        return order.orderNo.value_or(QString()) == orderNo && order.isPending();
    });
}

/** What shows that an unsettled cancel was carried out: today's orders no longer list the order as waiting. */
PcWorkCheck<Orders> cancelCheck(AppContext &context, QString deviceId, QString kind, QString warehouseCode,
                                QString orderNo)
{
    PcWorkCheck<Orders> check;
    WifiApiService *api = &context.wifiApi();
    check.read = [api, deviceId, kind, warehouseCode](QPointer<HttpCancelToken> cancel) {
        return WifiNetworkService(*api).getPendingOrders(deviceId, kind, warehouseCode, std::move(cancel));
    };
    check.shows = [orderNo](const Orders &today) { return !stillPending(today, orderNo); };
    return check;
}

} // namespace

QString WifiOrderListScreenState::cancelUnsettledMessage()
{
    return unansweredWorkMessage(QStringLiteral("ยกเลิกออเดอร์นี้"), QStringLiteral("ยกเลิก"));
}

QString WifiOrderListScreenState::cancelUnreadableMessage(const QString &text)
{
    return unreadableWorkMessage(text, QStringLiteral("ยกเลิกออเดอร์นี้"), QStringLiteral("ยกเลิก"));
}

QCoro::Task<bool> WifiOrderListScreenState::_cancelAtPc(QString orderNo)
{
    QPointer self(this);
    AppContext &context = this->context();
    const OrderKey key{m_docType->code, orderNo};
    const QString deviceId = co_await WifiConfig::getDeviceId(context);
    const QString warehouseCode = OrderScreen::warehouseCode(context.state());
    QPointer<StoppableWait> wait(stoppableWait());

    // The run's record, not the page's: a cancel left unsettled on a page since closed counts too.
    const UnsettledCancels &unsettled = context.state().unsettledCancels();
    if (const auto earlier = unsettled.constFind(key); earlier != unsettled.constEnd()) {
        // An earlier cancel of the order went unsettled: it may be done, or may still be.
        const QDeadlineTimer pcMayWorkUntil = *earlier;
        auto check = cancelCheck(context, deviceId, key.docType, warehouseCode, orderNo);
        const std::chrono::milliseconds interval = context.wifiApi().recheckInterval();
        Orders today = co_await readBeforeAskingAgain(WifiOp::pendingOrderCancel, WifiOp::pendingOrderGetList,
                                                      std::move(check), pcMayWorkUntil, interval, std::move(wait),
                                                      cancelWaitingNote);
        context.state().unsettledCancels().remove(key);
        if (!stillPending(today, orderNo)) {
            if (self && isShown())
                _showOrders(std::move(today));
            co_return false;
        }
        // The earlier cancel was not carried out: this one goes.
    }

    std::optional<UnsettledWork> unknownOutcome;
    const QDeadlineTimer pcMayWorkUntil(context.wifiApi().workWindow(), Qt::PreciseTimer);
    try {
        co_await awaitWork(WifiOp::pendingOrderCancel,
                           WifiNetworkService(context.wifiApi()).cancelPendingOrder(orderNo, deviceId), pcMayWorkUntil);
    } catch (const UnsettledWork &e) {
        unknownOutcome = e;
    }
    if (!unknownOutcome)
        co_return true;

    // Remembered first, so that the next cancel of the order looks before it goes.
    context.state().unsettledCancels().insert(key, unknownOutcome->pcMayWorkUntil);
    std::optional<Orders> after = co_await readingIfAny(
        WifiNetworkService(context.wifiApi()).getPendingOrders(deviceId, key.docType, warehouseCode));
    const WifiApiException &failure = unknownOutcome->failure;
    if (!after) {
        if (failure.isUnanswered())
            throw ShownFailure(cancelUnsettledMessage());
        throw ShownFailure(cancelUnreadableMessage(failure.message()));
    }
    const bool pending = stillPending(*after, orderNo);
    // The cards show what the PC program holds, whatever the cancel came to.
    if (self && isShown())
        _showOrders(std::move(*after));
    if (!pending) {
        context.state().unsettledCancels().remove(key);
        co_return false;
    }
    if (failure.isUnanswered())
        throw ShownFailure(cancelUnsettledMessage()); // the PC program may still be at work on it
    // An answer that did not read came from a PC program that has finished: it did not cancel.
    context.state().unsettledCancels().remove(key);
    throw WifiApiException(failure);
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
    const std::optional<bool> confirmed = co_await guarded(_cancelAtPc(order.orderNo.value_or(QString())), failure);
    if (!confirmed || !*confirmed)
        co_return; // failed, or today's orders as just read show what became of it
    // Reloaded so the card shows the status the PC program now reports.
    co_await _load();
}

} // namespace quelmar
