// The one HTTP client: what it sends, how each transport failure is reported, interceptors.
#include "fake_shop_pc.h"
#include "loopback_peers.h"
#include "network/http_client.h"
#include "test_app.h"

#include <QTest>
#include <QElapsedTimer>
#include <QTimer>

using namespace quelmar;
using namespace std::chrono_literals;
using Kind = HttpException::Kind;

// Registers the Kind enum with Qt's metatype system, so that QTest::addColumn<Kind> and QFETCH can
// carry it in data rows.
Q_DECLARE_METATYPE(quelmar::HttpException::Kind)

namespace {

// Runs one request to completion and returns the HttpException it threw, or nullopt if send
// succeeded. Any other exception type propagates to the test. Because the request is taken by
// value, the caller's own request stays usable for a second send, as the cancel and retry tests
// do.
std::optional<HttpException> failureOf(HttpClient &client, HttpRequest request)
{
    try {
        TestApp::await(client.send(std::move(request)));
    } catch (const HttpException &e) {
        return e;
    }
    return std::nullopt;
}

// Sets only the path. The method and every other field keep HttpRequest's defaults, so tests that
// need a POST set the method afterwards.
HttpRequest get(QString url)
{
    HttpRequest request;
    request.path = std::move(url);
    return request;
}

// Request interceptor for the interceptor test. It appends an X-Test: 1 header, which the fake PC
// must then report having received.
QCoro::Task<HttpRequest> addHeader(HttpRequest request)
{
    request.headers.append({QByteArrayLiteral("X-Test"), QByteArrayLiteral("1")});
    co_return request;
}

// Response interceptor that prefixes the body, so a plain "body" answer reaches the caller as
// "intercepted:body".
QCoro::Task<HttpResponse> markResponse(HttpResponse response)
{
    response.body = QByteArrayLiteral("intercepted:") + response.body;
    co_return response;
}

/** Sends the failed request once more, to the address in its "retryTo" extra. */
QCoro::Task<std::optional<HttpResponse>> retryElsewhere(HttpClient *client, HttpException failure)
{
    HttpRequest again = failure.request();
    // A failure of the repeat already carries the "retried" extra. The interceptor then gives up
    // with nullopt, and that failure goes to the caller instead of starting another repeat.
    if (again.extra.contains(QStringLiteral("retried")))
        co_return std::nullopt;
    // The copy is marked before it is sent, and that mark is what the check above finds on a
    // second pass.
    again.extra.insert(QStringLiteral("retried"), true);
    again.path = again.extra.value(QStringLiteral("retryTo")).toString();
    // If the repeat fails, its own pass through this interceptor sees "retried", so the repeat's
    // exception (the 503 in the test below) escapes from this co_await.
    HttpResponse response = co_await client->send(std::move(again));
    co_return response;
}

} // namespace

// Qt Test suite. Each private slot is a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TstHttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks the wire format. Query pairs keep insertion order (b before a) instead of being
    // sorted. '+', blanks, '&', '=' and Thai text survive encoding. The JSON body is sent exactly
    // as parsed, keeping the key order z, qty, a and the text 12.0.
    void sendsMethodQueryBodyAndContentType()
    {
        FakeShopPc pc;
        pc.listenLocal();
        pc.reply(QStringLiteral("op"), FakeReply::json(Json{{"ok", true}}));
        HttpClient client({});
        HttpRequest request;
        request.method = "POST";
        request.path = pc.baseUrl() + QStringLiteral("op");
        request.query = {{QStringLiteral("b"), QStringLiteral("A+B")}, {QStringLiteral("a"), QStringLiteral("x y&z=ไทย")}};
        request.body = parseJson(QByteArrayLiteral(R"({"z":1,"qty":12.0,"a":"ก"})"));
        const HttpResponse response = TestApp::await(client.send(request));

        QCOMPARE(response.status, 200);
        QVERIFY(response.json() == Json({{"ok", true}}));
        const FakeRequest &got = pc.lastRequest();
        QCOMPARE(got.method, QByteArrayLiteral("POST"));
        QCOMPARE(got.queryKeys(), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
        QCOMPARE(got.queryValue(QStringLiteral("b")), QStringLiteral("A+B"));
        QCOMPARE(got.queryValue(QStringLiteral("a")), QStringLiteral("x y&z=ไทย"));
        QCOMPARE(got.body, QByteArray(R"({"z":1,"qty":12.0,"a":"ก"})"));
        QCOMPARE(got.header("Content-Type").value_or(QByteArray()), QByteArrayLiteral("application/json"));
    }

    // A POST without a body must still declare Content-Length: 0. The "missing" fallback makes an
    // absent header fail the comparison instead of matching an empty value.
    void postWithoutBodySendsAnEmptyBody()
    {
        FakeShopPc pc;
        pc.listenLocal();
        pc.reply(QStringLiteral("op"), FakeReply::json(Json::object()));
        HttpClient client({});
        HttpRequest request = get(pc.baseUrl() + QStringLiteral("op"));
        request.method = "POST";
        TestApp::await(client.send(request));
        QCOMPARE(pc.lastRequest().body, QByteArray());
        QCOMPARE(pc.lastRequest().header("Content-Length").value_or("missing"), QByteArrayLiteral("0"));
    }

    // With baseUrl set, the bare path "op" is resolved against it, and the fake PC logs "op" as
    // the operation it received.
    void baseUrlIsPrefixedToPaths()
    {
        FakeShopPc pc;
        pc.listenLocal();
        pc.reply(QStringLiteral("op"), FakeReply::json(Json::object()));
        HttpOptions options;
        options.baseUrl = pc.baseUrl();
        HttpClient client(options);
        TestApp::await(client.send(get(QStringLiteral("op"))));
        QCOMPARE(pc.lastRequest().operation, QStringLiteral("op"));
    }

    // Each row names how the peer misbehaves and the Kind the client must report. failureKinds
    // turns the peer name into a server setup.
    void failureKinds_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("refused") << "refused" << Kind::connectionError;
        QTest::newRow("never answers") << "silent" << Kind::receiveTimeout;
        QTest::newRow("status 500 with HTML") << "500" << Kind::badResponse;
        QTest::newRow("status 404") << "404" << Kind::badResponse;
        QTest::newRow("self-signed certificate") << "tls" << Kind::badCertificate;
        QTest::newRow("never accepts") << "backlog" << Kind::connectionTimeout;
        QTest::newRow("never reads a large body") << "deaf" << Kind::sendTimeout;
    }

    void failureKinds()
    {
        QFETCH(QString, peer);
        QFETCH(Kind, kind);
        FakeShopPc pc;
        // Held in unique_ptrs so that only the row that needs one opens that peer, and it stays
        // alive until the request has failed.
        std::unique_ptr<loopback::FullBacklog> backlog;
        std::unique_ptr<loopback::DeafServer> deaf;
        // Short time-outs only where a time-out is the point, so a loaded machine cannot turn
        // a slow TLS handshake into a time-out.
        const bool timing = peer == u"silent" || peer == u"backlog" || peer == u"deaf";
        HttpOptions options;
        options.connectTimeout = timing ? 400ms : 20s;
        options.sendTimeout = timing ? 400ms : 20s;
        options.receiveTimeout = timing ? 400ms : 20s;
        HttpClient client(options);
        HttpRequest request;
        request.method = "POST";
        request.body = Json::object();
        if (peer == u"refused") {
            // The "refused" row expects connectionError when sending to this port.
            request.path = QStringLiteral("http://127.0.0.1:%1/op").arg(loopback::closedPort());
        } else if (peer == u"backlog") {
            // The "never accepts" row expects connectionTimeout, which must fire within the 400 ms
            // connect time-out.
            backlog = std::make_unique<loopback::FullBacklog>();
            request.path = backlog->url() + QStringLiteral("op");
        } else if (peer == u"deaf") {
            deaf = std::make_unique<loopback::DeafServer>();
            request.path = deaf->url() + QStringLiteral("op");
            // 40 * 1024 * 1024 = 41,943,040 bytes of 'A' inside the JSON, far more than a peer
            // that never reads can absorb. The upload therefore stalls, and the 400 ms send
            // time-out must report sendTimeout.
            request.body = Json{{"picture", std::string(40 * 1024 * 1024, 'A')}};
        } else {
            if (peer == u"tls") {
                const auto made = loopback::SelfSigned::make();
                // Without a generated certificate the TLS row stops here with a clear message,
                // rather than failing on a wrong Kind.
                QVERIFY2(!made.certificate.isNull(), "openssl made no certificate");
                pc.useTls(made.certificate, made.key);
            }
            // The "404" row registers no reply for "op". The status 404 it expects comes from the
            // fake PC's answer to an operation it has no reply for.
            pc.listenLocal();
            if (peer == u"silent")
                pc.reply(QStringLiteral("op"), FakeReply::noAnswer());
            else if (peer == u"500")
                pc.reply(QStringLiteral("op"), FakeReply::raw(500, QByteArrayLiteral("<html><body>Server Error</body></html>")));
            else if (peer == u"tls")
                pc.reply(QStringLiteral("op"), FakeReply::json(Json::object()));
            request.path = pc.baseUrl() + QStringLiteral("op");
        }

        const auto failure = failureOf(client, request);
        QVERIFY(failure);
        QCOMPARE(failure->kind(), kind);
        // A bad status still carries its status and the response that arrived, so the server's
        // HTML error text stays readable by the caller.
        if (peer == u"500") {
            QCOMPARE(failure->status(), std::optional<int>(500));
            QVERIFY(failure->response()->body.contains("Server Error"));
        }
        if (peer == u"404")
            QCOMPARE(failure->status(), std::optional<int>(404));
    }

    void cancelTokenAbortsARequestInFlight()
    {
        FakeShopPc pc;
        pc.listenLocal();
        pc.reply(QStringLiteral("op"), FakeReply::noAnswer());
        HttpClient client({});
        HttpCancelToken token;
        HttpRequest request = get(pc.baseUrl() + QStringLiteral("op"));
        request.cancelToken = &token;
        // The cancel fires 100 ms into a request the fake PC never answers. The token is the
        // timer's context object, so the call is dropped if the token is destroyed first.
        QTimer::singleShot(100, &token, &HttpCancelToken::cancel);
        const auto failure = failureOf(client, request);
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::cancelled);

        // Already cancelled: nothing is sent.
        pc.clearLog();
        // The request still points at the same token, now cancelled. The second send fails as
        // cancelled, and the empty request log shows nothing reached the fake PC.
        QCOMPARE(failureOf(client, request)->kind(), Kind::cancelled);
        QVERIFY(pc.requests().empty());
    }

    void perRequestTimeoutOverridesTheClient()
    {
        FakeShopPc pc;
        pc.listenLocal();
        pc.reply(QStringLiteral("op"), FakeReply::noAnswer());
        HttpOptions options;
        options.receiveTimeout = 60s;
        HttpClient client(options);
        HttpRequest request = get(pc.baseUrl() + QStringLiteral("op"));
        // The per-request 200 ms overrides the client's 60 s. The 5000 ms bound leaves slack for a
        // slow machine while staying far below 60 s.
        request.receiveTimeout = 200ms;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(failureOf(client, request)->kind(), Kind::receiveTimeout);
        QVERIFY(clock.elapsed() < 5000);
    }

    void interceptorsRewriteRequestAndResponse()
    {
        FakeShopPc pc;
        pc.listenLocal();
        pc.reply(QStringLiteral("op"), FakeReply::raw(200, QByteArrayLiteral("body"), QByteArrayLiteral("text/plain")));
        HttpClient client({});
        client.addRequestInterceptor(addHeader);
        client.addResponseInterceptor(markResponse);
        const HttpResponse response = TestApp::await(client.send(get(pc.baseUrl() + QStringLiteral("op"))));
        QCOMPARE(response.body, QByteArrayLiteral("intercepted:body"));
        QCOMPARE(pc.lastRequest().header("X-Test").value_or(QByteArray()), QByteArrayLiteral("1"));
    }

    void oneConnectionPerRequest_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("withBody");
        QTest::newRow("GET") << QByteArray("GET") << false;
        QTest::newRow("POST without a body") << QByteArray("POST") << false;
        QTest::newRow("POST with a body") << QByteArray("POST") << true;
    }

    // The connecting phase is timed from the manager's own signals, not by a second connection.
    void oneConnectionPerRequest()
    {
        QFETCH(QByteArray, method);
        QFETCH(bool, withBody);
        loopback::RawHttpPeer peer;
        // An explicit Content-Length of 2 lets the client finish reading "{}" without waiting for
        // the connection to close.
        peer.answer(QStringLiteral("op"), QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"));
        HttpOptions options;
        options.connectTimeout = 5s;
        options.receiveTimeout = 5s;
        HttpClient client(options);
        HttpRequest request = get(peer.url(QStringLiteral("op")));
        request.method = method;
        if (withBody)
            request.body = Json{{"a", 1}};
        QCOMPARE(TestApp::await(client.send(request)).body, QByteArrayLiteral("{}"));
        // Exactly one TCP connection and one request per send, for each method and body
        // combination in the rows.
        QCOMPARE(peer.connections, 1);
        QCOMPARE(peer.requests.size(), 1);
    }

    void redirects_data()
    {
        QTest::addColumn<QString>("target"); // "same", "host" (127.0.0.2), "port"
        QTest::addColumn<bool>("followed");
        QTest::newRow("same origin") << "same" << true;
        QTest::newRow("another host") << "host" << false;
        QTest::newRow("another port") << "port" << false;
    }

    // A redirect carries the body and the credential headers; only the same origin gets them.
    void redirects()
    {
        QFETCH(QString, target);
        QFETCH(bool, followed);
        loopback::RawHttpPeer peer;
        loopback::RawHttpPeer elsewhere(target == u"host" ? QHostAddress(QStringLiteral("127.0.0.2")) : QHostAddress::LocalHost);
        QVERIFY2(elsewhere.isListening(), "no second loopback address");
        const QString location = target == u"same" ? peer.url(QStringLiteral("moved")) : elsewhere.url(QStringLiteral("moved"));
        // A 307 keeps the method and the body, so following it repeats the POST, password
        // included.
        peer.answer(QStringLiteral("login"), "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + location.toUtf8()
                                                 + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        const QByteArray final = QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
        peer.answer(QStringLiteral("moved"), final);
        elsewhere.answer(QStringLiteral("moved"), final);
        HttpClient client({});
        HttpRequest request = get(peer.url(QStringLiteral("login")));
        request.method = "POST";
        request.body = Json{{"password", "secret"}};
        request.headers.append({QByteArrayLiteral("X-Api-Key"), QByteArrayLiteral("k")});
        // Same origin: "login" and "moved" make two requests to the first peer, and the last one
        // carried the password.
        if (followed) {
            QCOMPARE(TestApp::await(client.send(request)).body, QByteArrayLiteral("{}"));
            QCOMPARE(peer.requests.size(), 2);
            QVERIFY(peer.requests.back().contains("secret"));
            return;
        }
        // Other host or port: the 307 itself is reported as badResponse with status 307. The other
        // origin never gets a connection, so neither the password body nor X-Api-Key is sent
        // there.
        const auto failure = failureOf(client, request);
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::badResponse);
        QCOMPARE(failure->status(), std::optional<int>(307));
        QCOMPARE(elsewhere.connections, 0);
        QCOMPARE(peer.requests.size(), 1);
    }

    void answerSizeLimit_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("refused");
        const QByteArray kilobyte(1024, 'x');
        // Declares 1,000,000,000 bytes but sends only 1 KiB. The refusal must come from the
        // header, because the remaining bytes never arrive.
        QTest::newRow("declared beyond the limit") << "HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n" + kilobyte << true;
        // Three chunks of 0x400 = 1024 bytes, 3072 in total, pass the 2048 limit on the third
        // chunk. No length is declared and no final zero-size chunk is sent.
        QTest::newRow("chunks beyond the limit, length unknown")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + ("400\r\n" + kilobyte + "\r\n").repeated(3) << true;
        // Exactly 2048 bytes is accepted, so a body equal to the limit is allowed.
        QTest::newRow("at the limit") << "HTTP/1.1 200 OK\r\nContent-Length: 2048\r\n\r\n" + kilobyte + kilobyte << false;
    }

    // Refused as soon as the size is known; the rest is never waited for (the peer sends no more).
    void answerSizeLimit()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, refused);
        loopback::RawHttpPeer peer;
        peer.answer(QStringLiteral("op"), answer);
        HttpOptions options;
        options.maxAnswerBytes = 2048;
        options.receiveTimeout = 20s;
        HttpClient client(options);
        QElapsedTimer clock;
        clock.start();
        const auto failure = failureOf(client, get(peer.url(QStringLiteral("op"))));
        QCOMPARE(bool(failure), refused);
        if (refused) {
            QCOMPARE(failure->kind(), Kind::badResponse);
            // Stopping within 10 s, well under the 20 s receive time-out, shows the client refused
            // on size and did not wait for the missing bytes.
            QVERIFY(clock.elapsed() < 10000);
        }
        // The default limit is 256 MiB, that is 268,435,456 bytes.
        QCOMPARE(HttpOptions().maxAnswerBytes, 256LL * 1024 * 1024);
    }

    void errorInterceptorAnswersWithTheRepeat()
    {
        FakeShopPc pc;
        pc.listenLocal();
        // "fails" answers 401. The error interceptor repeats the request to the "retryTo" address,
        // "works".
        pc.reply(QStringLiteral("fails"), FakeReply::raw(401, QByteArrayLiteral("no")));
        pc.reply(QStringLiteral("works"), FakeReply::json(Json{{"second", true}}));
        HttpClient client({});
        client.addErrorInterceptor([&client](HttpException failure) { return retryElsewhere(&client, std::move(failure)); });
        HttpRequest request = get(pc.baseUrl() + QStringLiteral("fails"));
        request.extra.insert(QStringLiteral("retryTo"), pc.baseUrl() + QStringLiteral("works"));
        const HttpResponse response = TestApp::await(client.send(request));
        QVERIFY(response.json() == Json({{"second", true}}));
        // Two requests are logged: the failed one and its repeat.
        QCOMPARE(pc.requests().size(), size_t(2));

        // A failing repeat reaches the caller; the interceptor does not loop.
        pc.reply(QStringLiteral("works"), FakeReply::raw(503, {}));
        // The same request is sent again. It still has no "retried" extra, because the interceptor
        // marks only its own copy.
        const auto failure = failureOf(client, request);
        QVERIFY(failure);
        QCOMPARE(failure->status(), std::optional<int>(503));
    }
};

QTEST_MAIN(TstHttpClient)
#include "tst_http_client.moc"
