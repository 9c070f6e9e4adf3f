// The Wi-Fi sign-in road — PC address, login, warehouse choice, menu — against the fake PC program.
#include "refusing_preferences.h"
#include "test_app.h"

#include "app/sign_out_store.h"
#include "config/wifi_config.h"
#include "fake_shop_pc.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_service.h"
#include "platform/platform_exception.h"
#include "platform/preferences.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/wifi/wifi_login_screen_state.h"
#include "screens/wifi/wifi_main_menu_screen_state.h"
#include "screens/wifi/wifi_select_warehouse_screen_state.h"
#include "screens/wifi/wifi_url_setting_screen_state.h"
#include "theme/app_tokens.h"

#include <QtTest>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

// Title expected on the alerts that refuse an address or a login.
const QString checkTitle = QStringLiteral("ตรวจสอบ");

// Builds a warehouse list as an array with one object per row, the code always set as
// "WhouseCode".
Json warehouses(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    Json list = Json::array();
    for (const auto &[code, name] : rows) {
        Json w = Json::object();
        w["WhouseCode"] = code;
        // Only a non-null name is written, so nullptr leaves "WhouseName" out of the record rather
        // than storing an empty string; the second row in severalWarehousesWaitForAChoice relies
        // on this and reads back as an empty name.
        if (name)
            w["WhouseName"] = name;
        list.push_back(w);
    }
    return list;
}

/** Preferences whose writes fail, as a full or read-only disk would make them. */
class FailingPreferences : public Preferences
{
public:
    // Reads always yield an invalid QVariant, so nothing appears stored.
    QCoro::Task<QVariant> value(QString) override { co_return QVariant(); }
    QCoro::Task<> setValue(QString, QVariant) override
    {
        // Every write throws before it can complete; the co_return after it only makes the
        // function a coroutine.
        throw PlatformException(QStringLiteral("write_failed"), QStringLiteral("disk full"));
        co_return;
    }
    // Removal succeeds quietly, so writes are the only refused operation.
    QCoro::Task<> remove(QString) override { co_return; }
};

} // namespace

class WifiSignInScreensTest : public QObject
{
    Q_OBJECT

private:
    // A fresh app per test function, made in init and dropped in cleanup, so dialogs, navigation
    // and stored settings never carry from one test to the next.
    std::unique_ptr<TestApp> m_app;
    // The fake PC program that each test scripts with reply(); it listens on a local port for the
    // length of one test.
    std::unique_ptr<FakeShopPc> m_pc;

    TestApp &app() { return *m_app; }
    // Scripts the "testConnectDB" answer. True sends a success with an empty object. False sends
    // an envelope carrying code "200" and a text, which the tests below treat as a failed test:
    // failedMessage on the address page, Pill::failed on the login page.
    void answerConnectionTest(bool ok)
    {
        m_pc->reply(QStringLiteral("testConnectDB"),
                    ok ? FakeReply::ok(Json::object()) : FakeReply::envelope(QStringLiteral("200"), QStringLiteral("db down")));
    }
    // The caller must already have shown at least one dialog, since last() on an empty list is
    // undefined.
    const ScriptedDialogs::Shown &lastDialog() { return app().dialogs().shown.last(); }
    /** Signs U01 in on @p page until the alert that follows opens, held open. */
    bool loginUnderHeldAlert(WifiLoginScreenState &page)
    {
        // Each call sets the same code and password, so every test using this helper signs in as
        // U01 with "pw", whatever the fake PC program is scripted to answer.
        page.attach(&app().context());
        page.setUserCode(QStringLiteral("U01"));
        page.setPassword(QStringLiteral("pw"));
        // With holdOpen set, the next dialog stays open until release() is called, so the caller
        // can look at busy, state and navigation while the alert is still up.
        app().dialogs().holdOpen = true;
        page.login();
        // Waits up to 5 seconds for a dialog to be held; returns false if the login ended without
        // showing one.
        return QTest::qWaitFor([this] { return app().dialogs().isHolding(); }, 5000);
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_pc = std::make_unique<FakeShopPc>();
        // The test stops at once if the fake server cannot bind a local port.
        QVERIFY(m_pc->listenLocal());
    }
    void cleanup()
    {
        m_pc.reset();
        m_app.reset();
    }

    void addressRefusals_data();
    void addressRefusals();
    void addressThatAnswersIsStoredAndRestarts();
    void failedTestKeepsThePageAndRebindsTheStoredAddress();
    void failedFirstTestStoresNothing();
    void closingThePageDuringTheTestRebindsTheOldAddress();
    void anAddressTheSettingsRefuseHoldsForTheRun();
    void scannedAddressFillsTheFieldOnly_data();
    void scannedAddressFillsTheFieldOnly();

    void statusBlockFollowsTheConnectionTest();
    void loginRefusals_data();
    void loginRefusals();
    void loginSendsTrimmedCodeAndExactPasswordThenChoosesAWarehouse();
    void loginFailuresShowTheirText_data();
    void loginFailuresShowTheirText();
    void aSignInTheStoresRefuseHoldsForTheRun_data();
    void aSignInTheStoresRefuseHoldsForTheRun();
    void returningFromTheAddressPageTestsAgain();

    void singleWarehouseIsChosenWithoutAsking();
    void severalWarehousesWaitForAChoice();
    void failedReloadKeepsTheList();

    void menuTilesInTableOrderOpenTheirPages();
    void signOutAsksThenEmptiesCartsAndOpensLogin();
    void signOutTheSettingsRefuseStillSignsOutAndSaysSo();
};

void WifiSignInScreensTest::addressRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << WifiUrlSettingScreenState::emptyMessage;
    QTest::newRow("blanks") << "   " << WifiUrlSettingScreenState::emptyMessage;
    QTest::newRow("no scheme") << "192.168.1.20:8080" << WifiUrlSettingScreenState::schemeMessage;
    QTest::newRow("other scheme") << "ftp://192.168.1.20/" << WifiUrlSettingScreenState::schemeMessage;
    QTest::newRow("misspelt scheme") << "htp://192.168.1.20/" << WifiUrlSettingScreenState::schemeMessage;
    QTest::newRow("missing slash") << "http:/192.168.1.20/" << WifiUrlSettingScreenState::schemeMessage;
}

void WifiSignInScreensTest::addressRefusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    WifiUrlSettingScreenState page;
    page.attach(&app().context());
    page.setAddress(typed);
    // The awaitable form runs the whole validate-and-test step before the checks below.
    TestApp::await(page._saveAndTest());
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(lastDialog().message, message);
    QCOMPARE(lastDialog().title, checkTitle);
    QCOMPARE(lastDialog().color, QColor::fromRgba(AppTokens::checkRed));
    // A bind count of zero shows the API client was never pointed at the refused text, and the
    // next line shows that no request reached the PC either.
    QCOMPARE(app().context().wifiApi().bindCount(), 0);
    QVERIFY(m_pc->requests().empty());
    QVERIFY(!page.busy());
}

void WifiSignInScreensTest::addressThatAnswersIsStoredAndRestarts()
{
    answerConnectionTest(true);
    // With Wi-Fi mode set, the restart after success is expected to land on WifiLoginScreen.
    TestApp::await(WifiConfig::setAppMode(app().context(), AppMode::wifi));
    WifiUrlSettingScreenState page;
    page.attach(&app().context());
    // Nothing is stored yet, so the field starts empty.
    QCOMPARE(page.address(), QString());
    const QString typed = QStringLiteral("  HTTP://127.0.0.1:%1  ").arg(m_pc->port());
    page.setAddress(typed);
    QSignalSpy busy(&page, &WifiUrlSettingScreenState::busyChanged);
    TestApp::await(page._saveAndTest());

    // Busy changes exactly twice, on when the test starts and off when it ends.
    QCOMPARE(busy.count(), 2);
    QCOMPARE(m_pc->requestsOf(QStringLiteral("testConnectDB")).size(), size_t(1));
    QCOMPARE(m_pc->lastRequest().method, QByteArray("GET"));
    const QString stored = QStringLiteral("HTTP://127.0.0.1:%1/").arg(m_pc->port());
    QCOMPARE(app().stored(WifiConfig::serverUrlKey).toString(), stored);
    QCOMPARE(app().state().wifiServerUrl(), std::optional<QString>(stored));
    QCOMPARE(app().context().wifiApi().baseUrl(), stored);
    QCOMPARE(lastDialog().kind, QStringLiteral("snackBar"));
    QCOMPARE(lastDialog().message, QStringLiteral("เชื่อมต่อสำเร็จ"));
    // One restart, which lands on the login page.
    QCOMPARE(app().navigator().restarts, 1);
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiLoginScreen"));
}

void WifiSignInScreensTest::failedTestKeepsThePageAndRebindsTheStoredAddress()
{
    answerConnectionTest(false);
    const QString old = m_pc->baseUrl();
    // A working address is stored first, so the page opens with it filled in.
    TestApp::await(WifiConfig::setServerUrl(app().context(), old));
    WifiUrlSettingScreenState page;
    page.attach(&app().context());
    QCOMPARE(page.address(), old);
    page.setAddress(QStringLiteral("http://127.0.0.1:%1/other").arg(m_pc->port()));
    TestApp::await(page._saveAndTest());
    QCOMPARE(lastDialog().message, WifiUrlSettingScreenState::failedMessage);
    // After the failed trial, the API client is bound back to the stored address and storage is
    // unchanged. The field keeps the typed trial address so it can be edited, and there is no
    // restart.
    QCOMPARE(app().context().wifiApi().baseUrl(), old);
    QCOMPARE(app().stored(WifiConfig::serverUrlKey).toString(), old);
    QCOMPARE(page.address(), QStringLiteral("http://127.0.0.1:%1/other").arg(m_pc->port()));
    QCOMPARE(app().navigator().restarts, 0);
}

void WifiSignInScreensTest::failedFirstTestStoresNothing()
{
    answerConnectionTest(false);
    WifiUrlSettingScreenState page;
    page.attach(&app().context());
    page.setAddress(m_pc->baseUrl());
    TestApp::await(page._saveAndTest());
    QCOMPARE(lastDialog().message, WifiUrlSettingScreenState::failedMessage);
    // With no earlier address, a failed test leaves both the settings key and the app state empty.
    QVERIFY(!app().stored(WifiConfig::serverUrlKey).isValid());
    QVERIFY(!app().state().wifiServerUrl());
}

void WifiSignInScreensTest::closingThePageDuringTheTestRebindsTheOldAddress()
{
    const QString old = QStringLiteral("http://127.0.0.1:%1/old/").arg(m_pc->port());
    TestApp::await(WifiConfig::setServerUrl(app().context(), old));
    // A short receive timeout, so the probe that never gets an answer ends within the QTRY timeout
    // below.
    app().context().wifiApi().probeClient().options().receiveTimeout = 300ms;
    // noAnswer keeps the connection test hanging, so the page is still mid-test when it is
    // deleted.
    m_pc->reply(QStringLiteral("testConnectDB"), FakeReply::noAnswer());
    // Made on the heap so it can be deleted while its test is running.
    auto *page = new WifiUrlSettingScreenState;
    page->attach(&app().context());
    page->setAddress(m_pc->baseUrl());
    // The non-awaitable form only starts the test and returns.
    page->saveAndTest();
    // Waits until the probe has reached the PC, so the trial address is bound by then.
    QTRY_COMPARE(m_pc->requests().size(), size_t(1));
    QCOMPARE(app().context().wifiApi().baseUrl(), m_pc->baseUrl()); // the trial address while testing
    delete page; // the user leaves the page
    // Within 3 seconds of the page going away, the client is bound back to the old address, and
    // the next line shows the abandoned page shows no dialog.
    QTRY_COMPARE_WITH_TIMEOUT(app().context().wifiApi().baseUrl(), old, 3000);
    QVERIFY(app().dialogs().shown.isEmpty());
}

// A full or read-only disk: the address that answered is the run's all the same, and the worker
// is told that the next start may ask for it again.
void WifiSignInScreensTest::anAddressTheSettingsRefuseHoldsForTheRun()
{
    answerConnectionTest(true);
    TestApp::await(WifiConfig::setAppMode(app().context(), AppMode::wifi));
    const QString old = QStringLiteral("http://127.0.0.1:%1/old/").arg(m_pc->port());
    // The old address is set only on the client, not stored.
    app().context().wifiApi().setBaseUrl(old);
    // Replacing the "preferences" service makes every settings write throw PlatformException.
    app().registry().registerService(QStringLiteral("preferences"), std::make_shared<FailingPreferences>());
    WifiUrlSettingScreenState page;
    page.attach(&app().context());
    page.setAddress(m_pc->baseUrl());
    TestApp::await(page._saveAndTest());
    // Even though the store threw, the page is no longer busy, the new address is bound and held
    // in the app state, and the app restarts.
    QVERIFY(!page.busy());
    QCOMPARE(app().context().wifiApi().baseUrl(), m_pc->baseUrl());
    QCOMPARE(app().state().wifiServerUrl(), std::optional<QString>(m_pc->baseUrl()));
    // The warning is checked as the first dialog shown, ahead of anything shown after it.
    QCOMPARE(app().dialogs().shown.first().title, QStringLiteral("แจ้งเตือน!"));
    QCOMPARE(app().dialogs().shown.first().message, settingsForTheRunMessage);
    QCOMPARE(app().navigator().restarts, 1);
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiLoginScreen"));
}

void WifiSignInScreensTest::scannedAddressFillsTheFieldOnly_data()
{
    // Each row gives the value the scanner returns when popped. A trimmed address replaces the
    // field; a cancel (invalid QVariant) or an empty string leaves "typed" in place.
    QTest::addColumn<QVariant>("scanned");
    QTest::addColumn<QString>("field");
    QTest::newRow("address with blanks") << QVariant(QStringLiteral("  http://192.168.1.20:8080/  ")) << "http://192.168.1.20:8080/";
    QTest::newRow("cancelled") << QVariant() << "typed";
    QTest::newRow("empty") << QVariant(QString()) << "typed";
}

void WifiSignInScreensTest::scannedAddressFillsTheFieldOnly()
{
    QFETCH(QVariant, scanned);
    QFETCH(QString, field);
    // The address page is put on the navigator first, so the scanner is pushed on top of it and
    // pop() returns to it.
    app().navigator().replaceAll(QStringLiteral("WifiUrlSettingScreen"));
    WifiUrlSettingScreenState page;
    page.attach(&app().context());
    page.setAddress(QStringLiteral("typed"));
    page.scanQr();
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("ScannerCameraScreen"));
    // pop() hands the scanned value back as the scanner page's result.
    app().navigator().pop(scanned);
    // Waits because the result reaches the page asynchronously; the next line shows that scanning
    // never starts a connection test.
    QTRY_COMPARE(page.address(), field);
    QVERIFY(m_pc->requests().empty());
}

void WifiSignInScreensTest::statusBlockFollowsTheConnectionTest()
{
    WifiLoginScreenState none;
    none.attach(&app().context());
    // With no stored address the status pill reads as not configured.
    QCOMPARE(none.pill(), WifiLoginScreenState::Pill::notConfigured);
    QCOMPARE(none.pillTitle(), QStringLiteral("ยังไม่ได้ตั้งค่าการเชื่อมต่อ!"));
    QCOMPARE(none.pillSubtitle(), QStringLiteral("แตะเพื่อตั้งค่าการเชื่อมต่อ"));

    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    answerConnectionTest(true);
    WifiLoginScreenState page;
    page.attach(&app().context());
    // Once an address is stored, attaching starts a test at once: the pill shows testing, with the
    // address as its title, until the reply turns it connected.
    QCOMPARE(page.pill(), WifiLoginScreenState::Pill::testing);
    QCOMPARE(page.pillTitle(), m_pc->baseUrl());
    QCOMPARE(page.pillSubtitle(), QStringLiteral("กำลังเชื่อมต่อ..."));
    QTRY_COMPARE(page.pill(), WifiLoginScreenState::Pill::connected);
    QCOMPARE(page.pillSubtitle(), QStringLiteral("เชื่อมต่อสำเร็จ"));
    QCOMPARE(page.pillColor(), QColor::fromRgba(AppTokens::success));

    answerConnectionTest(false);
    // After rescripting a failure, tapping the pill runs the test again and turns the pill to
    // failed.
    page.tapPill();
    QTRY_COMPARE(page.pill(), WifiLoginScreenState::Pill::failed);
    QCOMPARE(page.pillSubtitle(), QStringLiteral("แตะเพื่อลองเชื่อมต่อใหม่"));
    QCOMPARE(page.pillColor(), QColor::fromRgba(AppTokens::danger));
}

void WifiSignInScreensTest::loginRefusals_data()
{
    // With "address" false, no server URL is stored. That case is refused before the user fields
    // are checked and asks for no focus. The "both empty" row gives noUserMessage, so the user
    // code is checked before the password. A blank-only code counts as empty. "focus" names the
    // field whose focus signal must fire once; an empty string means neither fires.
    QTest::addColumn<bool>("address");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no address") << false << "U01" << "pw" << WifiLoginScreenState::noServerMessage << "";
    QTest::newRow("both empty") << true << "" << "" << WifiLoginScreenState::noUserMessage << "user";
    QTest::newRow("user blanks") << true << "   " << "pw" << WifiLoginScreenState::noUserMessage << "user";
    QTest::newRow("no password") << true << "U01" << "" << WifiLoginScreenState::noPasswordMessage << "password";
}

void WifiSignInScreensTest::loginRefusals()
{
    QFETCH(bool, address);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    answerConnectionTest(true);
    if (address)
        TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    WifiLoginScreenState page;
    page.attach(&app().context());
    QSignalSpy focusUser(&page, &WifiLoginScreenState::focusUserCodeRequested);
    QSignalSpy focusPassword(&page, &WifiLoginScreenState::focusPasswordRequested);
    page.setUserCode(user);
    page.setPassword(password);
    // The awaitable login. Exactly one dialog is shown and no "login" request is sent.
    TestApp::await(page._login());
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(lastDialog().message, message);
    QCOMPARE(focusUser.count(), focus == u"user" ? 1 : 0);
    QCOMPARE(focusPassword.count(), focus == u"password" ? 1 : 0);
    QVERIFY(m_pc->requestsOf(QStringLiteral("login")).empty());
}

void WifiSignInScreensTest::loginSendsTrimmedCodeAndExactPasswordThenChoosesAWarehouse()
{
    answerConnectionTest(true);
    Json user = parseJson(QByteArrayLiteral(R"({"UserCode":"U01","FirstName":"สมชาย","LastName":"ใจดี","Password":"   ","APIKey":"k1"})"));
    m_pc->reply(QStringLiteral("login"), FakeReply::ok(user));
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    WifiLoginScreenState page;
    page.attach(&app().context());
    // The code "  U01 " goes out trimmed as "U01", but the blank-only password "   " goes out
    // exactly as typed.
    page.setUserCode(QStringLiteral("  U01 "));
    page.setPassword(QStringLiteral("   "));
    TestApp::await(page._login());
    const auto sent = m_pc->requestsOf(QStringLiteral("login"));
    QCOMPARE(sent.size(), size_t(1));
    const Json body = sent.front().json();
    QCOMPARE(body["usercode"], Json("U01"));
    QCOMPARE(body["password"], Json("   "));
    // The display name joins the reply's FirstName and LastName with one space.
    QCOMPARE(app().state().wifiUserDisplayName(), QStringLiteral("สมชาย ใจดี"));
    QVERIFY(app().stored(WifiConfig::userKey).isValid());
    // A successful sign-in stores the user and replaces the whole stack with the warehouse page,
    // with no dialog.
    QCOMPARE(app().navigator().calls.last().kind, QStringLiteral("replaceAll"));
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiSelectWarehouseScreen"));
    QVERIFY(app().dialogs().shown.isEmpty());
}

void WifiSignInScreensTest::loginFailuresShowTheirText_data()
{
    // "peer" picks how the PC program fails. With "refused", its envelope text is shown as it
    // comes. With "off", the server is gone and a fixed text is shown. With "500", the status code
    // appears in the text. With "html", the body is not JSON.
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused by the PC program") << "refused" << "รหัสผ่านไม่ถูกต้อง";
    QTest::newRow("PC program switched off")
        << "off" << "เชื่อมต่อเครื่องคอมพิวเตอร์ไม่ได้\nตรวจสอบว่าอยู่ในวง Wi-Fi เดียวกันและเปิดโปรแกรมบนคอมพิวเตอร์อยู่";
    QTest::newRow("HTTP 500") << "500" << "เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)";
    // Not JSON at all: the operation's own text.
    QTest::newRow("HTML page") << "html" << "ไม่สามารถเข้าระบบได้ในขณะนี้!";
}

void WifiSignInScreensTest::loginFailuresShowTheirText()
{
    QFETCH(QString, peer);
    QFETCH(QString, message);
    answerConnectionTest(true);
    if (peer == u"refused")
        m_pc->reply(QStringLiteral("login"), FakeReply::envelope(QStringLiteral("200"), QStringLiteral("รหัสผ่านไม่ถูกต้อง")));
    else if (peer == u"500")
        m_pc->reply(QStringLiteral("login"), FakeReply::raw(500, QByteArrayLiteral("<html>boom</html>")));
    else if (peer == u"html")
        m_pc->reply(QStringLiteral("login"), FakeReply::raw(200, QByteArrayLiteral("<html><body>router login</body></html>")));
    // The address is taken before the server is replaced, so the stored address points at a port
    // where nothing listens; the new FakeShopPc is never told to listen.
    QString address = m_pc->baseUrl();
    if (peer == u"off") {
        m_pc.reset();
        m_pc = std::make_unique<FakeShopPc>();
    }
    TestApp::await(WifiConfig::setServerUrl(app().context(), address));
    WifiLoginScreenState page;
    QVERIFY(loginUnderHeldAlert(page));
    // While the alert is held, the login is still reported busy; after release it clears.
    QVERIFY(page.busy()); // the overlay stays under the alert
    QCOMPARE(lastDialog().message, message);
    QCOMPARE(lastDialog().title, checkTitle);
    app().dialogs().release();
    QTRY_VERIFY(!page.busy());
    // A failed login leaves no user in state or storage and makes no navigator call.
    QVERIFY(!app().state().wifiUser());
    QVERIFY(!app().stored(WifiConfig::userKey).isValid());
    QVERIFY(app().navigator().calls.isEmpty());
}

void WifiSignInScreensTest::aSignInTheStoresRefuseHoldsForTheRun_data()
{
    QTest::addColumn<QString>("store");
    QTest::newRow("the settings refuse the user") << "settings";
    QTest::newRow("the secure store refuses the key") << "keyring";
}

// The PC program accepted the user: the sign-in goes on for the run, no half of it is stored, and
// the alert says so before the warehouse choice.
void WifiSignInScreensTest::aSignInTheStoresRefuseHoldsForTheRun()
{
    QFETCH(QString, store);
    // The login reply gives only a code and an API key.
    m_pc->reply(QStringLiteral("login"), FakeReply::ok(parseJson(QByteArrayLiteral(R"({"UserCode":"U01","APIKey":"k1"})"))));
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    // "settings" makes the preferences refuse writes; "keyring" makes the secure store refuse
    // them.
    if (store == u"settings")
        RefusingPreferences::installInto(app());
    else
        app().secrets().failWrites = true;
    WifiLoginScreenState page;
    QVERIFY(loginUnderHeldAlert(page));
    QCOMPARE(lastDialog().title, QStringLiteral("แจ้งเตือน!"));
    QCOMPARE(lastDialog().message, settingsForTheRunMessage);
    QVERIFY(app().navigator().calls.isEmpty()); // the worker reads it first
    app().dialogs().release();
    // Only after the alert is released does navigation go to the warehouse page.
    QTRY_COMPARE(app().navigator().currentPage(), QStringLiteral("WifiSelectWarehouseScreen"));
    // The user, with its API key, is kept in memory for the run. Neither the settings key nor the
    // secure store holds any part of it, even in the case where only one of the two refused.
    QCOMPARE(app().state().wifiUser()->apiKey, std::optional<QString>(QStringLiteral("k1")));
    QVERIFY(!app().stored(WifiConfig::userKey).isValid());
    QVERIFY(app().secrets().entries.isEmpty());
}

void WifiSignInScreensTest::returningFromTheAddressPageTestsAgain()
{
    answerConnectionTest(true);
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    // The login page is put on the navigator so that openUrlSetting pushes the address page on top
    // of it.
    app().navigator().replaceAll(QStringLiteral("WifiLoginScreen"));
    WifiLoginScreenState page;
    page.attach(&app().context());
    QTRY_COMPARE(page.pill(), WifiLoginScreenState::Pill::connected);
    page.openUrlSetting();
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiUrlSettingScreen"));
    // Opened from the login page, the address page is given showChangeMode false.
    QCOMPARE(app().navigator().calls.last().args.value(QStringLiteral("showChangeMode")), QVariant(false));
    answerConnectionTest(false);
    // Coming back from the address page runs a new test, so two tests reach the PC in all: one on
    // attach and one on return.
    app().navigator().pop();
    QTRY_COMPARE(page.pill(), WifiLoginScreenState::Pill::failed);
    QCOMPARE(m_pc->requestsOf(QStringLiteral("testConnectDB")).size(), size_t(2));
}

void WifiSignInScreensTest::singleWarehouseIsChosenWithoutAsking()
{
    // A single-row list with a stored user.
    m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::ok(warehouses({{"01", "หน้าร้าน"}})));
    TestApp::await(WifiConfig::setAppMode(app().context(), AppMode::wifi));
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    WifiUserModel user;
    user.userCode = QStringLiteral("U01");
    TestApp::await(WifiConfig::setUser(app().context(), user));
    WifiSelectWarehouseScreenState page;
    page.attach(&app().context());
    // Attaching loads the list and, with exactly one row, stores that warehouse and opens the main
    // menu without asking.
    QTRY_COMPARE(app().navigator().currentPage(), QStringLiteral("WifiMainMenuScreen"));
    QCOMPARE(page.warehouseRows().size(), size_t(1));
    // The chosen warehouse is stored as compact JSON text of its row.
    QCOMPARE(app().stored(WifiConfig::warehouseKey).toString(), QStringLiteral(R"({"WhouseCode":"01","WhouseName":"หน้าร้าน"})"));
}

void WifiSignInScreensTest::severalWarehousesWaitForAChoice()
{
    // The second row has no "WhouseName", and reads back below as an empty QString.
    m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::ok(warehouses({{"01", "หน้าร้าน"}, {"02", nullptr}})));
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    WifiSelectWarehouseScreenState page;
    page.attach(&app().context());
    QTRY_COMPARE(page.warehouseRows().size(), size_t(2));
    QVERIFY(!page.busy());
    QCOMPARE(page.warehouseRows()[1].name, QString());
    QCOMPARE(page.warehouseRows()[1].code, QStringLiteral("02"));
    // Nothing is stored and there is no restart until a row is chosen; select(1) picks the second
    // row and restarts once.
    QCOMPARE(app().navigator().restarts, 0);
    page.select(1);
    QTRY_COMPARE(app().navigator().restarts, 1);
    QCOMPARE(app().state().wifiWarehouse()->whouseCode, std::optional<QString>(QStringLiteral("02")));

    // An empty list ends the load with no rows.
    m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::ok(Json::array()));
    WifiSelectWarehouseScreenState empty;
    empty.attach(&app().context());
    QTRY_VERIFY(!empty.busy());
    QVERIFY(empty.warehouseRows().empty());
}

void WifiSignInScreensTest::failedReloadKeepsTheList()
{
    m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::ok(warehouses({{"01", "ก"}, {"02", "ข"}})));
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    WifiSelectWarehouseScreenState page;
    page.attach(&app().context());
    QTRY_COMPARE(page.warehouseRows().size(), size_t(2));
    // A failed reload shows the envelope's own text and keeps the two rows already loaded.
    m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::envelope(QStringLiteral("500"), QStringLiteral("ฐานข้อมูลไม่พร้อม")));
    TestApp::await(page._load());
    QCOMPARE(page.warehouseRows().size(), size_t(2));
    QCOMPARE(lastDialog().title, QStringLiteral("ตรวจสอบ!"));
    QCOMPARE(lastDialog().message, QStringLiteral("ฐานข้อมูลไม่พร้อม"));
    // A raw 200 body of "[]" is rejected with a separate format text, rather than read as an empty
    // list.
    m_pc->reply(QStringLiteral("getWarehouses"), FakeReply::raw(200, QByteArrayLiteral("[]")));
    TestApp::await(page._load());
    QCOMPARE(lastDialog().message, QStringLiteral("รูปแบบข้อมูลจากเครื่องคอมพิวเตอร์ไม่ถูกต้อง"));
}

void WifiSignInScreensTest::menuTilesInTableOrderOpenTheirPages()
{
    WifiMainMenuScreenState menu;
    menu.attach(&app().context());
    QStringList titles;
    // Tiles come in table order, seven titles in all.
    for (const WifiMenu &tile : menu.tileRows())
        titles << tile.title;
    QCOMPARE(titles, QStringList({"สแกนตรวจสอบ", "สินค้าคงเหลือ", "จดออเดอร์รับของ", "จดออเดอร์เบิก/ขาย", "สแกนเพิ่มสินค้า",
                                  "จอแสดงราคาลูกค้า", "ตรวจนับสินค้า"}));
    app().navigator().replaceAll(QStringLiteral("WifiMainMenuScreen"));
    // Tile 2 opens the order-scan page with docType "RECEIVE"; the pop after it lets currentPage
    // reflect the next push.
    menu.openMenu(2);
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiOrderScanScreen"));
    QCOMPARE(app().navigator().calls.last().args.value(QStringLiteral("docType")).toString(), QStringLiteral("RECEIVE"));
    app().navigator().pop();
    menu.openMenu(0);
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiItemInfoScreen"));

    WifiUserModel user;
    user.userCode = QStringLiteral("U07");
    // Setting a user after attach changes userName, so the menu follows the stored user live.
    TestApp::await(WifiConfig::setUser(app().context(), user));
    QCOMPARE(menu.userName(), QStringLiteral("U07"));
}

void WifiSignInScreensTest::signOutAsksThenEmptiesCartsAndOpensLogin()
{
    TestApp::await(WifiConfig::setAppMode(app().context(), AppMode::wifi));
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    WifiUserModel user;
    user.userCode = QStringLiteral("U01");
    TestApp::await(WifiConfig::setUser(app().context(), user));
    TestApp::await(WifiConfig::setWarehouse(app().context(), WifiWarehouseModel{QStringLiteral("01"), {}}));
    WifiMainMenuScreenState menu;
    menu.attach(&app().context());

    // A declined confirmation leaves the user signed in, with no restart.
    app().dialogs().answers = {false};
    TestApp::await(menu._signOut());
    QCOMPARE(lastDialog().message, QStringLiteral("ต้องการออกจากระบบ ใช่หรือไม่?"));
    QVERIFY(app().state().wifiUser());
    QCOMPARE(app().navigator().restarts, 0);

    // Spies on the RECEIVE cart, whose change signal shows it was emptied on sign-out.
    QSignalSpy cleared(app().state().orderCart(QStringLiteral("RECEIVE")), &OrderCartNotifier::changed);
    app().dialogs().answers = {true};
    TestApp::await(menu._signOut());
    QVERIFY(!app().state().wifiUser());
    QVERIFY(!app().state().wifiWarehouse());
    QVERIFY(cleared.count() >= 1);
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiLoginScreen"));
}

void WifiSignInScreensTest::signOutTheSettingsRefuseStillSignsOutAndSaysSo()
{
    TestApp::await(WifiConfig::setAppMode(app().context(), AppMode::wifi));
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    WifiUserModel user;
    user.userCode = QStringLiteral("U01");
    TestApp::await(WifiConfig::setUser(app().context(), user));
    TestApp::await(WifiConfig::setWarehouse(app().context(), WifiWarehouseModel{QStringLiteral("01"), {}}));
    // A remark is set on the SALE cart so that its clearing can be seen.
    app().state().orderCart(QStringLiteral("SALE"))->setRemark(QStringLiteral("ด่วน"));
    WifiMainMenuScreenState menu;
    menu.attach(&app().context());
    // Installed after all the setup writes, so only the sign-out's own writes are refused.
    RefusingPreferences::installInto(app());

    app().dialogs().answers = {true};
    TestApp::await(menu._signOut());
    QVERIFY(!app().state().wifiUser());
    QVERIFY(!app().state().wifiWarehouse());
    // The in-memory sign-out still happens: user, warehouse and cart remark are cleared and the
    // login page opens, followed by the warning.
    QCOMPARE(app().state().orderCart(QStringLiteral("SALE"))->state().remark, QString());
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiLoginScreen"));
    QCOMPARE(lastDialog().title, QStringLiteral("แจ้งเตือน!"));
    QCOMPARE(lastDialog().message, signOutNotSavedMessage);

    // What the alert warns of: the stored sign-in is still there at the next start.
    auto next = app().restartedApp();
    // The restarted app reads the same storage, where the refused clearing left U01.
    next->loadStoredState();
    QCOMPARE(next->state().wifiUser()->userCode, std::optional<QString>(QStringLiteral("U01")));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(WifiSignInScreensTest)
#include "tst_wifi_sign_in_screens.moc"
