// The cloud pages embedded as the shell's body would show them, narrow and wide, with sample
// data from a fake cloud API on loopback: the stock list and its dialogs (locations, print
// choice, print progress; an empty stock and a failed load), the item check, the two histories
// and the movement.
#include "scene_registry.h"

#include "sample_picture.h"

#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "screens/cloud/history/history_screen_state.h"
#include "screens/cloud/iteminfo/item_info_screen_state.h"
#include "screens/cloud/stock/stock_balance_state.h"
#include "test_app.h"

#include <QQuickItem>
#include <QTimer>

namespace quelmar {
namespace {

// The two window sizes each page is shot at by both().
const QSize narrowSize(400, 860);
const QSize wideSize(1280, 800);

// One sample stock line. picture becomes HasImage, and min and max become the stock limits.
struct Item {
    const char *code;
    const char *name;
    const char *warehouse;
    double qty;
    double min;
    double max;
    bool picture;
};

// The quantities cover many cases: well within limits, below the minimum, zero, negative, a
// fraction with both limits at 0, above the maximum in warehouse WH02, and a plain middle value.
// extremeCloud reuses the first three entries.
const Item items[] = {
    {"8850999320014", "น้ำดื่มตราช้าง 600 มล.", "WH01", 1250, 24, 2000, true},
    {"8851234000017", "กาแฟกระป๋อง เอสเปรสโซ่ สูตรเข้มข้น หวานน้อย", "WH01", 8, 24, 120, false},
    {"8850001000025", "ชาเขียวพร้อมดื่ม 500 มล.", "WH01", 0, 12, 60, true},
    {"8850002000031", "น้ำส้มคั้น 100% 1 ลิตร", "WH01", -3, 6, 30, false},
    {"8850003000048", "โซดา 325 มล.", "WH01", 36.5, 0, 0, true},
    {"8850004000055", "นมถั่วเหลือง ยูเอชที", "WH02", 480, 50, 400, true},
    {"8850006000079", "เครื่องดื่มเกลือแร่ 250 มล.", "WH01", 64, 12, 96, false},
};

// The warehouse name depends only on the code: WH02 gets one name, and every other code gets the
// other. The unit, group and unit price of 15.5 are the same for every row.
Json stockRow(const Item &item)
{
    Json r = Json::object();
    r["WhouseCode"] = item.warehouse;
    r["WhouseName"] = std::string(item.warehouse) == "WH02" ? "โกดังหลังร้าน" : "คลังหน้าร้าน";
    r["ItemCode"] = item.code;
    r["ItemDescription1"] = item.name;
    r["UnitName"] = "ขวด";
    r["UnitCode"] = "BTL";
    r["ItemGroupCode"] = "DRK";
    r["ItemGroupName"] = "เครื่องดื่ม";
    r["PriceUnit"] = 15.5;
    r["OnhandQty"] = item.qty;
    r["MinStock"] = item.min;
    r["MaxStock"] = item.max;
    r["HasImage"] = item.picture;
    r["ImageDate"] = "2026-12-01 10:00";
    return r;
}

// Adds history fields to the item's stock row, driven by its index n. When n % 3 == 2 the quantity
// is negative and the other operation name is used; otherwise it is positive. For n = 0 and qty
// 1250 that gives 126; for n = 2 and qty 0 it gives -1. The time is "0" + (8 + n % 2) + ":3" + n,
// so n = 1 gives 09:31. The totals grow with n + 1.
Json historyLine(const Item &item, int n)
{
    Json r = stockRow(item);
    r["ActualQty"] = n % 3 == 2 ? -item.qty / 10 - 1 : item.qty / 10 + 1;
    r["BalanceQty"] = item.qty;
    r["ActualDate"] = "15/12/2026 0" + std::to_string(8 + n % 2) + ":3" + std::to_string(n) + "";
    r["TotalCost"] = 120.0 * (n + 1);
    r["CostUnit"] = 10.25;
    r["TotalPrice"] = 180.0 * (n + 1);
    r["Supplier"] = "บริษัท เครื่องดื่มไทย จำกัด";
    r["Customer"] = n % 2 ? "ลูกค้าทั่วไป" : "ร้านป้าแดง";
    r["OperationName"] = n % 3 == 2 ? "ขายสินค้า" : "รับสินค้าเข้า";
    return r;
}

FakeCloudApi &cloud()
{
    // Built once and kept for the whole run, like the shared server of the dashboard scenes. It
    // holds one summary row and one history line for each item, with n running from 0 to 6.
    static FakeCloudApi *server = [] {
        auto *s = new FakeCloudApi;
        s->listenLocal();
        Json rows = Json::array();
        Json lines = Json::array();
        int n = 0;
        for (const Item &item : items) {
            rows.push_back(stockRow(item));
            lines.push_back(historyLine(item, n++));
        }
        s->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(rows));
        // Every item code gets the same generated PNG.
        s->reply(QStringLiteral("getItemImage"), FakeCloudReply::raw(200, sampleBottlePicture(160), "image/png"));
        Json locations = Json::array();
        // Three copies of the first item's row, each with a location name and a quantity: 1000,
        // 250 and -2, so one location is negative.
        for (const auto &[name, qty] : {std::pair{"ชั้น A1 ช่อง 1", 1000.0}, std::pair{"ชั้น B2 ช่อง 3", 250.0}, std::pair{"คืนสินค้า", -2.0}}) {
            Json l = stockRow(items[0]);
            l["LocationName"] = name;
            l["OnhandQty"] = qty;
            locations.push_back(l);
        }
        s->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::ok(locations));
        // Returns a single object rather than an array: the row for the second item, which the
        // item check scene looks up.
        s->reply(QStringLiteral("getStockBalanceByItem"), FakeCloudReply::ok(stockRow(items[1])));
        Json receive = Json::object();
        receive["daterangetext"] = "15/12/2026 - 15/12/2026";
        receive["totalcost"] = 12345.5;
        receive["data"] = lines;
        // The receive and issue histories wrap the same lines with their own totals, while the
        // movement page gets the bare array.
        s->reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::ok(receive));
        Json issue = Json::object();
        issue["daterangetext"] = "15/12/2026 - 15/12/2026";
        issue["actualqty"] = 10;
        issue["totalprice"] = 5000;
        issue["totaldiscount"] = 0;
        issue["totalgrand"] = 4820.75;
        issue["data"] = lines;
        s->reply(QStringLiteral("getIssueHistory"), FakeCloudReply::ok(issue));
        s->reply(QStringLiteral("getItemMovement"), FakeCloudReply::ok(lines));
        return s;
    }();
    return *server;
}

/** The same pages with figures at the ends of what a number can hold. */
FakeCloudApi &extremeCloud()
{
    static FakeCloudApi *server = [] {
        auto *s = new FakeCloudApi;
        s->listenLocal();
        // The largest finite double.
        const double huge = 1.7976931348623157e308;
        Json rows = Json::array();
        Json lines = Json::array();
        int n = 0;
        // The first three items get the quantities +max, -max and 12, and the unit price and every
        // total are set to the same figure. n indexes both the item and the history line.
        for (const double qty : {huge, -huge, 12.0}) {
            Item item = items[size_t(n)];
            item.qty = qty;
            Json row = stockRow(item);
            row["PriceUnit"] = qty;
            rows.push_back(row);
            Json line = historyLine(item, n++);
            line["ActualQty"] = qty;
            line["TotalCost"] = qty;
            line["TotalPrice"] = qty;
            lines.push_back(line);
        }
        // Only the summary, the picture, the receive history and the movement are answered here.
        s->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(rows));
        s->reply(QStringLiteral("getItemImage"), FakeCloudReply::raw(200, sampleBottlePicture(160), "image/png"));
        Json receive = Json::object();
        receive["daterangetext"] = "15/12/2026 - 15/12/2026";
        receive["totalcost"] = -huge;
        receive["data"] = lines;
        s->reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::ok(receive));
        s->reply(QStringLiteral("getItemMovement"), FakeCloudReply::ok(lines));
        return s;
    }();
    return *server;
}

/** A cloud API whose every page load fails: the pages say so instead of showing an empty range. */
FakeCloudApi &failingCloud()
{
    static FakeCloudApi *server = [] {
        auto *s = new FakeCloudApi;
        s->listenLocal();
        // Each of the four operations answers with status 503 and an HTML body instead of JSON.
        for (const char *operation : {"getReceiveHistory", "getIssueHistory", "getItemMovement", "getStockBalanceSummary"})
            s->reply(QString::fromLatin1(operation), FakeCloudReply::raw(503, "<html>Service Unavailable</html>", "text/html"));
        return s;
    }();
    return *server;
}

/** A cloud API whose shop has no stock at all: the stock list as an empty answer shows it. */
FakeCloudApi &emptyCloud()
{
    static FakeCloudApi *server = [] {
        auto *s = new FakeCloudApi;
        s->listenLocal();
        // Only the summary is answered, with an empty array.
        s->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(Json::array()));
        return s;
    }();
    return *server;
}

// Set by signInTo and read by the act steps built by shown().
TestApp *currentRun = nullptr;

void signInTo(TestApp &run, const FakeCloudApi &server)
{
    currentRun = &run;
    // Signs in against @p server with designated initialisers for the company name and API key.
    // The scene's pages then talk to that server.
    signInCloud(run, server, {.companyName = QStringLiteral("ร้านตัวอย่าง"), .apiKey = QStringLiteral("KEY")});
}

// The default prepare step: the normal sample cloud.
void signIn(TestApp &run)
{
    signInTo(run, cloud());
}

/** Shows the page's state as the shell's body, loads again, then runs @p act on it. */
template<class State>
std::function<void(QQuickItem *)> shown(std::function<void(State *)> act = {})
{
    // If there is no current run, or no loaded page state is found, nothing else is done.
    return [act](QQuickItem *root) {
        auto *state = currentRun ? showLoadedPage<State>(*currentRun, root) : nullptr;
        // @p act is posted as a queued call, so it runs on a later pass of the event loop, after
        // the page has been shown and its load started.
        if (state && act)
            QMetaObject::invokeMethod(
                state, [state, act] { act(state); }, Qt::QueuedConnection);
    };
}

// Wraps @p view in a one-line QML file; for example, "StockBalance" becomes "import
// Quelmar\nStockBalance {}\n". Scenes sign in to the normal cloud unless their prepare step is
// replaced afterwards.
Scene scene(const QString &name, const QByteArray &view, QSize size, std::function<void(QQuickItem *)> act)
{
    Scene s;
    s.name = name;
    s.size = size;
    s.qml = "import Quelmar\n" + view + " {}\n";
    s.prepare = signIn;
    s.act = std::move(act);
    s.settleMs = 900;
    return s;
}

void both(const QString &name, const QByteArray &view, std::function<void(QQuickItem *)> act)
{
    // Holds every registration for the run. Each RegisterScene sits on the heap, so it keeps one
    // address as the vector grows.
    static std::vector<std::unique_ptr<RegisterScene>> kept;
    kept.push_back(std::make_unique<RegisterScene>(scene(name + QStringLiteral("_narrow"), view, narrowSize, act)));
    kept.push_back(std::make_unique<RegisterScene>(scene(name + QStringLiteral("_wide"), view, wideSize, act)));
}

// The lambda runs once, while this file's statics are initialised, and registers every scene. The
// bool itself is not read.
const bool registered = [] {
    both(QStringLiteral("cloud_stock_balance"), "StockBalance", shown<StockBalanceState>());
    both(QStringLiteral("cloud_stock_balance_locations"), "StockBalance",
         shown<StockBalanceState>([](StockBalanceState *s) { QTimer::singleShot(300, s, [s] { s->showLocations(0); }); }));
    both(QStringLiteral("cloud_stock_balance_print_choice"), "StockBalance",
         shown<StockBalanceState>([](StockBalanceState *s) { QTimer::singleShot(300, s, [s] { s->askPrintMode(); }); }));
    // Turns on all warehouses and zero stock, then starts printing with pictures. Only the item
    // 8850001000025 gets its picture at once; every other picture gets a held reply, so the dialog
    // shows a partial count. Nothing here removes the handler from the shared server, and both the
    // narrow and the wide scene install it.
    both(QStringLiteral("cloud_stock_balance_print_progress"), "StockBalance", shown<StockBalanceState>([](StockBalanceState *s) {
             QTimer::singleShot(300, s, [s] {
                 s->setAllWarehouses(true);
                 s->setIncludeZero(true);
                 // Pictures that take their time: the dialog shows the count so far.
                 cloud().on(QStringLiteral("getItemImage"), [](const FakeCloudRequest &request) {
                     if (request.queryValue(QStringLiteral("itemCode")) == QStringLiteral("8850001000025"))
                         return FakeCloudReply::raw(200, sampleBottlePicture(160), "image/png");
                     return FakeCloudReply::ok(Json()).held();
                 });
                 s->askPrintMode();
                 s->choosePrintMode(StockBalanceState::WithPictures);
             });
         }));
    // No code is set, so the item check shows its empty state.
    both(QStringLiteral("cloud_item_info_empty"), "ItemInfoScreen", shown<ItemInfoScreenState>());
    // The code of the second item; lookup is answered by getStockBalanceByItem.
    both(QStringLiteral("cloud_item_info"), "ItemInfoScreen", shown<ItemInfoScreenState>([](ItemInfoScreenState *s) {
             s->setCode(QStringLiteral("8851234000017"));
             s->lookup();
         }));
    // The three history views all use the same state type.
    both(QStringLiteral("cloud_receive_history"), "ReceiveHistoryScreen", shown<HistoryScreenState>());
    both(QStringLiteral("cloud_issue_history"), "IssueHistoryScreen", shown<HistoryScreenState>());
    both(QStringLiteral("cloud_item_movement"), "ItemMovementScreen", shown<HistoryScreenState>());
    both(QStringLiteral("cloud_history_date_picker"), "ItemMovementScreen",
         shown<HistoryScreenState>([](HistoryScreenState *s) { QTimer::singleShot(300, s, [s] { s->pickDate(true); }); }));
    static std::vector<std::unique_ptr<RegisterScene>> extremes;
    // Shot at the narrow size only. The stock list also turns on zero stock.
    for (const auto &[name, view] : {std::pair{"cloud_extremes_stock_balance", "StockBalance"},
                                     std::pair{"cloud_extremes_receive_history", "ReceiveHistoryScreen"},
                                     std::pair{"cloud_extremes_item_movement", "ItemMovementScreen"}}) {
        const QByteArray qml(view);
        Scene extreme = view == QByteArray("StockBalance")
                            ? scene(QString::fromLatin1(name), qml, narrowSize, shown<StockBalanceState>([](StockBalanceState *s) {
                                  s->setIncludeZero(true);
                              }))
                            : scene(QString::fromLatin1(name), qml, narrowSize, shown<HistoryScreenState>());
        // Replaces the signIn that scene() set, so these pages read the extreme figures.
        extreme.prepare = [](TestApp &run) { signInTo(run, extremeCloud()); };
        extremes.push_back(std::make_unique<RegisterScene>(std::move(extreme)));
    }
    Scene failed = scene(QStringLiteral("cloud_receive_history_failed"), "ReceiveHistoryScreen", narrowSize,
                         shown<HistoryScreenState>());
    // The failed and empty scenes likewise replace the sign-in after building the scene.
    failed.prepare = [](TestApp &run) { signInTo(run, failingCloud()); };
    extremes.push_back(std::make_unique<RegisterScene>(std::move(failed)));
    Scene stockFailed = scene(QStringLiteral("cloud_stock_balance_failed"), "StockBalance", narrowSize, shown<StockBalanceState>());
    stockFailed.prepare = [](TestApp &run) { signInTo(run, failingCloud()); };
    extremes.push_back(std::make_unique<RegisterScene>(std::move(stockFailed)));
    Scene stockEmpty = scene(QStringLiteral("cloud_stock_balance_empty"), "StockBalance", narrowSize, shown<StockBalanceState>());
    stockEmpty.prepare = [](TestApp &run) { signInTo(run, emptyCloud()); };
    extremes.push_back(std::make_unique<RegisterScene>(std::move(stockEmpty)));
    return true;
}();

} // namespace
} // namespace quelmar
