// What an answer may cost: an operation that reads one record takes no answer larger than a
// record can be, while the list operations keep the large cap; and a refused answer is dropped at
// once, so the process's peak stays near the cap however long the peer goes on.
#include "loopback_peers.h"
#include "network/api_service.h"
#include "network/http_client.h"
#include "network/services/api_operation.h"
#include "network/services/api_service_interface.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "network/wifi/wifi_operation.h"
#include "peak_memory.h"
#include "stock_answer.h"
#include "test_app.h"

#include <QElapsedTimer>
#include <QTest>

#include <malloc.h>

#include <thread>

using namespace quelmar;
using namespace std::chrono_literals;
using Kind = HttpException::Kind;

namespace {

constexpr qint64 mebibyte = 1024 * 1024;
const QString badAnswerText = QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด");

QByteArray headWithLength(qint64 bytes)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(bytes) + "\r\n\r\n";
}

QByteArray withLength(const QByteArray &body)
{
    return headWithLength(body.size()) + body;
}

const QByteArray chunkedHead = QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");

/** The cloud item check's one record, its name padded to about `bytes`. */
QByteArray cloudItemAnswer(qint64 bytes)
{
    return R"({"success":true,"message":"","data":{"ItemCode":"P1","WhouseCode":"WH01","ItemDescription1":")"
           + QByteArray(bytes, 'x') + R"("}})";
}

/** What a Wi-Fi operation ended with: "ok" or the text shown. */
template<class T>
QString outcomeOf(QCoro::Task<T> task)
{
    try {
        TestApp::await(std::move(task));
    } catch (const WifiApiException &e) {
        return e.message();
    }
    return QStringLiteral("ok");
}

/** What a cloud operation ended with: "ok" or the kind of its failure. */
QString outcomeOf(ApiService &api, ApiOp op)
{
    QStringList args;
    for (std::size_t i = 0; i < apiOperation(op).paramCount; ++i)
        args << QStringLiteral("x");
    try {
        TestApp::await(api.apiServiceInterface().send(op, args));
    } catch (const HttpException &e) {
        return QString::fromLatin1(HttpException::kindName(e.kind()));
    }
    return QStringLiteral("ok");
}

} // namespace

class AnswerCapsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachOperationHasTheCapOfWhatItReads()
    {
        for (const WifiOperation &row : wifiOperations)
            QVERIFY2(row.maxAnswerBytes == recordAnswerBytes || row.maxAnswerBytes == listAnswerBytes, row.name);
        for (const ApiOperation &row : apiOperations)
            QVERIFY2(row.maxAnswerBytes == recordAnswerBytes || row.maxAnswerBytes == listAnswerBytes, row.path);
        QCOMPARE(wifiOperation(WifiOp::getProductsByBarcode).maxAnswerBytes, recordAnswerBytes);
        QCOMPARE(apiOperation(ApiOp::getStockBalanceByItem).maxAnswerBytes, recordAnswerBytes);
        QCOMPARE(wifiOperation(WifiOp::getStockBalanceSummary).maxAnswerBytes, listAnswerBytes);
        QCOMPARE(apiOperation(ApiOp::getStockBalanceSummary).maxAnswerBytes, listAnswerBytes);
    }

    void recordLookupsRefuseListSizedAnswers_data()
    {
        QTest::addColumn<QString>("call"); // "lookup", "stock list", "item check", "item locations"
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("product lookup, 8 MiB") << "lookup" << 8 * mebibyte << badAnswerText;
        QTest::newRow("product lookup, 1 MiB") << "lookup" << 1 * mebibyte << "ok";
        QTest::newRow("stock list, 8 MiB") << "stock list" << 8 * mebibyte << "ok";
        QTest::newRow("cloud item check, 8 MiB") << "item check" << 8 * mebibyte << "bad response";
        QTest::newRow("cloud item check, 1 MiB") << "item check" << 1 * mebibyte << "ok";
        QTest::newRow("cloud item locations, 8 MiB") << "item locations" << 8 * mebibyte << "ok";
    }

    void recordLookupsRefuseListSizedAnswers()
    {
        QFETCH(QString, call);
        QFETCH(qint64, bytes);
        QFETCH(QString, outcome);
        loopback::RawHttpPeer peer;
        const bool cloud = call.startsWith(u"item");
        const QByteArray body = call == u"item check" ? cloudItemAnswer(bytes) : StockAnswer(bytes, cloud).whole();
        for (const char *path : {"getProductsByBarcode", "getStockBalanceSummary", "api/getStockBalanceByItem",
                                 "api/getStockBalanceByItemLocation"})
            peer.answer(QLatin1String(path), withLength(body));
        if (cloud) {
            ApiService api;
            api.setBaseUrl(peer.url(QStringLiteral("api/")));
            const ApiOp op = call == u"item check" ? ApiOp::getStockBalanceByItem : ApiOp::getStockBalanceByItemLocation;
            QCOMPARE(outcomeOf(api, op), outcome);
            return;
        }
        WifiApiService api;
        api.setBaseUrl(peer.url());
        const WifiNetworkService service(api);
        if (call == u"lookup")
            QCOMPARE(outcomeOf(service.getProductByBarcode(QStringLiteral("8850001"))), outcome);
        else
            QCOMPARE(outcomeOf(service.getStockBalanceSummary()), outcome);
    }

    void initTestCase()
    {
        // Large blocks from the system and back to it when freed, so that the peak of one case
        // does not hide in memory an earlier case left to the allocator.
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    }

    void aRefusedAnswerCostsLittleMoreThanItsCap_data()
    {
        QTest::addColumn<QString>("peer"); // "chunks" or "declared"
        QTest::addColumn<qint64>("cap");   // 0: the product lookup's own
        QTest::addColumn<qint64>("answer");
        QTest::addColumn<bool>("busy");    // this thread stalls for a moment while the answer comes
        QTest::addColumn<qint64>("peak");  // the most the refusal may add to the process
        QTest::newRow("product lookup, 64 MiB of chunks")
            << "chunks" << qint64(0) << 64 * mebibyte << false << 3 * recordAnswerBytes;
        QTest::newRow("product lookup, 250 MB declared")
            << "declared" << qint64(0) << qint64(250'000'000) << false << 2 * recordAnswerBytes;
        QTest::newRow("a 32 MiB cap, 96 MiB of chunks while the window is busy")
            << "chunks" << 32 * mebibyte << 96 * mebibyte << true << 48 * mebibyte;
    }

    // Measured on this process; the peer, on a thread of its own, makes its answer as it goes and
    // holds little itself. A busy window must not let the network thread read ahead unbounded.
    void aRefusedAnswerCostsLittleMoreThanItsCap()
    {
        QFETCH(QString, peer);
        QFETCH(qint64, cap);
        QFETCH(qint64, answer);
        QFETCH(bool, busy);
        QFETCH(qint64, peak);
        const StockAnswer body(answer);
        const bool chunks = peer == u"chunks";
        // A declared length is refused at the head: the body after it is never asked for.
        const QByteArray head = chunks ? chunkedHead : headWithLength(answer);
        const std::function<QByteArray(int)> piece = [&body](int i) { return body.piece(i); };
        loopback::OnItsOwnThread<loopback::StreamingPeer> streaming(head, piece, chunks);
        const QString url = streaming.call([](loopback::StreamingPeer &p) { return p.url(); });
        if (busy)
            QTimer::singleShot(30, [] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); });
        QString outcome;
        QElapsedTimer clock;
        clock.start();
        const double added = peakAddedBytes([&] {
            if (cap == 0) {
                WifiApiService api;
                api.setBaseUrl(url);
                outcome = outcomeOf(WifiNetworkService(api).getProductByBarcode(QStringLiteral("8850001")));
                return;
            }
            HttpOptions options;
            options.maxAnswerBytes = cap;
            options.receiveTimeout = 20s;
            HttpClient client(options);
            HttpRequest request;
            request.method = QByteArrayLiteral("POST");
            request.path = url + QStringLiteral("op");
            request.body = Json{{"item_code", "P100001"}};
            try {
                TestApp::await(client.send(request));
                outcome = QStringLiteral("ok");
            } catch (const HttpException &e) {
                outcome = QString::fromLatin1(HttpException::kindName(e.kind()));
            }
        });
        const qint64 sent = streaming.call([](loopback::StreamingPeer &p) { return p.sent(); });
        qInfo("%s: refused after %lld ms, %.1f MB sent, peak +%.1f MB", QTest::currentDataTag(), clock.elapsed(),
              double(sent) / 1e6, added / 1e6);
        QCOMPARE(outcome, cap == 0 ? badAnswerText : QStringLiteral("bad response"));
        QVERIFY2(added < double(peak), qPrintable(QStringLiteral("peak +%1 MB").arg(added / 1e6)));
        QVERIFY(sent < answer);
    }
};

QTEST_GUILESS_MAIN(AnswerCapsTest)
#include "tst_answer_caps.moc"
