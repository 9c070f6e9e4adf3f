// A peer that keeps sending a byte now and then never lets the receive time-out fire: the
// deadline over the whole request ends it, on both roads, with the receive time-out's failure.
// Also how start-up hands the stored network settings to the services.
#include "config/wifi_config.h"
#include "pictures/network_image_cache.h"
#include "loopback_peers.h"
#include "network/api_service.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "test_app.h"

#include <QElapsedTimer>
#include <QTest>

using namespace quelmar;
using namespace std::chrono_literals;
using Kind = HttpException::Kind;

namespace {

// The message the wifi service gives for a receive time-out. wifiOperationEndsWithTheTimeoutText
// expects it even though only the deadline can have ended the lookup.
const QString slowText = QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับช้าเกินไป กรุณาลองใหม่อีกครั้ง");

// A byte every 100 ms for 15 s: far from the receive time-out of the tests, far beyond their deadline.
constexpr int dripInterval = 100;
// 150 drips at 100 ms keep a peer busy for 15 s. That is past the 12 s upper bound every timing
// check allows, so a request that ends in time was ended by the deadline, not by the peer running
// out of bytes.
constexpr int dripCount = 150;

// Promises 100000 body bytes, far more than 150 one-byte drips can deliver, so the answer never
// completes on its own.
const QByteArray tricklingHead = QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n");

// Runs the task to its end and returns the HttpException it threw, or std::nullopt when the
// request succeeded. Any other exception type escapes and fails the test.
std::optional<HttpException> failureOf(QCoro::Task<HttpResponse> task)
{
    try {
        TestApp::await(std::move(task));
    } catch (const HttpException &e) {
        return e;
    }
    return std::nullopt;
}

// The deadline a request with no time-out or deadline of its own gets under the client's options,
// so it reads back what start-up gave that client.
std::chrono::milliseconds deadlineOf(const HttpClient &client)
{
    return HttpRequest().deadlineUnder(client.options());
}

} // namespace

class RequestDeadlineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every row feeds data too slowly to finish yet often enough to keep a receive time-out from
    // firing. "head a byte at a time" sends no head up front, so the status line arrives by drip
    // and 200 pad bytes never close the header. The short-body row drips nothing: after 7 of 100
    // promised bytes the peer goes silent, and only the 1.5 s deadline, not the 20 s receive
    // time-out, can end it in time.
    void endsAnAnswerThatNeverGoesQuiet_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("drip");
        QTest::addColumn<int>("drips");
        QTest::newRow("body a byte at a time") << tricklingHead << QByteArray("x") << dripCount;
        QTest::newRow("chunks a byte at a time") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
                                                 << QByteArray("1\r\nx\r\n") << dripCount;
        QTest::newRow("head a byte at a time") << QByteArray() << QByteArray("HTTP/1.1 200 OK\r\nX-Pad: ") + QByteArray(200, 'p')
                                               << dripCount;
        QTest::newRow("body shorter than its length, then silence")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\":1}") << QByteArray("x") << 0;
        QTest::newRow("negative length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n{") << QByteArray("x")
                                         << dripCount;
    }

    void endsAnAnswerThatNeverGoesQuiet()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, drip);
        QFETCH(int, drips);
        loopback::TricklingPeer peer(head, drip, dripInterval, drips);
        // Connect and receive time-outs of 20 s lie beyond the 12 s bound, so only the 1500 ms
        // deadline can end the request within it.
        HttpOptions options;
        options.connectTimeout = 20s;
        options.receiveTimeout = 20s;
        options.deadline = 1500ms;
        HttpClient client(options);
        HttpRequest request;
        request.path = peer.url(QStringLiteral("op"));
        QElapsedTimer clock;
        clock.start();
        // The clock is started before send, so took covers connecting, the head and every drip.
        const auto failure = failureOf(client.send(request));
        const qint64 took = clock.elapsed();
        QVERIFY(failure);
        // The deadline surfaces as a receiveTimeout, not as a kind of its own, so callers map it
        // to the same failure text.
        QCOMPARE(failure->kind(), Kind::receiveTimeout);
        // The lower bound of 1400 leaves 100 ms of slack under the 1500 ms deadline for timer
        // granularity. The upper bound stays below the 15 s the peer would keep dripping.
        QVERIFY2(took >= 1400 && took < 12'000, qPrintable(QString::number(took)));
    }

    // The request's own receive time-out sets its default deadline; its own deadline wins.
    void deadlineOfARequest_data()
    {
        QTest::addColumn<int>("clientReceive");
        QTest::addColumn<int>("clientDeadline"); // -1 unset
        QTest::addColumn<int>("requestReceive"); // -1 unset
        QTest::addColumn<int>("requestDeadline"); // -1 unset
        QTest::addColumn<int>("deadline");
        // With no deadline set anywhere, the deadline is three times the receive time-out: 3 ×
        // 60000 = 180000.
        QTest::newRow("three receive time-outs") << 60'000 << -1 << -1 << -1 << 180'000;
        // The request's 200 ms receive time-out replaces the client's, giving 3 × 200 = 600.
        QTest::newRow("of the request's receive time-out") << 60'000 << -1 << 200 << -1 << 600;
        // A deadline set on the client beats one derived from the request's receive time-out,
        // which would give 600.
        QTest::newRow("the client's deadline") << 60'000 << 5000 << 200 << -1 << 5000;
        QTest::newRow("the request's deadline") << 60'000 << 5000 << -1 << 700 << 700;
        // A zero receive time-out and no deadline give zero.
        QTest::newRow("none without a receive time-out") << 0 << -1 << -1 << -1 << 0;
    }

    void deadlineOfARequest()
    {
        QFETCH(int, clientReceive);
        QFETCH(int, clientDeadline);
        QFETCH(int, requestReceive);
        QFETCH(int, requestDeadline);
        QFETCH(int, deadline);
        HttpOptions options;
        options.receiveTimeout = std::chrono::milliseconds(clientReceive);
        // -1 leaves a field as constructed, so "unset" stays distinct from an explicit zero.
        if (clientDeadline >= 0)
            options.deadline = std::chrono::milliseconds(clientDeadline);
        HttpRequest request;
        if (requestReceive >= 0)
            request.receiveTimeout = std::chrono::milliseconds(requestReceive);
        if (requestDeadline >= 0)
            request.deadline = std::chrono::milliseconds(requestDeadline);
        QCOMPARE(request.deadlineUnder(options), std::chrono::milliseconds(deadline));
    }

    void storedDeadlines_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>" for an absent setting
        QTest::addColumn<int>("cloud");
        QTest::addColumn<int>("wifi");
        QTest::addColumn<int>("probe");
        // With nothing stored, the defaults stay: 90 s for the cloud, 180 s for wifi and 24 s for
        // the probe.
        QTest::newRow("absent") << "<none>" << 90 << 180 << 24;
        // Surrounding spaces are accepted. The probe keeps its 24 s because 600 is longer.
        QTest::newRow("whole seconds") << " 600 " << 600 << 600 << 24;
        // A stored value under 24 s also lowers the probe client's deadline, so the probe takes
        // the smaller of the two.
        QTest::newRow("shorter than the probe's") << "10" << 10 << 10 << 10;
        // Zero, a non-number and anything over 86400 s (one day) are all ignored, leaving the
        // defaults.
        QTest::newRow("zero") << "0" << 90 << 180 << 24;
        QTest::newRow("not a number") << "soon" << 90 << 180 << 24;
        QTest::newRow("beyond a day") << "86401" << 90 << 180 << 24;
    }

    void storedDeadlines()
    {
        QFETCH(QString, stored);
        QFETCH(int, cloud);
        QFETCH(int, wifi);
        QFETCH(int, probe);
        TestApp app;
        // Both keys get the same text, so one row checks how the cloud and the wifi settings are
        // read.
        if (stored != u"<none>") {
            app.store(ApiService::deadlineSettingKey, stored);
            app.store(WifiApiService::deadlineSettingKey, stored);
        }
        // Stored settings take effect only here, so every store call must come before it.
        app.loadStoredState();
        QCOMPARE(app.context().api().deadline(), std::chrono::milliseconds(std::chrono::seconds(cloud)));
        QCOMPARE(deadlineOf(app.context().wifiApi().mainClient()), std::chrono::milliseconds(std::chrono::seconds(wifi)));
        QCOMPARE(deadlineOf(app.context().wifiApi().probeClient()), std::chrono::milliseconds(std::chrono::seconds(probe)));
    }

    // The cloud default follows a stored time-out: three of them.
    void cloudDefaultFollowsTheTimeout()
    {
        TestApp app;
        app.store(ApiService::timeoutSettingKey, QStringLiteral("40"));
        app.loadStoredState();
        // With a 40 s time-out stored and no deadline, the cloud deadline is three times it: 120
        // s.
        QCOMPARE(app.context().api().deadline(), std::chrono::milliseconds(120s));
    }

    void pictureCacheBoundIsReadAtStart()
    {
        TestApp app;
        app.store(NetworkImageCache::sizeSettingKey, QStringLiteral("50"));
        app.loadStoredState();
        // The stored size is in megabytes: 50 × 1024 × 1024 bytes.
        QCOMPARE(NetworkImageCache::of(app.context()).maxBytes(), qint64(50) * 1024 * 1024);
    }

    // The item info screen's lookup: the shop sees the time-out text, and the screen is free again.
    void wifiOperationEndsWithTheTimeoutText()
    {
        TestApp app;
        app.store(WifiApiService::deadlineSettingKey, QStringLiteral("1"));
        app.loadStoredState();
        loopback::TricklingPeer peer(tricklingHead, QByteArray("{"), dripInterval, dripCount);
        // Points the wifi binding at the trickling peer. Its body is a run of "{" that never
        // becomes a readable answer.
        TestApp::await(WifiConfig::setServerUrl(app.context(), peer.url()));
        QElapsedTimer clock;
        clock.start();
        QString text;
        try {
            TestApp::await(WifiNetworkService(app.context().wifiApi()).getProductByBarcode(QStringLiteral("8850001")));
        } catch (const WifiApiException &e) {
            text = e.message();
        }
        // Equal text shows the deadline's receiveTimeout failure was turned into the receive
        // time-out message.
        QCOMPARE(text, slowText);
        QVERIFY2(clock.elapsed() < 12'000, qPrintable(QString::number(clock.elapsed())));
        // At least one drip went out, so the receive time-out alone cannot explain the end.
        QVERIFY(peer.dripped() > 0);
    }

    void cloudRequestEndsAsAReceiveTimeout()
    {
        loopback::TricklingPeer peer(tricklingHead, QByteArray("{"), dripInterval, dripCount);
        TestApp app;
        // The peer URL with an "api/" path, so baseUrl plus "getDashboard" lands on the peer.
        app.store(QStringLiteral("cloud_api_endpoint"), peer.url(QStringLiteral("api/")));
        app.store(ApiService::deadlineSettingKey, QStringLiteral("1"));
        app.loadStoredState();
        HttpRequest request;
        request.method = QByteArrayLiteral("POST");
        request.path = app.context().api().baseUrl() + QStringLiteral("getDashboard");
        QElapsedTimer clock;
        clock.start();
        // Sent through the ApiService's own HttpClient, so the stored one-second deadline applies.
        const auto failure = failureOf(app.context().api().http().send(request));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::receiveTimeout);
        QVERIFY2(clock.elapsed() < 12'000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(RequestDeadlineTest)
#include "tst_request_deadline.moc"
