// The mode switch and the mode chooser's state, driven as the views drive them.
#include "test_app.h"
#include "wifi_sign_in.h"

#include "config/wifi_config.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/first_screen/first_screen_state.h"
#include "theme/app_tokens.h"
#include "widgets/change_mode_button_state.h"

#include <QtTest>

using namespace quelmar;

namespace {
/** A Wi-Fi user fully signed in, as a previous run left it. */
void signIn(TestApp &app)
{
    // Signs in with warehouse code "01" and an empty second field; the designated initializer sets
    // only the warehouse.
    signInWifi(app, QStringLiteral("http://127.0.0.1:8787/"), {.warehouse = WifiWarehouseModel{QStringLiteral("01"), {}}});
}
} // namespace

class ChangeModeButtonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anythingButYesChangesNothing_data();
    void anythingButYesChangesNothing();
    void yesForgetsTheModeOnlyAndRestarts();
    void choosingWifiAgainReturnsToTheMenu();
    void versionCaptionFollowsThePackageInformation();
};

// A single row, false, standing for both the "no" button and a dismissed dialog, as the row name
// says.
void ChangeModeButtonTest::anythingButYesChangesNothing_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("ไม่ใช่ or closed") << false;
}

// With a negative answer the button asks exactly one confirm question in the ink colour and
// changes nothing: the stored mode stays "wifi" and the navigator never restarts.
void ChangeModeButtonTest::anythingButYesChangesNothing()
{
    QFETCH(bool, answer);
    TestApp app;
    signIn(app);
    ChangeModeButtonState button;
    button.attach(&app.context());
    // Answers are queued before the press so the test dialog has a reply when the confirm question
    // appears.
    app.dialogs().answers = {answer};
    TestApp::await(button.pressed());
    QCOMPARE(app.dialogs().shown.size(), 1);
    const auto &asked = app.dialogs().shown.first();
    QCOMPARE(asked.kind, QStringLiteral("confirm"));
    QCOMPARE(asked.message, QStringLiteral("ต้องการกลับไปเลือกวิธีเชื่อมต่อใหม่ ใช่หรือไม่?"));
    QCOMPARE(asked.color, QColor::fromRgba(AppTokens::ink));
    QCOMPARE(app.stored(WifiConfig::appModeKey).toString(), QStringLiteral("wifi"));
    QCOMPARE(app.navigator().restarts, 0);
}

// A yes removes only the stored mode, clears the in-memory mode, empties the SALE cart with one
// changed signal, and restarts once onto FirstScreen.
void ChangeModeButtonTest::yesForgetsTheModeOnlyAndRestarts()
{
    TestApp app;
    signIn(app);
    // The spy is created before the press so the single clear of the cart is counted.
    QSignalSpy cleared(app.state().orderCart(QStringLiteral("SALE")), &OrderCartNotifier::changed);
    ChangeModeButtonState button;
    button.attach(&app.context());
    app.dialogs().answers = {true};
    TestApp::await(button.pressed());
    QVERIFY(!app.stored(WifiConfig::appModeKey).isValid());
    QVERIFY(!app.state().appMode());
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(app.navigator().restarts, 1);
    QCOMPARE(app.navigator().currentPage(), QStringLiteral("FirstScreen"));
    // Address, user and warehouse stay for a return to the same mode.
    QVERIFY(app.stored(WifiConfig::serverUrlKey).isValid());
    QVERIFY(app.stored(WifiConfig::userKey).isValid());
    QVERIFY(app.stored(WifiConfig::warehouseKey).isValid());
}

void ChangeModeButtonTest::choosingWifiAgainReturnsToTheMenu()
{
    TestApp app;
    signIn(app);
    {
        ChangeModeButtonState button;
        button.attach(&app.context());
        app.dialogs().answers = {true};
        TestApp::await(button.pressed());
    }
    FirstScreenState chooser;
    chooser.attach(&app.context());
    // Choosing Wi-Fi again writes the mode back and, with the kept sign-in, lands on
    // WifiMainMenuScreen with both carts empty.
    TestApp::await(chooser._select(AppMode::wifi));
    QCOMPARE(app.stored(WifiConfig::appModeKey).toString(), QStringLiteral("wifi"));
    QCOMPARE(app.navigator().currentPage(), QStringLiteral("WifiMainMenuScreen"));
    QVERIFY(app.state().orderCart(QStringLiteral("SALE"))->isEmpty());
    QVERIFY(app.state().orderCart(QStringLiteral("RECEIVE"))->isEmpty());
}

// Before attach there is no context, so the caption has no version; after attach it fills in
// later, hence QTRY_COMPARE.
void ChangeModeButtonTest::versionCaptionFollowsThePackageInformation()
{
    TestApp app;
    FirstScreenState chooser;
    QCOMPARE(chooser.versionCaption(), QStringLiteral("Quelmar Mobile"));
    chooser.attach(&app.context());
    QTRY_COMPARE(chooser.versionCaption(), QStringLiteral("Quelmar Mobile Version 1.2.3"));

    // No package information: the caption stays without a version.
    PluginRegistry bare;
    // A context over an empty PluginRegistry offers no package information.
    AppContext context(bare);
    FirstScreenState withoutInfo;
    withoutInfo.attach(&context);
    // Gives any pending lookup time to finish before checking that the caption stayed without a
    // version.
    TestApp::settle(10);
    QCOMPARE(withoutInfo.versionCaption(), QStringLiteral("Quelmar Mobile"));
}

QTEST_GUILESS_MAIN(ChangeModeButtonTest)
#include "tst_change_mode_button.moc"
