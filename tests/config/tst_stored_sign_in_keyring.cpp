// The stored sign-ins through the real Secret Service of a private session (scripts/with-keyring)
// while the keyring comes and goes: locked, it is there but shows nothing and refuses writes and
// removals, as in a session whose keyring was never unlocked.
#include "answers_taken_in.h"
#include "fake_cloud_api.h"
#include "refusing_preferences.h"
#include "test_app.h"

#include "app/route_generator.h"
#include "app/sign_out_store.h"
#include "config/config.h"
#include "config/owed_secret_removals.h"
#include "config/wifi_config.h"
#include "network/api_service.h"
#include "network/services/network_service.h"
#include "platform/platform_exception.h"
#include "plugins/keychain_secure_store.h"
#include "providers/app_state.h"
#include "screens/cloud/tabs_screen_state.h"
#include "screens/wifi/wifi_main_menu_screen_state.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QtTest>

using namespace quelmar;

namespace {

const QString keyringService = QStringLiteral("QuelmarSignInTest");
const QString secretsBus = QStringLiteral("org.freedesktop.secrets");
const QString secretsPath = QStringLiteral("/org/freedesktop/secrets");

/** A secret as the Secret Service carries it: (session, parameters, value, content type). */
struct ServiceSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument &operator<<(QDBusArgument &out, const ServiceSecret &secret)
{
    out.beginStructure();
    out << secret.session << secret.parameters << secret.value << secret.contentType;
    out.endStructure();
    return out;
}

const QDBusArgument &operator>>(const QDBusArgument &in, ServiceSecret &secret)
{
    in.beginStructure();
    in >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    in.endStructure();
    return in;
}

} // namespace

Q_DECLARE_METATYPE(ServiceSecret)

namespace {

/** The default collection of the session's keyring, locked and unlocked as a desktop session does. */
class SessionKeyring
{
public:
    static QString defaultCollection()
    {
        QDBusInterface service(secretsBus, secretsPath, QStringLiteral("org.freedesktop.Secret.Service"));
        const QDBusReply<QDBusObjectPath> alias = service.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
        return alias.isValid() ? alias.value().path() : QString();
    }

    static bool lock()
    {
        QDBusInterface service(secretsBus, secretsPath, QStringLiteral("org.freedesktop.Secret.Service"));
        const QList<QDBusObjectPath> collections{QDBusObjectPath(defaultCollection())};
        return service.call(QStringLiteral("Lock"), QVariant::fromValue(collections)).type() == QDBusMessage::ReplyMessage;
    }

    /** With the keyring's password, as the login of a desktop session does (no prompt). */
    static bool unlock()
    {
        qDBusRegisterMetaType<ServiceSecret>();
        QDBusInterface service(secretsBus, secretsPath, QStringLiteral("org.freedesktop.Secret.Service"));
        const QDBusMessage opened = service.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                                                 QVariant::fromValue(QDBusVariant(QString())));
        if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() != 2)
            return false;
        const ServiceSecret password{opened.arguments().at(1).value<QDBusObjectPath>(), {},
                                     qgetenv("QUELMAR_TEST_KEYRING_PASSWORD"), QStringLiteral("text/plain")};
        QDBusInterface keyring(secretsBus, secretsPath, QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"));
        return keyring.call(QStringLiteral("UnlockWithMasterPassword"), QVariant::fromValue(QDBusObjectPath(defaultCollection())),
                            QVariant::fromValue(password))
                   .type()
            == QDBusMessage::ReplyMessage;
    }
};

ApiUserModel cloudUser(const QString &code)
{
    ApiUserModel user;
    user.userCode = code;
    user.firstName = code;
    user.userGroupCode = code == u"admin" ? QStringLiteral("01") : QStringLiteral("02");
    user.apiKey = QStringLiteral("key-") + code;
    user.token = QStringLiteral("tok-") + code;
    return user;
}

ApiCompanyModel company(const QString &email)
{
    ApiCompanyModel record;
    record.email = email;
    return record;
}

QString firstPage(TestApp &app)
{
    return generateRoute(RouteInputs::from(app.context().state()), initialRouteName).page;
}

/** Signs @p user of @p email in as the cloud login and the warehouse choice do. */
void signIn(TestApp &app, const QString &email, const ApiUserModel &user, const QString &warehouse)
{
    if (app.state().registerCompany() != std::optional<ApiCompanyModel>(company(email)))
        TestApp::await(Config::setCompanyRegister(app.context(), company(email)));
    TestApp::await(Config::setUserSignedIn(app.context(), user));
    TestApp::await(Config::setWarehouseActive(app.context(), ApiWarehouseModel{warehouse, warehouse}));
}

void signOut(TestApp &app)
{
    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    TestApp::await(Config::setWarehouseActive(app.context(), std::nullopt));
}

/** Signs the Wi-Fi user U01 in with its API key and LINE token, as the login and warehouse pages do. */
void signInWifiUser(TestApp &app)
{
    TestApp::await(WifiConfig::setAppMode(app.context(), AppMode::wifi));
    TestApp::await(WifiConfig::setServerUrl(app.context(), QStringLiteral("http://192.168.1.20:8080/")));
    WifiUserModel user;
    user.userCode = QStringLiteral("U01");
    user.apiKey = QStringLiteral("key-U01");
    user.lineNotifyToken = QStringLiteral("line-U01");
    TestApp::await(WifiConfig::setUser(app.context(), user));
    TestApp::await(WifiConfig::setWarehouse(app.context(), WifiWarehouseModel{QStringLiteral("01"), {}}));
}

/** What a fresh run would find in the keyring under an entry. */
std::optional<QString> inKeyring(const QString &entry)
{
    KeychainSecureStore store(keyringService);
    return TestApp::await(store.read(entry));
}

} // namespace

class StoredSignInKeyringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void secretsBelongToTheUserWhoSignedIn_data();
    void secretsBelongToTheUserWhoSignedIn();
    void refreshedTokenStaysWithItsUser();
    void aSignOutTheSettingsRefuseLeavesNoSecretToTheNextStart();
    void aSignOutTheKeyringRefusesIsToldAndFinishedLater_data();
    void aSignOutTheKeyringRefusesIsToldAndFinishedLater();

private:
    /**
     * One start of the app with the session's keyring: over the settings of @p before, or on
     * fresh settings of cloud mode with this test's cloud API.
     */
    std::unique_ptr<TestApp> start(const TestApp *before);
    /** Sends one cloud call as a page would and gives the request the cloud API received. */
    FakeCloudRequest sentCall(TestApp &app);
    bool signedWithAdmins(const FakeCloudRequest &request) const;

    std::unique_ptr<FakeCloudApi> m_cloud;
};

void StoredSignInKeyringTest::init()
{
    QVERIFY2(!SessionKeyring::defaultCollection().isEmpty(), "no Secret Service in this session");
    m_cloud = std::make_unique<FakeCloudApi>();
    QVERIFY(m_cloud->listenLocal());
    m_cloud->reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(Json::array()));
}

void StoredSignInKeyringTest::cleanup()
{
    QVERIFY(SessionKeyring::unlock());
    KeychainSecureStore store(keyringService);
    for (const QString &entry : {Config::apiKeyEntry, Config::lineTokenEntry, Config::tokenEntry, WifiConfig::userApiKeyEntry,
                                 WifiConfig::userLineTokenEntry})
        TestApp::await(store.remove(entry));
    m_cloud.reset();
}

std::unique_ptr<TestApp> StoredSignInKeyringTest::start(const TestApp *before)
{
    auto app = before ? before->restartedApp() : std::make_unique<TestApp>();
    if (!before) {
        app->store(QStringLiteral("cloud_api_endpoint"), m_cloud->baseUrl());
        app->store(QStringLiteral("app_mode"), QStringLiteral("cloud"));
    }
    app->registry().registerService(QString::fromLatin1(SecureStore::serviceName),
                                    std::make_shared<KeychainSecureStore>(keyringService));
    app->loadStoredState();
    return app;
}

FakeCloudRequest StoredSignInKeyringTest::sentCall(TestApp &app)
{
    const size_t before = m_cloud->requestsOf(QStringLiteral("getMinStock")).size();
    TestApp::await(NetworkService(app.context().api()).getMinStock(QStringLiteral("WH01")));
    const auto sent = m_cloud->requestsOf(QStringLiteral("getMinStock"));
    return sent.size() > before ? sent.back() : FakeCloudRequest{};
}

bool StoredSignInKeyringTest::signedWithAdmins(const FakeCloudRequest &request) const
{
    return request.bearer() == QStringLiteral("tok-admin") || request.header("X-Api-Key") == QByteArray("key-admin");
}

void StoredSignInKeyringTest::secretsBelongToTheUserWhoSignedIn_data()
{
    QTest::addColumn<bool>("sameRun");        // the keyring locks during the first run, not before a second start
    QTest::addColumn<QString>("nextCompany"); // of the user who signs in while the keyring is locked
    QTest::addColumn<QString>("nextUser");
    QTest::addColumn<QString>("thirdPage");

    QTest::newRow("another user signs in on a start without the keyring")
        << false << "shop@example.com" << "staff" << pages::loginScreen;
    QTest::newRow("the same user code of another company") << false << "branch@example.com" << "admin" << pages::loginScreen;
    QTest::newRow("the keyring refuses writes during the run") << true << "shop@example.com" << "staff" << pages::loginScreen;
    // The older secrets are the user's own: a start with the keyring back is signed in with them.
    QTest::newRow("the same user signs in again") << false << "shop@example.com" << "admin" << pages::tabsScreen;
}

void StoredSignInKeyringTest::secretsBelongToTheUserWhoSignedIn()
{
    QFETCH(bool, sameRun);
    QFETCH(QString, nextCompany);
    QFETCH(QString, nextUser);
    QFETCH(QString, thirdPage);

    // 1. With the keyring: the administrator signs in and chooses WH01.
    auto first = start(nullptr);
    signIn(*first, QStringLiteral("shop@example.com"), cloudUser(QStringLiteral("admin")), QStringLiteral("WH01"));
    QCOMPARE(inKeyring(Config::tokenEntry).has_value(), true);
    QCOMPARE(sentCall(*first).bearer(), std::optional<QString>(QStringLiteral("tok-admin")));

    // 2. The keyring cannot be used: it shows nothing and refuses every write. Another user (or
    // the same one) signs in and works for the rest of the run.
    QVERIFY(SessionKeyring::lock());
    std::unique_ptr<TestApp> second;
    if (sameRun) {
        signOut(*first);
    } else {
        second = start(first.get());
        QCOMPARE(firstPage(*second), pages::loginScreen);
    }
    TestApp &locked = sameRun ? *first : *second;
    signIn(locked, nextCompany, cloudUser(nextUser), QStringLiteral("WH02"));
    QCOMPARE(locked.context().api().apiKey(), QStringLiteral("key-") + nextUser);
    QCOMPARE(sentCall(locked).bearer(), std::optional<QString>(QStringLiteral("tok-") + nextUser));
    QCOMPARE(locked.stored(Config::userKey).toString().contains(nextUser), true);

    // 3. With the keyring again.
    QVERIFY(SessionKeyring::unlock());
    auto third = start(&locked);
    QCOMPARE(third->state().userLogin()->userCode, std::optional<QString>(nextUser));
    QCOMPARE(firstPage(*third), thirdPage);
    const FakeCloudRequest sent = sentCall(*third);
    if (thirdPage == pages::tabsScreen) {
        QCOMPARE(sent.bearer(), std::optional<QString>(QStringLiteral("tok-admin")));
        return;
    }
    QVERIFY2(!signedWithAdmins(sent), "a call went out with the administrator's secrets");
    QVERIFY(!sent.bearer());
    QCOMPARE(sent.header("X-Api-Key").value_or(QByteArray()), QByteArray());
    // What was not the stored user's is gone from the keyring too.
    for (const QString &entry : {Config::apiKeyEntry, Config::lineTokenEntry, Config::tokenEntry})
        QVERIFY2(!inKeyring(entry), qPrintable(entry));
    // Signing in again, with the keyring there, lasts.
    signIn(*third, nextCompany, cloudUser(nextUser), QStringLiteral("WH02"));
    auto fourth = start(third.get());
    QCOMPARE(firstPage(*fourth), pages::tabsScreen);
    QCOMPARE(sentCall(*fourth).bearer(), std::optional<QString>(QStringLiteral("tok-") + nextUser));
}

void StoredSignInKeyringTest::refreshedTokenStaysWithItsUser()
{
    auto run = start(nullptr);
    ApiService &api = run->context().api();
    signIn(*run, QStringLiteral("shop@example.com"), cloudUser(QStringLiteral("admin")), QStringLiteral("WH01"));
    const ApiService::TokenCallback adminsCallback = api.onTokenRefreshed();

    // The administrator's call is answered with a refreshed token only after staff has signed in.
    m_cloud->reply(QStringLiteral("getMaxStock"),
                   FakeCloudReply::ok(Json::array()).withHeader("x-api-refreshed-token", "tok-admin-2").held());
    auto inFlight = NetworkService(api).getMaxStock(QStringLiteral("WH01"));
    QTRY_COMPARE(m_cloud->heldCount(), 1);
    signOut(*run);
    signIn(*run, QStringLiteral("shop@example.com"), cloudUser(QStringLiteral("staff")), QStringLiteral("WH02"));
    m_cloud->releaseHeld();
    TestApp::await(std::move(inFlight));
    // A refresh of the administrator's sign-in that reaches its store only now.
    adminsCallback(QStringLiteral("tok-admin-3"));
    answersTakenIn(api.http(), m_cloud->baseUrl() + QStringLiteral("probe"));
    TestApp::settle(100);

    QCOMPARE(api.authToken(), std::optional<QString>(QStringLiteral("tok-staff")));
    QCOMPARE(sentCall(*run).bearer(), std::optional<QString>(QStringLiteral("tok-staff")));
    auto next = start(run.get());
    QCOMPARE(next->context().api().authToken(), std::optional<QString>(QStringLiteral("tok-staff")));
    QCOMPARE(sentCall(*next).bearer(), std::optional<QString>(QStringLiteral("tok-staff")));
}

// A full disk with the keyring working: the secrets go first, so neither the rest of the run nor
// the next start sends the administrator's token or key, nor stores a refresh answered late.
void StoredSignInKeyringTest::aSignOutTheSettingsRefuseLeavesNoSecretToTheNextStart()
{
    auto run = start(nullptr);
    ApiService &api = run->context().api();
    signIn(*run, QStringLiteral("shop@example.com"), cloudUser(QStringLiteral("admin")), QStringLiteral("WH01"));
    m_cloud->reply(QStringLiteral("getMaxStock"),
                   FakeCloudReply::ok(Json::array()).withHeader("x-api-refreshed-token", "tok-admin-2").held());
    auto inFlight = NetworkService(api).getMaxStock(QStringLiteral("WH01"));
    QTRY_COMPARE(m_cloud->heldCount(), 1);

    RefusingPreferences::installInto(*run);
    Config::signOutOfRun(run->context());
    QVERIFY_THROWS_EXCEPTION(PlatformException, TestApp::await(Config::removeStoredSignIn(run->context())));
    QVERIFY(run->stored(Config::userKey).isValid()); // the settings kept the record
    m_cloud->releaseHeld();
    TestApp::await(std::move(inFlight));
    answersTakenIn(api.http(), m_cloud->baseUrl() + QStringLiteral("probe"));
    TestApp::settle(100);
    for (const QString &entry : {Config::apiKeyEntry, Config::lineTokenEntry, Config::tokenEntry})
        QVERIFY2(!inKeyring(entry), qPrintable(entry));
    QVERIFY2(!signedWithAdmins(sentCall(*run)), "a call after the sign-out went with the administrator's secrets");

    auto next = start(run.get());
    QCOMPARE(firstPage(*next), pages::loginScreen);
    const FakeCloudRequest sent = sentCall(*next);
    QVERIFY(!sent.bearer());
    QCOMPARE(sent.header("X-Api-Key").value_or(QByteArray()), QByteArray());
}

void StoredSignInKeyringTest::aSignOutTheKeyringRefusesIsToldAndFinishedLater_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("then");
    QTest::newRow("Wi-Fi, the next start has the keyring") << "wifi" << "start";
    QTest::newRow("Wi-Fi, a start still without it first") << "wifi" << "locked start";
    // The user's new secrets are the ones a later start keeps.
    QTest::newRow("Wi-Fi, signed in again once the keyring is back") << "wifi" << "sign in";
    QTest::newRow("cloud, the next start has the keyring") << "cloud" << "start";
}

// The keyring locks while the user works; sign-out: the run is signed out, the worker is told, and
// the secrets the keyring kept go at the first start that can remove them.
void StoredSignInKeyringTest::aSignOutTheKeyringRefusesIsToldAndFinishedLater()
{
    QFETCH(QString, road);
    QFETCH(QString, then);
    const bool wifi = road == u"wifi";
    const QStringList entries = wifi ? QStringList{WifiConfig::userApiKeyEntry, WifiConfig::userLineTokenEntry}
                                     : QStringList{Config::apiKeyEntry, Config::lineTokenEntry, Config::tokenEntry};
    auto run = start(nullptr);
    ApiUserModel admin = cloudUser(QStringLiteral("admin"));
    admin.lineNotifyToken = QStringLiteral("line-admin");
    if (wifi)
        signInWifiUser(*run);
    else
        signIn(*run, QStringLiteral("shop@example.com"), admin, QStringLiteral("WH01"));
    for (const QString &entry : entries)
        QVERIFY2(inKeyring(entry), qPrintable(entry));

    QVERIFY(SessionKeyring::lock());
    run->dialogs().answers = {true};
    if (wifi) {
        WifiMainMenuScreenState menu;
        menu.attach(&run->context());
        TestApp::await(menu._signOut());
        QVERIFY(!run->state().wifiUser());
    } else {
        TabsScreenState shell;
        shell.attach(&run->context());
        TestApp::await(shell._logout());
        QVERIFY(!run->state().userLogin());
    }
    QCOMPARE(run->dialogs().shown.last().title, QStringLiteral("แจ้งเตือน!"));
    QCOMPARE(run->dialogs().shown.last().message, signOutNotSavedMessage);
    QVERIFY(!run->stored(wifi ? WifiConfig::userKey : Config::userKey).isValid()); // the settings' part went
    QCOMPARE(TestApp::await(OwedSecretRemovals::read(run->context())), entries);
    QVERIFY(!run->settingsFileText().contains("key-")); // the note names entries, never a secret

    std::unique_ptr<TestApp> last = std::move(run);
    if (then == u"locked start") {
        auto locked = start(last.get());
        QCOMPARE(TestApp::await(OwedSecretRemovals::read(locked->context())), entries);
        last = std::move(locked);
    }
    QVERIFY(SessionKeyring::unlock());
    for (const QString &entry : entries)
        QVERIFY2(inKeyring(entry), qPrintable(entry + QStringLiteral(" was removed after all")));
    if (then == u"sign in")
        signInWifiUser(*last);

    auto next = start(last.get());
    QVERIFY(!next->stored(OwedSecretRemovals::noteKey).isValid());
    if (then == u"sign in") {
        QCOMPARE(next->state().wifiUser()->apiKey, std::optional<QString>(QStringLiteral("key-U01")));
        QCOMPARE(next->state().wifiUser()->lineNotifyToken, std::optional<QString>(QStringLiteral("line-U01")));
        return;
    }
    for (const QString &entry : entries)
        QVERIFY2(!inKeyring(entry), qPrintable(entry));
}

QTEST_MAIN(StoredSignInKeyringTest)
#include "tst_stored_sign_in_keyring.moc"
