// The cloud client's token handling against the fake cloud API over real HTTP on 127.0.0.1.
#include "fake_cloud_api.h"
#include "test_app.h"

#include "config/config.h"
#include "network/api_service.h"
#include "network/http_client.h"
#include "providers/app_state.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QtTest>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

// Builds a bare POST to the fake's base URL plus path, carrying only the given query pairs and no
// headers. Any credentials the fake receives were therefore added by the service's HTTP client on
// the way out.
HttpRequest cloudRequest(const FakeCloudApi &fake, const QString &path, std::vector<std::pair<QString, QString>> query)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = fake.baseUrl() + path;
    request.query = std::move(query);
    return request;
}

const QString shopEmail = QStringLiteral("shop@example.com");
// The key mixes characters that are reserved in URLs with a non-ASCII one, so the byte-exact
// header comparisons below would catch any escaping or re-encoding on the way.
const QString shopKey = QStringLiteral("key+1/ก");

// warehouseCode is the only query key a cloud request may carry;
// credentialsTravelAsHeadersOrBearer checks that the sent query keys are exactly this one.
std::vector<std::pair<QString, QString>> credsQuery(const QString &warehouse = QStringLiteral("W1"))
{
    return {{QStringLiteral("warehouseCode"), warehouse}};
}

/** A signed-in run of the shop's company whose user holds @p token. */
void signIn(TestApp &app, const QString &baseUrl, std::optional<QString> token)
{
    // The app's own ApiService is pointed at the fake first, so every request after sign-in goes
    // to 127.0.0.1. The company is stored before the user, and the token then sits in the secret
    // store under owner {shopEmail, "U1"}, which invalidTokenRepeatsOnceWithTheHeaders reads back.
    app.context().api().setBaseUrl(baseUrl);
    ApiCompanyModel company;
    company.email = shopEmail;
    TestApp::await(Config::setCompanyRegister(app.context(), company));
    ApiUserModel user;
    user.userCode = QStringLiteral("U1");
    user.apiKey = shopKey;
    user.token = std::move(token);
    TestApp::await(Config::setUserSignedIn(app.context(), user));
}

// Answers a bearer request held with "invalid", a request with the two headers at once with
// the warehouse code it asked for, so each caller can recognise its own answer.
FakeCloudApi::Handler rejectBearerThenEcho()
{
    // Held replies stay parked in the fake until releaseHeld, so a test can change the sign-in or
    // the refreshed token while the bearer attempt is still unanswered. Only bearer requests get
    // the 401; the headers repeat gets the echo.
    return [](const FakeCloudRequest &request) {
        if (request.bearer()) {
            return FakeCloudReply::json(Json{{"success", false}, {"message", "expired"}}, 401)
                .withHeader("x-api-token-status", "invalid")
                .held();
        }
        // A request without warehouseCode is echoed as an empty string rather than failing inside
        // the handler.
        return FakeCloudReply::ok(Json{{"warehouse", request.queryValue(QStringLiteral("warehouseCode")).value_or(QString()).toStdString()}});
    };
}

// The JSON library throws if data.warehouse is missing or is not a string, and that exception
// fails the calling test.
QString echoedWarehouse(const HttpResponse &response)
{
    return QString::fromStdString(response.json()["data"]["warehouse"].get<std::string>());
}

} // namespace

// Every slot runs between init and cleanup, so each starts with a fresh fake server and a fresh
// ApiService holding the shop's email and key.
class ApiServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void credentialsTravelAsHeadersOrBearer_data();
    void credentialsTravelAsHeadersOrBearer();
    void invalidTokenRepeatsOnceWithTheHeaders();
    void failedRepeatPassesTheFirstFailureOn();
    void invalidWithoutKeptHeadersIsNotRepeated_data();
    void invalidWithoutKeptHeadersIsNotRepeated();
    void refreshedTokenIsUsedAndStoredButNotInTheProvider();
    void concurrentRequestsEachRepeatOnceAndKeepTheirAnswers();
    void lateInvalidDoesNotDropAFreshToken();
    void tokenOfAnAnswerFromAnEarlierSignInIsDropped();
    void rejectedRequestOfAnEarlierSignInIsNotRepeated();
    void silentCloudTimesOut();
    void timeoutSetting_data();
    void timeoutSetting();
    void secondEndpointFails();

private:
    // Created in init on a local port and destroyed in cleanup after m_api.
    std::unique_ptr<FakeCloudApi> m_fake;
    std::unique_ptr<ApiService> m_api;
};

void ApiServiceTest::init()
{
    m_fake = std::make_unique<FakeCloudApi>();
    // If the fake cannot listen, init fails and the test body never runs against a missing server.
    QVERIFY(m_fake->listenLocal());
    m_api = std::make_unique<ApiService>();
    m_api->setBaseUrl(m_fake->baseUrl());
    m_api->setCredentials(shopEmail, shopKey);
}

void ApiServiceTest::cleanup()
{
    // The service is released before the server it points at.
    m_api.reset();
    m_fake.reset();
}

void ApiServiceTest::credentialsTravelAsHeadersOrBearer_data()
{
    QTest::addColumn<QString>("token"); // "<none>" for no token
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expect"); // "headers", "bearer" or "nothing" (a login)

    QTest::newRow("no token: headers") << "<none>" << "getDashboard" << "headers";
    // An empty token string is an engaged optional, and it must still be sent like no token at
    // all.
    QTest::newRow("empty token counts as none") << "" << "getDashboard" << "headers";
    QTest::newRow("token: bearer alone") << "tok-1" << "getDashboard" << "bearer";
    // These rows show that login detection ignores case and matches only a whole final path
    // segment "login". "admin/lOgIn" counts as a login, while "getLoginHistory" and "relogin" do
    // not and go out with the bearer.
    QTest::newRow("Login never carries the sign-in") << "tok-1" << "Login" << "nothing";
    QTest::newRow("Login without a token") << "<none>" << "Login" << "nothing";
    QTest::newRow("LOGIN in capitals") << "tok-1" << "LOGIN" << "nothing";
    QTest::newRow("any path ending in /login") << "tok-1" << "admin/lOgIn" << "nothing";
    QTest::newRow("login inside a word is no login") << "tok-1" << "getLoginHistory" << "bearer";
    QTest::newRow("relogin is no login") << "tok-1" << "relogin" << "bearer";
}

void ApiServiceTest::credentialsTravelAsHeadersOrBearer()
{
    QFETCH(QString, token);
    QFETCH(QString, path);
    QFETCH(QString, expect);

    m_api->setAuthToken(token == u"<none>" ? std::nullopt : std::optional<QString>(token));
    // The handler accepts anything, because only what arrived at the fake is inspected.
    m_fake->on(path, [](const FakeCloudRequest &) { return FakeCloudReply::ok(Json::object()); });
    const HttpResponse response = TestApp::await(m_api->http().send(cloudRequest(*m_fake, path, credsQuery())));

    const FakeCloudRequest &sent = m_fake->lastRequest();
    // The secrets never travel in the address, whichever way they go.
    QCOMPARE(sent.queryKeys(), QStringList{QStringLiteral("warehouseCode")});
    QVERIFY(!sent.rawQuery.contains("shop") && !sent.rawQuery.contains("key"));
    QCOMPARE(sent.header("Authorization").has_value(), expect == u"bearer");
    QCOMPARE(sent.header("X-Api-Email").has_value(), expect == u"headers");
    QCOMPARE(sent.header("X-Api-Key").has_value(), expect == u"headers");
    // Only bearer requests carry the fallbackCredsExtra entry in the request that the response
    // reports. Headers-only requests and logins carry none, and
    // invalidWithoutKeptHeadersIsNotRepeated shows that a headers request is not repeated.
    QCOMPARE(response.request.extra.contains(ApiService::fallbackCredsExtra), expect == u"bearer");
    if (expect == u"bearer")
        QCOMPARE(*sent.header("Authorization"), "Bearer " + token.toUtf8());
    if (expect == u"headers") {
        QCOMPARE(*sent.header("X-Api-Email"), shopEmail.toUtf8());
        // The key is compared after UTF-8 decoding, so its non-ASCII character must arrive intact.
        QCOMPARE(QString::fromUtf8(*sent.header("X-Api-Key")), shopKey);
    }
}

void ApiServiceTest::invalidTokenRepeatsOnceWithTheHeaders()
{
    // A full TestApp context is used here instead of m_api, so the dropped token can be checked
    // against the stored secret afterwards.
    TestApp app;
    signIn(app, m_fake->baseUrl(), QStringLiteral("stale"));
    ApiService &api = app.context().api();
    m_fake->on(QStringLiteral("getDashboard"), rejectBearerThenEcho());

    auto task = api.http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery(QStringLiteral("W7"))));
    // Release happens only once the bearer attempt is parked. Its 401 "invalid" answer then
    // reaches the service, and the service sends the repeat.
    QTRY_COMPARE(m_fake->heldCount(), 1);
    m_fake->releaseHeld();
    const HttpResponse response = TestApp::await(std::move(task));

    QCOMPARE(echoedWarehouse(response), QStringLiteral("W7"));
    const auto &log = m_fake->requests();
    // Exactly two requests reach the fake: the bearer attempt and one headers repeat. The repeat's
    // success stops any further attempt.
    QCOMPARE(log.size(), size_t(2));
    QCOMPARE(log[0].bearer(), std::optional<QString>(QStringLiteral("stale")));
    QVERIFY(!log[0].header("X-Api-Email"));
    QVERIFY(!log[1].header("Authorization"));
    QCOMPARE(log[1].header("X-Api-Email"), std::optional<QByteArray>("shop@example.com"));
    QCOMPARE(QString::fromUtf8(log[1].header("X-Api-Key").value_or("")), shopKey);
    // The repeat carries each header once.
    QCOMPARE(std::count_if(log[1].headers.cbegin(), log[1].headers.cend(),
                           [](const auto &h) { return h.first.compare("X-Api-Email", Qt::CaseInsensitive) == 0; }),
             1);
    // The repeat keeps the original query unchanged, with W7 still the only parameter.
    QCOMPARE(log[1].queryKeys(), QStringList{QStringLiteral("warehouseCode")});

    // Dropped in memory only: the stored sign-in keeps its token for the next start.
    QVERIFY(!api.authToken());
    QCOMPARE(app.secrets().secretOf(Config::tokenEntry, {shopEmail, QStringLiteral("U1")}), std::optional<QString>(QStringLiteral("stale")));
    // With no token left in memory, the next request goes out with the headers straight away.
    TestApp::await(api.http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery())));
    QVERIFY(!m_fake->lastRequest().header("Authorization"));
}

void ApiServiceTest::failedRepeatPassesTheFirstFailureOn()
{
    // declareTokenInvalid makes the fake reject "stale" on its own, so the first attempt gets the
    // invalid-token 401. The route's 500 is then what the repeat receives.
    m_api->setAuthToken(QStringLiteral("stale"));
    m_fake->declareTokenInvalid(QStringLiteral("stale"));
    m_fake->reply(QStringLiteral("getDashboard"), FakeCloudReply::raw(500, "down"));

    try {
        TestApp::await(m_api->http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery())));
        QFAIL("the call succeeded");
    } catch (const HttpException &e) {
        // The exception reports the first attempt's 401 as a bad response, not the repeat's 500.
        QCOMPARE(e.kind(), HttpException::Kind::badResponse);
        QCOMPARE(e.status(), std::optional<int>(401));
    }
    QCOMPARE(m_fake->requests().size(), size_t(2));
    // The token is dropped even though the repeat failed.
    QVERIFY(!m_api->authToken());
}

void ApiServiceTest::invalidWithoutKeptHeadersIsNotRepeated_data()
{
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<QByteArray>("tokenStatus");
    // Both rows end after one request: one with a token but a token status other than "invalid",
    // and one that already went with headers and has nothing else to fall back to.
    QTest::newRow("other token status") << true << QByteArray("expired");
    QTest::newRow("headers request") << false << QByteArray("invalid");
}

void ApiServiceTest::invalidWithoutKeptHeadersIsNotRepeated()
{
    QFETCH(bool, withToken);
    QFETCH(QByteArray, tokenStatus);
    if (withToken)
        m_api->setAuthToken(QStringLiteral("tok"));
    m_fake->reply(QStringLiteral("getDashboard"), FakeCloudReply::raw(401, "no").withHeader("x-api-token-status", tokenStatus));
    QVERIFY_THROWS_EXCEPTION(HttpException,
                             TestApp::await(m_api->http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery()))));
    QCOMPARE(m_fake->requests().size(), size_t(1));
    // A 401 with any status other than "invalid" leaves the in-memory token alone.
    if (withToken)
        QCOMPARE(m_api->authToken(), std::optional<QString>(QStringLiteral("tok")));
}

void ApiServiceTest::refreshedTokenIsUsedAndStoredButNotInTheProvider()
{
    TestApp app;
    ApiService &api = app.context().api();
    api.setBaseUrl(m_fake->baseUrl());
    ApiUserModel user;
    user.userCode = QStringLiteral("U1");
    user.apiKey = QStringLiteral("key-1");
    user.token = QStringLiteral("t1");
    // No company is registered in this test, so the user's secrets are stored under an empty
    // company, as the owner below shows.
    TestApp::await(Config::setUserSignedIn(app.context(), user));
    m_fake->reply(QStringLiteral("getDashboard"), FakeCloudReply::ok(Json::object()));

    // The fake attaches "t2" as a refreshed token to its answers. It is cleared before the second
    // call, so the bearer on that call shows what the service kept rather than a fresh refresh.
    m_fake->setRefreshedToken(QStringLiteral("t2"));
    TestApp::await(api.http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery())));
    m_fake->setRefreshedToken(std::nullopt);
    QCOMPARE(api.authToken(), std::optional<QString>(QStringLiteral("t2")));
    TestApp::await(api.http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery())));
    QCOMPARE(m_fake->lastRequest().bearer(), std::optional<QString>(QStringLiteral("t2")));

    // The write is not awaited by the request; it lands shortly after.
    const SecretOwner owner{QString(), QStringLiteral("U1")}; // no company stored
    // The secret-store write is polled because the request does not wait for it.
    QTRY_COMPARE(app.secrets().secretOf(Config::tokenEntry, owner), std::optional<QString>(QStringLiteral("t2")));
    // The refreshed token is not pushed into the app state's user login, which still holds "t1".
    QCOMPARE(app.state().userLogin()->token, std::optional<QString>(QStringLiteral("t1")));
    QCOMPARE(app.secrets().secretOf(Config::apiKeyEntry, owner), std::optional<QString>(QStringLiteral("key-1")));

    // A restarted app that loads the stored sign-in starts with "t2", which shows the refreshed
    // token was persisted.
    auto next = app.restartedApp();
    TestApp::await(Config::loadUserSignedIn(next->context()));
    QCOMPARE(next->context().api().authToken(), std::optional<QString>(QStringLiteral("t2")));
}

void ApiServiceTest::concurrentRequestsEachRepeatOnceAndKeepTheirAnswers()
{
    m_api->setAuthToken(QStringLiteral("stale"));
    m_fake->on(QStringLiteral("getDashboard"), rejectBearerThenEcho());

    const QStringList warehouses{QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3"), QStringLiteral("W4")};
    std::vector<QCoro::Task<HttpResponse>> tasks;
    for (const QString &code : warehouses)
        tasks.push_back(m_api->http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery(code))));
    // All four must be parked before release, so every one of them left with the stale token
    // before any "invalid" came back.
    QTRY_COMPARE(m_fake->heldCount(), 4);
    m_fake->releaseHeld();

    for (int i = 0; i < warehouses.size(); ++i)
        QCOMPARE(echoedWarehouse(TestApp::await(std::move(tasks[size_t(i)]))), warehouses[i]);
    // There are eight requests in total: one bearer attempt and one headers repeat per warehouse,
    // with no extra repeats caused by the other three answers.
    QCOMPARE(m_fake->requests().size(), size_t(8));
    for (const QString &code : warehouses) {
        int bearer = 0;
        int headers = 0;
        for (const FakeCloudRequest &r : m_fake->requests()) {
            if (r.queryValue(QStringLiteral("warehouseCode")) != code)
                continue;
            (r.bearer() ? bearer : headers) += 1;
            // No request carries both the bearer and the headers.
            QVERIFY(!(r.bearer() && r.header("X-Api-Email")));
        }
        QCOMPARE(bearer, 1);
        QCOMPARE(headers, 1);
    }
    QVERIFY(!m_api->authToken());
}

void ApiServiceTest::tokenOfAnAnswerFromAnEarlierSignInIsDropped()
{
    TestApp app;
    ApiService &api = app.context().api();
    api.setBaseUrl(m_fake->baseUrl());
    ApiUserModel first;
    first.userCode = QStringLiteral("U1");
    first.token = QStringLiteral("t-first");
    TestApp::await(Config::setUserSignedIn(app.context(), first));
    // The first user's answer is held so that the sign-out and the second sign-in happen before it
    // arrives.
    m_fake->reply(QStringLiteral("getDashboard"), FakeCloudReply::ok(Json::object()).held());
    auto inFlight = api.http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery()));
    QTRY_COMPARE(m_fake->heldCount(), 1);

    // Sign-out and another user's sign-in while the answer is on its way.
    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    ApiUserModel second;
    second.userCode = QStringLiteral("U2");
    second.token = QStringLiteral("t-second");
    TestApp::await(Config::setUserSignedIn(app.context(), second));

    // The late answer brings a refreshed token. It belongs to the earlier sign-in, so it must not
    // replace "t-second" in memory or in the store.
    m_fake->setRefreshedToken(QStringLiteral("t-first-refreshed"));
    m_fake->releaseHeld();
    TestApp::await(std::move(inFlight));
    QCOMPARE(api.authToken(), std::optional<QString>(QStringLiteral("t-second")));
    TestApp::settle(50); // a wrongly started store would land now
    // The second user's stored token is checked under owner {empty company, "U2"}.
    QCOMPARE(app.secrets().secretOf(Config::tokenEntry, {QString(), QStringLiteral("U2")}),
             std::optional<QString>(QStringLiteral("t-second")));

    // Answers to the new user's own requests still refresh the token.
    m_fake->reply(QStringLiteral("getDashboard"), FakeCloudReply::ok(Json::object()));
    m_fake->setRefreshedToken(QStringLiteral("t-second-refreshed"));
    TestApp::await(api.http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery())));
    QCOMPARE(api.authToken(), std::optional<QString>(QStringLiteral("t-second-refreshed")));
}

void ApiServiceTest::rejectedRequestOfAnEarlierSignInIsNotRepeated()
{
    TestApp app;
    signIn(app, m_fake->baseUrl(), QStringLiteral("stale"));
    ApiService &api = app.context().api();
    m_fake->on(QStringLiteral("getDashboard"), rejectBearerThenEcho());
    auto inFlight = api.http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery()));
    QTRY_COMPARE(m_fake->heldCount(), 1);

    // Another user signs in before the first user's token is declared invalid.
    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    ApiUserModel second;
    second.userCode = QStringLiteral("U2");
    second.apiKey = QStringLiteral("key-second");
    // The second user has a key but no token. The first user's rejected request still must not be
    // repeated with anyone's headers.
    TestApp::await(Config::setUserSignedIn(app.context(), second));
    m_fake->releaseHeld();
    QVERIFY_THROWS_EXCEPTION(HttpException, TestApp::await(std::move(inFlight)));
    // The first user's key is not sent again on their behalf.
    QCOMPARE(m_fake->requestsOf(QStringLiteral("getDashboard")).size(), size_t(1));
}

void ApiServiceTest::lateInvalidDoesNotDropAFreshToken()
{
    // Two requests leave with a stale token. The first one's repeat brings a fresh token; the
    // second one's "invalid" arrives after that and must not throw the fresh token away.
    m_api->setAuthToken(QStringLiteral("stale"));
    m_fake->on(QStringLiteral("getDashboard"), rejectBearerThenEcho());
    // Each request asks for its own warehouse, A or B, so each caller can recognise its own echoed
    // answer.
    auto first = m_api->http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery(QStringLiteral("A"))));
    auto second = m_api->http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery(QStringLiteral("B"))));
    QTRY_COMPARE(m_fake->heldCount(), 2);

    m_fake->setRefreshedToken(QStringLiteral("fresh"));
    // Only one held answer is released. The test expects it to be A's, whose headers repeat then
    // brings back "fresh".
    m_fake->releaseHeld(1);
    QCOMPARE(echoedWarehouse(TestApp::await(std::move(first))), QStringLiteral("A"));
    QCOMPARE(m_api->authToken(), std::optional<QString>(QStringLiteral("fresh")));

    // With refreshing switched off, B's repeat returns no token. Its "invalid" arrives while
    // "fresh" is held, so "fresh" survives.
    m_fake->setRefreshedToken(std::nullopt);
    m_fake->releaseHeld();
    QCOMPARE(echoedWarehouse(TestApp::await(std::move(second))), QStringLiteral("B"));
    QCOMPARE(m_api->authToken(), std::optional<QString>(QStringLiteral("fresh")));
    // There are four requests: two bearer attempts and their two repeats. B is still repeated even
    // though its invalid answer no longer dropped anything.
    QCOMPARE(m_fake->requests().size(), size_t(4));
}

void ApiServiceTest::silentCloudTimesOut()
{
    QCOMPARE(m_api->timeout(), std::chrono::milliseconds(ApiService::defaultTimeout));
    m_api->setTimeout(300ms);
    // A silent reply never answers, so only the service's timeout can end the call.
    FakeCloudReply never;
    never.silent = true;
    m_fake->reply(QStringLiteral("getDashboard"), never);
    QElapsedTimer clock;
    clock.start();
    try {
        TestApp::await(m_api->http().send(cloudRequest(*m_fake, QStringLiteral("getDashboard"), credsQuery())));
        QFAIL("the call succeeded");
    } catch (const HttpException &e) {
        // Which phase gives up depends on how far the request got; it is a time-out, not "cancelled".
        using Kind = HttpException::Kind;
        QVERIFY2(e.kind() == Kind::connectionTimeout || e.kind() == Kind::sendTimeout || e.kind() == Kind::receiveTimeout,
                 HttpException::kindName(e.kind()));
    }
    // The 5000 ms bound sits far above the 300 ms timeout. Slow machines still pass, but a call
    // that ignored the timeout would fail.
    QVERIFY(clock.elapsed() < 5000);
}

void ApiServiceTest::timeoutSetting_data()
{
    QTest::addColumn<QString>("stored"); // "<none>" for an absent setting
    QTest::addColumn<int>("seconds");
    // timeoutSetting reads the count of defaultTimeout as seconds.
    const int fallback = int(ApiService::defaultTimeout.count());
    QTest::newRow("absent") << "<none>" << fallback;
    // Surrounding spaces are trimmed, so " 12 " gives 12 seconds.
    QTest::newRow("whole seconds") << " 12 " << 12;
    QTest::newRow("zero would wait for ever") << "0" << fallback;
    QTest::newRow("negative") << "-5" << fallback;
    QTest::newRow("not a number") << "soon" << fallback;
    // Values above a day, zero, negatives and non-numbers all fall back to the default.
    QTest::newRow("beyond a day") << "999999" << fallback;
}

void ApiServiceTest::timeoutSetting()
{
    QFETCH(QString, stored);
    QFETCH(int, seconds);
    // The service starts at 1 ms, so a fallback row shows a real reset rather than an unchanged
    // leftover value.
    m_api->setTimeout(std::chrono::milliseconds(1));
    m_api->applyTimeoutSetting(stored == u"<none>" ? std::nullopt : std::optional<QString>(stored));
    QCOMPARE(m_api->timeout(), std::chrono::milliseconds(std::chrono::seconds(seconds)));
}

void ApiServiceTest::secondEndpointFails()
{
    // The fake's URL was already set in init, so moving to a different endpoint throws logic_error
    // and leaves the old base URL in place.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, m_api->setBaseUrl(QStringLiteral("http://127.0.0.1:1/api/")));
    QCOMPARE(m_api->baseUrl(), m_fake->baseUrl());
}

QTEST_MAIN(ApiServiceTest)
#include "tst_api_service.moc"
