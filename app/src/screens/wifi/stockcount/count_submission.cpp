#include "count_submission.h"

#include "app/app_context.h"
#include "app/screen_state.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "screens/wifi/pc_work_wait.h"

#include <cmath>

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

bool UnsettledCount::heldBy(const WifiStockCountItemModel &line) const
{
    return CountSubmission::sameQty(line.countedQty, countedBefore + qty);
}

bool CountSubmission::sameQty(double a, double b)
{
    return std::abs(a - b) < 0.0005;
}

QCoro::Task<SavedCount> CountSubmission::send(AppContext &context, CountSave save, std::shared_ptr<Unsettled> unsettled,
                                              QPointer<StoppableWait> wait)
{
    const QString code = save.itemCode;
    if (unsettled->contains(code)) {
        // An earlier save of this item went unanswered: it may have arrived, or may still arrive.
        const UnsettledCount earlier = unsettled->value(code);
        auto check = countCheck(context, save, earlier);
        const std::chrono::milliseconds interval = context.wifiApi().recheckInterval();
        const std::optional<WifiStockCountItemModel> line =
            co_await readUntilShown(std::move(check), earlier.pcMayWorkUntil, interval, std::move(wait), waitingNote);
        unsettled->remove(code);
        if (line && earlier.heldBy(*line))
            co_return SavedCount{line, earlier.qty, true};
        // It did not arrive: this save goes, counted from the figure just read.
        if (line)
            save.countedBefore = line->countedQty;
    }

    const QString deviceId = co_await WifiConfig::getDeviceId(context);
    const WifiNetworkService service(context.wifiApi());
    std::optional<WifiStockCountItemModel> saved;
    bool unanswered = false;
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
        // Nothing reached the PC program, it answered with a failure, or the count was 0 (sent
        // again, it changes no figure).
        if (!e.isUnanswered() || save.qty == 0)
            throw;
        unanswered = true;
    }
    if (!unanswered)
        co_return SavedCount{saved, save.qty};

    // Remembered first, so that the next save of the item looks before it sends.
    const UnsettledCount pending{save.countedBefore, save.qty, pcMayWorkUntil};
    unsettled->insert(code, pending);
    const std::optional<WifiStockCountItemModel> line = co_await lineAfterNoAnswer(context, save);
    if (line && pending.heldBy(*line)) {
        unsettled->remove(code);
        co_return SavedCount{line, save.qty};
    }
    throw ShownFailure(unsettledMessage());
}

QString CountSubmission::unsettledMessage()
{
    return QStringLiteral("ไม่ได้รับคำตอบจากเครื่องคอมพิวเตอร์ แต่เครื่องอาจบันทึกยอดนับนี้ไว้แล้ว\n"
                          "กดบันทึกอีกครั้งได้ แอปจะตรวจสอบให้ก่อนบันทึก");
}

} // namespace quelmar
