#include "order_submission.h"

#include "app/app_context.h"
#include "app/screen_state.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/wifi/order/order_doc_type.h"
#include "screens/wifi/order/order_screen_common.h"
#include "screens/wifi/pc_work_wait.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace quelmar {

namespace {

QSet<QString> numbersOf(const std::vector<WifiPendingOrderModel> &orders)
{
    QSet<QString> numbers;
    for (const WifiPendingOrderModel &order : orders)
        numbers.insert(order.orderNo.value_or(QString()));
    return numbers;
}

/** What shows the order an unsettled send made: some new order of today's that can be it. */
PcWorkCheck<std::vector<WifiPendingOrderModel>> orderCheck(AppContext &context, QString deviceId, QString kind,
                                                         QString warehouseCode, std::optional<UnsettledOrderSend> unsettled)
{
    PcWorkCheck<std::vector<WifiPendingOrderModel>> check;
    WifiApiService *api = &context.wifiApi();
    check.read = [api, deviceId, kind, warehouseCode](QPointer<HttpCancelToken> cancel) {
        return WifiNetworkService(*api).getPendingOrders(deviceId, kind, warehouseCode, std::move(cancel));
    };
    check.shows = [unsettled = std::move(unsettled), kind](const std::vector<WifiPendingOrderModel> &today) {
        return unsettled && !OrderSubmission::candidatesOf(today, *unsettled, kind).empty();
    };
    return check;
}

/**
 * Today's orders before sending a cart again: while its unsettled send may still be worked on,
 * read again until its order shows (readUntilShown). Failing, nothing was sent and the send
 * fails as a send.
 */
QCoro::Task<std::vector<WifiPendingOrderModel>> ordersBeforeResending(AppContext &context,
                                                                     PcWorkCheck<std::vector<WifiPendingOrderModel>> check,
                                                                     QDeadlineTimer pcMayWorkUntil,
                                                                     QPointer<StoppableWait> wait)
{
    return readBeforeAskingAgain(WifiOp::pendingOrderCreate, WifiOp::pendingOrderGetList, std::move(check),
                                 pcMayWorkUntil, context.wifiApi().recheckInterval(), std::move(wait),
                                 OrderSubmission::waitingNote);
}

/** Today's orders where a reading only helps (before a first send, after a time-out); none
 *  when they cannot be read. */
QCoro::Task<std::optional<std::vector<WifiPendingOrderModel>>> ordersIfReadable(AppContext &context, QString deviceId,
                                                                                QString kind, QString warehouseCode)
{
    return readingIfAny(WifiNetworkService(context.wifiApi()).getPendingOrders(deviceId, kind, warehouseCode));
}

/**
 * The order an unsettled send made, the cart settled with it; none when there is none. Several
 * candidates fail with the text that says so, the cart kept as it is (and, when it is another
 * order than the unsettled sends, the earlier send forgotten). An order found while the
 * cart is no longer the order that made it (emptied and filled anew, another partner, another
 * warehouse) settles the earlier send and fails with the text that tells of it: the cart is kept
 * for the worker to look before sending it.
 */
std::optional<QString> acceptedOrder(OrderCartNotifier &cart, const std::vector<WifiPendingOrderModel> &today,
                                     const UnsettledOrderSend &unsettled, const OrderDocType &kind,
                                     const QString &warehouseCode)
{
    const std::vector<WifiPendingOrderModel> candidates = OrderSubmission::candidatesOf(today, unsettled, kind.code);
    if (candidates.empty())
        return std::nullopt;
    // Without the list from before the first send, even one order of its size may be an older one.
    if (candidates.size() > 1 || !unsettled.ordersBefore) {
        QStringList numbers;
        for (const WifiPendingOrderModel &order : candidates)
            numbers << order.orderNo.value_or(QString());
        // A cart that is another order is told once, then goes as an order of its own.
        if (unsettled.warehouseCode != warehouseCode || !unsettled.carriedBy(cart.state()))
            cart.setUnsettledSend(std::nullopt);
        throw ShownFailure(OrderSubmission::ambiguousMessage(kind, numbers, unsettled.ordersBefore.has_value()));
    }
    const WifiPendingOrderModel &order = candidates.front();
    const QString number = order.orderNo.value_or(QString());
    // The send that made it: the latest one of its line count.
    const auto made = std::find_if(unsettled.attempts.rbegin(), unsettled.attempts.rend(),
                                   [&order](const OrderCartState &sent) { return sent.itemCount() == order.itemCount; });
    if (unsettled.warehouseCode != warehouseCode || !UnsettledOrderSend::holdsOrder(cart.state(), *made)) {
        cart.setUnsettledSend(std::nullopt);
        throw ShownFailure(OrderSubmission::earlierOrderArrivedMessage(kind, number));
    }
    OrderSubmission::settle(cart, *made);
    return number;
}

} // namespace

Json OrderSubmission::items(const OrderCartState &state)
{
    Json items = Json::array();
    for (const OrderCartLine &line : state.lines) {
        Json item = Json::object();
        item["ItemCode"] = line.itemCode.toStdString();
        item["Qty"] = line.qty;
        item["LocationCode"] = line.locationCode.value_or(QString()).toStdString();
        item["EstimatedPrice"] = line.estimatedPrice;
        item["Remark"] = "";
        items.push_back(std::move(item));
    }
    return items;
}

QCoro::Task<SendOutcome> OrderSubmission::send(AppContext &context, OrderCartNotifier *cart, const OrderDocType *kind,
                                               OrderCartState sent, QPointer<StoppableWait> wait, bool resendAgreed)
{
    QPointer<OrderCartNotifier> target(cart);
    std::optional<UnsettledOrderSend> unsettled = cart->unsettledSend();
    const QString deviceId = co_await WifiConfig::getDeviceId(context);
    const AppState &state = context.state();
    const QString userCode = state.wifiUser() ? state.wifiUser()->userCode.value_or(QString()) : QString();
    const QString warehouseCode = OrderScreen::warehouseCode(state);
    const QString code = kind->code;

    if (unsettled) {
        // An earlier send of this cart went unsettled: it may have arrived, or may still arrive,
        // in the warehouse it went to.
        auto check = orderCheck(context, deviceId, code, unsettled->warehouseCode, unsettled);
        const std::vector<WifiPendingOrderModel> before =
            co_await ordersBeforeResending(context, std::move(check), unsettled->pcMayWorkUntil, std::move(wait));
        if (!target)
            throw std::runtime_error("the order cart is gone");
        if (const std::optional<QString> found = acceptedOrder(*target, before, *unsettled, *kind, warehouseCode))
            co_return SendOutcome{*found};
        // Not listed is not "not taken": an order closed already, or made before the day turned,
        // is no longer among today's. The same order goes again only when the worker says so.
        if (!resendAgreed && unsettled->carriedBy(sent)) {
            SendOutcome ask;
            ask.asksFirst = true;
            co_return ask;
        }
        // None of these is an earlier send's order, and no earlier send makes one any more: an
        // order listed later that is none of these is this send's.
        if (!unsettled->ordersBefore)
            unsettled->ordersBefore = numbersOf(before);
    }
    if (!unsettled || unsettled->warehouseCode != warehouseCode) {
        // Nothing of this cart is at the PC program yet (in this warehouse): the list only helps
        // after a time-out, and the order goes whether or not it could be read.
        const auto before = co_await ordersIfReadable(context, deviceId, code, warehouseCode);
        if (!target)
            throw std::runtime_error("the order cart is gone");
        unsettled.emplace();
        unsettled->warehouseCode = warehouseCode;
        if (before)
            unsettled->ordersBefore = numbersOf(*before);
    }

    std::optional<QString> customerCode;
    if (sent.customer)
        customerCode = sent.customer->customerCode;
    std::optional<QString> supplierCode;
    if (sent.supplier)
        supplierCode = sent.supplier->supplierCode;
    const QString remark = sent.remark.trimmed();
    QString orderNo;
    std::optional<UnsettledWork> unknownOutcome;
    const QDeadlineTimer pcMayWorkUntil(context.wifiApi().workWindow(), Qt::PreciseTimer);
    try {
        orderNo = co_await awaitWork(WifiOp::pendingOrderCreate,
                                     WifiNetworkService(context.wifiApi())
                                         .createPendingOrder(customerCode, deviceId, code, items(sent), remark,
                                                             supplierCode, userCode, warehouseCode),
                                     pcMayWorkUntil);
    } catch (const UnsettledWork &e) {
        unknownOutcome = e;
    }
    if (!unknownOutcome) {
        if (target)
            settle(*target, sent);
        co_return SendOutcome{orderNo};
    }

    // Remembered first, so that whatever follows the cart knows its order may be at the PC.
    unsettled->attempts.push_back(sent);
    unsettled->pcMayWorkUntil = unknownOutcome->pcMayWorkUntil;
    if (target)
        target->setUnsettledSend(unsettled);
    const auto after = co_await ordersIfReadable(context, deviceId, code, warehouseCode);
    if (after && target) {
        if (const std::optional<QString> found = acceptedOrder(*target, *after, *unsettled, *kind, warehouseCode))
            co_return SendOutcome{*found};
    }
    if (unknownOutcome->failure.isUnanswered())
        throw ShownFailure(unsettledMessage(*kind));
    throw ShownFailure(unreadableMessage(*kind, unknownOutcome->failure.message()));
}

void OrderSubmission::settle(OrderCartNotifier &cart, const OrderCartState &sent)
{
    cart.setUnsettledSend(std::nullopt);
    if (cart.state() == sent) {
        cart.clear();
        return;
    }
    // Changed while the order was on its way: only what went is taken out.
    for (int i = cart.state().itemCount() - 1; i >= 0; --i) {
        const OrderCartLine &line = cart.state().lines[size_t(i)];
        if (std::find(sent.lines.begin(), sent.lines.end(), line) != sent.lines.end())
            cart.removeAt(i);
    }
}

std::vector<WifiPendingOrderModel> OrderSubmission::candidatesOf(const std::vector<WifiPendingOrderModel> &today,
                                                                 const UnsettledOrderSend &unsettled, const QString &kind)
{
    std::vector<WifiPendingOrderModel> candidates;
    for (const WifiPendingOrderModel &order : today) {
        const QString number = order.orderNo.value_or(QString());
        if (number.isEmpty() || (unsettled.ordersBefore && unsettled.ordersBefore->contains(number)))
            continue;
        if (order.docType && *order.docType != kind)
            continue;
        if (order.status == u"CANCELLED")
            continue;
        const bool sameLines = std::any_of(unsettled.attempts.begin(), unsettled.attempts.end(),
                                           [&order](const OrderCartState &sent) { return sent.itemCount() == order.itemCount; });
        if (sameLines)
            candidates.push_back(order);
    }
    return candidates;
}

QString OrderSubmission::unsettledMessage(const OrderDocType &kind)
{
    return QStringLiteral("ไม่ได้รับคำตอบจากเครื่องคอมพิวเตอร์ แต่เครื่องอาจได้รับออเดอร์นี้ไว้แล้ว\nกรุณาดูที่ \"") + kind.todayTitle
           + QStringLiteral("\" ก่อน (กดส่งอีกครั้งได้ แอปจะตรวจสอบให้ก่อนส่ง)");
}

QString OrderSubmission::unreadableMessage(const OrderDocType &kind, const QString &text)
{
    return text + QStringLiteral("\nเครื่องคอมพิวเตอร์อาจได้รับออเดอร์นี้ไว้แล้ว\nกรุณาดูที่ \"") + kind.todayTitle
           + QStringLiteral("\" ก่อน (กดส่งอีกครั้งได้ แอปจะตรวจสอบให้ก่อนส่ง)");
}

QString OrderSubmission::resendQuestion(const OrderDocType &kind)
{
    return QStringLiteral("ไม่พบออเดอร์ที่ส่งไปครั้งก่อนใน \"") + kind.todayTitle
           + QStringLiteral("\" แต่เครื่องคอมพิวเตอร์อาจได้รับไว้แล้ว\n"
                            "(ออเดอร์ที่ปิดแล้วหรือของวันก่อนจะไม่แสดงในรายการ)\n"
                            "ต้องการส่งออเดอร์นี้อีกครั้ง ใช่หรือไม่?");
}

QString OrderSubmission::earlierOrderArrivedMessage(const OrderDocType &kind, const QString &orderNo)
{
    return QStringLiteral("ออเดอร์ที่ส่งไปครั้งก่อนถึงเครื่องคอมพิวเตอร์แล้ว เลขออเดอร์ ") + orderNo
           + QStringLiteral("\nรายการในตะกร้านี้ยังไม่ได้ส่ง กรุณาตรวจสอบที่ \"") + kind.todayTitle
           + QStringLiteral("\" ก่อนกดส่งอีกครั้ง");
}

QString OrderSubmission::ambiguousMessage(const OrderDocType &kind, const QStringList &orderNos, bool allNew)
{
    const QString found = allNew ? QStringLiteral("พบออเดอร์ใหม่ที่อาจเป็นออเดอร์นี้ ") : QStringLiteral("พบออเดอร์ที่อาจเป็นออเดอร์นี้ ");
    return found + QString::number(orderNos.size()) + QStringLiteral(" รายการ (")
           + orderNos.join(QStringLiteral(", ")) + QStringLiteral(")\nแอปจึงยังไม่ส่งซ้ำ กรุณาตรวจสอบที่ \"") + kind.todayTitle
           + QStringLiteral("\"");
}

} // namespace quelmar
