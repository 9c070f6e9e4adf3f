// The Wi-Fi screens with a sample PC program on loopback.
#include "scene_registry.h"

#include "sample_picture.h"

#include "config/wifi_config.h"
#include "fake_shop_pc.h"
#include "providers/app_state.h"
#include "screens/wifi/wifi_item_info_screen_state.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QQuickItem>

namespace quelmar {
namespace {

// Builds the product answer for a lookup. Only minStock and priceLevel vary between scenes: for
// example, product(24, false) for the product scene and product(0, true) for the price-by-quantity
// one.
Json product(double minStock, bool priceLevel)
{
    Json p = Json::object();
    p["ItemCode"] = "8850999320014";
    p["ItemDescription1"] = "น้ำดื่มตราช้าง 600 มล.";
    p["ItemDescription2"] = "แพ็ค 12 ขวด";
    p["UnitName"] = "แพ็ค";
    p["ItemGroupName"] = "เครื่องดื่ม";
    p["PriceUnit"] = 65.0;
    p["MinStock"] = minStock;
    p["EnablePriceLevel"] = priceLevel;
    return p;
}

// One inventory row for getInventoryByItemCode. The quantity may be fractional or negative, as the
// 2.5 and -7 rows show, and the location name may be empty.
Json row(const char *code, const char *name, double qty, bool picture)
{
    Json r = Json::object();
    r["LocationCode"] = code;
    r["LocationName"] = name;
    r["WhouseName"] = "หน้าร้าน";
    r["OnhandQty"] = qty;
    r["HasImage"] = picture;
    r["ImageDate"] = "2026-12-01 10:00:00";
    return r;
}

/** The sample PC program shared by the scenes of one run. */
FakeShopPc &pc()
{
    // Built on the first call only, so every scene in the run shares this server and its fixed
    // replies for the connection test, the warehouse list and the thumbnail; replies for each
    // scene are set later, in prepare.
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        s->reply(QStringLiteral("testConnectDB"), FakeReply::ok(Json::object()));
        Json warehouses = Json::array();
        // Two warehouses, codes 01 and 02, each made into an object with WhouseCode and
        // WhouseName.
        for (const auto &[code, name] : {std::pair{"01", "หน้าร้าน"}, std::pair{"02", "โกดังหลังร้าน"}}) {
            Json w = Json::object();
            w["WhouseCode"] = code;
            w["WhouseName"] = name;
            warehouses.push_back(w);
        }
        s->reply(QStringLiteral("getWarehouses"), FakeReply::ok(warehouses));
        s->reply(QStringLiteral("getItemThumbnail"), FakeReply::raw(200, sampleBottlePicture(320), QByteArrayLiteral("image/png")));
        return s;
    }();
    return *server;
}

// Signs in to the shared server as a sample user; it serves directly as a scene's prepare and is
// also called inside itemInfo's.
void signIn(TestApp &run)
{
    signInWifi(run, pc().baseUrl(),
               {.user = {.userCode = QStringLiteral("U01"), .firstName = QStringLiteral("สมชาย"), .lastName = QStringLiteral("ใจดี")}});
}

/** Item info after a lookup whose answer the PC program gives as set here. */
Scene itemInfo(const QString &name, Json productAnswer, Json rows, int answerDelayMs = 0)
{
    Scene scene;
    scene.name = name;
    scene.size = QSize(420, 1100);
    scene.qml = QByteArrayLiteral("import Quelmar\nWifiItemInfoScreen {}\n");
    // Replies are set in prepare, not at registration. All itemInfo scenes share one server, and
    // every registration runs during static initialization, before any scene.
    scene.prepare = [productAnswer, rows, answerDelayMs](TestApp &run) {
        signIn(run);
        pc().reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(productAnswer).after(answerDelayMs));
        pc().reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(rows));
    };
    // Looks up the same code that product() answers with, so the answer matches the scanned
    // barcode.
    scene.act = [](QQuickItem *root) {
        if (auto *state = root->findChild<WifiItemInfoScreenState *>())
            state->_lookup(QStringLiteral("8850999320014"));
    };
    // A delayed answer gets a short settle so the capture shows the screen still waiting:
    // itemBusy's 5000 ms delay against 300 ms. An immediate answer gets 600 ms.
    scene.settleMs = answerDelayMs > 0 ? 300 : 600;
    return scene;
}

// Has neither a prepare nor an act, so nothing is seeded before the view is made.
const RegisterScene urlFirstRun(Scene{QStringLiteral("wifi_url_setting_first_run"), QSize(420, 800),
                                      QByteArrayLiteral("import Quelmar\nWifiUrlSettingScreen { showChangeMode: true }\n"),
                                      {}, {}, 300});

// Pushed over the login: the stack would give it its back arrow; a scene has no stack beneath.
const RegisterScene urlChange(Scene{QStringLiteral("wifi_url_setting_change_form"), QSize(420, 800),
                                    QByteArrayLiteral("import Quelmar\nWifiUrlSettingScreen { showBack: true }\n"),
                                    [](TestApp &run) {
                                        // Awaited so the URL is stored before prepare returns and
                                        // the view is made.
                                        TestApp::await(WifiConfig::setServerUrl(run.context(), pc().baseUrl()));
                                    },
                                    {}, 300});

const RegisterScene login(Scene{QStringLiteral("wifi_login_connected"), QSize(420, 820),
                                QByteArrayLiteral("import Quelmar\nWifiLoginScreen {}\n"),
                                [](TestApp &run) {
                                    TestApp::await(WifiConfig::setServerUrl(run.context(), pc().baseUrl()));
                                },
                                {}, 500});

const RegisterScene warehouses(Scene{QStringLiteral("wifi_select_warehouse"), QSize(420, 600),
                                     QByteArrayLiteral("import Quelmar\nWifiSelectWarehouseScreen {}\n"),
                                     [](TestApp &run) {
                                         TestApp::await(WifiConfig::setServerUrl(run.context(), pc().baseUrl()));
                                     },
                                     {}, 500});

// signIn is passed directly as prepare, since it takes a TestApp &.
const RegisterScene menu(Scene{QStringLiteral("wifi_main_menu"), QSize(420, 1000),
                               QByteArrayLiteral("import Quelmar\nWifiMainMenuScreen {}\n"), signIn, {}, 300});

// Signed in like the menu, but with no act, so the item screen is captured before any lookup.
const RegisterScene itemEmpty(Scene{QStringLiteral("wifi_item_info_empty"), QSize(420, 700),
                                    QByteArrayLiteral("import Quelmar\nWifiItemInfoScreen {}\n"), signIn, {}, 300});

const RegisterScene itemLow(itemInfo(QStringLiteral("wifi_item_info_product"), product(24, false),
                                     Json::array({row("A1-01", "ชั้น A1 ช่อง 1", 10, true), row("B2-03", "ชั้น B2 ช่อง 3", 2.5, true)})));
// An empty array of rows gives the product with no stock locations.
const RegisterScene itemNone(itemInfo(QStringLiteral("wifi_item_info_no_stock"), product(5, false), Json::array()));
const RegisterScene itemNegative(itemInfo(QStringLiteral("wifi_item_info_negative"), product(5, false),
                                          Json::array({row("A1-01", "ชั้น A1 ช่อง 1", 3, false), row("C1", "", -7, false)})));
const RegisterScene itemPriceLevel(itemInfo(QStringLiteral("wifi_item_info_price_by_quantity"), product(0, true),
                                            Json::array({row("A1-01", "ชั้น A1 ช่อง 1", 48, false)})));
// No rows and a 5000 ms answer delay, which makes settleMs 300.
const RegisterScene itemBusy(itemInfo(QStringLiteral("wifi_item_info_busy"), product(5, false), Json::array(), 5000));

} // namespace
} // namespace quelmar
