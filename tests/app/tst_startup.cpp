// Start-up: the loads in order, undecodable records, and the real root view offscreen.
#include "test_app.h"
#include "user_input.h"
#include "transitions.h"

#include "app/app_context.h"
#include "app/qml_dialogs.h"
#include "app/stack_navigator.h"
#include "config/config.h"
#include "config/wifi_config.h"
#include "main/main.h"
#include "network/api_service.h"
#include "network/wifi/wifi_api_service.h"
#include "providers/app_state.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace quelmar;

namespace {
/** The screen a page shows; a placeholder names the screen it stands in for. */
QString shownScreen(const QQuickItem *page)
{
    // Starts the whole app through quelmar::main with a TestApp registry and a QQuickView. It then
    // checks which page the StackNavigator shows, what the loaded AppState and API clients hold,
    // and what is logged or shown as an alert. Each test writes stored values into TestApp, and
    // secrets into its secret store, before main runs; some tests click a real item of the root
    // view. shownScreen compares a PlaceholderScreen by its pageName property, so those pages are
    // checked by the name of the screen they show.
    return page->objectName() == u"PlaceholderScreen" ? page->property("pageName").toString() : page->objectName();
}
} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptySettingsShowTheModeChooser();
    void choosingAModeOpensItsFirstPage_data();
    void choosingAModeOpensItsFirstPage();
    void corruptRecordLoadsAsNoneAndTheOthersLoad();
    void cloudEndpointIsASettingWithADefault();
    void failureOutsideTheRecordGuardsIsLoggedAndShown();
    void storedUserWithoutItsSecretsSignsInAgain_data();
    void storedUserWithoutItsSecretsSignsInAgain();
};

void StartupTest::emptySettingsShowTheModeChooser()
{
    TestApp app;
    QQuickView window;
    window.resize(420, 800);
    // The guard is made before main, so warnings from start-up and from showing the window are all
    // collected. The test requires none.
    WarningGuard guard;
    AppContext *context = TestApp::await(quelmar::main(app.registry(), window));
    QVERIFY(context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *nav = qobject_cast<StackNavigator *>(&context->navigator());
    QVERIFY(nav);
    QVERIFY(nav->currentPage());
    QCOMPARE(nav->currentPage()->objectName(), QStringLiteral("FirstScreen"));
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void StartupTest::choosingAModeOpensItsFirstPage_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("storedMode");
    QTest::addColumn<QString>("page");
    QTest::newRow("wifi") << "wifiCard" << "wifi" << "WifiUrlSettingScreen";
    QTest::newRow("cloud") << "cloudCard" << "cloud" << "LoginScreen";
}

void StartupTest::choosingAModeOpensItsFirstPage()
{
    QFETCH(QString, card);
    QFETCH(QString, storedMode);
    QFETCH(QString, page);
    TestApp app;
    QQuickView window;
    window.resize(420, 800);
    AppContext *context = TestApp::await(quelmar::main(app.registry(), window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(transitionsEnded(window.rootObject()));
    auto *nav = qobject_cast<StackNavigator *>(&context->navigator());
    auto *button = nav->currentPage()->findChild<QQuickItem *>(card);
    QVERIFY(button);
    QVERIFY(click(window, button));
    // Clicking a card stores the mode under app_mode. QTRY keeps processing events until both the
    // store and the page change.
    QTRY_COMPARE(app.stored(QStringLiteral("app_mode")).toString(), storedMode);
    QTRY_VERIFY(nav->currentPage() && nav->currentPage()->objectName() != u"FirstScreen");
    QCOMPARE(shownScreen(nav->currentPage()), page);
    // Depth 1 means the chosen page replaced the chooser rather than being pushed above it.
    QCOMPARE(nav->depth(), 1);
}

void StartupTest::corruptRecordLoadsAsNoneAndTheOthersLoad()
{
    TestApp app;
    app.store(QStringLiteral("app_mode"), QStringLiteral("wifi"));
    app.store(QStringLiteral("wifi_server_url"), QStringLiteral("http://127.0.0.1:9/"));
    // Unparsable JSON. The test expects this record alone to load as none while the others still
    // load.
    app.store(QStringLiteral("wifi_user"), QStringLiteral("{not json"));
    app.store(QStringLiteral("wifi_warehouse"), QStringLiteral(R"({"WhouseCode":"01","WhouseName":"หน้าร้าน"})"));
    // CompanyId is given as a word here. The test expects the whole company record to load as
    // none.
    app.store(QStringLiteral("companyRegister"), QStringLiteral(R"({"Email":"shop@example.com","CompanyId":"twelve"})"));
    // An array stands where an object is read, and the test expects it to load as none.
    app.store(QStringLiteral("warehouseActive"), QStringLiteral(R"(["not","an","object"])"));

    QQuickView window;
    AppContext *context = TestApp::await(quelmar::main(app.registry(), window));
    QVERIFY(context);
    const AppState &state = context->state();
    QCOMPARE(state.appMode(), std::optional<AppMode>(AppMode::wifi));
    QCOMPARE(state.wifiServerUrl(), std::optional<QString>(QStringLiteral("http://127.0.0.1:9/")));
    QVERIFY(!state.wifiUser());
    QVERIFY(state.wifiWarehouse());
    QCOMPARE(state.wifiWarehouse()->whouseName, std::optional<QString>(QStringLiteral("หน้าร้าน")));
    QVERIFY(!state.registerCompany());
    QVERIFY(!state.warehouse());
    // The Wi-Fi API client takes its base URL from the stored server address during start-up.
    QCOMPARE(context->wifiApi().baseUrl(), QStringLiteral("http://127.0.0.1:9/"));
    // The root view still appears: a user without a record signs in again.
    auto *nav = qobject_cast<StackNavigator *>(&context->navigator());
    QVERIFY(nav->currentPage());
    // An address is stored but no user is, so the route table gives WifiLoginScreen.
    QCOMPARE(shownScreen(nav->currentPage()), QStringLiteral("WifiLoginScreen"));
    // The unreadable text is left as it was.
    QCOMPARE(app.stored(QStringLiteral("wifi_user")).toString(), QStringLiteral("{not json"));
}

void StartupTest::cloudEndpointIsASettingWithADefault()
{
    {
        // Each block has its own TestApp, so the second block starts from a store that holds only
        // the endpoint.
        TestApp app;
        app.loadStoredState();
        // With no cloud_api_endpoint stored, both the state and the API client use
        // defaultCloudEndpoint.
        QCOMPARE(app.state().baseUrl(), QString::fromLatin1(defaultCloudEndpoint));
        QCOMPARE(app.context().api().baseUrl(), QString::fromLatin1(defaultCloudEndpoint));
    }
    {
        TestApp app;
        app.store(QStringLiteral("cloud_api_endpoint"), QStringLiteral("https://127.0.0.1:8443/api/"));
        app.loadStoredState();
        // A stored endpoint replaces the default in both the state and the API client.
        QCOMPARE(app.state().baseUrl(), QStringLiteral("https://127.0.0.1:8443/api/"));
        QCOMPARE(app.context().api().baseUrl(), QStringLiteral("https://127.0.0.1:8443/api/"));
    }
}

void StartupTest::failureOutsideTheRecordGuardsIsLoggedAndShown()
{
    // The host registered no preferences: the very first read (the cloud endpoint) fails.
    TestApp app;
    app.registry().registerPlaceholder(QStringLiteral("preferences"));
    QQuickView window;
    window.resize(420, 800);
    WarningGuard guard;
    // Even after this failure, main must still return a context and show FirstScreen.
    AppContext *context = TestApp::await(quelmar::main(app.registry(), window));
    QVERIFY(context);
    window.show();
    auto *nav = qobject_cast<StackNavigator *>(&context->navigator());
    QVERIFY(nav->currentPage());
    QCOMPARE(nav->currentPage()->objectName(), QStringLiteral("FirstScreen"));
    auto *dialogs = qobject_cast<QmlDialogs *>(&context->dialogs());
    // QTRY waits for the alert to open. There must be exactly one, with its heading and
    // startupFailedMessage as the text of its dialogMessage item.
    QTRY_COMPARE(dialogs->openDialogs().size(), 1);
    QObject *alert = dialogs->openDialogs().first();
    QCOMPARE(alert->property("heading").toString(), QStringLiteral("ผิดพลาด!"));
    QCOMPARE(alert->findChild<QQuickItem *>(QStringLiteral("dialogMessage"))->property("text").toString(),
             startupFailedMessage);
    // Exactly one warning containing start-up failed is logged, and it names the preferences read
    // that failed.
    const QStringList logged = guard.warnings().filter(QStringLiteral("start-up failed"));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().contains(QStringLiteral("preferences")), qPrintable(logged.first()));
}

void StartupTest::storedUserWithoutItsSecretsSignsInAgain_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("apiKey"); // "-": no entry in the secure store
    QTest::addColumn<QString>("owner");  // whose the stored secrets say they are; "-": unmarked
    QTest::addColumn<QString>("page");
    // Only a key marked for the stored user U01 signs straight in to TabsScreen. A missing, empty,
    // other user's or unmarked key leads to LoginScreen.
    QTest::newRow("cloud user with its key") << "cloud" << "key-1" << "U01" << "TabsScreen";
    QTest::newRow("cloud user, keyring reset") << "cloud" << "-" << "U01" << "LoginScreen";
    QTest::newRow("cloud user, empty key") << "cloud" << "" << "U01" << "LoginScreen";
    QTest::newRow("cloud user, another user's key") << "cloud" << "key-1" << "U02" << "LoginScreen";
    // Written by an earlier version under the same entry, nothing tells whose they are.
    QTest::newRow("cloud user, unmarked key") << "cloud" << "key-1" << "-" << "LoginScreen";
    // The PC program's requests carry no secret of the user: its record alone signs in.
    QTest::newRow("Wi-Fi user, keyring reset") << "wifi" << "-" << "U01" << "WifiMainMenuScreen";
}

void StartupTest::storedUserWithoutItsSecretsSignsInAgain()
{
    QFETCH(QString, mode);
    QFETCH(QString, apiKey);
    QFETCH(QString, owner);
    QFETCH(QString, page);
    TestApp app;
    app.store(QStringLiteral("app_mode"), mode);
    const QString user = QStringLiteral(R"({"UserCode":"U01","FirstName":"สมชาย"})");
    const QString warehouse = QStringLiteral(R"({"WhouseCode":"01","WhouseName":"หน้าร้าน"})");
    const auto stored = [&owner](const QString &secret) {
        // markedSecret ties a secret to the company email and the owner's code. Owner "-" stores
        // the bare secret instead.
        return owner == u"-" ? secret : StoredSignIn::markedSecret({QStringLiteral("shop@example.com"), owner}, secret);
    };
    if (mode == u"cloud") {
        app.store(QStringLiteral("companyRegister"), QStringLiteral(R"({"Email":"shop@example.com"})"));
        app.store(QStringLiteral("userLogin"), user);
        app.store(QStringLiteral("warehouseActive"), warehouse);
        // The token is always stored; only the api key entry changes from row to row.
        app.secrets().entries.insert(Config::tokenEntry, stored(QStringLiteral("token-1")));
        if (apiKey != u"-")
            app.secrets().entries.insert(Config::apiKeyEntry, stored(apiKey));
    } else {
        // This branch stores no secrets at all, yet the row expects the Wi-Fi main menu.
        app.store(QStringLiteral("wifi_server_url"), QStringLiteral("http://127.0.0.1:9/"));
        app.store(QStringLiteral("wifi_user"), user);
        app.store(QStringLiteral("wifi_warehouse"), warehouse);
    }
    QQuickView window;
    AppContext *context = TestApp::await(quelmar::main(app.registry(), window));
    auto *nav = qobject_cast<StackNavigator *>(&context->navigator());
    QVERIFY(nav->currentPage());
    QCOMPARE(shownScreen(nav->currentPage()), page);
    // The stored record stays: with the keyring back, the next start is signed in again.
    QVERIFY(app.stored(mode == u"cloud" ? QStringLiteral("userLogin") : QStringLiteral("wifi_user")).isValid());
    // Only the other-user and unmarked rows run these checks. The keyring-reset and empty-key rows
    // are owned by U01 and skip them.
    if (mode == u"cloud" && owner != u"U01") {
        // Secrets that are not the stored user's are neither used nor kept; company and mode stay.
        QVERIFY(!context->api().authToken());
        QCOMPARE(context->api().apiKey(), QString());
        // Both entries, the token included, are removed from the secret store.
        QVERIFY(app.secrets().entries.isEmpty());
        QCOMPARE(context->state().registerCompany()->email, std::optional<QString>(QStringLiteral("shop@example.com")));
        QCOMPARE(app.stored(QStringLiteral("app_mode")).toString(), mode);
    }
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
