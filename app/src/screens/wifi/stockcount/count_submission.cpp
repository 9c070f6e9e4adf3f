#include "count_submission.h"

#include "app/app_context.h"
#include "app/screen_state.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "screens/wifi/pc_work_wait.h"

namespace quelmar {

namespace {

/** The item's line as the PC program holds it now; none when it has none. @p cancel gives the read up. */
QCoro::Task<std::optional<WifiStockCountItemModel>> lineNow(WifiApiService &api, CountSave save,
                                                            QPointer<HttpCancelToken> cancel = {})
{
    co_return co_await WifiNetworkService(api).stockCountGetItemByBarcode(save.itemCode, save.locationCode,
                                                                          save.orderNumber, save.warehouseCode,
                                                                          std::move(cancel));
}

/** What shows that an unsettled save arrived: the item's line holding its count. */
PcWorkCheck<std::optional<WifiStockCountItemModel>> countCheck(AppContext &context, const CountSave &save,
                                                               const UnsettledCount &earlier)
{
    PcWorkCheck<std::optional<WifiStockCountItemModel>> check;
    WifiApiService *api = &context.wifiApi();
    check.read = [api, save](QPointer<HttpCancelToken> cancel) { return lineNow(*api, save, std::move(cancel)); };
    check.shows = [earlier](const std::optional<WifiStockCountItemModel> &line) { return line && earlier.heldBy(*line); };
    return check;
}

/** The line after a save went unanswered; none when it cannot be read either. */
QCoro::Task<std::optional<WifiStockCountItemModel>> lineAfterNoAnswer(AppContext &context, CountSave save)
{
    std::optional<WifiStockCountItemModel> line;
    try {
        line = co_await lineNow(context.wifiApi(), save);
    } catch (...) {
        line.reset(); // the save stays unsettled
    }
    co_return line;
}

} // namespace

CountLineKey CountSubmission::lineOf(const CountSave &save)
{
    return {save.warehouseCode, save.orderNumber, save.locationCode, save.itemCode};
}

QCoro::Task<SavedCount> CountSubmission::send(AppContext &context, CountSave save, QPointer<StoppableWait> wait)
{
    const CountLineKey line = lineOf(save);
    // The run's record, not the page's: a save left unsettled on a page since closed counts too.
    UnsettledCounts &unsettled = context.state().unsettledCounts();
    if (const auto found = unsettled.constFind(line); found != unsettled.constEnd()) {
        // An earlier save of this line went unsettled: it may have arrived, or may still arrive.
        const UnsettledCount earlier = *found;
        auto check = countCheck(context, save, earlier);
        const std::chrono::milliseconds interval = context.wifiApi().recheckInterval();
        const std::optional<WifiStockCountItemModel> now =
            co_await readUntilShown(std::move(check), earlier.pcMayWorkUntil, interval, std::move(wait), waitingNote);
        unsettled.remove(line);
        if (now && earlier.heldBy(*now))
            co_return SavedCount{now, earlier.qty, true};
        // It did not arrive: this save goes, counted from the figure just read.
        if (now)
            save.countedBefore = now->countedQty;
    }

    const QString deviceId = co_await WifiConfig::getDeviceId(context);
    const WifiNetworkService service(context.wifiApi());
    std::optional<WifiStockCountItemModel> saved;
    std::optional<UnsettledWork> unknownOutcome;
    const QDeadlineTimer pcMayWorkUntil(context.wifiApi().workWindow(), Qt::PreciseTimer);
    try {
        auto request = save.excess ? service.stockCountSaveExcess(save.countBy, deviceId, save.itemCode,
                                                                  save.locationCode, save.orderNumber, save.qty,
                                                                  save.warehouseCode)
                                   : service.stockCountSaveCount(save.countBy, deviceId, save.itemCode,
                                                                 save.locationCode, save.orderNumber, save.qty,
                                                                 save.warehouseCode);
        saved = co_await awaitWork(WifiOp::stockCountSaveCount, std::move(request), pcMayWorkUntil);
    } catch (const UnsettledWork &e) {
        // A count of 0, sent again, changes no figure.
        if (save.qty == 0)
            throw e.failure;
        unknownOutcome = e;
    }
    if (!unknownOutcome)
        co_return SavedCount{saved, save.qty};

    // Remembered first, so that the next save of the line looks before it sends.
    const UnsettledCount pending{save.countedBefore, save.qty, unknownOutcome->pcMayWorkUntil};
    context.state().unsettledCounts().insert(line, pending);
    const std::optional<WifiStockCountItemModel> after = co_await lineAfterNoAnswer(context, save);
    if (after && pending.heldBy(*after)) {
        context.state().unsettledCounts().remove(line);
        co_return SavedCount{after, save.qty};
    }
    if (unknownOutcome->failure.isUnanswered())
        throw ShownFailure(unsettledMessage());
    throw ShownFailure(unreadableMessage(unknownOutcome->failure.message()));
}

QString CountSubmission::unsettledMessage()
{
    return unansweredWorkMessage(QStringLiteral("บันทึกยอดนับนี้"), QStringLiteral("บันทึก"));
}

QString CountSubmission::unreadableMessage(const QString &text)
{
    return unreadableWorkMessage(text, QStringLiteral("บันทึกยอดนับนี้"), QStringLiteral("บันทึก"));
}

} // namespace quelmar
