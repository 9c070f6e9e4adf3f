// The Wi-Fi stock list with sample rows from a PC program on loopback: filters off and on,
// nothing found, and an item's location dialog.
#include "scene_registry.h"

#include "sample_picture.h"

#include "fake_shop_pc.h"
#include "screens/wifi/wifi_stock_balance_screen_state.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace quelmar {
namespace {

// The fields that differ between the sample stock rows. rowOf fills in everything else.
struct Sample {
    const char *code;
    const char *name;
    const char *warehouse;
    double qty;
    double min;
    double max;
    bool picture;
};

// Builds one summary row. Warehouse "02" gets the back-store name and every other code gets the
// front-store name. The second description, the unit, the group and the picture date are the same
// for every row.
Json rowOf(const Sample &s)
{
    // Compared as std::string because comparing the char pointers would compare addresses, not
    // text.
    const bool back = std::string(s.warehouse) == "02";
    Json r = Json::object();
    r["WhouseCode"] = s.warehouse;
    r["WhouseName"] = back ? "โกดังหลังร้าน" : "หน้าร้าน";
    r["ItemCode"] = s.code;
    r["ItemDescription1"] = s.name;
    r["ItemDescription2"] = "แพ็ค 12";
    r["UnitName"] = "แพ็ค";
    r["ItemGroupCode"] = "DRK";
    r["ItemGroupName"] = "เครื่องดื่ม";
    r["OnhandQty"] = s.qty;
    r["MinStock"] = s.min;
    r["MaxStock"] = s.max;
    r["HasImage"] = s.picture;
    r["ImageDate"] = "2026-12-01 10:00:00";
    return r;
}

// Eight rows covering these cases: above minimum, below minimum (8 against 24), zero, negative
// (-3), fractional with no minimum or maximum (36.5 with 0 and 0), above maximum in warehouse "02"
// (480 against 400), zero in "02", and one in range. Four of them have a picture.
Json sampleRows()
{
    Json rows = Json::array();
    for (const Sample &s : {Sample{"8850999320014", "น้ำดื่มตราช้าง 600 มล.", "01", 1250, 24, 2000, true},
                            Sample{"8851234000017", "กาแฟกระป๋อง เอสเปรสโซ่", "01", 8, 24, 120, false},
                            Sample{"8850001000025", "ชาเขียวพร้อมดื่ม 500 มล.", "01", 0, 12, 60, false},
                            Sample{"8850002000031", "น้ำส้มคั้น 100% 1 ลิตร", "01", -3, 6, 30, true},
                            Sample{"8850003000048", "โซดา 325 มล.", "01", 36.5, 0, 0, false},
                            Sample{"8850004000055", "นมถั่วเหลือง ยูเอชที", "02", 480, 50, 400, true},
                            Sample{"8850005000062", "น้ำแร่ธรรมชาติ 1.5 ลิตร", "02", 0, 10, 100, false},
                            Sample{"8850006000079", "เครื่องดื่มเกลือแร่ 250 มล.", "01", 64, 12, 96, false}})
        rows.push_back(rowOf(s));
    return rows;
}

FakeShopPc &pc()
{
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        // The same eight rows come back whatever the request asks, so the server filters nothing.
        s->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(sampleRows()));
        // Every thumbnail request gets the same 160-sized bottle picture as PNG.
        s->reply(QStringLiteral("getItemThumbnail"), FakeReply::raw(200, sampleBottlePicture(160), QByteArrayLiteral("image/png")));
        Json locations = Json::array();
        // The water's three locations. "RET" has an empty name and a negative quantity of -2.
        for (const auto &[code, name, qty] : {std::tuple{"A1-01", "ชั้น A1 ช่อง 1", 1000.0}, std::tuple{"B2-03", "ชั้น B2 ช่อง 3", 250.0},
                                              std::tuple{"RET", "", -2.0}}) {
            Json l = rowOf({"8850999320014", "น้ำดื่มตราช้าง 600 มล.", "01", qty, 24, 2000, true});
            l["LocationCode"] = code;
            l["LocationName"] = name;
            locations.push_back(l);
        }
        // The canned coffee lies at hundreds of places with long names.
        Json many = Json::array();
        // 400 coffee lines, L1 to L400, with quantities 1000*i + 0.5, so from 1000.5 up to
        // 400000.5, each with a long name.
        for (int i = 1; i <= 400; ++i) {
            Json l = rowOf({"8851234000017", "กาแฟกระป๋อง เอสเปรสโซ่", "01", 1000.0 * i + 0.5, 24, 120, false});
            l["LocationCode"] = "L" + std::to_string(i);
            l["LocationName"] = "ชั้นวางหลังร้าน ติดประตูทางออกด้านโกดัง แถวที่ " + std::to_string(i);
            many.push_back(l);
        }
        // The soda has no location on record.
        s->on(QStringLiteral("getStockBalanceByItemLocation"), [locations, many](const FakeRequest &request) {
            // The item code is read from the JSON body. A missing key gives an empty string, which
            // gets the water's locations.
            const std::string code = request.json().value("item_code", "");
            // The soda gets an empty array and the coffee gets the 400 lines. Any other code,
            // known or not, gets the water's three.
            return FakeReply::ok(code == "8850003000048" ? Json::array() : code == "8851234000017" ? many : locations);
        });
        return s;
    }();
    return *server;
}

void signIn(TestApp &run)
{
    useShopPc(run, pc().baseUrl());
}

/** The same rows from a PC program that never sends a picture: every card's picture is loading. */
FakeShopPc &slowPicturesPc()
{
    // A second server with its own port. Every row is marked as having a picture, but thumbnail
    // requests are never answered.
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        Json rows = sampleRows();
        // Iterated by reference, so the flag is changed inside the rows array itself.
        for (Json &row : rows)
            row["HasImage"] = true;
        s->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(rows));
        s->reply(QStringLiteral("getItemThumbnail"), FakeReply::noAnswer());
        return s;
    }();
    return *server;
}

WifiStockBalanceScreenState *stateOf(QQuickItem *root)
{
    return root->findChild<WifiStockBalanceScreenState *>();
}

// The act is wrapped so that a missing state or an empty act does nothing.
Scene stockScene(const QString &name, std::function<void(WifiStockBalanceScreenState *)> act, QSize size = QSize(420, 900))
{
    Scene scene;
    scene.name = name;
    scene.size = size;
    scene.qml = QByteArrayLiteral("import Quelmar\nWifiStockBalanceScreen {}\n");
    scene.prepare = signIn;
    scene.act = [act](QQuickItem *root) {
        if (auto *state = stateOf(root); state && act)
            act(state);
    };
    scene.settleMs = 700;
    return scene;
}

const RegisterScene plain(stockScene(QStringLiteral("wifi_stock_balance"), {}));
// Built with the usual scene, then prepare is swapped so the sign-in goes to the server that never
// sends pictures.
const RegisterScene picturesLoading([] {
    Scene scene = stockScene(QStringLiteral("wifi_stock_balance_pictures_loading"), {});
    scene.prepare = [](TestApp &run) { useShopPc(run, slowPicturesPc().baseUrl()); };
    return scene;
}());
const RegisterScene narrow(stockScene(QStringLiteral("wifi_stock_balance_narrow"), {}, QSize(320, 600)));
const RegisterScene wide(stockScene(QStringLiteral("wifi_stock_balance_wide"), {}, QSize(1000, 700)));
const RegisterScene allAndZero(stockScene(QStringLiteral("wifi_stock_balance_all_warehouses"), [](WifiStockBalanceScreenState *s) {
    s->setAllWarehouses(true);
    s->setIncludeZero(true);
}));
const RegisterScene outAndLow(stockScene(QStringLiteral("wifi_stock_balance_out_and_low"), [](WifiStockBalanceScreenState *s) {
    s->setOutOfStock(true);
    s->setLow(true);
}));
const RegisterScene nothing(stockScene(QStringLiteral("wifi_stock_balance_nothing_found"), [](WifiStockBalanceScreenState *s) {
    s->setSearchText(QStringLiteral("ไม่มีสินค้านี้"));
}));
const RegisterScene locations(stockScene(QStringLiteral("wifi_stock_balance_locations"), [](WifiStockBalanceScreenState *s) {
    s->showLocations(0);
}));
const RegisterScene locationsClose(stockScene(QStringLiteral("focus_ring_stock_locations"), [](WifiStockBalanceScreenState *s) {
    s->showLocations(0);
    // The page is the state's parent. The close button is focused by tabbing after 500 ms.
    if (auto *page = qobject_cast<QQuickItem *>(s->parent()))
        focusByTabLater(page, QStringLiteral("closeLocations"), 500);
}));
// Scrolled to the last of the coffee's lines once the dialog shows them.
void scrollToEndLater(QQuickItem *root, int ms)
{
    // Retries every 50 ms, with no limit, until the "locationScroller" is visible and has height.
    // It then scrolls to the bottom. For example, with contentHeight 2000 and height 600, contentY
    // becomes 1400. The search starts from the window's content item, so an item outside the
    // page's own tree is found as well.
    QTimer::singleShot(ms, root, [root] {
        // Before the page has a window there is nothing to search, so the pointer stays null and
        // the timer retries.
        QQuickItem *scroller = root->window() ? root->window()->contentItem()->findChild<QQuickItem *>(QStringLiteral("locationScroller")) : nullptr;
        if (scroller && scroller->isVisible() && scroller->height() > 0)
            scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        else
            scrollToEndLater(root, 50);
    });
}
const RegisterScene manyLocations(stockScene(QStringLiteral("wifi_stock_balance_many_locations"), [](WifiStockBalanceScreenState *s) {
    // Index 1 of the state's rows. The scroll is first tried after 300 ms.
    s->showLocations(1);
    if (auto *page = qobject_cast<QQuickItem *>(s->parent()))
        scrollToEndLater(page, 300);
}));
const RegisterScene noMinMax(stockScene(QStringLiteral("wifi_stock_balance_no_min_max"), [](WifiStockBalanceScreenState *s) {
    s->showLocations(2); // the soda: neither minimum nor maximum, no location
}));

} // namespace
} // namespace quelmar
