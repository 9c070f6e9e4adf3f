// Today's orders of both kinds from a sample PC program on loopback, and the empty list.
#include "scene_registry.h"

#include "fake_shop_pc.h"
#include "test_app.h"
#include "wifi_sign_in.h"

namespace quelmar {
namespace {

// Builds one order row as the PC program would send it. Every row shares the same date, customer
// and supplier, so the rows differ only in number, kind, status, item count, estimated total and
// reference. For example, RC-0011 is CLOSED with a total of 0 and the reference "GR6912-004".
Json order(const char *no, const char *kind, const char *status, int items, double total, const char *refer)
{
    Json o = Json::object();
    o["OrderNo"] = no;
    o["OrderDate"] = "15/12/2026 10:30";
    o["Status"] = status;
    o["DocType"] = kind;
    o["CustomerName"] = "ร้านสมศรีการค้า";
    o["SupplierName"] = "บริษัท น้ำดื่มดี จำกัด";
    o["ItemCount"] = items;
    o["EstimatedTotal"] = total;
    o["ReferNumber"] = refer;
    return o;
}

// One server per process, made on the first call by the static lambda and never freed. All four
// scenes of this file share it and its handler, so they share one base URL as well.
FakeShopPc &pc()
{
    static FakeShopPc *server = [] {
        auto *s = new FakeShopPc;
        s->listenLocal();
        // Warehouse "02" has no orders today.
        s->on(QStringLiteral("pendingOrderGetList"), [](const FakeRequest &request) {
            const Json query = request.json();
            // Checked before the kind, so warehouse "02" gets an empty array for both SALE and
            // RECEIVE. The empty scene relies on this.
            if (query.value("warehouse_code", "") == "02")
                return FakeReply::ok(Json::array());
            // A missing key reads as an empty string, so a request without doc_type falls through
            // to the sale list.
            if (query.value("doc_type", "") == "RECEIVE")
                return FakeReply::ok(Json::array({order("RC-0012", "RECEIVE", "PENDING", 4, 1800, ""),
                                                  order("RC-0011", "RECEIVE", "CLOSED", 2, 0, "GR6912-004")}));
            // Four sale rows, one for each of PENDING, CLOSED, CANCELLED and EXPIRED. Only the
            // CLOSED one carries a reference.
            return FakeReply::ok(Json::array({order("SO-0031", "SALE", "PENDING", 3, 1234.5, ""),
                                              order("SO-0030", "SALE", "CLOSED", 5, 560, "INV6912-118"),
                                              order("SO-0029", "SALE", "CANCELLED", 1, 0, ""),
                                              order("SO-0028", "SALE", "EXPIRED", 2, 90, "")}));
        });
        return s;
    }();
    return *server;
}

// The kind only sets the screen's docType, and the warehouse only picks the account that is signed
// in. Through the handler above, these two values decide which list comes back.
Scene ordersScene(const QString &name, const char *kind, const char *warehouse, QSize size = QSize(420, 900))
{
    Scene scene;
    scene.name = name;
    scene.size = size;
    // The kind is pasted unescaped inside a QML string literal, so it must hold no double quote.
    scene.qml = QByteArrayLiteral("import Quelmar\nWifiOrderListScreen { docType: \"") + kind + QByteArrayLiteral("\" }\n");
    // Copied into a QString here so that the lambda owns its code and does not hold the char
    // pointer.
    const QString code = QString::fromLatin1(warehouse);
    scene.prepare = [code](TestApp &run) {
        // This is the only call of pc(), so the server is made at the latest when the first scene
        // of this file is prepared.
        useShopPc(run, pc().baseUrl(), WifiWarehouseModel{code, QStringLiteral("หน้าร้าน")});
    };
    scene.settleMs = 700;
    return scene;
}

const RegisterScene sale(ordersScene(QStringLiteral("wifi_orders_today_sale"), "SALE", "01"));
const RegisterScene receive(ordersScene(QStringLiteral("wifi_orders_today_receive"), "RECEIVE", "01"));
// Same sale data as the first scene, but in a 1000x700 landscape window.
const RegisterScene wide(ordersScene(QStringLiteral("wifi_orders_today_wide"), "SALE", "01", QSize(1000, 700)));
// Warehouse "02" makes the handler answer both kinds with an empty array.
const RegisterScene empty(ordersScene(QStringLiteral("wifi_orders_today_empty"), "SALE", "02"));

} // namespace
} // namespace quelmar
