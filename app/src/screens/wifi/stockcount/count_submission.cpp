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
    using Outcome = WifiApiException::Outcome;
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
    std::optional<WifiApiException> failure;
    // The PC program may work on the save for as long as the app would wait for its answer.
    const QDeadlineTimer pcMayWorkUntil(context.wifiApi().workWindow(), Qt::PreciseTimer);
    try {
        if (save.excess) {
            saved = co_await service.stockCountSaveExcess(save.countBy, deviceId, save.itemCode, save.locationCode,
                                                          save.orderNumber, save.qty, save.warehouseCode);
        } else {
            saved = co_await service.stockCountSaveCount(save.countBy, deviceId, save.itemCode, save.locationCode,
                                                         save.orderNumber, save.qty, save.warehouseCode);
        }
    } catch (const WifiApiException &e) {
        failure = e;
    } catch (const JsonReadError &) {
        // A success whose line does not read: the count is in, but nothing tells it for sure.
        failure.emplace(WifiNetworkService::failureTextOf(WifiOp::stockCountSaveCount), Outcome::unreadable);
    }
    if (!failure)
        co_return SavedCount{saved, save.qty};
    // Nothing reached the PC program, it refused, or the count was 0 (sent again, it changes no figure).
    if (!failure->mayHaveActed() || save.qty == 0)
        throw *failure;

    // Remembered first, so that the next save of the line looks before it sends. An answer that
    // did not read came from a PC program that is no longer working on it.
    UnsettledCount pending{save.countedBefore, save.qty, QDeadlineTimer()};
    if (failure->isUnanswered())
        pending.pcMayWorkUntil = pcMayWorkUntil;
    context.state().unsettledCounts().insert(line, pending);
    const std::optional<WifiStockCountItemModel> after = co_await lineAfterNoAnswer(context, save);
    if (after && pending.heldBy(*after)) {
        context.state().unsettledCounts().remove(line);
        co_return SavedCount{after, save.qty};
    }
    if (failure->isUnanswered())
        throw ShownFailure(unsettledMessage());
    throw ShownFailure(unreadableMessage(failure->message()));
}

QString CountSubmission::unsettledMessage()
{
    return QStringLiteral("ไม่ได้รับคำตอบจากเครื่องคอมพิวเตอร์ แต่เครื่องอาจบันทึกยอดนับนี้ไว้แล้ว\n"
                          "กดบันทึกอีกครั้งได้ แอปจะตรวจสอบให้ก่อนบันทึก");
}

QString CountSubmission::unreadableMessage(const QString &text)
{
    return text
           + QStringLiteral("\nเครื่องคอมพิวเตอร์อาจบันทึกยอดนับนี้ไว้แล้ว\n"
                            "กดบันทึกอีกครั้งได้ แอปจะตรวจสอบให้ก่อนบันทึก");
}

} // namespace quelmar
