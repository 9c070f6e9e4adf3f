// The twelve cloud operations: what each sends, how the envelope is unwrapped, and how it fails.
#include "fake_cloud_api.h"
#include "test_app.h"

#include "network/api_service.h"
#include "network/http_client.h"
#include "network/services/network_service.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace quelmar;

namespace {

// Both credentials hold characters that need care. The email is non-ASCII, and the key holds "&"
// and "=". The header checks below compare them after UTF-8 decoding.
const QString email = QStringLiteral("ร้าน@example.com");
const QString apiKey = QStringLiteral("key&=1");

// Runs one operation with recognisable arguments and sums its result up as text.
using Run = std::function<QCoro::Task<QString>(NetworkService)>;

// Awaits any task whose result has size() and returns the element count as text. The task is moved
// into the await.
QCoro::Task<QString> countOf(auto task)
{
    const auto list = co_await std::move(task);
    co_return QString::number(list.size());
}

// Built once, as a function-local static. It maps each operation name to a runner that calls it
// with fixed arguments. The same names key the fake's replies and the test rows.
const std::map<QString, Run> &operations()
{
    static const std::map<QString, Run> all{
        {QStringLiteral("getUserWarehouses"), [](NetworkService s) { return countOf(s.getUserWarehouses()); }},
        {QStringLiteral("getStockBalanceSummary"), [](NetworkService s) { return countOf(s.getStockBalanceSummary()); }},
        {QStringLiteral("getDashboard"),
         [](NetworkService s) -> QCoro::Task<QString> {
             // The dashboard answer is a single object, so it is summed up by its gross profit
             // rather than by a count.
             const ApiDashboardModel d = co_await s.getDashboard(QStringLiteral("W1"));
             co_return QString::number(d.totalGrossProfit);
         }},
        {QStringLiteral("getMonthlySales"), [](NetworkService s) { return countOf(s.getMonthlySales(QStringLiteral("W1"))); }},
        {QStringLiteral("getMaxStock"), [](NetworkService s) { return countOf(s.getMaxStock(QStringLiteral("W1"))); }},
        {QStringLiteral("getMinStock"), [](NetworkService s) { return countOf(s.getMinStock(QStringLiteral("W1"))); }},
        {QStringLiteral("getStockBalanceByItem"),
         [](NetworkService s) -> QCoro::Task<QString> {
             // The item code holds "+", which must reach the query as "%2B" and not as a space.
             const ApiStockBalanceSummaryModel item = co_await s.getStockBalanceByItem(QStringLiteral("W1"), QStringLiteral("A+1"));
             // A missing item code gives an empty text instead of failing the run.
             co_return item.itemCode.value_or(QString());
         }},
        {QStringLiteral("getStockBalanceByItemLocation"),
         [](NetworkService s) { return countOf(s.getStockBalanceByItemLocation(QStringLiteral("W1"), QStringLiteral("A+1"))); }},
        {QStringLiteral("getItemMovement"),
         [](NetworkService s) {
             // The dates hold "/", which the expected query shows encoded as "%2F".
             return countOf(s.getItemMovement(QStringLiteral("W1"), QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026")));
         }},
        {QStringLiteral("getReceiveHistory"),
         [](NetworkService s) -> QCoro::Task<QString> {
             const auto h = co_await s.getReceiveHistory(QStringLiteral("W1"), QStringLiteral("01/03/2026"),
                                                         QStringLiteral("31/03/2026"));
             // This yields -1 when the history has no data list, which tells a missing list from
             // an empty one.
             co_return QString::number(h.data ? h.data->size() : -1);
         }},
        {QStringLiteral("getIssueHistory"),
         [](NetworkService s) -> QCoro::Task<QString> {
             const auto h = co_await s.getIssueHistory(QStringLiteral("W1"), QStringLiteral("01/03/2026"),
                                                       QStringLiteral("31/03/2026"));
             // The issue history is summed up by its totalgrand figure, which is 9 in its row.
             co_return QString::number(h.totalGrand);
         }},
    };
    return all;
}

} // namespace

class NetworkServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyOperationSendsItsRow_data();
    void everyOperationSendsItsRow();
    void loginSendsABodyAndReturnsTheEnvelopeAsItIs();
    void refusalCarriesTheCloudMessage();
    void emptyArgumentsAreSentAsEmptyValues();
    void badAnswersFailTheCall_data();
    void badAnswersFailTheCall();
    void deepAnswersAreRefused_data();
    void deepAnswersAreRefused();

private:
    // A fresh fake server and API client are made for every test function by init and destroyed by
    // cleanup.
    std::unique_ptr<FakeCloudApi> m_fake;
    std::unique_ptr<ApiService> m_api;
};

void NetworkServiceTest::init()
{
    // If the fake cannot listen on a local port, init fails and the test function does not run.
    m_fake = std::make_unique<FakeCloudApi>();
    QVERIFY(m_fake->listenLocal());
    m_api = std::make_unique<ApiService>();
    m_api->setBaseUrl(m_fake->baseUrl());
    // Every operation except Login is expected to carry these two values as the X-Api-Email and
    // X-Api-Key headers.
    m_api->setCredentials(email, apiKey);
}

void NetworkServiceTest::cleanup()
{
    // The client is destroyed first, while the fake it talks to still exists.
    m_api.reset();
    m_fake.reset();
}

void NetworkServiceTest::everyOperationSendsItsRow_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("rawQuery"); // what stays in the address, as encoded
    QTest::addColumn<QString>("result");

    // These are the expected raw query parts, kept encoded exactly as they appear in the address.
    const QByteArray w = "warehouseCode=W1";
    const QByteArray dates = "&fromDate=01%2F03%2F2026&toDate=31%2F03%2F2026";
    // The first two operations take no arguments, so their rows expect an empty query.
    QTest::newRow("getUserWarehouses") << "getUserWarehouses" << QByteArray(R"([{"WhouseCode":"W1"},{"WhouseCode":"W2"}])") << QByteArray() << "2";
    QTest::newRow("getStockBalanceSummary") << "getStockBalanceSummary" << QByteArray(R"([{"OnhandQty":1}])") << QByteArray() << "1";
    QTest::newRow("getDashboard") << "getDashboard"
        << QByteArray(R"({"TotalInventQuantity":1,"TotalSaleValue":2,"TotalCost":3,"TotalSaleToday":4,"TotalDiscount":5,"TotalGrossProfit":6.5})")
        << w << "6.5";
    // Three months give "3"; the Thai month names check that non-ASCII text in the data is read.
    QTest::newRow("getMonthlySales") << "getMonthlySales" << QByteArray(R"([{"month":"ม.ค.","sales":1},{"month":"ก.พ.","sales":2},{"month":"มี.ค.","sales":3}])") << w << "3";
    QTest::newRow("getMaxStock") << "getMaxStock" << QByteArray(R"([{"ItemCode":"A"}])") << w << "1";
    QTest::newRow("getMinStock") << "getMinStock" << QByteArray(R"([])") << w << "0";
    // The item answer comes back with the same code "A+1", so the decoded field must match the
    // encoded query value.
    QTest::newRow("getStockBalanceByItem") << "getStockBalanceByItem" << QByteArray(R"({"ItemCode":"A+1","HasImage":true})")
                                           << w + "&itemCode=A%2B1" << "A+1";
    QTest::newRow("getStockBalanceByItemLocation") << "getStockBalanceByItemLocation" << QByteArray(R"([{"InventId":1},{"InventId":2}])")
                                                   << w + "&itemCode=A%2B1" << "2";
    QTest::newRow("getItemMovement") << "getItemMovement" << QByteArray(R"([{"ReferNumber":"R1"}])") << w + dates << "1";
    // The receive history's count comes from its nested data list, not from the envelope.
    QTest::newRow("getReceiveHistory") << "getReceiveHistory" << QByteArray(R"({"totalcost":5,"data":[{"OrderNumber":"RC1"}]})") << w + dates << "1";
    QTest::newRow("getIssueHistory") << "getIssueHistory"
        << QByteArray(R"({"actualqty":1,"totalprice":10,"totaldiscount":1,"totalgrand":9,"data":[]})") << w + dates << "9";
}

void NetworkServiceTest::everyOperationSendsItsRow()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, rawQuery);
    QFETCH(QString, result);

    // The fake answers this operation with its ok reply carrying the row's JSON as data.
    m_fake->reply(operation, FakeCloudReply::ok(parseJson(data)));
    // TestApp::await runs the coroutine until it finishes, so the result is compared
    // synchronously.
    QCOMPARE(TestApp::await(operations().at(operation)(NetworkService(*m_api))), result);

    // Each operation makes exactly one request, with no retries or extra calls.
    QCOMPARE(m_fake->requests().size(), size_t(1));
    const FakeCloudRequest &sent = m_fake->lastRequest();
    // Every operation is a POST whose arguments go only in the query. The body stays empty, yet
    // the Content-Type still says JSON.
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.operation, operation);
    QCOMPARE(sent.rawQuery, rawQuery);
    QVERIFY(sent.body.isEmpty());
    QCOMPARE(sent.header("Content-Type"), std::optional<QByteArray>("application/json"));
    // value_or("?") makes a missing header fail the comparison with a readable value instead of
    // dereferencing an empty optional.
    QCOMPARE(QString::fromUtf8(sent.header("X-Api-Email").value_or("?")), email);
    QCOMPARE(QString::fromUtf8(sent.header("X-Api-Key").value_or("?")), apiKey);
}

void NetworkServiceTest::loginSendsABodyAndReturnsTheEnvelopeAsItIs()
{
    // A held token is set so the checks below show that Login sends no Authorization header even
    // then.
    m_api->setAuthToken(QStringLiteral("held"));
    // The cloud refuses here. Unlike the other operations, login hands back the refusing envelope
    // instead of throwing.
    m_fake->reply(QStringLiteral("Login"), FakeCloudReply::failure(QStringLiteral("รหัสผ่านไม่ถูกต้อง")));
    const ApiResultModel envelope =
        TestApp::await(NetworkService(*m_api).login(email, QStringLiteral("U1"), QStringLiteral("pw \"1\"")));
    QVERIFY(!envelope.success);
    QCOMPARE(envelope.message, QStringLiteral("รหัสผ่านไม่ถูกต้อง"));

    const FakeCloudRequest &sent = m_fake->lastRequest();
    QCOMPARE(sent.operation, QStringLiteral("Login"));
    // Login's credentials go in the JSON body, so its query stays empty and the credential headers
    // are absent.
    QVERIFY(sent.rawQuery.isEmpty());
    QVERIFY(!sent.header("Authorization"));
    QVERIFY(!sent.header("X-Api-Email"));
    // The body is JSON in the order email, userCode, password. The quotes in the password are
    // escaped, and the Thai email is kept as UTF-8 text rather than escaped.
    QCOMPARE(QString::fromUtf8(sent.body),
             QStringLiteral("{\"email\":\"ร้าน@example.com\",\"userCode\":\"U1\",\"password\":\"pw \\\"1\\\"\"}"));
}

void NetworkServiceTest::refusalCarriesTheCloudMessage()
{
    // The refusal carries an empty data array. A false success fails the call even when data is
    // present.
    m_fake->reply(QStringLiteral("getMinStock"), FakeCloudReply::failure(QStringLiteral("ไม่พบคลังสินค้า"), Json::array()));
    try {
        TestApp::await(NetworkService(*m_api).getMinStock(QStringLiteral("W1")));
        QFAIL("the call succeeded");
    } catch (const CloudApiException &e) {
        // what() puts "Exception: " before the cloud's message, while message() gives the message
        // bare.
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Exception: ไม่พบคลังสินค้า"));
        QCOMPARE(e.message(), QStringLiteral("ไม่พบคลังสินค้า"));
    }
    // A refused call is not repeated.
    QCOMPARE(m_fake->requests().size(), size_t(1));
}

void NetworkServiceTest::emptyArgumentsAreSentAsEmptyValues()
{
    // These empty credentials stand for a signed-out client.
    m_api->setCredentials(QString(), QString()); // signed out
    m_fake->reply(QStringLiteral("getMaxStock"), FakeCloudReply::ok(Json::array()));
    QVERIFY(TestApp::await(NetworkService(*m_api).getMaxStock(QString())).empty());
    const FakeCloudRequest &sent = m_fake->lastRequest();
    // An empty warehouse code is still sent, as "warehouseCode=" with no value, rather than being
    // left out.
    QCOMPARE(sent.rawQuery, QByteArray("warehouseCode="));
    // The credential headers are present with empty values, not missing.
    QCOMPARE(sent.header("X-Api-Email"), std::optional<QByteArray>(QByteArray()));
    QCOMPARE(sent.header("X-Api-Key"), std::optional<QByteArray>(QByteArray()));
}

void NetworkServiceTest::badAnswersFailTheCall_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure"); // "read", "http" or "refusal"

    // Each row expects one outcome. JsonReadError is for status-200 bodies that are not the
    // envelope, or whose data has the wrong shape. HttpException is for a failed status with no
    // usable message. CloudApiException is for a failed status with an envelope that carries a
    // message.
    QTest::newRow("dashboard without data") << "getDashboard" << 200 << QByteArray(R"({"success":true,"message":""})") << "read";
    QTest::newRow("dashboard data null") << "getDashboard" << 200 << QByteArray(R"({"success":true,"message":"","data":null})") << "read";
    QTest::newRow("dashboard data a list") << "getDashboard" << 200 << QByteArray(R"({"success":true,"message":"","data":[]})") << "read";
    QTest::newRow("list data an object") << "getMinStock" << 200 << QByteArray(R"({"success":true,"message":"","data":{}})") << "read";
    // A single element of the wrong type, here a Quantity given as a string, fails the whole list
    // rather than being skipped.
    QTest::newRow("list element of the wrong type") << "getMinStock" << 200
        << QByteArray(R"({"success":true,"message":"","data":[{"ItemCode":"A"},{"Quantity":"2"}]})") << "read";
    QTest::newRow("envelope without success") << "getMinStock" << 200 << QByteArray(R"({"message":"","data":[]})") << "read";
    // A bare list or a non-JSON page fails even with status 200, because the envelope cannot be
    // read from it.
    QTest::newRow("body a list") << "getMinStock" << 200 << QByteArray(R"([])") << "read";
    QTest::newRow("body not JSON") << "getMinStock" << 200 << QByteArray("<html>gateway</html>") << "read";
    QTest::newRow("empty body") << "getMinStock" << 200 << QByteArray() << "read";
    QTest::newRow("server error page") << "getMinStock" << 500 << QByteArray("<html>Internal Server Error</html>") << "http";
    // A message of only a space counts as no message, so a 401 with that envelope is expected to
    // fail as an HTTP error.
    QTest::newRow("failed status, envelope without a message") << "getMinStock" << 401
        << QByteArray(R"({"success":false,"message":" "})") << "http";
    // With a real message, the same 401 becomes a refusal that carries the message.
    QTest::newRow("failed status with the envelope") << "getMinStock" << 401
        << QByteArray(R"({"success":false,"message":"สิทธิ์หมดอายุ"})") << "refusal";
}

void NetworkServiceTest::badAnswersFailTheCall()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);

    m_fake->reply(operation, FakeCloudReply::raw(status, body, "application/json"));
    NetworkService service(*m_api);
    // The rows use only these two operations: one returns an object and one returns a list.
    auto run = [&] {
        if (operation == u"getDashboard")
            (void)TestApp::await(service.getDashboard(QStringLiteral("W1")));
        else
            (void)TestApp::await(service.getMinStock(QStringLiteral("W1")));
    };
    if (failure == u"read")
        QVERIFY_THROWS_EXCEPTION(JsonReadError, run());
    else if (failure == u"http")
        QVERIFY_THROWS_EXCEPTION(HttpException, run());
    else
        QVERIFY_THROWS_EXCEPTION(CloudApiException, run());
}

void NetworkServiceTest::deepAnswersAreRefused_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("open"); // one level
    QTest::addColumn<QByteArray>("close");
    for (const QString &name : {QStringLiteral("Login"), QStringLiteral("getUserWarehouses"), QStringLiteral("getDashboard"),
                                QStringLiteral("getStockBalanceSummary"), QStringLiteral("getReceiveHistory")}) {
        // Each operation gets two rows, one nesting arrays and one nesting objects. The "%s" fills
        // in the operation name.
        QTest::addRow("%s, arrays", qPrintable(name)) << name << QByteArray("[") << QByteArray("]");
        QTest::addRow("%s, objects", qPrintable(name)) << name << QByteArray(R"({"a":)") << QByteArray("}");
    }
}

// 20,000 levels in 100-odd KB used to overflow the stack; the read fails like any bad answer.
void NetworkServiceTest::deepAnswersAreRefused()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, open);
    QFETCH(QByteArray, close);
    // This wraps 20,000 levels around a single 1 inside the data list. For example, open "["
    // repeated twice gives "[[1]]". For objects, each level is {"a": closed by "}".
    const QByteArray body = R"({"success":true,"message":"","data":[)" + open.repeated(20000) + "1" + close.repeated(20000) + "]}";
    m_fake->reply(operation, FakeCloudReply::raw(200, body, "application/json"));
    NetworkService service(*m_api);
    // Login is not in the operations map, so it is called directly with its own arguments.
    if (operation == u"Login")
        QVERIFY_THROWS_EXCEPTION(JsonReadError, TestApp::await(service.login(email, QStringLiteral("U"), QStringLiteral("P"))));
    else
        QVERIFY_THROWS_EXCEPTION(JsonReadError, TestApp::await(operations().at(operation)(service)));
}

QTEST_MAIN(NetworkServiceTest)
#include "tst_network_service.moc"
