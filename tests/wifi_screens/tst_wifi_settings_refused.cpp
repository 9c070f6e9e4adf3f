// The Wi-Fi road in the running app over settings that cannot be written (a read-only home, a full
// disk): every choice and the sign-in hold for the run, and the worker is told they may not last.
#include "fake_shop_pc.h"
#include "refusing_preferences.h"
#include "running_app.h"
#include "user_input.h"

#include "app/sign_out_store.h"
#include "app/stack_navigator.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_api_service.h"
#include "plugins/qsettings_preferences.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"

#include <QtTest>

using namespace quelmar;

namespace {

QString currentPage(RunningApp &run)
{
    QQuickItem *page = run.navigator().currentPage();
    return page ? page->objectName() : QString();
}

/** The page in front once its transition ended, or null. */
QQuickItem *settledPage(RunningApp &run, const QString &name)
{
    if (!QTest::qWaitFor([&] { return currentPage(run) == name; }, 5000) || !run.pageSettled())
        return nullptr;
    return run.navigator().currentPage();
}

/** The open alert's heading and text, once its "ตกลง" closed it; empty when none opened and closed. */
QString acknowledgedAlert(RunningApp &run)
{
    if (!run.dialogSettled())
        return {};
    const QObject *alert = run.openDialog();
    const QString shown = alert->property("heading").toString() + QLatin1Char('|') + alert->property("message").toString();
    if (!run.click(run.dialogChild(QStringLiteral("okButton"))) || !QTest::qWaitFor([&run] { return !run.openDialog(); }, 5000))
        return {};
    return shown;
}

const QString settingsAlert = QStringLiteral("แจ้งเตือน!|") + settingsForTheRunMessage;

Json oneWarehouse()
{
    Json warehouse = Json::object();
    warehouse["WhouseCode"] = "01";
    warehouse["WhouseName"] = "หน้าร้าน";
    return Json::array({warehouse});
}

} // namespace

class WifiSettingsRefusedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aNewcomerWhoseHomeIsReadOnlyWorksForTheRun();
    void aModeSwitchTheSettingsRefuseHoldsForTheRun_data();
    void aModeSwitchTheSettingsRefuseHoldsForTheRun();

};

// The first screen, the PC address, the login and the warehouse, on a home whose settings folder
// cannot be made: the worker reaches the main menu, told at each step; the next start knows none of it.
void WifiSettingsRefusedTest::aNewcomerWhoseHomeIsReadOnlyWorksForTheRun()
{
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    pc.reply(QStringLiteral("testConnectDB"), FakeReply::ok(Json::object()));
    pc.reply(QStringLiteral("login"), FakeReply::ok(parseJson(QByteArrayLiteral(R"({"UserCode":"U01","APIKey":"k1"})"))));
    pc.reply(QStringLiteral("getWarehouses"), FakeReply::ok(oneWarehouse()));
    QTemporaryDir dir;
    const QString settings = unwritableSettingsPath(dir);
    TestApp app;
    app.registry().registerService(QString::fromLatin1(Preferences::serviceName), std::make_shared<QSettingsPreferences>(settings));
    RunningApp run(&app);
    QVERIFY(run.start());

    QQuickItem *page = settledPage(run, QStringLiteral("FirstScreen"));
    QVERIFY(page);
    QVERIFY(run.click(findItem(page, QStringLiteral("wifiCard"))));
    QCOMPARE(acknowledgedAlert(run), settingsAlert);

    page = settledPage(run, QStringLiteral("WifiUrlSettingScreen"));
    QVERIFY(page);
    QTRY_VERIFY(findItem(page, QStringLiteral("addressField"))->hasActiveFocus());
    QVERIFY(typeKeys(run.window, pc.baseUrl()));
    QVERIFY(run.click(findItem(page, QStringLiteral("connectButton"))));
    QCOMPARE(acknowledgedAlert(run), settingsAlert);

    page = settledPage(run, QStringLiteral("WifiLoginScreen"));
    QVERIFY(page);
    QTRY_VERIFY(findItem(page, QStringLiteral("userCodeField"))->hasActiveFocus());
    QVERIFY(typeKeys(run.window, QStringLiteral("U01")));
    QVERIFY(run.click(findItem(page, QStringLiteral("passwordField"))));
    QVERIFY(typeKeys(run.window, QStringLiteral("pw")));
    QVERIFY(run.click(findItem(page, QStringLiteral("loginButton"))));
    QCOMPARE(acknowledgedAlert(run), settingsAlert);
    QCOMPARE(pc.requestsOf(QStringLiteral("login")).size(), size_t(1));

    // The only warehouse is taken without a tap; that choice is not stored either.
    QVERIFY(settledPage(run, QStringLiteral("WifiSelectWarehouseScreen")));
    QCOMPARE(acknowledgedAlert(run), settingsAlert);
    QVERIFY(settledPage(run, QStringLiteral("WifiMainMenuScreen")));
    const AppState &state = run.context->state();
    QCOMPARE(state.wifiUser()->userCode, std::optional<QString>(QStringLiteral("U01")));
    QCOMPARE(state.wifiUser()->apiKey, std::optional<QString>(QStringLiteral("k1")));
    QCOMPARE(state.wifiWarehouse()->whouseCode, std::optional<QString>(QStringLiteral("01")));
    QCOMPARE(run.context->wifiApi().baseUrl(), pc.baseUrl());
    QVERIFY(app.secrets().entries.isEmpty()); // no secret of a sign-in that is not stored

    auto next = app.restartedApp();
    next->registry().registerService(QString::fromLatin1(Preferences::serviceName), std::make_shared<QSettingsPreferences>(settings));
    next->loadStoredState();
    QVERIFY(!next->state().appMode());
    QVERIFY(!next->state().wifiUser());
}

void WifiSettingsRefusedTest::aModeSwitchTheSettingsRefuseHoldsForTheRun_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("page");
    QTest::newRow("back to Wi-Fi") << "wifiCard" << "WifiLoginScreen";
    QTest::newRow("on to the cloud") << "cloudCard" << "LoginScreen";
}

// A full disk under a stored Wi-Fi mode: the switch and the next choice go where the worker chose,
// the carts keep what was chosen in them, and the settings file stays as it was.
void WifiSettingsRefusedTest::aModeSwitchTheSettingsRefuseHoldsForTheRun()
{
    QFETCH(QString, card);
    QFETCH(QString, page);
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    TestApp app;
    app.store(WifiConfig::appModeKey, QStringLiteral("wifi"));
    app.store(WifiConfig::serverUrlKey, pc.baseUrl());
    RefusingPreferences::installInto(app);
    RunningApp run(&app);
    QVERIFY(run.start());
    QQuickItem *login = settledPage(run, QStringLiteral("WifiLoginScreen"));
    QVERIFY(login);
    OrderCartNotifier *cart = run.context->state().orderCart(QStringLiteral("SALE"));
    cart->setRemark(QStringLiteral("ส่งก่อนเที่ยง"));

    QVERIFY(run.click(findItem(login, QStringLiteral("changeModeButton"))));
    QVERIFY(run.dialogSettled());
    QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
    QCOMPARE(acknowledgedAlert(run), settingsAlert);
    QQuickItem *chooser = settledPage(run, QStringLiteral("FirstScreen"));
    QVERIFY(chooser);
    QCOMPARE(cart->state().remark, QStringLiteral("ส่งก่อนเที่ยง"));

    QVERIFY(run.click(findItem(chooser, card)));
    QCOMPARE(acknowledgedAlert(run), settingsAlert);
    QVERIFY(settledPage(run, page));
    QCOMPARE(app.stored(WifiConfig::appModeKey).toString(), QStringLiteral("wifi"));
}

QTEST_MAIN(WifiSettingsRefusedTest)
#include "tst_wifi_settings_refused.moc"
