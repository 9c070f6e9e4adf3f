// The customer display with a sample PC program on loopback: standby, sale, payment with its
// QR code, in landscape and portrait, and the disconnected mark.
#include "scene_registry.h"

#include "config/wifi_config.h"
#include "fake_shop_pc.h"
#include "screens/wifi/customerdisplay/wifi_customer_display_screen_state.h"
#include "test_app.h"

#include <QQuickItem>

#include <chrono>

namespace quelmar {
namespace {

// The operation the display polls; each scene's prepare installs its own handler for it on the
// shared server.
const QString pollOp = QStringLiteral("customerDisplayGetState");

// One sale line. A null description leaves the key out, as item A-778 does, so the display gets
// one line without a description.
Json item(const char *code, const char *description, double qty, double price, double discount = 0)
{
    Json i = Json::object();
    i["item_code"] = code;
    if (description)
        i["description"] = description;
    i["qty"] = qty;
    i["price"] = price;
    i["discount"] = discount;
    return i;
}

// The totals are sent as preformatted strings and are not derived from the items here.
Json saleSnapshot()
{
    Json s = Json::object();
    s["version"] = 12;
    s["state"] = "SALE";
    s["company_name"] = "ร้านใจดี มินิมาร์ท";
    s["customer_name"] = "คุณสมหญิง รักดี";
    s["items"] = Json::array({item("8850999320014", "น้ำดื่มตราช้าง 600 มล.", 2, 15.5, 1),
                              item("8851234567890", "ขนมปังโฮลวีต", 1, 42),
                              item("A-778", nullptr, 3, 12.25),
                              item("8859876543210", "นมสดพาสเจอไรส์ รสจืด 830 มล. แพ็คคู่ราคาพิเศษ", 1, 1250)});
    s["total_price"] = "1,357.75";
    s["discount_total"] = "1.00";
    s["grand_total"] = "1,356.75";
    return s;
}

// Builds on the sale snapshot. Cash carries the amount paid and the change (1,500.00 against
// 1,356.75 gives 143.25). A transfer carries empty cash and change fields plus the QR payload and
// its amount.
Json paymentSnapshot(bool withQr)
{
    Json s = saleSnapshot();
    s["state"] = "PAYMENT";
    s["payment_type"] = withQr ? "TRANSFER" : "CASH";
    s["cash"] = withQr ? "" : "1,500.00";
    s["change"] = withQr ? "" : "143.25";
    if (withQr) {
        s["promptpay_payload"] =
            "00020101021229370016A000000677010111011300669123456785802TH530376454071356.756304A1B2";
        s["promptpay_amount"] = "฿1,356.75";
    }
    return s;
}

// The standby state carries only version, state and company name, with no items.
Json idleSnapshot()
{
    Json s = Json::object();
    s["version"] = 3;
    s["state"] = "IDLE";
    s["company_name"] = "ร้านใจดี มินิมาร์ท";
    return s;
}

FakeShopPc &pc()
{
    // Started once with no replies set; each scene's prepare installs the poll handler.
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        return s;
    }();
    return *server;
}

// Wraps a snapshot in the poll's envelope: result code 100, changed set to true, and the snapshot
// under data.
FakeReply answer(const Json &snapshot)
{
    Json body = Json::object();
    body["result_code"] = "100";
    body["changed"] = true;
    body["pc_version"] = "26.1.0.0";
    body["data"] = snapshot;
    return FakeReply::json(body);
}

/** The display with the sample PC program answering this snapshot (none: it answers nothing new). */
Scene display(const QString &name, QSize size, std::optional<Json> snapshot, bool thenFails = false)
{
    Scene scene;
    scene.name = name;
    scene.size = size;
    scene.qml = QByteArrayLiteral("import Quelmar\nWifiCustomerDisplayScreen {}\n");
    // Both values are copied into prepare and again into the handler, which stays installed on the
    // shared server after prepare returns.
    scene.prepare = [snapshot, thenFails](TestApp &run) {
        TestApp::await(WifiConfig::setServerUrl(run.context(), pc().baseUrl()));
        pc().on(pollOp, [snapshot, thenFails](const FakeRequest &request) {
            // Only the display's first request, for the whole state, is answered: a poll of the
            // scene before that reaches the shared PC program late must not take that answer.
            if (thenFails && request.queryValue(QStringLiteral("lastVersion")) != u"0")
                return FakeReply::raw(500, QByteArrayLiteral("busy"));
            // With no snapshot, the answer reports nothing changed, so the waiting scene never
            // receives a state.
            if (!snapshot) {
                Json body = Json::object();
                body["result_code"] = "100";
                body["changed"] = false;
                body["pc_version"] = "26.1.0.0";
                return FakeReply::json(body);
            }
            return answer(*snapshot);
        });
    };
    scene.act = [](QQuickItem *root) {
        // Quick ticks, so the failures of the disconnected scene come within its settle time.
        if (auto *state = root->findChild<WifiCustomerDisplayScreenState *>())
            state->setPollInterval(std::chrono::milliseconds(40));
    };
    // At the 40 ms interval set in act, 700 ms spans about seventeen poll ticks.
    scene.settleMs = 700;
    return scene;
}

// The two orientations use the same sides, 1024 and 640, swapped.
const QSize landscape(1024, 640);
const QSize portrait(640, 1024);

// No snapshot, so every poll is answered with changed set to false.
const RegisterScene waiting(display(QStringLiteral("wifi_customer_display_waiting"), landscape, std::nullopt));
const RegisterScene idle(display(QStringLiteral("wifi_customer_display_standby"), landscape, idleSnapshot()));
const RegisterScene sale(display(QStringLiteral("wifi_customer_display_sale"), landscape, saleSnapshot()));
const RegisterScene salePortrait(display(QStringLiteral("wifi_customer_display_sale_portrait"), portrait, saleSnapshot()));
const RegisterScene cash(display(QStringLiteral("wifi_customer_display_payment_cash"), landscape, paymentSnapshot(false)));
const RegisterScene qr(display(QStringLiteral("wifi_customer_display_payment_qr"), landscape, paymentSnapshot(true)));
const RegisterScene qrPortrait(display(QStringLiteral("wifi_customer_display_payment_qr_portrait"), portrait,
                                       paymentSnapshot(true)));
// With thenFails true, a request carrying lastVersion 0 gets the sale, and every other request
// gets a 500 reply with the body busy.
const RegisterScene disconnected(display(QStringLiteral("wifi_customer_display_disconnected"), landscape, saleSnapshot(),
                                         true));

} // namespace
} // namespace quelmar
