// Every failure a cloud user can meet reaches the alert as Thai text: no answer, time-outs, a
// bad certificate, failed statuses with an error page or with the envelope, unreadable or wrongly
// typed answers, a refusal, an answer over the size cap and a file that cannot be written. The
// stock list keeps the "Exception: " of a refusal; the warehouse choice takes it off.
#include "../network/loopback_peers.h"
#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"

#include "network/api_service.h"
#include "network/services/cloud_failure_text.h"
#include "screens/cloud/select_warehouse_screen_state.h"
#include "screens/cloud/stock/stock_balance_state.h"
#include "scripted_file_saver.h"

#include <QtTest>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

const QString stockFallback = QStringLiteral("ไม่สามารถอ่านสินค้าคงเหลือได้");

// Builds a success envelope whose "data" array holds 20000 nested arrays around a single 1, so the
// body follows JSON grammar yet is 20002 levels deep; the "nested too deep" row expects it
// reported as unreadable.
QByteArray deepAnswer()
{
    return R"({"success":true,"message":"","data":[)" + QByteArray("[").repeated(20000) + "1"
           + QByteArray("]").repeated(20000) + "]}";
}

} // namespace

// Runs one data-driven test: each row names the page that fails, the kind of peer that causes the
// failure, the scripted answer, and the exact alert text expected.
class CloudFailureTextsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFailureReadsInThai_data();
    void everyFailureReadsInThai();
};

void CloudFailureTextsTest::everyFailureReadsInThai_data()
{
    QTest::addColumn<QString>("page");  // "stock" (its load), "csv" (the stock list saved) or "warehouses"
    QTest::addColumn<QString>("peer");  // "refused", "backlog", "silent", "tls", "cap" or "reply"
    QTest::addColumn<FakeCloudReply>("reply");
    QTest::addColumn<QString>("text");

    // Rows whose failure comes from the peer, the size cap or the file save use an empty reply,
    // because the fake then answers with the stock row instead.
    const FakeCloudReply none;
    const QString connect = CloudFailureTexts::connectFailed;
    const QString unreadable = CloudFailureTexts::unreadable;
    // Both helpers send raw bytes with a chosen status and content type, so the status line, the
    // body and the declared type can disagree.
    const auto json = [](int status, const char *body) { return FakeCloudReply::raw(status, body, "application/json"); };
    const auto html = [](int status) { return FakeCloudReply::raw(status, "<html><body>Error</body></html>", "text/html"); };

    QTest::newRow("connection refused") << "stock" << "refused" << none << connect;
    QTest::newRow("connection time-out") << "stock" << "backlog" << none << connect;
    QTest::newRow("receive time-out") << "stock" << "silent" << none << CloudFailureTexts::tooSlow;
    QTest::newRow("self-signed certificate") << "stock" << "tls" << none << CloudFailureTexts::badCertificate;
    QTest::newRow("500 with an error page") << "stock" << "reply" << html(500) << QStringLiteral("ระบบคลาวด์ตอบกลับผิดพลาด (500)");
    QTest::newRow("404 with an error page") << "stock" << "reply" << html(404) << QStringLiteral("ระบบคลาวด์ตอบกลับผิดพลาด (404)");
    // The envelope's message wins over the status code, so a 401 gives no status text.
    QTest::newRow("401 with the envelope") << "stock" << "reply" << json(401, R"({"success":false,"message":"สิทธิ์หมดอายุ"})")
                                          << QStringLiteral("Exception: สิทธิ์หมดอายุ");
    // With an empty envelope message the alert falls back to the status text, as for an error
    // page.
    QTest::newRow("500 with an envelope without a message") << "stock" << "reply" << json(500, R"({"success":false,"message":""})")
                                                           << QStringLiteral("ระบบคลาวด์ตอบกลับผิดพลาด (500)");
    // The fake sends a normal stock answer here; the test sets a 64-byte limit that this answer
    // exceeds.
    QTest::newRow("answer over the size cap") << "stock" << "cap" << none << CloudFailureTexts::badResponse;
    QTest::newRow("not JSON") << "stock" << "reply" << html(200) << unreadable;
    QTest::newRow("no body") << "stock" << "reply" << json(200, "") << unreadable;
    // The test's own stock row has OnhandQty as the number 3; the same field as the string "5" is
    // the wrongly typed case.
    QTest::newRow("a number as a string") << "stock" << "reply"
                                          << json(200, R"({"success":true,"message":"","data":[{"OnhandQty":"5"}]})") << unreadable;
    QTest::newRow("the envelope without success") << "stock" << "reply" << json(200, R"({"message":"","data":[]})") << unreadable;
    // Read by its last "success": a refusal without a message.
    QTest::newRow("duplicate keys") << "stock" << "reply"
                                    << json(200, R"({"success":true,"success":false,"message":"","data":[]})") << stockFallback;
    QTest::newRow("nested too deep") << "stock" << "reply" << FakeCloudReply::raw(200, deepAnswer(), "application/json")
                                     << unreadable;
    QTest::newRow("refusal") << "stock" << "reply" << FakeCloudReply::failure(QStringLiteral("ไม่พบบริษัท"))
                             << QStringLiteral("Exception: ไม่พบบริษัท");
    QTest::newRow("refusal without a message") << "stock" << "reply" << FakeCloudReply::failure(QString()) << stockFallback;
    // Here the stock load succeeds, and the alert comes from exporting to a folder that does not
    // exist.
    QTest::newRow("file that cannot be written") << "csv" << "reply" << none << StockBalanceState::csvFailedMessage;
    // The same envelope on the warehouse choice expects the bare message, with no "Exception: " in
    // front.
    QTest::newRow("warehouses: 401 with the envelope") << "warehouses" << "reply"
                                                      << json(401, R"({"success":false,"message":"สิทธิ์หมดอายุ"})")
                                                      << QStringLiteral("สิทธิ์หมดอายุ");
    QTest::newRow("warehouses: refusal without a message") << "warehouses" << "reply" << FakeCloudReply::failure(QString())
                                                          << QStringLiteral("ไม่สามารถอ่านข้อมูลคลัง/สาขาได้");
    QTest::newRow("warehouses: connection refused") << "warehouses" << "refused" << none << connect;
}

void CloudFailureTextsTest::everyFailureReadsInThai()
{
    QFETCH(QString, page);
    QFETCH(QString, peer);
    QFETCH(FakeCloudReply, reply);
    QFETCH(QString, text);

    TestApp app;
    FakeCloudApi fake;
    // Declared outside the branch so the full-backlog server stays open until the test returns.
    std::unique_ptr<loopback::FullBacklog> backlog;
    // The csv page reads stock as well, so only "warehouses" scripts the warehouse operation.
    const QString operation = page == u"warehouses" ? QStringLiteral("getUserWarehouses") : QStringLiteral("getStockBalanceSummary");
    // Pages that must load first, or that fail outside the reply, receive this one-row answer.
    const Json stock = Json::array({Json{{"WhouseCode", "WH01"}, {"ItemCode", "A1"}, {"OnhandQty", 3}}});
    ApiService &api = app.context().api();
    if (peer == u"refused") {
        // Points the API at a loopback port with nothing listening, so the fake is never reached
        // and the connection is refused.
        api.setBaseUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(loopback::closedPort()));
    } else if (peer == u"backlog") {
        backlog = std::make_unique<loopback::FullBacklog>();
        api.setBaseUrl(backlog->url() + QStringLiteral("api/"));
    } else if (peer == u"tls") {
        const auto made = loopback::SelfSigned::make();
        QVERIFY(!made.certificate.isNull());
        // The fake serves TLS with a freshly made self-signed certificate, which the client should
        // reject as a bad certificate.
        fake.useTls(made.certificate, made.key);
    }
    QVERIFY(fake.listenLocal());
    // Short time-outs only where a time-out is the point.
    if (peer == u"backlog" || peer == u"silent")
        api.setTimeout(400ms);
    // A silent reply is accepted but never answered, so the 400 ms time-out produces the too-slow
    // text.
    if (peer == u"silent")
        reply.silent = true;
    if (peer == u"cap")
        api.http().options().maxAnswerBytes = 64;
    // For "csv" the load must succeed before the export can fail. So the scripted reply is used
    // only for the "reply" and "silent" peers on the other pages. For example, "stock" with "cap"
    // receives ok(stock), which the 64-byte limit then cuts off.
    const bool failsAtOnce = page != u"csv";
    fake.reply(operation, failsAtOnce && (peer == u"reply" || peer == u"silent") ? reply : FakeCloudReply::ok(stock));
    signInCloud(app, fake);

    // Both page states are held until the alert is checked, so they stay alive while their
    // requests run.
    std::unique_ptr<CloudScreenState> stockPage;
    std::unique_ptr<SelectWarehouseScreenState> warehousePage;
    if (page == u"warehouses") {
        warehousePage = std::make_unique<SelectWarehouseScreenState>();
        app.navigator().replaceAll(QStringLiteral("SelectWarehouseScreen"));
        app.navigator().showState(warehousePage.get());
        // The context is attached only after the navigator shows this state.
        warehousePage->attach(&app.context());
    } else {
        auto shown = openShown<StockBalanceState>(app);
        if (page == u"csv") {
            // Waits for the list to be shown once, so the load has finished and no alert came from
            // it before the export.
            QTRY_COMPARE(shown->shownCount(), 1);
            // The scripted saver answers with a path under a missing folder, so writing the CSV
            // fails.
            saverOf(app).answer = QStringLiteral("/no/such/folder/stock.csv");
            shown->exportCsv();
        }
        stockPage = std::move(shown);
    }
    // The 10-second limit leaves room for the time-out rows. The row also requires exactly one
    // alert, so a second alert fails it.
    QTRY_COMPARE_WITH_TIMEOUT(app.dialogs().shown.size(), 1, 10000);
    const auto &alert = app.dialogs().shown.front();
    QCOMPARE(alert.message, text);
    // The warehouse choice titles its alert differently from the stock list and its export.
    QCOMPARE(alert.title, page == u"warehouses" ? QStringLiteral("ตรวจสอบ!") : QStringLiteral("ผิดพลาด!"));
    // The test ends only after the dialogs report that no closing is in progress.
    QTRY_VERIFY(!app.dialogs().isClosing());
}

QTEST_MAIN(CloudFailureTextsTest)
#include "tst_cloud_failure_texts.moc"
