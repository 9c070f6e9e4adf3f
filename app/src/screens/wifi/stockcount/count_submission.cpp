#include "count_submission.h"

#include "app/app_context.h"
#include "app/screen_state.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_network_service.h"

#include <cmath>

namespace quelmar {

namespace {

/** The item's line as the PC program holds it now; none when it has none. */
QCoro::Task<std::optional<WifiStockCountItemModel>> lineNow(AppContext &context, CountSave save)
{
    co_return co_await WifiNetworkService(context.wifiApi())
        .stockCountGetItemByBarcode(save.itemCode, save.locationCode, save.orderNumber, save.warehouseCode);
}

/** The line after a save went unanswered; none when it cannot be read either. */
QCoro::Task<std::optional<WifiStockCountItemModel>> lineAfterNoAnswer(AppContext &context, CountSave save)
{
    std::optional<WifiStockCountItemModel> line;
    try {
        line = co_await lineNow(context, save);
    } catch (...) {
        line.reset(); // the save stays unsettled
    }
    co_return line;
}

} // namespace

bool UnsettledCount::heldBy(const WifiStockCountItemModel &line) const
{
    // Counts have at most three decimals; the sum may differ in its last bits.
    return std::abs(line.countedQty - (countedBefore + qty)) < 0.0005;
}

QCoro::Task<SavedCount> CountSubmission::send(AppContext &context, CountSave save, std::shared_ptr<Unsettled> unsettled)
{
    const QString code = save.itemCode;
    if (unsettled->contains(code)) {
        // An earlier save of this item went unanswered: it may have arrived after all.
        const UnsettledCount earlier = unsettled->value(code);
        const std::optional<WifiStockCountItemModel> line = co_await lineNow(context, save);
        unsettled->remove(code);
        if (line && earlier.heldBy(*line))
            co_return SavedCount{line, earlier.qty};
        // It did not arrive: this save goes, counted from the figure just read.
        if (line)
            save.countedBefore = line->countedQty;
    }

    const QString deviceId = co_await WifiConfig::getDeviceId(context);
    const WifiNetworkService service(context.wifiApi());
    std::optional<WifiStockCountItemModel> saved;
    bool unanswered = false;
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
    const UnsettledCount pending{save.countedBefore, save.qty};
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
