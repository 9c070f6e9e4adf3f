#include "order_submission.h"

#include "app/app_context.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/wifi/order/order_screen_common.h"

#include <QPointer>

#include <algorithm>

namespace quelmar {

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

QCoro::Task<QString> OrderSubmission::send(AppContext &context, OrderCartNotifier *cart, QString docType,
                                           OrderCartState sent)
{
    QPointer<OrderCartNotifier> target(cart);
    const QString deviceId = co_await WifiConfig::getDeviceId(context);
    const AppState &state = context.state();
    const QString userCode = state.wifiUser() ? state.wifiUser()->userCode.value_or(QString()) : QString();
    const QString warehouseCode = OrderScreen::warehouseCode(state);
    std::optional<QString> customerCode;
    if (sent.customer)
        customerCode = sent.customer->customerCode;
    std::optional<QString> supplierCode;
    if (sent.supplier)
        supplierCode = sent.supplier->supplierCode;
    const QString remark = sent.remark.trimmed();
    const QString orderNo = co_await WifiNetworkService(context.wifiApi())
                                .createPendingOrder(customerCode, deviceId, docType, items(sent), remark, supplierCode,
                                                    userCode, warehouseCode);
    if (target)
        settle(*target, sent);
    co_return orderNo;
}

void OrderSubmission::settle(OrderCartNotifier &cart, const OrderCartState &sent)
{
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

} // namespace quelmar
