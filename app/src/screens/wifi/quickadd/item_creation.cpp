#include "item_creation.h"

#include "app/app_context.h"
#include "app/screen_state.h"
#include "config/wifi_config.h"
#include "models/wifi/wifi_product_model.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "screens/wifi/pc_work_wait.h"

#include <optional>

namespace quelmar {

namespace {

using Found = std::optional<WifiProductModel>;

/** What shows that an unsettled create made the item: the PC program knows its code. */
PcWorkCheck<Found> itemCheck(AppContext &context, QString itemCode)
{
    PcWorkCheck<Found> check;
    WifiApiService *api = &context.wifiApi();
    check.read = [api, itemCode](QPointer<HttpCancelToken> cancel) {
        return WifiNetworkService(*api).getProductByBarcode(itemCode, std::move(cancel));
    };
    check.shows = [](const Found &product) { return product.has_value(); };
    return check;
}

/** The code the PC program holds @p product under: its own, else the code sent. */
QString createdCodeOf(const WifiProductModel &product, const QString &sent)
{
    const QString code = product.itemCode.value_or(QString());
    return code.isEmpty() ? sent : code;
}

} // namespace

QCoro::Task<QString> ItemCreation::send(AppContext &context, NewItem item, QPointer<StoppableWait> wait)
{
    // The run's record, not the page's: a create left unsettled on a page since closed counts too.
    UnsettledItemCreates &unsettled = context.state().unsettledItemCreates();
    if (const auto earlier = unsettled.constFind(item.itemCode); earlier != unsettled.constEnd()) {
        // An earlier create of the code went unsettled: the item may be there, or may still come.
        const QDeadlineTimer pcMayWorkUntil = *earlier;
        auto check = itemCheck(context, item.itemCode);
        const std::chrono::milliseconds interval = context.wifiApi().recheckInterval();
        const Found found = co_await readBeforeAskingAgain(WifiOp::quickAddCreateItem, WifiOp::getProductsByBarcode,
                                                           std::move(check), pcMayWorkUntil, interval, std::move(wait),
                                                           waitingNote);
        context.state().unsettledItemCreates().remove(item.itemCode);
        if (found)
            co_return createdCodeOf(*found, item.itemCode);
        // The earlier create made nothing: this one goes.
    }

    const QString deviceId = co_await WifiConfig::getDeviceId(context);
    const auto &user = context.state().wifiUser();
    const QString userCode = user ? user->userCode.value_or(QString()) : QString();
    QString createdCode;
    std::optional<UnsettledWork> unknownOutcome;
    const QDeadlineTimer pcMayWorkUntil(context.wifiApi().workWindow(), Qt::PreciseTimer);
    try {
        createdCode = co_await awaitWork(WifiOp::quickAddCreateItem,
                                         WifiNetworkService(context.wifiApi())
                                             .quickAddCreateItem(item.cost, deviceId, item.itemCode, item.description,
                                                                 item.groupCode, item.name, item.price, item.unitCode,
                                                                 userCode),
                                         pcMayWorkUntil);
    } catch (const UnsettledWork &e) {
        unknownOutcome = e;
    }
    if (!unknownOutcome)
        co_return createdCode;

    // Remembered first, so that the next save of the code looks before it sends.
    context.state().unsettledItemCreates().insert(item.itemCode, unknownOutcome->pcMayWorkUntil);
    // Read once more at once: none when that read fails too.
    const std::optional<Found> after =
        co_await readingIfAny(WifiNetworkService(context.wifiApi()).getProductByBarcode(item.itemCode));
    if (after && *after) {
        context.state().unsettledItemCreates().remove(item.itemCode);
        co_return createdCodeOf(**after, item.itemCode);
    }
    if (unknownOutcome->failure.isUnanswered())
        throw ShownFailure(unsettledMessage());
    throw ShownFailure(unreadableMessage(unknownOutcome->failure.message()));
}

QString ItemCreation::unsettledMessage()
{
    return unansweredWorkMessage(QStringLiteral("เพิ่มสินค้านี้"), QStringLiteral("บันทึก"));
}

QString ItemCreation::unreadableMessage(const QString &text)
{
    return unreadableWorkMessage(text, QStringLiteral("เพิ่มสินค้านี้"), QStringLiteral("บันทึก"));
}

} // namespace quelmar
