// The order pickers with sample data from a PC program on loopback: the sale list, its location
// choice, the receipt list, the customer list and the storage location sheet.
#include "scene_registry.h"

#include "fake_shop_pc.h"
#include "screens/wifi/order/pickers/wifi_location_picker_screen_state.h"
#include "screens/wifi/order/pickers/wifi_order_product_picker_screen_state.h"
#include "screens/wifi/order/pickers/wifi_partner_picker_screen_state.h"
#include "test_app.h"
#include "wifi_sign_in.h"

#include <QQuickItem>

namespace quelmar {
namespace {

// Builds one stock row in warehouse "01" with a fixed unit and group. The summary, the active item
// list and the location lines all reuse it, with only the code, the name and the on-hand quantity
// changing.
Json itemOf(const char *code, const char *name, double qty)
{
    Json r = Json::object();
    r["WhouseCode"] = "01";
    r["WhouseName"] = "หน้าร้าน";
    r["ItemCode"] = code;
    r["ItemDescription1"] = name;
    r["UnitName"] = "แพ็ค";
    r["ItemGroupName"] = "เครื่องดื่ม";
    r["OnhandQty"] = qty;
    return r;
}

// Built once on first use and kept for the whole process, so every scene in this file talks to the
// same server and the same canned answers.
FakeShopPc &pc()
{
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        // On-hand quantities of 1250, 8.5 and -3 give a whole, a fractional and a negative
        // balance.
        s->reply(QStringLiteral("getStockBalanceSummary"),
                 FakeReply::ok(Json::array({itemOf("8850999320014", "น้ำดื่มตราช้าง 600 มล.", 1250),
                                            itemOf("8851234000017", "กาแฟกระป๋อง เอสเปรสโซ่", 8.5),
                                            itemOf("8850003000048", "โซดา 325 มล.", -3)})));
        // Every active item has quantity 0. Only the water's code also appears in the summary
        // above.
        s->reply(QStringLiteral("getActiveItemList"),
                 FakeReply::ok(Json::array({itemOf("8850999320014", "น้ำดื่มตราช้าง 600 มล.", 0),
                                            itemOf("8850004000055", "นมถั่วเหลือง ยูเอชที", 0),
                                            itemOf("8850001000025", "ชาเขียวพร้อมดื่ม 500 มล.", 0)})));
        // The water's locations: two lines, the second with an empty location name.
        Json locations = Json::array();
        // Every tuple uses a double such as 1000.0. The braced list deduces one
        // std::initializer_list type, so an int in one tuple would give a different tuple type and
        // fail to compile.
        for (const auto &[code, name, qty] : {std::tuple{"A1-01", "ชั้น A1 ช่อง 1", 1000.0}, std::tuple{"B2-03", "", 250.0}}) {
            Json l = itemOf("8850999320014", "น้ำดื่มตราช้าง 600 มล.", qty);
            l["LocationCode"] = code;
            l["LocationName"] = name;
            locations.push_back(l);
        }
        // The coffee is kept at many places: its choice scrolls.
        Json many = Json::array();
        // Forty coffee lines, C-1 to C-40, with quantities 2.0*i, so from 2 to 80.
        for (int i = 1; i <= 40; ++i) {
            Json l = itemOf("8851234000017", "กาแฟกระป๋อง เอสเปรสโซ่", 2.0 * i);
            l["LocationCode"] = "C-" + std::to_string(i);
            l["LocationName"] = "ชั้นวาง C ช่อง " + std::to_string(i);
            many.push_back(l);
        }
        // Both arrays are copied into the handler, so they outlive the static initializer that
        // built them.
        s->on(QStringLiteral("getStockBalanceByItemLocation"), [locations, many](const FakeRequest &request) {
            // The raw request body is searched for the coffee code instead of a parsed field. Any
            // body that contains it gets the 40 lines, and every other request gets the water's
            // two.
            return FakeReply::ok(request.body.contains("8851234000017") ? many : locations);
        });
        // Three customers: one with a name and two address lines, one with a name only, and one
        // with no name and only Address1.
        s->reply(QStringLiteral("getCustomers"),
                 FakeReply::ok(parseJson(QByteArray(R"([
                    {"CustomerCode":"C0001","CustomerName":"ร้านป้าแดง","Address1":"12/3 ถนนสุขุมวิท","Address2":"บางนา กรุงเทพฯ"},
                    {"CustomerCode":"C0002","CustomerName":"มินิมาร์ท สองพี่น้อง"},
                    {"CustomerCode":"C0003","Address1":"ตลาดสด"}])"))));
        return s;
    }();
    return *server;
}

void signIn(TestApp &run)
{
    useShopPc(run, pc().baseUrl());
}

// The act defaults to empty, so the scene shows the screen as loaded. The default window is
// 420x800.
Scene pickerScene(const QString &name, QByteArray qml, std::function<void(QQuickItem *)> act = {}, QSize size = QSize(420, 800))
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

// The location sheet gets its list straight from QML, not from the server. There are four entries:
// a code with a name, a code only, another code with a name, and an empty object.
const QByteArray sheet = QByteArrayLiteral(R"(WifiLocationPickerScreen {
    subtitle: "8850999320014  •  น้ำดื่มตราช้าง 600 มล."
    locations: [{ locationCode: "A1-01", locationName: "ชั้น A1 ช่อง 1" }, { locationCode: "B2-03" },
                { locationCode: "RCV", locationName: "จุดรับของ" }, {}]
}
)");

const RegisterScene sale(pickerScene(QStringLiteral("wifi_pickers_product_sale"),
                                     QByteArrayLiteral("WifiOrderProductPickerScreen { docType: \"SALE\" }\n")));
const RegisterScene saleWide(pickerScene(QStringLiteral("wifi_pickers_product_sale_wide"),
                                         QByteArrayLiteral("WifiOrderProductPickerScreen { docType: \"SALE\" }\n"), {},
                                         QSize(1000, 600)));
// If the state is not found, the act does nothing and the plain list is what gets shot.
const RegisterScene choice(pickerScene(QStringLiteral("wifi_pickers_product_location_choice"),
                                       QByteArrayLiteral("WifiOrderProductPickerScreen { docType: \"SALE\" }\n"),
                                       [](QQuickItem *root) {
                                           // The water: stock at two locations.
                                           if (auto *state = root->findChild<WifiOrderProductPickerScreenState *>())
                                               state->pick(3);
                                       }));
// Finds the coffee by its caption in the state's row model instead of using a fixed index. It
// calls pick on every row whose caption is the coffee code.
const RegisterScene manyChoices(pickerScene(QStringLiteral("wifi_pickers_product_location_choice_many"),
                                            QByteArrayLiteral("WifiOrderProductPickerScreen { docType: \"SALE\" }\n"),
                                            [](QQuickItem *root) {
                                                auto *state = root->findChild<WifiOrderProductPickerScreenState *>();
                                                // The rows are read through the meta-object property
                                                // "rows". The pointer is null when either the state
                                                // or the model is missing, and then the loop below
                                                // never runs.
                                                auto *rows = state ? state->property("rows").value<QAbstractItemModel *>() : nullptr;
                                                // roleNames().key gives -1 when no role is called
                                                // "caption". Data for that role then reads as an
                                                // empty string, so no row matches.
                                                const int caption = rows ? rows->roleNames().key("caption", -1) : -1;
                                                for (int i = 0; rows && i < rows->rowCount(); ++i) {
                                                    // The loop has no break, so each matching row is
                                                    // picked in turn.
                                                    if (rows->index(i, 0).data(caption).toString() == u"8851234000017")
                                                        state->pick(i);
                                                }
                                            }));
const RegisterScene receipt(pickerScene(QStringLiteral("wifi_pickers_product_receipt"),
                                        QByteArrayLiteral("WifiOrderProductPickerScreen { docType: \"RECEIVE\" }\n")));
const RegisterScene customers(pickerScene(QStringLiteral("wifi_pickers_partner_customers"),
                                          QByteArrayLiteral("WifiPartnerPickerScreen { docType: \"SALE\" }\n")));
const RegisterScene locations(pickerScene(QStringLiteral("wifi_pickers_location_sheet"), sheet));
// The search text is a substring of none of the sheet's codes or names.
const RegisterScene noMatch(pickerScene(QStringLiteral("wifi_pickers_location_sheet_no_match"), sheet, [](QQuickItem *root) {
    if (auto *state = root->findChild<WifiLocationPickerScreenState *>())
        state->setSearchText(QStringLiteral("ไม่มี"));
}));

} // namespace
} // namespace quelmar
