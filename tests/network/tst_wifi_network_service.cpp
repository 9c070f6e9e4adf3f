// The PC link over real HTTP against the fake PC program: envelope rules, failure texts,
// the exact request of every operation and how answers become results.
#include "fake_shop_pc.h"
#include "loopback_peers.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "network/wifi/wifi_not_configured_exception.h"
#include "network/wifi/wifi_rest_client.h"
#include "test_app.h"

#include <QTest>
#include <QTimer>

#include <optional>
#include <utility>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

// The text getWarehouses fails with when an answer gives no usable message of its own. Most
// failing envelope rows expect it.
const QString warehousesFallback = QStringLiteral("ไม่สามารถอ่านข้อมูลคลังสินค้าได้");
// Expected when an answer is not an envelope object: a top-level list or text, or a single key
// holding a text.
const QString formatErrorText = QStringLiteral("รูปแบบข้อมูลจากเครื่องคอมพิวเตอร์ไม่ถูกต้อง");
// Expected for a refused connection, a connect time-out and a connection broken after the request
// went out.
const QString connectText = QStringLiteral(
    "เชื่อมต่อเครื่องคอมพิวเตอร์ไม่ได้\nตรวจสอบว่าอยู่ในวง Wi-Fi เดียวกันและเปิดโปรแกรมบนคอมพิวเตอร์อยู่");
// Expected for both receive and send time-outs.
const QString slowText = QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับช้าเกินไป กรุณาลองใหม่อีกครั้ง");

/** The message of the WifiApiException a task ends with; a null text when it succeeds. */
template<class T>
QString failureText(QCoro::Task<T> task)
{
    try {
        TestApp::await(std::move(task));
    } catch (const WifiApiException &e) {
        return e.message();
    }
    return {};
}

/** The outcome and message of the WifiApiException a task ends with; none when it succeeds. */
template<class T>
std::optional<std::pair<WifiApiException::Outcome, QString>> failureOf(QCoro::Task<T> task)
{
    // Same as failureText but keeps the outcome too. This lets the save tests check what the
    // failure says about whether the work was done.
    try {
        TestApp::await(std::move(task));
    } catch (const WifiApiException &e) {
        return std::pair{e.outcome(), e.message()};
    }
    return std::nullopt;
}

// A JSON list of count warehouse records coded W0, W1, …. It serves both as envelope data and as a
// bare top-level list.
QByteArray warehouseList(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"WhouseCode", "W" + std::to_string(i)}, {"WhouseName", "คลัง"}});
    return dumpJson(list);
}

// Used as a request interceptor: it attaches token to the copy it receives and hands that copy
// back.
QCoro::Task<HttpRequest> withToken(HttpRequest request, HttpCancelToken *token)
{
    request.cancelToken = token;
    co_return request;
}

/** One operation, how to call it and what must arrive. */
struct RequestCase {
    const char *name;
    // Takes the service by value and returns the operation's task with its result dropped, so
    // operations of every result type fit one field.
    std::function<QCoro::Task<>(WifiNetworkService)> call;
    QByteArray method;
    QString operation;
    // The exact body text expected, empty where the operation sends its fields in the query.
    QByteArray body;
    // The query exactly as the PC receives it, still percent-encoded.
    QByteArray rawQuery;
};

// Awaits the task and drops its value, turning any Task<T> into a Task<>.
template<class T>
QCoro::Task<> discard(QCoro::Task<T> task)
{
    co_await std::move(task);
}

const std::vector<RequestCase> &requestCases()
{
    using S = WifiNetworkService;
    // A function-local static, so the data function and the test function index the same vector.
    // In the login row the quote in the password must arrive escaped as \" in the JSON body. The
    // barcode lookup goes to "getProductsByBarcode", and the pending-order operations go to names
    // that differ from their method names.
    static const std::vector<RequestCase> cases = {
        {"login", [](S s) { return discard(s.login(QStringLiteral("U01"), QStringLiteral("p\"w"))); }, "POST", "login",
         "{\"usercode\":\"U01\",\"password\":\"p\\\"w\"}", ""},
        {"getWarehouses", [](S s) { return discard(s.getWarehouses()); }, "POST", "getWarehouses", "", ""},
        {"getStockBalanceSummary", [](S s) { return discard(s.getStockBalanceSummary()); }, "POST", "getStockBalanceSummary", "", ""},
        {"getActiveItemList", [](S s) { return discard(s.getActiveItemList()); }, "POST", "getActiveItemList", "", ""},
        {"getStockBalanceByItemLocation",
         [](S s) { return discard(s.getStockBalanceByItemLocation(QStringLiteral("WH1"), QStringLiteral("IT 1"))); }, "POST",
         "getStockBalanceByItemLocation", R"({"warehouse_code":"WH1","item_code":"IT 1"})", ""},
        {"getInventoryByItemCode", [](S s) { return discard(s.getInventoryByItemCode(QStringLiteral("WH1"), QStringLiteral("A"))); },
         "POST", "getInventoryByItemCode", R"({"warehouse_code":"WH1","item_code":"A"})", ""},
        {"getProductByBarcode", [](S s) { return discard(s.getProductByBarcode(QStringLiteral("885+1"))); }, "POST",
         "getProductsByBarcode", R"({"barcode":"885+1"})", ""},
        {"receiveResolveLocation", [](S s) { return discard(s.receiveResolveLocation(QStringLiteral("WH1"), QStringLiteral("A"))); },
         "POST", "receiveResolveLocation", R"({"warehouse_code":"WH1","item_code":"A"})", ""},
        {"getCustomers", [](S s) { return discard(s.getCustomers()); }, "POST", "getCustomers", "", ""},
        {"getSuppliers", [](S s) { return discard(s.getSuppliers()); }, "POST", "getSuppliers", "", ""},
        {"getPendingOrders",
         [](S s) { return discard(s.getPendingOrders(QStringLiteral("flt-1"), QStringLiteral("SALE"), QStringLiteral("WH1"))); },
         "POST", "pendingOrderGetList", R"({"warehouse_code":"WH1","device_id":"flt-1","doc_type":"SALE"})", ""},
        {"createPendingOrder without partner",
         [](S s) {
             // The items go in as ready JSON and must reappear verbatim under Items, numbers such
             // as 12.0 and 35.5 included.
             Json items = parseJson(QByteArrayLiteral(
                 R"([{"ItemCode":"A","Qty":12.0,"LocationCode":"","EstimatedPrice":35.5,"Remark":""}])"));
             // With no customer and no supplier, CustomerCode and SupplierCode both go out as
             // empty strings rather than being left out.
             return discard(s.createPendingOrder(std::nullopt, QStringLiteral("flt-1"), QStringLiteral("SALE"), std::move(items),
                                                 QStringLiteral("ด่วน"), std::nullopt, QStringLiteral("U01"), QStringLiteral("WH1")));
         },
         "POST", "pendingOrderCreate",
         R"({"DeviceId":"flt-1","DeviceName":"Quelmar Mobile","WhouseCode":"WH1","UserCode":"U01","DocType":"SALE","CustomerCode":"","SupplierCode":"","Remark":"ด่วน","Items":[{"ItemCode":"A","Qty":12.0,"LocationCode":"","EstimatedPrice":35.5,"Remark":""}]})",
         ""},
        {"createPendingOrder with supplier",
         [](S s) {
             // The supplier fills only SupplierCode, and a null remark goes out as "".
             return discard(s.createPendingOrder(std::nullopt, QStringLiteral("flt-1"), QStringLiteral("RECEIVE"), Json::array(),
                                                 QString(), QStringLiteral("S01"), QStringLiteral("U01"), QStringLiteral("WH1")));
         },
         "POST", "pendingOrderCreate",
         R"({"DeviceId":"flt-1","DeviceName":"Quelmar Mobile","WhouseCode":"WH1","UserCode":"U01","DocType":"RECEIVE","CustomerCode":"","SupplierCode":"S01","Remark":"","Items":[]})",
         ""},
        {"cancelPendingOrder", [](S s) { return s.cancelPendingOrder(QStringLiteral("PO-1"), QStringLiteral("flt-1")); }, "POST",
         "pendingOrderCancel", R"({"order_no":"PO-1","device_id":"flt-1"})", ""},
        {"getMasterLocations", [](S s) { return discard(s.getMasterLocations(QStringLiteral("WH1"))); }, "GET",
         "stockCountGetMasterLocation", "", "warehouseCode=WH1"},
        {"stockCountGetOrders",
         [](S s) {
             // Slashes in the dates are percent-encoded in the query: "01/12/2026" arrives as
             // 01%2F12%2F2026.
             return discard(s.stockCountGetOrders(QStringLiteral("01/12/2026"), QStringLiteral("15/12/2026"), QStringLiteral("WH1")));
         },
         "GET", "stockCountGetOrderList", "", "warehouseCode=WH1&fDate=01%2F12%2F2026&tDate=15%2F12%2F2026"},
        {"stockCountGetLocations", [](S s) { return discard(s.stockCountGetLocations(QStringLiteral("SC-1"), QStringLiteral("WH1"))); },
         "GET", "stockCountGetLocationList", "", "warehouseCode=WH1&stockCountOrder=SC-1"},
        {"stockCountGetItems",
         [](S s) { return discard(s.stockCountGetItems(QStringLiteral("L 1"), QStringLiteral("SC-1"), QStringLiteral("WH1"))); },
         "GET", "stockCountGetItemByLocation", "", "warehouseCode=WH1&stockCountOrder=SC-1&locationCode=L%201"},
        {"stockCountGetItemByBarcode",
         [](S s) {
             // "+" arrives as %2B, so the PC cannot read it as a space. In the row before, the
             // space in "L 1" arrives as %20.
             return discard(s.stockCountGetItemByBarcode(QStringLiteral("A+B"), QStringLiteral("L1"), QStringLiteral("SC-1"),
                                                         QStringLiteral("WH1")));
         },
         "GET", "stockCountGetItemByBarcode", "", "warehouseCode=WH1&stockCountOrder=SC-1&locationCode=L1&itemCode=A%2BB"},
        {"stockCountSaveCount",
         [](S s) {
             // A POST with an empty body: every field goes in the query, in a fixed order, and the
             // integer count 5 is written as 5.0.
             return discard(s.stockCountSaveCount(QStringLiteral("U01"), QStringLiteral("flt-1"), QStringLiteral("A"), QStringLiteral("L1"),
                                                  QStringLiteral("SC-1"), 5, QStringLiteral("WH1")));
         },
         "POST", "stockCountSaveCount", "",
         "warehouseCode=WH1&stockCountOrder=SC-1&locationCode=L1&itemCode=A&countQty=5.0&countBy=U01&deviceId=flt-1"},
        {"stockCountSaveExcess of zero",
         [](S s) {
             // A zero count still goes out, written as 0.0.
             return discard(s.stockCountSaveExcess(QStringLiteral("U01"), QStringLiteral("flt-1"), QStringLiteral("A"), QStringLiteral("L1"),
                                                   QStringLiteral("SC-1"), 0, QStringLiteral("WH1")));
         },
         "POST", "stockCountSaveExcess", "",
         "warehouseCode=WH1&stockCountOrder=SC-1&locationCode=L1&itemCode=A&countQty=0.0&countBy=U01&deviceId=flt-1"},
        {"stockCountSaveCount of 2.5",
         [](S s) {
             // A fractional count keeps its digits: 2.5 stays 2.5.
             return discard(s.stockCountSaveCount(QStringLiteral("U01"), QStringLiteral("flt-1"), QStringLiteral("A"), QStringLiteral("L1"),
                                                  QStringLiteral("SC-1"), 2.5, QStringLiteral("WH1")));
         },
         "POST", "stockCountSaveCount", "",
         "warehouseCode=WH1&stockCountOrder=SC-1&locationCode=L1&itemCode=A&countQty=2.5&countBy=U01&deviceId=flt-1"},
        {"quickAddGetMasterData", [](S s) { return discard(s.quickAddGetMasterData(QStringLiteral("flt-1"), QStringLiteral("U01"))); },
         "POST", "quickAddGetMasterData", R"({"device_id":"flt-1","user_code":"U01"})", ""},
        {"quickAddCreateItem",
         [](S s) {
             // Arguments are positional. The expected body shows 80 arriving as CostUnit 80.0 and
             // 120 as Price 120.0, with ItemDescription3 sent empty.
             return discard(s.quickAddCreateItem(80, QStringLiteral("flt-1"), QStringLiteral("N01"), QStringLiteral("d2"),
                                                 QStringLiteral("G1"), QStringLiteral("ชื่อ"), 120, QStringLiteral("EA"),
                                                 QStringLiteral("U01")));
         },
         "POST", "quickAddCreateItem",
         R"({"DeviceId":"flt-1","UserCode":"U01","ItemCode":"N01","ItemName":"ชื่อ","ItemDescription2":"d2","ItemDescription3":"","UnitCode":"EA","ItemGroupCode":"G1","Price":120.0,"CostUnit":80.0})",
         ""},
        {"updateProductImage", [](S s) { return s.updateProductImage(QStringLiteral("N01"), QStringLiteral("QUJD")); }, "POST",
         "updateProductImage", R"({"ItemCode":"N01","ImageBase64":"QUJD"})", ""},
        {"customerDisplayGetState", [](S s) { return discard(s.customerDisplayGetState(42)); }, "GET", "customerDisplayGetState", "",
         "lastVersion=42"},
        {"testConnection", [](S s) { return discard(s.testConnection()); }, "GET", "testConnectDB", "", ""},
    };
    return cases;
}

} // namespace

// Lets FakeReply serve as a QTest column in whatAFailedSaveTellsOfTheWork_data.
Q_DECLARE_METATYPE(quelmar::FakeReply)

class TstWifiNetworkService : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;
    // Made afresh in init and dropped in cleanup, so no reply set by one test function reaches the
    // next.
    std::unique_ptr<FakeShopPc> m_pc;

    // A new service over the shared WifiApiService on each call, so it always uses the current
    // binding.
    WifiNetworkService service() { return WifiNetworkService(m_app->context().wifiApi()); }
    WifiApiService &api() { return m_app->context().wifiApi(); }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_pc = std::make_unique<FakeShopPc>();
        QVERIFY(m_pc->listenLocal());
        // Each test starts bound to the fake PC listening on loopback.
        api().setBaseUrl(m_pc->baseUrl());
    }

    void cleanup()
    {
        // The fake PC is torn down before the app, the reverse of their creation in init.
        m_pc.reset();
        m_app.reset();
    }

    void envelope_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");     // warehouses read; -1 when the call fails
        QTest::addColumn<QString>("error"); // the message it fails with

        const QByteArray two = warehouseList(2);
        // The success rows show the envelope accepts snake or camel case, Message and Data keys,
        // and numeric codes.
        QTest::newRow("snake case") << R"({"result_code":"100","message":"","data":)" + two + "}" << 2 << QString();
        QTest::newRow("camel case, Message, Data") << R"({"resultCode":"100","Message":"ok","Data":)" + two + "}" << 2 << QString();
        QTest::newRow("numeric code") << R"({"result_code":100,"data":)" + two + "}" << 2 << QString();
        // A null value counts as absent, so reading falls to the other spelling of the key.
        QTest::newRow("null result_code falls to resultCode") << R"({"result_code":null,"resultCode":"100","data":)" + two + "}" << 2 << QString();
        QTest::newRow("null data falls to Data") << R"({"result_code":"100","data":null,"Data":)" + two + "}" << 2 << QString();
        // 300 counts as success, just as 100 does.
        QTest::newRow("300 is success") << R"({"result_code":"300","data":)" + two + "}" << 2 << QString();
        QTest::newRow("failure with message") << R"({"result_code":"200","message":"ปิดรอบบัญชีอยู่"})"_qba << -1 << QStringLiteral("ปิดรอบบัญชีอยู่");
        // An empty message gives the operation's own fallback text.
        QTest::newRow("failure without message") << R"({"result_code":"200","message":""})"_qba << -1 << warehousesFallback;
        QTest::newRow("empty code") << R"({"result_code":"","data":[]})"_qba << -1 << warehousesFallback;
        QTest::newRow("no code at all") << R"({"data":[],"x":1})"_qba << -1 << warehousesFallback;
        // An object with a single key holding an object is unwrapped, once.
        QTest::newRow("wrapped once") << R"({"response":{"result_code":"100","data":)" + two + "}}" << 2 << QString();
        // With two keys there is no unwrapping, and the top level has no result code, so the row
        // gets the fallback rather than the format error.
        QTest::newRow("wrapper of two keys is not unwrapped") << R"({"response":{"result_code":"100"},"v":1})"_qba << -1 << warehousesFallback;
        // A single key holding a text, like a top-level list or text, is not an envelope: it gets
        // formatErrorText.
        QTest::newRow("one key holding a text") << R"({"response":"ok"})"_qba << -1 << formatErrorText;
        QTest::newRow("top-level list") << two << -1 << formatErrorText;
        QTest::newRow("top-level text") << R"("100")"_qba << -1 << formatErrorText;
        // Data holding one object is read as a list of that one record.
        QTest::newRow("single object as list of one") << R"({"result_code":"100","data":{"WhouseCode":"W1"}})"_qba << 1 << QString();
        // List elements that are not objects are skipped, leaving one warehouse.
        QTest::newRow("list of a number and an object") << R"({"result_code":"100","data":[5,{"WhouseCode":"W1"}]})"_qba << 1 << QString();
        // Data that is neither a list nor an object reads as an empty list, and the call still
        // succeeds.
        QTest::newRow("data neither list nor object") << R"({"result_code":"100","data":"abc"})"_qba << 0 << QString();
        // Broken JSON, like invalid UTF-8, an empty body or HTML, gets the operation's fallback,
        // not formatErrorText.
        QTest::newRow("truncated JSON") << R"({"result_code":"100","data":[{"WhouseCode":)"_qba << -1 << warehousesFallback;
        QTest::newRow("not UTF-8") << QByteArray("{\"result_code\":\"100\",\"message\":\"\xff\xfe\"}") << -1 << warehousesFallback;
        QTest::newRow("empty body") << QByteArray() << -1 << warehousesFallback;
        QTest::newRow("HTML with status 200") << "<html><body>hello</body></html>"_qba << -1 << warehousesFallback;
        // Refused before anything reads it: nothing in an answer nests more than a few levels.
        QTest::newRow("deeply nested data") << R"({"result_code":"100","data":[)" + QByteArray(200000, '[') + QByteArray(200000, ']') + "]}"
                                            << -1 << warehousesFallback;
        // 60000 records, about 5 MB, are still read in full.
        QTest::newRow("5 MB answer") << R"({"result_code":"100","data":)" + warehouseList(60000) + "}" << 60000 << QString();
    }

    // A count of zero or more means the call must succeed with that many warehouses. Otherwise its
    // message must equal error exactly.
    void envelope()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(QString, error);
        m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::raw(200, body, QByteArrayLiteral("application/json")));
        if (count >= 0) {
            const auto warehouses = TestApp::await(service().getWarehouses());
            QCOMPARE(int(warehouses.size()), count);
        } else {
            QCOMPARE(failureText(service().getWarehouses()), error);
        }
    }

    void transportFailureTexts_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("text");
        QTest::newRow("connection refused") << "refused" << connectText;
        QTest::newRow("connection time-out") << "backlog" << connectText;
        QTest::newRow("receive time-out") << "silent" << slowText;
        QTest::newRow("send time-out") << "deaf" << slowText;
        QTest::newRow("status 500 with HTML") << "500" << QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)");
        QTest::newRow("bad certificate") << "tls" << QStringLiteral("ใบรับรองความปลอดภัยของเครื่องคอมพิวเตอร์ใช้ไม่ได้");
        QTest::newRow("cancelled") << "cancel" << warehousesFallback;
    }

    void transportFailureTexts()
    {
        QFETCH(QString, peer);
        QFETCH(QString, text);
        HttpClient &client = api().mainClient();
        // Short time-outs only where a time-out is the point.
        const bool timing = peer == u"silent" || peer == u"backlog" || peer == u"deaf" || peer == u"cancel";
        // The rows about timing get 400 ms so they end quickly. The others get 20 s, so a slow run
        // cannot turn them into a time-out.
        client.options().connectTimeout = timing ? 400ms : 20s;
        client.options().receiveTimeout = timing ? 400ms : 20s;
        client.options().sendTimeout = timing ? 400ms : 20s;
        // Declared outside the branches so each peer outlives the request sent to it.
        std::unique_ptr<loopback::FullBacklog> backlog;
        std::unique_ptr<loopback::DeafServer> deaf;
        FakeShopPc tlsPc;
        HttpCancelToken token;
        if (peer == u"refused") {
            // A port nothing listens on, so the connection is refused.
            api().setBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(loopback::closedPort()));
        } else if (peer == u"backlog") {
            backlog = std::make_unique<loopback::FullBacklog>();
            api().setBaseUrl(backlog->url());
        } else if (peer == u"deaf") {
            deaf = std::make_unique<loopback::DeafServer>();
            api().setBaseUrl(deaf->url());
            // 40 MB is far more than a peer that never reads can take in, so the 400 ms send
            // time-out fires. The row returns early because it uses the upload, not getWarehouses.
            const QString picture(40 * 1024 * 1024, u'A');
            QCOMPARE(failureText(service().updateProductImage(QStringLiteral("A"), picture)), text);
            return;
        } else if (peer == u"silent") {
            m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::noAnswer());
        } else if (peer == u"500") {
            m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::raw(500, QByteArrayLiteral("<html>Internal Server Error</html>")));
        } else if (peer == u"tls") {
            // A self-signed certificate, which the client rejects, so the call fails with the
            // certificate text.
            const auto made = loopback::SelfSigned::make();
            QVERIFY(!made.certificate.isNull());
            tlsPc.useTls(made.certificate, made.key);
            tlsPc.listenLocal();
            tlsPc.reply(QStringLiteral("getWarehouses"), FakeReply::ok(Json::array()));
            api().setBaseUrl(tlsPc.baseUrl());
        } else if (peer == u"cancel") {
            m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::noAnswer());
            // The interceptor attaches the token to the request. The timer cancels it after 100
            // ms, before the 400 ms receive time-out. A cancelled call gets the operation's
            // fallback, not a transport text.
            client.addRequestInterceptor([&token](HttpRequest request) { return withToken(std::move(request), &token); });
            QTimer::singleShot(100, &token, &HttpCancelToken::cancel);
        }
        QCOMPARE(failureText(service().getWarehouses()), text);
    }

    void whatAFailedSaveTellsOfTheWork_data()
    {
        using Outcome = WifiApiException::Outcome;
        QTest::addColumn<QString>("peer");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        const QString fallback = QStringLiteral("บันทึกจำนวนที่นับไม่สำเร็จ");
        // The reply for the refused row, which never reaches the fake PC.
        const FakeReply none;
        // The PC program's own refusal, or a request turned away: the count was not taken.
        QTest::newRow("a result code with the PC's text")
            << "" << FakeReply::envelope(QStringLiteral("200"), QStringLiteral("เอกสารถูกปิดแล้ว")) << int(Outcome::notDone)
            << "เอกสารถูกปิดแล้ว";
        QTest::newRow("a result code without a text")
            << "" << FakeReply::envelope(QStringLiteral("500"), QString()) << int(Outcome::notDone) << fallback;
        QTest::newRow("status 404") << "" << FakeReply::raw(404, QByteArrayLiteral("<html>Not Found</html>"))
                                    << int(Outcome::notDone) << "เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (404)";
        QTest::newRow("connection refused") << "refused" << none << int(Outcome::notDone) << connectText;
        // Went out whole, no answer: the PC program may still be at it.
        QTest::newRow("receive time-out") << "" << FakeReply::noAnswer() << int(Outcome::unanswered) << slowText;
        QTest::newRow("connection broken once the request was in")
            << "" << *FakeReply::failure(QStringLiteral("dropped")) << int(Outcome::unanswered) << connectText;
        // An answer that is neither a success nor a refusal: the work may be done.
        QTest::newRow("status 500 with HTML") << "" << *FakeReply::failure(QStringLiteral("500")) << int(Outcome::unreadable)
                                              << "เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)";
        QTest::newRow("status 503, no body") << "" << FakeReply::raw(503, QByteArray()) << int(Outcome::unreadable)
                                             << "เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (503)";
        QTest::newRow("HTML with status 200") << "" << *FakeReply::failure(QStringLiteral("html")) << int(Outcome::unreadable)
                                              << fallback;
        QTest::newRow("empty body") << "" << FakeReply::raw(200, QByteArray()) << int(Outcome::unreadable) << fallback;
        QTest::newRow("truncated JSON") << "" << FakeReply::raw(200, R"({"result_code":"100","data":{"itemCode":)"_qba)
                                        << int(Outcome::unreadable) << fallback;
        QTest::newRow("no envelope: a list") << "" << FakeReply::raw(200, "[1]"_qba) << int(Outcome::unreadable) << formatErrorText;
        QTest::newRow("an object without a result code") << "" << FakeReply::json(Json::object()) << int(Outcome::unreadable)
                                                         << fallback;
    }

    void whatAFailedSaveTellsOfTheWork()
    {
        QFETCH(QString, peer);
        QFETCH(FakeReply, reply);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        // Keeps the no-answer row to 400 ms.
        api().mainClient().options().receiveTimeout = 400ms;
        if (peer == u"refused")
            api().setBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(loopback::closedPort()));
        else
            m_pc->reply(QStringLiteral("stockCountSaveCount"), reply);
        const auto failure = failureOf(service().stockCountSaveCount(QStringLiteral("U01"), QStringLiteral("flt-1"),
                                                                     QStringLiteral("A"), QStringLiteral("L1"),
                                                                     QStringLiteral("SC-1"), 2, QStringLiteral("WH1")));
        QVERIFY(failure);
        QCOMPARE(failure->second, text);
        // Compared as int because the column holds the outcome as an int.
        QCOMPARE(int(failure->first), outcome);
    }

    void deepAnswersAreRefused_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("open");  // one level
        QTest::addColumn<QByteArray>("close");
        QTest::addColumn<QString>("text");
        const QString stock = QStringLiteral("ไม่สามารถอ่านสินค้าคงเหลือได้");
        const QString login = QStringLiteral("ไม่สามารถเข้าระบบได้ในขณะนี้!");
        const QString product = QStringLiteral("ไม่สามารถอ่านข้อมูลสินค้าได้");
        for (const auto &[name, fallback] : {std::pair{"getWarehouses", warehousesFallback},
                                             std::pair{"getStockBalanceSummary", stock}, std::pair{"login", login},
                                             std::pair{"getProductsByBarcode", product}}) {
            // Each operation is tried with arrays and with objects, and each must fail with its
            // own fallback text.
            QTest::addRow("%s, arrays", name) << name << "["_qba << "]"_qba << fallback;
            QTest::addRow("%s, objects", name) << name << R"({"WhouseCode":)"_qba << "}"_qba << fallback;
        }
    }

    // 20,000 levels in 100-odd KB used to overflow the stack; no answer nests more than a few.
    void deepAnswersAreRefused()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, open);
        QFETCH(QByteArray, close);
        QFETCH(QString, text);
        // 20000 levels of open and close around a 1, inside the data list. This is far past the
        // depth limit, so the answer is refused before any record is read.
        const QByteArray body = R"({"result_code":"100","data":[)" + open.repeated(20000) + "1" + close.repeated(20000) + "]}";
        m_pc->reply(operation, FakeReply::raw(200, body, QByteArrayLiteral("application/json")));
        QString failure;
        if (operation == u"getWarehouses")
            failure = failureText(service().getWarehouses());
        else if (operation == u"getStockBalanceSummary")
            failure = failureText(service().getStockBalanceSummary());
        else if (operation == u"login")
            failure = failureText(service().login(QStringLiteral("U"), QStringLiteral("P")));
        else
            failure = failureText(service().getProductByBarcode(QStringLiteral("885")));
        QCOMPARE(failure, text);

        // 256 levels are still read.
        const QByteArray fits = R"({"result_code":"100","data":[)" + QByteArray("[").repeated(254) + QByteArray("]").repeated(254) + "]}";
        m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::raw(200, fits, QByteArrayLiteral("application/json")));
        // The only element of data is a list, not an object, so it is skipped and zero warehouses
        // result.
        QCOMPARE(TestApp::await(service().getWarehouses()).size(), size_t(0));
    }

    void notConfiguredBeforeAnyBinding()
    {
        TestApp fresh;
        WifiNetworkService unbound(fresh.context().wifiApi());
        // Every data operation throws WifiNotConfiguredException while unbound, but testConnection
        // below answers false instead of throwing.
        QVERIFY_THROWS_EXCEPTION(WifiNotConfiguredException, TestApp::await(unbound.getWarehouses()));
        QCOMPARE(QString::fromUtf8(WifiNotConfiguredException().what()), QStringLiteral("ยังไม่ได้ตั้งค่าการเชื่อมต่อคอมพิวเตอร์"));
        QCOMPARE(TestApp::await(unbound.testConnection()), false);
    }

    void bindingKeepsOrReplacesTheRestClients()
    {
        const auto before = api().api();
        // The same URL with spaces around it keeps the existing REST client: compared by pointer.
        api().setBaseUrl(QStringLiteral("  ") + m_pc->baseUrl() + QStringLiteral(" "));
        QCOMPARE(api().api(), before);
        api().setBaseUrl(QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(api().api() != before);
        // A new URL replaces both the main and the probe REST clients, and gains a trailing slash.
        QCOMPARE(api().api()->baseUrl(), QStringLiteral("http://127.0.0.1:9/"));
        QCOMPARE(api().probeApi()->baseUrl(), QStringLiteral("http://127.0.0.1:9/"));
    }

    void requestKeepsTheClientItStartedWith()
    {
        FakeShopPc other;
        other.listenLocal();
        m_pc->on(QStringLiteral("getWarehouses"), [](const FakeRequest &) { return FakeReply::ok(Json::array()); });
        // The task is made before the binding changes and awaited after. Its one request still
        // reaches the first PC.
        auto task = service().getWarehouses();
        api().setBaseUrl(other.baseUrl());
        TestApp::await(std::move(task));
        QCOMPARE(m_pc->requests().size(), size_t(1));
        QVERIFY(other.requests().empty());
    }

    void testConnection_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("usable");
        // 100 and 300 mean usable. A refusal code or non-JSON gives false rather than an
        // exception.
        QTest::newRow("100") << R"({"result_code":"100"})"_qba << true;
        QTest::newRow("300") << R"({"result_code":"300"})"_qba << true;
        QTest::newRow("200") << R"({"result_code":"200","message":"db down"})"_qba << false;
        QTest::newRow("not JSON") << "oops"_qba << false;
    }

    void testConnection()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, usable);
        m_pc->reply(QStringLiteral("testConnectDB"), FakeReply::raw(200, body, QByteArrayLiteral("application/json")));
        QCOMPARE(TestApp::await(service().testConnection()), usable);
        QCOMPARE(m_pc->lastRequest().method, QByteArrayLiteral("GET"));
    }

    void exactRequests_data()
    {
        QTest::addColumn<int>("index");
        // Rows are named after the cases and carry an index, so the case itself never goes in a
        // column.
        for (size_t i = 0; i < requestCases().size(); ++i)
            QTest::newRow(requestCases()[i].name) << int(i);
    }

    void exactRequests()
    {
        QFETCH(int, index);
        const RequestCase &c = requestCases()[size_t(index)];
        // Every operation is answered with an empty list, so only the request itself is checked.
        m_pc->onOther([](const FakeRequest &) { return FakeReply::ok(Json::array()); });
        try {
            TestApp::await(c.call(service()));
        } catch (const WifiApiException &) {
            // Only the request matters here ("login" without a user record fails).
        }
        // Exactly one request per operation: no retries and no extra calls.
        QCOMPARE(m_pc->requests().size(), size_t(1));
        const FakeRequest &got = m_pc->lastRequest();
        QCOMPARE(got.method, c.method);
        QCOMPARE(got.operation, c.operation);
        QCOMPARE(QString::fromUtf8(got.body), QString::fromUtf8(c.body));
        QCOMPARE(got.rawQuery, c.rawQuery);
        // JSON content type is set even on GET and on POSTs without a body, and no Authorization
        // header is ever sent.
        QCOMPARE(got.header("Content-Type").value_or(QByteArray()), QByteArrayLiteral("application/json"));
        QVERIFY(!got.header("Authorization"));
    }

    void loginResults()
    {
        // Success with a message but no data fails with the PC's message. With neither, the
        // user-not-found text. With a list, the first record wins. A code of 500 gets the login
        // fallback.
        m_pc->reply(QStringLiteral("login"), FakeReply::envelope(QStringLiteral("100"), QStringLiteral("รหัสผ่านผิด")));
        QCOMPARE(failureText(service().login({}, {})), QStringLiteral("รหัสผ่านผิด"));
        m_pc->reply(QStringLiteral("login"), FakeReply::envelope(QStringLiteral("100")));
        QCOMPARE(failureText(service().login({}, {})), QStringLiteral("ไม่พบข้อมูลผู้ใช้งาน"));
        m_pc->reply(QStringLiteral("login"), FakeReply::ok(Json::array({Json{{"UserCode", "U1"}}, Json{{"UserCode", "U2"}}})));
        QCOMPARE(TestApp::await(service().login({}, {})).userCode, std::optional<QString>(QStringLiteral("U1")));
        m_pc->reply(QStringLiteral("login"), FakeReply::envelope(QStringLiteral("500")));
        QCOMPARE(failureText(service().login({}, {})), QStringLiteral("ไม่สามารถเข้าระบบได้ในขณะนี้!"));
    }

    void optionalResults()
    {
        // Success without data gives an empty result. A 404 code fails with the product fallback.
        m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::envelope(QStringLiteral("100")));
        QVERIFY(!TestApp::await(service().getProductByBarcode(QStringLiteral("1"))));
        m_pc->reply(QStringLiteral("getProductsByBarcode"), FakeReply::envelope(QStringLiteral("404")));
        QCOMPARE(failureText(service().getProductByBarcode(QStringLiteral("1"))), QStringLiteral("ไม่สามารถอ่านข้อมูลสินค้าได้"));

        // An empty or missing LocationCode gives no location.
        for (const Json &location : {Json{{"LocationCode", ""}, {"LocationName", "x"}}, Json{{"LocationName", "x"}}}) {
            m_pc->reply(QStringLiteral("receiveResolveLocation"), FakeReply::ok(location));
            QVERIFY(!TestApp::await(service().receiveResolveLocation({}, {})));
        }
        m_pc->reply(QStringLiteral("receiveResolveLocation"), FakeReply::ok(Json{{"LocationCode", "L1"}, {"Source", "DEFAULT"}}));
        QCOMPARE(TestApp::await(service().receiveResolveLocation({}, {}))->locationCode, std::optional<QString>(QStringLiteral("L1")));

        m_pc->reply(QStringLiteral("stockCountGetItemByBarcode"), FakeReply::ok(Json::array()));
        QVERIFY(!TestApp::await(service().stockCountGetItemByBarcode({}, {}, {}, {})));
    }

    void writtenResults()
    {
        // A number in data comes back as text, and missing data as a null text.
        m_pc->reply(QStringLiteral("pendingOrderCreate"), FakeReply::ok(1024));
        QCOMPARE(TestApp::await(service().createPendingOrder({}, {}, {}, Json::array(), {}, {}, {}, {})), QStringLiteral("1024"));
        m_pc->reply(QStringLiteral("pendingOrderCreate"), FakeReply::ok("SO-0001"));
        QCOMPARE(TestApp::await(service().createPendingOrder({}, {}, {}, Json::array(), {}, {}, {}, {})), QStringLiteral("SO-0001"));
        m_pc->reply(QStringLiteral("pendingOrderCreate"), FakeReply::envelope(QStringLiteral("100")));
        QCOMPARE(TestApp::await(service().createPendingOrder({}, {}, {}, Json::array(), {}, {}, {}, {})), QString());

        m_pc->reply(QStringLiteral("quickAddCreateItem"), FakeReply::ok(Json{{"ItemCode", "N99"}}));
        QCOMPARE(TestApp::await(service().quickAddCreateItem(0, {}, QStringLiteral("N01"), {}, {}, {}, 0, {}, {})), QStringLiteral("N99"));
        // A null ItemCode falls back to the code that was sent, N01.
        m_pc->reply(QStringLiteral("quickAddCreateItem"), FakeReply::ok(Json{{"ItemCode", nullptr}}));
        QCOMPARE(TestApp::await(service().quickAddCreateItem(0, {}, QStringLiteral("N01"), {}, {}, {}, 0, {}, {})), QStringLiteral("N01"));

        // Without data, the master model reads as all false and empty.
        m_pc->reply(QStringLiteral("quickAddGetMasterData"), FakeReply::envelope(QStringLiteral("100")));
        const WifiQuickAddMasterModel master = TestApp::await(service().quickAddGetMasterData({}, {}));
        QVERIFY(!master.allowQuickAdd);
        QVERIFY(!master.allowSetPrice);
        QVERIFY(master.units.empty());
        QVERIFY(master.itemGroups.empty());

        // A text where a list is expected gives an empty list, and the call still succeeds.
        m_pc->reply(QStringLiteral("getCustomers"), FakeReply::ok("abc"));
        QVERIFY(TestApp::await(service().getCustomers()).empty());
    }

    void customerDisplayPoll()
    {
        Json answer = parseJson(QByteArrayLiteral(
            R"({"result_code":"100","message":"","changed":true,"pc_version":"26.0.8.2",
                "data":{"version":7,"state":"SALE","items":[{"item_code":"A","qty":2,"price":10.5}],"grand_total":"21.00"}})"));
        m_pc->reply(QStringLiteral("customerDisplayGetState"), FakeReply::json(answer));
        WifiCdsPollResult poll = TestApp::await(service().customerDisplayGetState(0));
        QVERIFY(poll.changed);
        QCOMPARE(poll.pcVersion, std::optional<QString>(QStringLiteral("26.0.8.2")));
        QCOMPARE(poll.snapshot->version, 7);
        QCOMPARE(poll.snapshot->items.size(), size_t(1));
        QCOMPARE(poll.snapshot->items[0].qty, 2.0);

        // "changed" as a text is not true, a numeric pc_version is dropped, and no data means no
        // snapshot.
        answer["changed"] = "yes";
        answer["pc_version"] = 26;
        answer.erase("data");
        m_pc->reply(QStringLiteral("customerDisplayGetState"), FakeReply::json(answer));
        poll = TestApp::await(service().customerDisplayGetState(7));
        QVERIFY(!poll.changed);
        QVERIFY(!poll.pcVersion);
        QVERIFY(!poll.snapshot);
    }

    void wrongTypeInARecordFailsWithTheReadingError()
    {
        // A text in a number field escapes as JsonReadError naming the key, not as a
        // WifiApiException.
        m_pc->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(Json::array({Json{{"ItemCode", "A"}, {"OnhandQty", "5"}}})));
        try {
            TestApp::await(service().getStockBalanceSummary());
            QFAIL("a text in a number field was accepted");
        } catch (const JsonReadError &e) {
            QCOMPARE(e.key(), std::string("OnhandQty"));
        }
        // A state holding only grand_total is refused with JsonReadError.
        m_pc->reply(QStringLiteral("customerDisplayGetState"), FakeReply::ok(Json{{"grand_total", 21.0}}));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, TestApp::await(service().customerDisplayGetState(0)));
    }
};

QTEST_MAIN(TstWifiNetworkService)
#include "tst_wifi_network_service.moc"
