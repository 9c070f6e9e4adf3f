/*
 * Fakes both the shop PC and the cloud API for tests of the scanning pages. listen() starts both
 * servers and registers lookup handlers that record each scanned code and can hold its answer.
 * productAnswer() and release() supply answers later. openScanPage() signs the run in to the peer
 * that a ScanPage names, then shows the page in a window. Holding is driven by holding or
 * answerAfterMs.
 */
#include "scan_peer.h"

#include "cloud_sign_in.h"
#include "every_shop_answer.h"
#include "scan_page_args.h"
#include "wifi_sign_in.h"

#include "core/barcode/barcode_clock.h"
#include "core/barcode/barcode_input.h"

#include <QTimer>

namespace quelmar {

namespace {

/** A record that names the item by its code, under the keys its peer spells. */
Json itemNamed(const QString &code, const char *codeKey, const char *nameKey)
{
    // For code "X1" this gives the code key set to "X1" and the name key set to a fixed prefix
    // followed by "X1".
    Json r = Json::object();
    r[codeKey] = code.toStdString();
    r[nameKey] = "สินค้า " + code.toStdString();
    return r;
}

Json product(const QString &code)
{
    Json p = itemNamed(code, "ItemCode", "ItemDescription1");
    p["IsActive"] = true;
    return p;
}

Json countLine(const QString &code)
{
    Json line = itemNamed(code, "itemCode", "itemDescription1");
    line["locationCode"] = "A-01";
    line["stockCountRunning"] = 1;
    return line;
}

Json cloudItem(const QString &code)
{
    Json r = itemNamed(code, "ItemCode", "ItemDescription1");
    r["OnhandQty"] = 7.0;
    return r;
}

} // namespace

const QList<ScanPage> &scanPages()
{
    // The list is built once, on the first call. Each page's args come from scanPageArgs().
    static const QList<ScanPage> pages = [] {
        QList<ScanPage> list{
            {QStringLiteral("WifiItemInfoScreen"), QStringLiteral("itemCode")},
            {QStringLiteral("WifiQuickAddItemScreen"), QStringLiteral("newItemCode")},
            {QStringLiteral("WifiOrderScanScreen"), QStringLiteral("itemCode")},
            {QStringLiteral("WifiStockCountScanScreen"), QStringLiteral("itemCode")},
            {QStringLiteral("ItemInfoScreen"), QStringLiteral("itemCode"), true},
        };
        for (ScanPage &page : list)
            page.args = scanPageArgs(page.view);
        return list;
    }();
    return pages;
}

// The order scan page opened with docType RECEIVE instead of the SALE that scanPageArgs() gives
// it.
ScanPage receiptOrderPage()
{
    return {QStringLiteral("WifiOrderScanScreen"), QStringLiteral("itemCode"), false,
            {{QStringLiteral("docType"), QStringLiteral("RECEIVE")}}};
}

bool ScanPeer::listen()
{
    // Both servers must be listening before any handler is registered. If either fails, this
    // returns false.
    if (!pc.listenLocal() || !cloud.listenLocal())
        return false;
    // Whether the lookup is held (for the test, or to answer it later).
    const auto lookup = [this](const QString &code) {
        lookedUp << code;
        // With answerAfterMs above zero, every lookup is held and a timer releases it later, even
        // when holding is off. lastHeld is the code that release() will answer for.
        if (holding || answerAfterMs > 0)
            lastHeld = code;
        if (answerAfterMs > 0)
            QTimer::singleShot(answerAfterMs, &pc, [this] { release(); });
        return holding || answerAfterMs > 0;
    };
    pc.on(QStringLiteral("getProductsByBarcode"), [this, lookup](const FakeRequest &request) {
        // The PC barcode lookup reads its code from the JSON body, whereas the count lookup reads
        // the itemCode query value.
        const QString code = QString::fromStdString(request.json()["barcode"].get<std::string>());
        return lookup(code) ? FakeReply::hold() : productAnswer(code);
    });
    pc.on(QStringLiteral("stockCountGetItemByBarcode"), [lookup](const FakeRequest &request) {
        const QString code = request.queryValue(QStringLiteral("itemCode"));
        return lookup(code) ? FakeReply::hold() : FakeReply::ok(countLine(code));
    });
    pc.reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array()));
    pc.reply(QStringLiteral("getStockBalanceByItemLocation"), FakeReply::ok(Json::array()));
    pc.reply(QStringLiteral("receiveResolveLocation"), FakeReply::ok(Json{{"LocationCode", "R1"}, {"LocationName", "ชั้นรับ 1"}}));
    pc.reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(Json::array()));
    pc.reply(QStringLiteral("getActiveItemList"), FakeReply::ok(Json::array()));
    pc.reply(QStringLiteral("quickAddGetMasterData"), quickAddMasterAnswer());
    cloud.on(QStringLiteral("getStockBalanceByItem"), [this, lookup](const FakeCloudRequest &request) {
        const QString code = request.queryValue(QStringLiteral("itemCode")).value_or(QString());
        FakeCloudReply reply = FakeCloudReply::ok(cloudItem(code));
        // The cloud reply is built first and then marked held, whereas the PC handlers return a
        // bare hold.
        if (lookup(code))
            reply.held();
        return reply;
    });
    cloud.reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::ok(Json::array()));
    return true;
}

FakeReply ScanPeer::productAnswer(const QString &code) const
{
    // With newCodes set (the quick-add page), every code is answered with null, as an unknown
    // code.
    return newCodes ? FakeReply::ok(Json(nullptr)) : FakeReply::ok(product(code));
}

int ScanPeer::held() const
{
    // Counts held requests on both PC lookups and on the cloud.
    return pc.heldCount(QStringLiteral("getProductsByBarcode")) + pc.heldCount(QStringLiteral("stockCountGetItemByBarcode"))
           + cloud.heldCount();
}

void ScanPeer::release()
{
    // Both PC lookups are released with answers built for lastHeld, the most recently held code.
    pc.release(QStringLiteral("getProductsByBarcode"), productAnswer(lastHeld));
    pc.release(QStringLiteral("stockCountGetItemByBarcode"), FakeReply::ok(countLine(lastHeld)));
    cloud.releaseHeld();
}

std::unique_ptr<ScanPageWindow<ScanningScreenState>> openScanPage(TestApp &app, ScanPeer &peer, const ScanPage &page)
{
    // newCodes is set before signing in and loading, so the page's first lookup already gets the
    // answer it expects.
    peer.newCodes = page.view == u"WifiQuickAddItemScreen";
    if (page.cloud)
        signInCloud(app, peer.cloud);
    else
        useShopPc(app, peer.pc.baseUrl());
    auto window = std::make_unique<ScanPageWindow<ScanningScreenState>>(app, page.view, page.args);
    // The system clock is installed on the page's detector only when the page loaded.
    if (window->state)
        window->state->detector()->setClock(std::make_unique<SystemBarcodeClock>());
    return window;
}

} // namespace quelmar
