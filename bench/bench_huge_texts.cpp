// One huge text from a peer: a stock row whose name is 10 MB (a back office's broken record) on
// the cloud stock balance, and a location named with 10 MB in the location dialog, on the real
// page (offscreen, software renderer) against a peer in its own process. Each case runs in a
// fresh process, beside the same answer with short names:
// - the longest stall of the UI thread from the load (or the tap) until the cards (or the dialog)
//   are drawn (a 1 ms timer on the UI thread: the longest gap between its ticks); goal: < 0.5 s;
// - the resident size the process has grown by then, and its peak meanwhile; goal: the huge
//   answer's growth less than 50 MB above the short one's.
// And the cloud item check, an item shown, then a code whose item is named with 3 MB (its answer
// stays under the 4 MiB cap of one record) and whose location with 10 MB: the same stall, and the
// frames drawn meanwhile that show the previous item's card uncovered (goal: none).
#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "frames.h"
#include "fresh_process.h"
#include "peer_process.h"
#include "qml_scene.h"
#include "stall_meter.h"
#include "test_app.h"

#include "screens/cloud/iteminfo/item_info_screen_state.h"
#include "screens/cloud/stock/stock_balance_state.h"

#include <QGuiApplication>
#include <QQuickItem>

#include <cstdio>
#include <cstring>
#include <memory>


using namespace quelmar;

namespace {

constexpr int shownRows = 50;
constexpr qsizetype hugeBytes = 10 * 1000 * 1000;

/** A name of about @p bytes of UTF-8, Thai and Latin as a shop writes them. */
std::string nameOf(qsizetype bytes)
{
    const std::string words = "น้ำดื่มตราช้าง 600 มล. แพ็ค 12 ขวด ";
    std::string name;
    name.reserve(size_t(bytes) + words.size());
    while (qsizetype(name.size()) < bytes)
        name += words;
    return name;
}

Json stockRow(int index, const std::string &name)
{
    return Json{{"WhouseCode", "WH01"}, {"WhouseName", "คลังหน้าร้าน"}, {"ItemCode", "ITEM-" + std::to_string(index)},
                {"ItemDescription1", name}, {"UnitName", "ขวด"}, {"ItemGroupName", "เครื่องดื่ม"},
                {"PriceUnit", 12.5}, {"OnhandQty", 10.0 + index}, {"MinStock", 5.0}, {"MaxStock", 40.0}};
}

Json locationRow(int index, const std::string &name)
{
    return Json{{"WhouseName", "คลังหน้าร้าน"}, {"LocationName", name}, {"UnitName", "ขวด"}, {"OnhandQty", 3.0 + index}};
}

struct Case {
    const char *name; ///< "stock-…" loads the list, "location-…" opens the first card's locations
    const char *what;
    bool hugeItemName;
    bool hugeLocationName;
};

const Case cases[] = {
    {"stock-short", "stock balance, short names", false, false},
    {"stock-huge", "stock balance, one item named with 10 MB", true, false},
    {"location-short", "location dialog, short names", false, false},
    {"location-huge", "location dialog, one location named with 10 MB", false, true},
    {"check-short", "item check, short names", false, false},
    {"check-huge", "item check, item named with 3 MB, a location with 10 MB", true, true},
};

/** The peer: the stock rows of one warehouse, and the first item's locations. */
std::pair<QString, qint64> startPeer(const Case &c)
{
    const std::string shortName = nameOf(40);
    Json rows = Json::array();
    for (int i = 0; i < shownRows; ++i)
        rows.push_back(stockRow(i, i == 0 && c.hugeItemName ? nameOf(hugeBytes) : shortName));
    Json locations = Json::array();
    for (int i = 0; i < 4; ++i)
        locations.push_back(locationRow(i, i == 1 && c.hugeLocationName ? nameOf(hugeBytes) : shortName));
    const QByteArray summary = dumpJson(Json{{"success", true}, {"message", ""}, {"data", rows}});
    const QByteArray lines = dumpJson(Json{{"success", true}, {"message", ""}, {"data", locations}});
    auto *cloud = new FakeCloudApi;
    cloud->listenLocal();
    // The page's opening load, before it counts as shown, gets no rows: the case's answer is read
    // only while measured.
    auto asked = std::make_shared<int>(0);
    cloud->on(QStringLiteral("getStockBalanceSummary"), [summary, asked](const FakeCloudRequest &) {
        return ++*asked == 1 ? FakeCloudReply::ok(Json::array()) : FakeCloudReply::raw(200, summary, "application/json");
    });
    const QByteArray shortLines = dumpJson(Json{{"success", true}, {"message", ""}, {"data", Json::array({locationRow(0, shortName)})}});
    cloud->on(QStringLiteral("getStockBalanceByItemLocation"), [lines, shortLines](const FakeCloudRequest &request) {
        const bool first = request.queryValue(QStringLiteral("itemCode")) == QStringLiteral("FIRST");
        return FakeCloudReply::raw(200, first ? shortLines : lines, "application/json");
    });
    // The item check: "FIRST" is the item shown before; any other code the case's item.
    const std::string checkName = c.hugeItemName ? nameOf(3 * 1000 * 1000) : shortName;
    cloud->on(QStringLiteral("getStockBalanceByItem"), [checkName, shortName](const FakeCloudRequest &request) {
        const QString code = request.queryValue(QStringLiteral("itemCode")).value_or(QString());
        Json item = stockRow(0, code == QStringLiteral("FIRST") ? shortName : checkName);
        item["ItemCode"] = code.toStdString();
        return FakeCloudReply::ok(item);
    });
    return {cloud->baseUrl(), qint64(summary.size() + lines.size())};
}

double residentMb()
{
    return double(statusKb("VmRSS")) / 1024.0;
}

/** The item check: "FIRST" shown, then "SECOND" looked up; the longest stall until its card is
 *  drawn, and the frames meanwhile showing FIRST's card with the busy overlay gone. */
void runItemCheck(const Case &c, TestApp &testApp)
{
    QmlHost host(testApp.context(), QSize(600, 1000));
    QQuickItem *root = host.load(QStringLiteral("ItemInfoScreen"));
    if (!root)
        qFatal("the page did not load");
    auto *state = showLoadedPage<ItemInfoScreenState>(testApp, root);
    state->setCode(QStringLiteral("FIRST"));
    state->lookup();
    while (state->busy() || state->itemCode() != QStringLiteral("FIRST"))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    (void)drawn(host.view());
    testApp.settle(300);

    int uncovered = 0;
    int frames = 0;
    const QMetaObject::Connection counting = QObject::connect(&host.view(), &QQuickWindow::frameSwapped, [&] {
        ++frames;
        if (!state->busy() && state->itemCode() == QStringLiteral("FIRST"))
            ++uncovered;
    });
    const double before = residentMb();
    double stall = 0;
    const double peakAdded = bench::peakAddedBytes([&] {
        bench::StallMeter meter;
        state->setCode(QStringLiteral("SECOND"));
        state->lookup();
        uncovered = 0;
        frames = 0;
        while (state->busy() || state->itemCode() != QStringLiteral("SECOND"))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        (void)drawn(host.view());
        stall = meter.longestMs();
    });
    QObject::disconnect(counting);
    testApp.settle(300);
    std::printf("%-50s longest UI stall %7.1f ms   resident +%6.1f MB   peak +%6.1f MB   previous card uncovered in %d of "
                "%d frames\n",
                c.what, stall, residentMb() - before, peakAdded / 1e6, uncovered, frames);
    std::fflush(stdout);
}

void run(const Case &c, int argc, char **argv)
{
    const bench::PeerProcess peer(argc, argv, [&c] { return startPeer(c); });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    TestApp testApp;
    signInCloud(testApp, peer.url());
    if (std::strncmp(c.name, "check", 5) == 0) {
        runItemCheck(c, testApp);
        return;
    }
    QmlHost host(testApp.context(), QSize(600, 1000));
    QQuickItem *root = host.load(QStringLiteral("StockBalance"));
    if (!root)
        qFatal("the page did not load");
    auto *state = root->findChild<StockBalanceState *>();
    // The page as a shop first sees it: its frame drawn, the caches of the typeface filled.
    (void)drawn(host.view());
    testApp.settle(300);

    const bool dialog = std::strncmp(c.name, "location", 8) == 0;
    double before = residentMb();
    double stall = 0;
    double peakAdded = 0;
    if (!dialog) {
        peakAdded = bench::peakAddedBytes([&] {
            bench::StallMeter meter;
            showLoadedPage<StockBalanceState>(testApp, root);
            while (state->busy() || state->shownCount() != shownRows || !findItem(root, QStringLiteral("stockBalanceItem")))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            (void)drawn(host.view());
            stall = meter.longestMs();
        });
    } else {
        showLoadedPage<StockBalanceState>(testApp, root);
        while (state->busy() || state->shownCount() != shownRows)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        (void)drawn(host.view());
        testApp.settle(300);
        before = residentMb();
        peakAdded = bench::peakAddedBytes([&] {
            bench::StallMeter meter;
            state->showLocations(0);
            while (!state->locationOpen())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            (void)drawn(host.view());
            stall = meter.longestMs();
        });
    }
    testApp.settle(300);
    const double grown = residentMb() - before;
    std::printf("%-50s longest UI stall %7.1f ms   resident +%6.1f MB   peak +%6.1f MB   (answers %.1f MB)\n", c.what,
                stall, grown, peakAdded / 1e6, double(peer.answerBytes()) / 1e6);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    std::printf("goals: longest UI stall below 500 ms; resident growth of a 10 MB name less than 50 MB above the short names'\n");
    return bench::eachInFreshProcess(argc, argv, cases, run);
}
