// The stock count list pages with sample documents, locations and item lines from a PC
// program on loopback: the documents, the date picker, the locations and the item lines.
#include "scene_registry.h"

#include "fake_shop_pc.h"
#include "screens/wifi/stockcount/wifi_stock_count_item_list_screen_state.h"
#include "screens/wifi/stockcount/wifi_stock_count_order_screen_state.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QQuickItem>

namespace quelmar {
namespace {

// Builds one count line with camel-case keys. Only counted lines get a countedDate. In the
// samples, diff is counted minus on hand: 1248-1250 gives -2, and 9.5-8 gives 1.5.
Json item(const char *code, const char *name, double counted, double onHand, double diff, bool isCounted)
{
    // A braced list of key and value pairs builds a JSON object.
    Json r{{"itemCode", code}, {"itemDescription1", name}, {"countedQty", counted},
           {"onhandQty", onHand}, {"diffQty", diff}, {"stockCountRunning", 1}};
    if (isCounted)
        r["countedDate"] = "2026-12-15 10:00:00";
    return r;
}

FakeShopPc &pc()
{
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        // Three documents: one with every field, one with no status or remark, and one with
        // neither number nor count type.
        s->reply(QStringLiteral("stockCountGetOrderList"),
                 FakeReply::ok(Json::array({
                     Json{{"warehouseCode", "01"}, {"orderNumber", "SC2612-0003"}, {"orderDate", "15/12/2026"},
                          {"stockCountType", "นับทั้งคลัง"}, {"orderStatus", "กำลังนับ"}, {"remark", "ปิดงวดสิ้นปี"}},
                     Json{{"warehouseCode", "01"}, {"orderNumber", "SC2612-0002"}, {"orderDate", "12/12/2026"},
                          {"stockCountType", "นับบางที่จัดเก็บ"}},
                     Json{{"warehouseCode", "01"}, {"orderDate", "09/12/2026"}, {"orderStatus", "ปิดแล้ว"}},
                 })));
        // Three locations: fully counted (10 of 10), partly counted (3 of 10), and "RET" with no
        // name and 0 of 0 lines.
        s->reply(QStringLiteral("stockCountGetLocationList"),
                 FakeReply::ok(Json::array({
                     Json{{"locationCode", "A1-01"}, {"locationName", "ชั้น A1 ช่อง 1"}, {"countedLine", 10}, {"totalLine", 10}},
                     Json{{"locationCode", "B2-03"}, {"locationName", "ชั้น B2 ช่อง 3"}, {"countedLine", 3}, {"totalLine", 10}},
                     Json{{"locationCode", "RET"}, {"countedLine", 0}, {"totalLine", 0}},
                 })));
        // Three counted lines and one uncounted line, which has 0 counted against 480 on hand.
        s->reply(QStringLiteral("stockCountGetItemByLocation"),
                 FakeReply::ok(Json::array({
                     item("8850999320014", "น้ำดื่มตราช้าง 600 มล.", 1248, 1250, -2, true),
                     item("8851234000017", "กาแฟกระป๋อง เอสเปรสโซ่", 9.5, 8, 1.5, true),
                     item("8850003000048", "โซดา 325 มล.", 36, 36, 0, true),
                     item("8850004000055", "นมถั่วเหลือง ยูเอชที", 0, 480, -480, false),
                 })));
        return s;
    }();
    return *server;
}

void signIn(TestApp &run)
{
    useShopPc(run, pc().baseUrl());
}

Scene countScene(const QString &name, QByteArray qml, std::function<void(QQuickItem *)> act = {}, QSize size = QSize(420, 900))
{
    Scene scene;
    scene.name = name;
    scene.size = size;
    scene.qml = QByteArrayLiteral("import Quelmar\n") + qml;
    scene.prepare = signIn;
    scene.act = std::move(act);
    scene.settleMs = 700;
    return scene;
}

// The braces sit in parentheses so QML reads them as an object expression, not as a block.
const QByteArray orderArg = "({orderNumber: \"SC2612-0003\", warehouseCode: \"01\"})";
const QByteArray locationArg = "({locationCode: \"A1-01\", locationName: \"ชั้น A1 ช่อง 1\"})";

const RegisterScene orders(countScene(QStringLiteral("wifi_stock_count_orders"), "WifiStockCountOrderScreen {}\n"));
const RegisterScene ordersWide(countScene(QStringLiteral("wifi_stock_count_orders_wide"), "WifiStockCountOrderScreen {}\n", {},
                                          QSize(1000, 700)));
const RegisterScene datePicker(countScene(QStringLiteral("wifi_stock_count_date_picker"), "WifiStockCountOrderScreen {}\n",
                                          [](QQuickItem *root) {
                                              // pickDate(true) opens the date picker.
                                              if (auto *s = root->findChild<WifiStockCountOrderScreenState *>())
                                                  s->pickDate(true);
                                          }));
// A week in which the PC program holds no document.
const RegisterScene noOrders(countScene(QStringLiteral("wifi_stock_count_orders_none"), "WifiStockCountOrderScreen {}\n",
                                        [](QQuickItem *root) {
                                            // The reply on the shared server is swapped for an
                                            // empty array, then load() fetches the list again
                                            // against it.
                                            if (auto *s = root->findChild<WifiStockCountOrderScreenState *>()) {
                                                pc().reply(QStringLiteral("stockCountGetOrderList"), FakeReply::ok(Json::array()));
                                                s->load();
                                            }
                                        }));
// The location screen is given the first sample document.
const RegisterScene locations(countScene(QStringLiteral("wifi_stock_count_locations"),
                                         "WifiStockCountLocationScreen { order: " + orderArg + " }\n"));
const RegisterScene items(countScene(QStringLiteral("wifi_stock_count_items"),
                                     "WifiStockCountItemListScreen { order: " + orderArg + "; location: " + locationArg + " }\n"));
const RegisterScene uncounted(countScene(QStringLiteral("wifi_stock_count_items_uncounted"),
                                         "WifiStockCountItemListScreen { order: " + orderArg + "; location: " + locationArg + " }\n",
                                         [](QQuickItem *root) {
                                             // Only the uncounted line, the soy milk, should
                                             // remain under this filter.
                                             if (auto *s = root->findChild<WifiStockCountItemListScreenState *>())
                                                 s->setOnlyUncounted(true);
                                         }));

} // namespace
} // namespace quelmar
