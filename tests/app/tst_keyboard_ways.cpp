// The app worked from the keyboard and the mouse's back button, in its real root view offscreen:
// dialogs take every key while open and give the focus back, every pushed page goes back by
// Escape, Alt+Left and the back button, and a form page opens with its first field focused.
#include "cloud_shell.h"
#include "every_shop_answer.h"
#include "frames.h"
#include "fake_cloud_api.h"
#include "fake_shop_pc.h"
#include "running_app.h"
#include "test_app.h"
#include "transitions.h"
#include "user_input.h"

#include "app/app_context.h"
#include "app/qml_dialogs.h"
#include "app/screen_state.h"
#include "app/stack_navigator.h"
#include "config/wifi_config.h"
#include "models/wifi/wifi_product_model.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/cloud/tabs_screen_state.h"
#include "theme/app_tokens.h"

#include <QPointer>
#include <functional>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace quelmar;

namespace {

// Filled in by the recorder coroutines below, so a test can poll whether a dialog's task has
// finished and what it answered.
struct Answer {
    bool done = false;
    bool yes = false;
};

// Stores the confirmation's answer before setting done, so once done is seen the answer is final.
// Callers preset yes to the opposite of the expected answer, so an answer that is never stored
// shows up as a mismatch.
QCoro::Task<> recordConfirm(QCoro::Task<bool> task, Answer *out)
{
    out->yes = co_await std::move(task);
    out->done = true;
}

// An alert gives no answer, so only done is set once its task completes.
QCoro::Task<> recordAlert(QCoro::Task<> task, Answer *out)
{
    co_await std::move(task);
    out->done = true;
}

/** Keys by name, one after the other: "Tab", "Backtab", "Space", "Return", "Escape", "Alt+Left", "Down". */
bool pressKeys(QQuickWindow &window, const QString &keys)
{
    // Splits on spaces and skips empty parts, so "Tab  Space" is two presses. Backtab is sent with
    // the Shift modifier. An unknown name logs a warning and leaves pressed false.
    for (const QString &name : keys.split(u' ', Qt::SkipEmptyParts)) {
        bool pressed = false;
        if (name == u"Tab")
            pressed = pressKey(window, Qt::Key_Tab);
        else if (name == u"Backtab")
            pressed = pressKey(window, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (name == u"Space")
            pressed = pressKey(window, Qt::Key_Space);
        else if (name == u"Return")
            pressed = pressKey(window, Qt::Key_Return);
        else if (name == u"Escape")
            pressed = pressKey(window, Qt::Key_Escape);
        else if (name == u"Alt+Left")
            pressed = pressKey(window, Qt::Key_Left, Qt::AltModifier);
        else if (name == u"Down")
            pressed = pressKey(window, Qt::Key_Down);
        else
            qWarning() << "no such key" << name;
        // Stops at the first key that could not be pressed. The keys after it are never sent, and
        // the caller's QVERIFY fails.
        if (!pressed)
            return false;
    }
    // Also reached for an empty string, where nothing is pressed at all.
    return true;
}

/** One way back: a key, or the mouse's back button anywhere on the page. */
bool goBack(QQuickWindow &window, const QString &way)
{
    // The mouse's back button is clicked at the window's centre. Every other way name, such as
    // "Escape" or "Alt+Left", goes through pressKeys.
    if (way == u"back button")
        return clickAt(window, QPoint(window.width() / 2, window.height() / 2), Qt::BackButton);
    return pressKeys(window, way);
}

// True when item is popupOrItem itself or lies under it by parentItem. A popup is not an item in
// that chain, so the code also checks against the item that parents the popup's content.
bool isInside(const QQuickItem *item, const QObject *popupOrItem)
{
    for (const QQuickItem *i = item; i; i = i->parentItem()) {
        if (i == popupOrItem)
            return true;
    }
    // A popup's own item is the parent of its content.
    const auto *content = popupOrItem ? popupOrItem->property("contentItem").value<QQuickItem *>() : nullptr;
    const QQuickItem *own = content ? content->parentItem() : nullptr;
    return own && (own == item || own->isAncestorOf(item));
}

// Searches only the navigator's current page, so items on pages lower in the stack are not found.
QQuickItem *pageItem(RunningApp &run, const QString &name)
{
    return findItem(run.navigator().currentPage(), name);
}

/** The text field that holds the keyboard focus. */
QQuickItem *textFieldOf(QQuickItem *item)
{
    // Keeps the item only if it inherits QQuickTextInput. Anything else, including null, gives
    // null, and the callers' QVERIFY catches that.
    return item && item->inherits("QQuickTextInput") ? item : nullptr;
}

// The colour passed as the first field of the confirm and alert requests below.
const QColor ink = QColor::fromRgba(AppTokens::ink);

/** Answers the cloud pages these tests open: two stock rows, no item movement. */
void answerTheCloudPages(FakeCloudApi &api)
{
    // Two stock rows in warehouse WH01 with item codes A1 and A2. The cloud stock balance check
    // later waits for a list count of 2 from these rows.
    Json rows = Json::array();
    for (const char *code : {"A1", "A2"})
        rows.push_back(Json{{"WhouseCode", "WH01"}, {"ItemCode", code}, {"ItemDescription1", "กาแฟ"}, {"OnhandQty", 10}});
    // An empty array, so the item movement page loads with no rows.
    api.reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(rows));
    api.reply(QStringLiteral("getItemMovement"), FakeCloudReply::ok(Json::array()));
}

/** Both peers listening, answering every page these tests open. */
struct AnsweringPeers
{
    FakeShopPc pc;
    FakeCloudApi api;

    // Both fakes must start listening before either gets its answers. If either fails to listen,
    // false comes back to the test's QVERIFY.
    bool listen()
    {
        if (!pc.listenLocal() || !api.listenLocal())
            return false;
        answerEverything(pc);
        answerTheCloudPages(api);
        return true;
    }
};

// A null stop gives null, so callers can put the result straight into QVERIFY2 with a readable
// message.
QQuickItem *ringOf(const QQuickItem *stop)
{
    return stop ? stop->findChild<QQuickItem *>(QStringLiteral("focusRing")) : nullptr;
}

} // namespace

// Each _data slot fills the rows for the test of the same name. Every row starts its own
// RunningApp and fake peers, so nothing is shared between rows.
class KeyboardWaysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void confirmAnswersFromTheKeyboard_data();
    void confirmAnswersFromTheKeyboard();
    void alertClosesFromTheKeyboard_data();
    void alertClosesFromTheKeyboard();
    void keysUnderADialogReachNothing_data();
    void keysUnderADialogReachNothing();
    void settingsDialogsGiveTheFocusBack_data();
    void settingsDialogsGiveTheFocusBack();
    void scanAfterSwitchingTheDetectorOffLandsInTheField();
    void everyPushedPageGoesBack_data();
    void everyPushedPageGoesBack();
    void addressFormGoesBackAndTestsAgain_data();
    void addressFormGoesBackAndTestsAgain();
    void orderScanAsksBeforeLeavingOnEscape();
    void lessUsedStopsTakeTheKeys_data();
    void lessUsedStopsTakeTheKeys();
    void itemPictureOpensAndClosesFromTheKeyboard();
    void formPageOpensWithItsFirstFieldFocused_data();
    void formPageOpensWithItsFirstFieldFocused();
    void namedControlsTakeTheKeysWithTheirRing_data();
    void namedControlsTakeTheKeysWithTheirRing();
    void datePickerGivesTheFocusBack_data();
    void datePickerGivesTheFocusBack();
    void menusShowOneRingOnTheFocus_data();
    void menusShowOneRingOnTheFocus();
};

// The focus starts on the no button. Space there answers no, and one Tab or one Backtab reaches
// yes. Two Tabs come back to no, which shows that Tab cycles over just two buttons.
void KeyboardWaysTest::confirmAnswersFromTheKeyboard_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("yes");
    // "ไม่ใช่" has the focus when the dialog opens; Tab goes round its two buttons only.
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("Space") << "Space" << false;
    QTest::newRow("Tab Space") << "Tab Space" << true;
    QTest::newRow("Tab Tab Space") << "Tab Tab Space" << false;
    QTest::newRow("Backtab Space") << "Backtab Space" << true;
}

// Opens a logout confirmation on a fresh run, presses the row's keys, and checks both the answer
// and that no overlay stays open.
void KeyboardWaysTest::confirmAnswersFromTheKeyboard()
{
    QFETCH(QString, keys);
    QFETCH(bool, yes);
    RunningApp run;
    QVERIFY(run.start());
    Answer answer;
    answer.yes = !yes;
    // The coroutine starts the confirmation at once. The driver object holds it for the rest of
    // the scope, while the dialog waits for keys.
    auto driver = recordConfirm(run.dialogs().confirm({ink, QStringLiteral("logout"), QStringLiteral("ออกจากระบบ ใช่หรือไม่?")}),
                                &answer);
    // Keys go out only after the dialog has settled, so they reach the opened dialog and not its
    // opening animation.
    QVERIFY(run.dialogSettled());
    QVERIFY(pressKeys(run.window, keys));
    QTRY_VERIFY(answer.done);
    QCOMPARE(answer.yes, yes);
    // After the answer the overlay count must drop back to 0, so closing leaves nothing open over
    // the page.
    QTRY_COMPARE(run.navigator().openOverlays(), 0);
}

// The alert has one button. In the last row two Tabs and then Space still close it, which shows
// that Tab keeps the focus on that button.
void KeyboardWaysTest::alertClosesFromTheKeyboard_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Space on ตกลง") << "Space";
    QTest::newRow("Tab stays on ตกลง") << "Tab Tab Space";
}

void KeyboardWaysTest::alertClosesFromTheKeyboard()
{
    QFETCH(QString, keys);
    RunningApp run;
    QVERIFY(run.start());
    Answer closed;
    // Unlike the confirmation, the alert carries a fourth text, used by its single button.
    auto driver = recordAlert(run.dialogs().alert({QColor::fromRgba(AppTokens::checkRed), QStringLiteral("info"),
                                                   QStringLiteral("ไม่พบสินค้าจากบาร์โค้ดนี้"), QStringLiteral("ตรวจสอบ")}),
                              &closed);
    QVERIFY(run.dialogSettled());
    QVERIFY(pressKeys(run.window, keys));
    QTRY_VERIFY(closed.done);
}

void KeyboardWaysTest::keysUnderADialogReachNothing_data()
{
    QTest::addColumn<bool>("confirmation");
    QTest::newRow("alert") << false;
    QTest::newRow("confirmation") << true;
}

void KeyboardWaysTest::keysUnderADialogReachNothing()
{
    // The address form, pushed over the login, with the address field focused.
    QFETCH(bool, confirmation);
    RunningApp run;
    QVERIFY(run.start());
    // Pushed with showChangeMode false, so the address form opens as the change form.
    QQuickItem *page = run.push(QStringLiteral("WifiUrlSettingScreen"), {{QStringLiteral("showChangeMode"), false}});
    QVERIFY(page);
    QQuickItem *field = findItem(page, QStringLiteral("addressField"));
    QTRY_VERIFY(field->hasActiveFocus());
    // Typing "http" before the dialog opens gives a known text. The later checks then prove that
    // no keys reached the field while the dialog was open.
    QVERIFY(typeKeys(run.window, QStringLiteral("http")));

    Answer answer;
    // An optional holds whichever of the two tasks the row makes, and emplace keeps it alive for
    // the rest of the test.
    std::optional<QCoro::Task<>> driver;
    if (confirmation)
        driver.emplace(recordConfirm(run.dialogs().confirm({ink, QStringLiteral("help"), QStringLiteral("?")}), &answer));
    else
        driver.emplace(recordAlert(run.dialogs().alert({ink, QStringLiteral("info"), QStringLiteral("!"), QStringLiteral("ตรวจสอบ")}), &answer));
    QVERIFY(run.dialogSettled());
    // Fetched only after the dialog settles. It is used as the scope for the isInside check.
    QObject *dialog = run.openDialog();
    // Typing, Tab and Backtab: the keys stay in the dialog, the page beneath gets none.
    QVERIFY(typeKeys(run.window, QStringLiteral("xyz")));
    QVERIFY(pressKeys(run.window, QStringLiteral("Tab Tab Tab Backtab")));
    // After three Tabs and one Backtab the active focus must still be inside the dialog. Tab must
    // not wander to the page beneath.
    QVERIFY(isInside(run.window.activeFocusItem(), dialog));
    QCOMPARE(field->property("text").toString(), QStringLiteral("http"));
    QVERIFY(!answer.done);

    // Escape closes the dialog only: the page stays, and its field has the focus again.
    QVERIFY(pressKeys(run.window, QStringLiteral("Escape")));
    QTRY_VERIFY(answer.done);
    // On a confirmation, Escape answers no. On an alert, yes stays false because it is never set.
    QVERIFY(!answer.yes);
    QTRY_VERIFY(field->hasActiveFocus());
    QVERIFY(run.pageSettled());
    QCOMPARE(run.navigator().currentPage(), page);
    QVERIFY(typeKeys(run.window, QStringLiteral("://")));
    QCOMPARE(field->property("text").toString(), QStringLiteral("http://"));
}

void KeyboardWaysTest::settingsDialogsGiveTheFocusBack_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    // Either "Escape", a button's objectName that is clicked with the mouse, or "<key> <button>",
    // which means Tab to that button and then press the key.
    QTest::addColumn<QString>("close"); // "Escape" or the dialog's button

    // The count scan page needs an order, SC1, and a location, L1, to open.
    QVariantMap location{{QStringLiteral("order"), QVariantMap{{QStringLiteral("orderNumber"), QStringLiteral("SC1")}}},
                         {QStringLiteral("location"), QVariantMap{{QStringLiteral("locationCode"), QStringLiteral("L1")}}}};
    QTest::newRow("item check, scanner settings, Escape")
        << "WifiItemInfoScreen" << QVariantMap() << "scannerSettingsButton" << "scannerSettingsDialog" << "Escape";
    QTest::newRow("item check, scanner settings, ปิด")
        << "WifiItemInfoScreen" << QVariantMap() << "scannerSettingsButton" << "scannerSettingsDialog" << "closeButton";
    QTest::newRow("count, scanner settings")
        << "WifiStockCountScanScreen" << location << "scannerSettingsButton" << "scannerSettingsDialog" << "Escape";
    QTest::newRow("count, voice settings")
        << "WifiStockCountScanScreen" << location << "voiceSettingsButton" << "voiceSettingsDialog" << "Escape";
    // Tab to the dialog's button, then the key.
    QTest::newRow("item check, scanner settings, Return on ปิด")
        << "WifiItemInfoScreen" << QVariantMap() << "scannerSettingsButton" << "scannerSettingsDialog" << "Return closeButton";
    QTest::newRow("count, scanner settings, Space on ปิด")
        << "WifiStockCountScanScreen" << location << "scannerSettingsButton" << "scannerSettingsDialog" << "Space closeButton";
    QTest::newRow("count, voice settings, Return on ปิด")
        << "WifiStockCountScanScreen" << location << "voiceSettingsButton" << "voiceSettingsDialog" << "Return closeVoiceSettings";
}

// Opens a settings dialog from a scan page whose scan field starts focused. The test checks that
// typing stays in the dialog and that, however the dialog is closed, the scan field has the focus
// again and takes typing.
void KeyboardWaysTest::settingsDialogsGiveTheFocusBack()
{
    QFETCH(QString, page);
    QFETCH(QVariantMap, args);
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, close);
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    answerEverything(pc);
    RunningApp run;
    QVERIFY(run.startSignedIn(pc.baseUrl()));
    QPointer<QQuickItem> shown = run.push(page, args);
    QVERIFY(shown);
    // QPointer turns into null if the item is deleted, so later checks cannot touch a freed
    // object.
    QPointer<QQuickItem> field = textFieldOf(run.window.activeFocusItem());
    QVERIFY2(field, "the scan field has the focus when the page opens");

    QVERIFY(run.click(findItem(shown, button)));
    // The scanner settings belong to the window, the voice settings to their page.
    QPointer<QObject> popup;
    // Looks under the window's content item first, then under the page. The assignment inside the
    // condition leaves popup pointing at whichever of the two found the dialog.
    QTRY_VERIFY((popup = run.window.contentItem()->findChild<QObject *>(dialog)) || (popup = shown->findChild<QObject *>(dialog)));
    QTRY_VERIFY(popup->property("opened").toBool());
    QVERIFY(isInside(run.window.activeFocusItem(), popup));
    QVERIFY(typeKeys(run.window, QStringLiteral("12")));
    // "12" was typed while the dialog had the focus, so the scan field must still be empty.
    QCOMPARE(field->property("text").toString(), QString());

    const QStringList closeWay = close.split(u' ');
    if (close == u"Escape") {
        QVERIFY(pressKeys(run.window, close));
    } else if (closeWay.size() == 2) {
        QQuickItem *closeButton = popup->findChild<QQuickItem *>(closeWay[1]);
        QVERIFY(closeButton);
        QVERIFY2(ringOf(closeButton), "the button has a focus ring");
        // The ring is hidden before the button gets the focus and must show once Tab reaches it.
        // Only then is the key pressed.
        QVERIFY(!ringOf(closeButton)->isVisible());
        QVERIFY(tabTo(run.window, closeButton));
        QVERIFY(ringOf(closeButton)->isVisible());
        QVERIFY(pressKeys(run.window, closeWay[0]));
    } else {
        // Any other close value is a button's objectName, clicked with the mouse.
        QVERIFY(run.click(popup->findChild<QQuickItem *>(close)));
    }
    // A popup that is destroyed on close reads as null through the QPointer and counts as closed.
    QTRY_VERIFY(!popup || !popup->property("visible").toBool());
    QTRY_VERIFY(field->hasActiveFocus());
    QVERIFY(typeKeys(run.window, QStringLiteral("88")));
    // "88" must land in the scan field alone, with nothing left over from the "12" typed into the
    // dialog.
    QCOMPARE(field->property("text").toString(), QStringLiteral("88"));
}

void KeyboardWaysTest::scanAfterSwitchingTheDetectorOffLandsInTheField()
{
    // With the detector off, a scanner is only a keyboard: its keys must find the scan field.
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    answerEverything(pc);
    RunningApp run;
    QVERIFY(run.startSignedIn(pc.baseUrl()));
    QPointer<QQuickItem> shown = run.push(QStringLiteral("WifiItemInfoScreen"));
    QVERIFY(shown);
    QPointer<QQuickItem> field = findItem(shown, QStringLiteral("scanField"));
    QTRY_VERIFY(field->hasActiveFocus());
    QVERIFY(run.click(findItem(shown, QStringLiteral("scannerSettingsButton"))));
    QQuickItem *toggle = nullptr;
    // The scanner settings live under the window's content item, so the toggle is searched there
    // and not in the page.
    QTRY_VERIFY((toggle = findItem(run.window.contentItem(), QStringLiteral("wedgeToggle"))));
    // Waits for the dialog's transitions to end, so the click lands on the toggle where it finally
    // sits.
    QVERIFY(transitionsEnded(&run.window));
    // The toggle starts checked, and the click must turn it off before Escape closes the dialog.
    QVERIFY(toggle->property("checked").toBool());
    QVERIFY(run.click(toggle));
    QTRY_VERIFY(!toggle->property("checked").toBool());
    QVERIFY(pressKeys(run.window, QStringLiteral("Escape")));
    QTRY_VERIFY(field->hasActiveFocus());
    QTRY_COMPARE(run.navigator().openOverlays(), 0);

    // scanKeys types "885" the way a scanner would. Exactly one getProductsByBarcode request must
    // follow, with 885 in its body.
    QVERIFY(scanKeys(run.window, QStringLiteral("885")));
    QTRY_COMPARE(pc.requestsOf(QStringLiteral("getProductsByBarcode")).size(), size_t(1));
    QVERIFY(pc.requestsOf(QStringLiteral("getProductsByBarcode")).front().body.contains("885"));
}

// Makes eighteen pages times three ways, which is 54 rows. A row is named by page, docType and
// way. For example "WifiOrderScanScreen SALE, Alt+Left", or "WifiItemInfoScreen , Escape" when
// there is no docType.
void KeyboardWaysTest::everyPushedPageGoesBack_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QString>("way");

    const QVariantMap none;
    const QVariantMap sale{{QStringLiteral("docType"), QStringLiteral("SALE")}};
    const QVariantMap receipt{{QStringLiteral("docType"), QStringLiteral("RECEIVE")}};
    const QVariantMap order{{QStringLiteral("order"), QVariantMap{{QStringLiteral("orderNumber"), QStringLiteral("SC1")}}}};
    // A copy of order with location L1 added, for the two count pages that need both.
    QVariantMap location = order;
    location.insert(QStringLiteral("location"), QVariantMap{{QStringLiteral("locationCode"), QStringLiteral("L1")}});
    struct Pushed {
        const char *page;
        QVariantMap args;
    };
    const Pushed pages[] = {
        {"WifiItemInfoScreen", none},
        {"WifiStockBalanceScreen", none},
        {"WifiOrderScanScreen", sale},
        {"WifiOrderScanScreen", receipt},
        {"WifiOrderCartScreen", sale},
        {"WifiOrderListScreen", sale},
        {"WifiOrderProductPickerScreen", sale},
        {"WifiPartnerPickerScreen", sale},
        {"WifiLocationPickerScreen", none},
        {"WifiQuickAddItemScreen", none},
        {"WifiStockCountOrderScreen", none},
        {"WifiStockCountLocationScreen", order},
        {"WifiStockCountScanScreen", location},
        {"WifiStockCountItemListScreen", location},
        {"WifiCustomerDisplayScreen", none},
        {"ScannerCameraScreen", none},
        {"SettingScreen", none},
        {"WifiNotInThisBuildScreen", none},
    };
    for (const Pushed &p : pages) {
        for (const char *way : {"Escape", "Alt+Left", "back button"}) {
            const QString row = QStringLiteral("%1 %2, %3").arg(QLatin1String(p.page), p.args.value(QStringLiteral("docType")).toString(),
                                                                 QLatin1String(way));
            QTest::newRow(qPrintable(row)) << p.page << p.args << way;
        }
    }
}

// Pushes one page over the main menu, takes one way back, checks that the menu is shown again,
// then repeats the same way to show that the root page does not go back any further.
void KeyboardWaysTest::everyPushedPageGoesBack()
{
    QFETCH(QString, page);
    QFETCH(QVariantMap, args);
    QFETCH(QString, way);
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    answerEverything(pc);
    // A PC program new enough for the customer display.
    pc.reply(QStringLiteral("customerDisplayGetState"),
             FakeReply::json(Json{{"result_code", "100"}, {"data", Json{{"Version", 2}}}, {"pc_version", "26.8.2"}}));
    RunningApp run;
    QVERIFY(run.startSignedIn(pc.baseUrl()));
    // Held as a QPointer, so the comparisons below would see null if the menu were deleted.
    QPointer<QQuickItem> menu = run.navigator().currentPage();
    QCOMPARE(menu->objectName(), QStringLiteral("WifiMainMenuScreen"));
    QPointer<QQuickItem> shown = run.push(page, args);
    QVERIFY(shown);
    // Its back arrow, or what stands for it: the full-page display's close button, the place
    // beside a sheet.
    QQuickItem *arrow = nullptr;
    // The first visible item among the three names wins. Later matches are ignored once arrow is
    // set.
    for (const char *name : {"backButton", "closeDisplayButton", "scrim"}) {
        QQuickItem *item = findItem(shown, QLatin1String(name));
        if (!arrow && item && item->isVisible())
            arrow = item;
    }
    QVERIFY2(arrow, "the page shows a way back");
    // No overlay may be open, so the way back reaches the page itself.
    QTRY_COMPARE(run.navigator().openOverlays(), 0);
    // Its opening load is done: a busy page rightly takes no way back.
    if (auto *state = shown->findChild<ScreenState *>())
        QTRY_VERIFY(!state->busy());
    QVERIFY(goBack(run.window, way));
    // The depth must drop from 2 to 1, and the page on top must be the menu item that was recorded
    // before the push.
    QTRY_COMPARE(run.navigator().depth(), 1);
    QCOMPARE(run.navigator().currentPage(), menu.data());
    // The menu is the root: the same way back again leaves nothing.
    QVERIFY(run.pageSettled());
    QVERIFY(goBack(run.window, way));
    // There is no change to wait for here, so the test lets events run briefly before checking
    // that the depth stayed at 1.
    TestApp::settle(100);
    QCOMPARE(run.navigator().depth(), 1);
    QCOMPARE(run.navigator().currentPage(), menu.data());
}

void KeyboardWaysTest::addressFormGoesBackAndTestsAgain_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("back arrow") << "arrow";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Alt+Left") << "Alt+Left";
    QTest::newRow("back button") << "back button";
}

// Opens the address form from the login page, makes the fake PC fail, and goes back by each way.
// The test then checks that the login runs its connection test again and shows the failure.
void KeyboardWaysTest::addressFormGoesBackAndTestsAgain()
{
    QFETCH(QString, way);
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    answerEverything(pc);
    TestApp app;
    // The mode and server address are stored before the run starts, so the app opens on the Wi-Fi
    // login, pointed at the fake PC.
    TestApp::await(WifiConfig::setAppMode(app.context(), AppMode::wifi));
    TestApp::await(WifiConfig::setServerUrl(app.context(), pc.baseUrl()));
    RunningApp run(&app);
    QVERIFY(run.start());
    QPointer<QQuickItem> login = run.navigator().currentPage();
    QCOMPARE(login->objectName(), QStringLiteral("WifiLoginScreen"));
    // The login tests the connection once as it opens. The test waits for that request and for the
    // pill's subtitle to show the text expected afterwards.
    QTRY_COMPARE(pc.requestsOf(QStringLiteral("testConnectDB")).size(), size_t(1));
    QTRY_COMPARE(pageItem(run, QStringLiteral("pillSubtitle"))->property("text").toString(), QStringLiteral("เชื่อมต่อสำเร็จ"));

    QVERIFY(run.click(pageItem(run, QStringLiteral("connectionSettingsButton"))));
    QTRY_COMPARE(run.navigator().depth(), 2);
    QVERIFY(run.pageSettled());
    QQuickItem *form = run.navigator().currentPage();
    QCOMPARE(form->objectName(), QStringLiteral("WifiUrlSettingScreen"));
    QQuickItem *arrow = findItem(form, QStringLiteral("backButton"));
    QVERIFY(arrow && arrow->isVisible());
    // The form reached from the login keeps its change-mode button hidden.
    QVERIFY(!findItem(form, QStringLiteral("changeModeButton"))->isVisible());
    // The PC has gone quiet meanwhile: the test on return says so.
    pc.reply(QStringLiteral("testConnectDB"), *FakeReply::failure(QStringLiteral("500")));
    if (way == u"arrow")
        QVERIFY(run.click(arrow));
    else
        QVERIFY(goBack(run.window, way));
    QTRY_COMPARE(run.navigator().depth(), 1);
    QCOMPARE(run.navigator().currentPage(), login.data());
    // A second testConnectDB request after returning means the login tested again. The subtitle
    // must then change to the text expected after a failure.
    QTRY_COMPARE(pc.requestsOf(QStringLiteral("testConnectDB")).size(), size_t(2));
    QTRY_COMPARE(pageItem(run, QStringLiteral("pillSubtitle"))->property("text").toString(),
                 QStringLiteral("แตะเพื่อลองเชื่อมต่อใหม่"));
}

void KeyboardWaysTest::orderScanAsksBeforeLeavingOnEscape()
{
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    answerEverything(pc);
    RunningApp run;
    QVERIFY(run.startSignedIn(pc.baseUrl()));
    // One product, A1 with quantity 1, is put in the SALE cart before the page is pushed, so
    // leaving needs a confirmation.
    OrderCartNotifier &cart = *run.context->state().orderCart(QStringLiteral("SALE"));
    cart.addProduct(WifiProductModel::fromJson(Json{{"ItemCode", "A1"}}), std::nullopt, std::nullopt, 1);
    QPointer<QQuickItem> shown = run.push(QStringLiteral("WifiOrderScanScreen"), {{QStringLiteral("docType"), QStringLiteral("SALE")}});
    QVERIFY(shown);
    QQuickItem *field = findItem(shown, QStringLiteral("scanField"));
    QTRY_VERIFY(field->hasActiveFocus());

    // Escape asks as the back arrow does; the blanks and letters typed meanwhile reach nothing,
    // and Escape again answers no.
    QVERIFY(pressKeys(run.window, QStringLiteral("Escape")));
    QVERIFY(run.dialogSettled());
    QCOMPARE(run.openDialog()->objectName(), QStringLiteral("customConfirmDialog"));
    // The blanks and letters are typed into the open dialog. The field's text must still be empty
    // afterwards, and the dialog must stay open for the next Escape.
    QVERIFY(typeKeys(run.window, QStringLiteral("  ab")));
    QVERIFY(pressKeys(run.window, QStringLiteral("Escape")));
    QTRY_VERIFY(!run.openDialog());
    QTRY_VERIFY(field->hasActiveFocus());
    QCOMPARE(field->property("text").toString(), QString());
    QCOMPARE(run.navigator().currentPage(), shown.data());
    // The cart still holds its product, because answering no leaves it alone.
    QVERIFY(!cart.isEmpty());

    // Alt+Left asks too; "ใช่" by Backtab and Space at once leaves and empties the cart.
    QVERIFY(pressKeys(run.window, QStringLiteral("Alt+Left")));
    QVERIFY(run.dialogSettled());
    // The no button has the focus when the dialog opens. Backtab moves to yes, and Space presses
    // it.
    QTRY_VERIFY(run.dialogChild(QStringLiteral("noButton"))->hasActiveFocus());
    QVERIFY(pressKeys(run.window, QStringLiteral("Backtab Space")));
    QTRY_COMPARE(run.navigator().depth(), 1);
    QTRY_VERIFY(cart.isEmpty());
}

void KeyboardWaysTest::lessUsedStopsTakeTheKeys_data()
{
    QTest::addColumn<QString>("page");  // a pushed Wi-Fi page, or a cloud shell entry
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("key");
    // "back" means the depth drops by one. "shows <page>" means a page is pushed with that
    // objectName. "focus <item>" means that item gets the active focus without a page change.
    QTest::addColumn<QString>("then"); // "back", "shows <page>" or "focus <item>": what a tap does
    QTest::addColumn<QRgb>("ring");

    // Stops on dark backgrounds must use the ring colour meant for dark, as on the camera page's
    // back arrow.
    const QRgb onLight = AppTokens::focusRing;
    const QRgb onDark = AppTokens::focusRingOnDark;
    QTest::newRow("camera, back arrow") << "ScannerCameraScreen" << "backButton" << "Return" << "back" << onDark;
    QTest::newRow("customer display, close") << "WifiCustomerDisplayScreen" << "closeDisplayButton" << "Space" << "back" << onLight;
    QTest::newRow("count, item list")
        << "WifiStockCountScanScreen" << "itemListButton" << "Return" << "shows WifiStockCountItemListScreen" << onLight;
    QTest::newRow("history, search icon, Return") << "cloud ItemMovement" << "searchIcon" << "Return" << "focus searchField" << onLight;
    QTest::newRow("history, search icon, Space") << "cloud ItemMovement" << "searchIcon" << "Space" << "focus searchField" << onLight;
}

// Tabs to a rarely used stop, checks that its ring appears in the expected colour, and presses the
// row's key. The test then checks what happened: a page was left, a page was shown, or the focus
// moved.
void KeyboardWaysTest::lessUsedStopsTakeTheKeys()
{
    QFETCH(QString, page);
    QFETCH(QString, stop);
    QFETCH(QString, key);
    QFETCH(QString, then);
    QFETCH(QRgb, ring);
    AnsweringPeers peers;
    QVERIFY(peers.listen());
    FakeShopPc &pc = peers.pc;
    FakeCloudApi &api = peers.api;
    // A PC program new enough for the customer display.
    pc.reply(QStringLiteral("customerDisplayGetState"),
             FakeReply::json(Json{{"result_code", "100"}, {"data", Json{{"Version", 2}}}, {"pc_version", "26.8.2"}}));
    RunningApp run;
    QPointer<QQuickItem> shown;
    int depth = 1;
    if (page.startsWith(u"cloud ")) {
        QVERIFY(run.startSignedInCloud(api.baseUrl()));
        auto *tabs = run.navigator().currentPage()->findChild<TabsScreenState *>();
        QVERIFY(tabs);
        // page.mid(6) drops the "cloud " prefix, so "cloud ItemMovement" selects "ItemMovement".
        // The depth stays 1 because a shell entry is not pushed.
        tabs->select(page.mid(6));
        const QString view = tabs->property("pageView").toString();
        QTRY_VERIFY((shown = findItem(run.navigator().currentPage(), view)));
    } else {
        QVERIFY(run.startSignedIn(pc.baseUrl()));
        const QVariantMap location{{QStringLiteral("order"), QVariantMap{{QStringLiteral("orderNumber"), QStringLiteral("SC1")}}},
                                   {QStringLiteral("location"), QVariantMap{{QStringLiteral("locationCode"), QStringLiteral("L1")}}}};
        shown = run.push(page, page == u"WifiStockCountScanScreen" ? location : QVariantMap());
        // A pushed Wi-Fi page sits over the main menu, at depth 2.
        depth = 2;
    }
    QVERIFY(shown);
    QVERIFY(run.pageSettled());
    if (auto *state = shown->findChild<ScreenState *>())
        QTRY_VERIFY(!state->busy());
    QQuickItem *target = findItem(shown, stop);
    QVERIFY(target && target->isVisible());
    QVERIFY2(ringOf(target), "the stop has a focus ring");
    QVERIFY(!ringOf(target)->isVisible());

    QVERIFY(tabTo(run.window, target));
    QQuickItem *shownRing = ringOf(target);
    QVERIFY(shownRing->isVisible());
    // Reads the colour of the ring's border and compares it, alpha included, with the expected
    // token.
    QCOMPARE(shownRing->property("border").value<QObject *>()->property("color").value<QColor>().rgba(), ring);
    QVERIFY(pressKeys(run.window, key));
    if (then == u"back") {
        QTRY_COMPARE(run.navigator().depth(), depth - 1);
    } else if (then.startsWith(u"shows ")) {
        QTRY_COMPARE(run.navigator().depth(), depth + 1);
        QCOMPARE(run.navigator().currentPage()->objectName(), then.mid(6));
    } else {
        QQuickItem *item = findItem(shown, then.mid(6));
        QVERIFY(item);
        QTRY_VERIFY(item->hasActiveFocus());
        QCOMPARE(run.navigator().depth(), depth);
    }
}

void KeyboardWaysTest::itemPictureOpensAndClosesFromTheKeyboard()
{
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    answerEverything(pc);
    // The scan answer has one item, and its inventory has a location whose HasImage is true, so
    // the picture card is enabled.
    pc.reply(QStringLiteral("getProductsByBarcode"),
             FakeReply::ok(Json{{"ItemCode", "A001"}, {"ItemDescription1", "น้ำดื่ม"}, {"UnitName", "ขวด"}}));
    pc.reply(QStringLiteral("getInventoryByItemCode"),
             FakeReply::ok(Json::array({Json{{"LocationCode", "A1"}, {"OnhandQty", 2}, {"HasImage", true},
                                             {"ImageDate", "2026-12-01 10:00:00"}}})));
    RunningApp run;
    QVERIFY(run.startSignedIn(pc.baseUrl()));
    QPointer<QQuickItem> shown = run.push(QStringLiteral("WifiItemInfoScreen"));
    QVERIFY(shown);
    QQuickItem *field = findItem(shown, QStringLiteral("scanField"));
    QTRY_VERIFY(field->hasActiveFocus());
    QVERIFY(scanKeys(run.window, QStringLiteral("8850999320014")));
    QQuickItem *picture = findItem(shown, QStringLiteral("pictureStop"));
    QVERIFY(picture);
    QTRY_VERIFY(picture->isEnabled() && picture->isVisible());
    // The page must have finished loading before Tab, so no later answer moves the focus.
    QTRY_VERIFY(!shown->findChild<ScreenState *>()->busy());

    // The picture card is a stop: Enter shows the picture over the window, as a tap does.
    QVERIFY(tabTo(run.window, picture));
    QVERIFY(ringOf(picture)->isVisible());
    QVERIFY(pressKeys(run.window, QStringLiteral("Return")));
    // The viewer object is a child of the page, but its close button is found under the window's
    // content item, where the opened viewer's items lie.
    QObject *viewer = shown->findChild<QObject *>(QStringLiteral("fullImageView"));
    QTRY_VERIFY(viewer->property("opened").toBool());

    // Its close button takes Tab, shows a ring that reads on black, and Space closes it.
    QQuickItem *close = findItem(run.window.contentItem(), QStringLiteral("closeFullImage"));
    QVERIFY(close);
    QVERIFY(tabTo(run.window, close));
    QQuickItem *ring = ringOf(close);
    QVERIFY(ring->isVisible());
    QCOMPARE(ring->property("border").value<QObject *>()->property("color").value<QColor>().rgba(), AppTokens::focusRingOnDark);
    QVERIFY(pressKeys(run.window, QStringLiteral("Space")));
    QTRY_VERIFY(!viewer->property("visible").toBool());
    // Closing the viewer returns the focus to the picture card that opened it.
    QTRY_VERIFY(picture->hasActiveFocus());
}

void KeyboardWaysTest::formPageOpensWithItsFirstFieldFocused_data()
{
    // "wifi" stores only the mode, so the run opens on the address form. "wifi address" also
    // stores the PC address and opens on the login. "cloud" opens the cloud login. The "signed in"
    // values start past the login.
    QTest::addColumn<QString>("start"); // how the run starts
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::newRow("PC address, first run") << "wifi" << "WifiUrlSettingScreen" << "addressField";
    QTest::newRow("PC address, change form") << "wifi address" << "WifiUrlSettingScreen" << "addressField";
    QTest::newRow("Wi-Fi login") << "wifi address" << "WifiLoginScreen" << "userCodeField";
    QTest::newRow("cloud login") << "cloud" << "LoginScreen" << "companyEmailField";
    QTest::newRow("Wi-Fi stock balance") << "wifi signed in" << "WifiStockBalanceScreen" << "searchField";
    QTest::newRow("cloud stock balance") << "cloud signed in" << "StockBalance" << "searchField";
}

void KeyboardWaysTest::formPageOpensWithItsFirstFieldFocused()
{
    QFETCH(QString, start);
    QFETCH(QString, page);
    QFETCH(QString, field);
    AnsweringPeers peers;
    QVERIFY(peers.listen());
    FakeShopPc &pc = peers.pc;
    FakeCloudApi &api = peers.api;
    TestApp app;
    RunningApp run(&app);
    if (start == u"wifi signed in") {
        QVERIFY(run.startSignedIn(pc.baseUrl()));
    } else if (start == u"cloud signed in") {
        QVERIFY(run.startSignedInCloud(api.baseUrl()));
    } else {
        TestApp::await(WifiConfig::setAppMode(app.context(), start == u"cloud" ? AppMode::cloud : AppMode::wifi));
        if (start == u"wifi address")
            TestApp::await(WifiConfig::setServerUrl(app.context(), pc.baseUrl()));
        QVERIFY(run.start());
    }

    QQuickItem *shown = nullptr;
    // The change form is reached from the login's connection settings button and sits at depth 2.
    if (page == u"WifiUrlSettingScreen" && start == u"wifi address") {
        QVERIFY(run.pageSettled());
        QVERIFY(run.click(pageItem(run, QStringLiteral("connectionSettingsButton"))));
        QTRY_COMPARE(run.navigator().depth(), 2);
    } else if (page == u"WifiStockBalanceScreen") {
        run.navigator().push(page);
    } else if (page == u"StockBalance") {
        // The cloud stock balance is a shell entry, selected through TabsScreenState on the
        // TabsScreen page.
        QCOMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("TabsScreen"));
        auto *tabs = run.navigator().currentPage()->findChild<TabsScreenState *>();
        QVERIFY(tabs);
        tabs->select(QStringLiteral("StockBalance"));
    }
    QVERIFY(run.pageSettled());
    // The page is found by its objectName anywhere under the window, which covers both pushed
    // pages and shell entries.
    QTRY_VERIFY((shown = findItem(run.window.contentItem(), page)));
    QQuickItem *input = findItem(shown, field);
    QVERIFY(input);
    QTRY_VERIFY(input->hasActiveFocus());
    // Once the page has loaded, so its answer does not set the field under the typing.
    if (auto *state = shown->findChild<ScreenState *>())
        QTRY_VERIFY(!state->busy());
    // The cloud list must show the two rows from answerTheCloudPages before typing starts. The
    // focus is checked again afterwards, since loading must not take it away.
    if (page == u"StockBalance")
        QTRY_COMPARE(findItem(shown, QStringLiteral("list"))->property("count").toInt(), 2);
    QTRY_VERIFY(input->hasActiveFocus());
    // The change form holds the stored address: typing goes on after it.
    const QString before = input->property("text").toString();
    QVERIFY(typeKeys(run.window, QStringLiteral("A1")));
    // before keeps any stored text, such as the change form's address, so "A1" must be added after
    // it.
    QTRY_COMPARE(input->property("text").toString(), before + QStringLiteral("A1"));
}

void KeyboardWaysTest::namedControlsTakeTheKeysWithTheirRing_data()
{
    QTest::addColumn<QString>("start"); // how the run starts
    QTest::addColumn<QString>("page");  // pushed on it ("cloud <entry>": a shell entry), or none
    QTest::addColumn<QString>("stop");
    // The data function adds the key name to this text, for example "request getMinStock Enter".
    // The test splits it off again.
    QTest::addColumn<QString>("then"); // "shows <page>", "asks", "request <operation>", "unchecks"

    struct Control {
        const char *name, *start, *page, *stop, *then;
    };
    // Nine controls, each tried with three keys, make 27 rows.
    const QList<Control> controls{
        {"mode chooser, Wi-Fi card", "first", "", "wifiCard", "shows WifiUrlSettingScreen"},
        {"mode chooser, cloud card", "first", "", "cloudCard", "shows LoginScreen"},
        {"PC address, QR", "wifi", "", "scanQrButton", "shows ScannerCameraScreen"},
        {"Wi-Fi login, status block", "wifi address", "", "serverPill", "request testConnectDB"},
        {"Wi-Fi login, connection settings", "wifi address", "", "connectionSettingsButton", "shows WifiUrlSettingScreen"},
        {"Wi-Fi menu, sign-out", "wifi signed in", "", "signOutButton", "asks"},
        {"dashboard, refresh", "cloud signed in", "", "dashboardRefresh", "request getMinStock"},
        {"dashboard, update of the key figures", "cloud signed in", "", "refreshButton", "request getDashboard"},
        {"scanner settings, switch", "wifi signed in", "scanner settings", "wedgeToggle", "unchecks"},
    };
    for (const Control &c : controls) {
        for (const char *key : {"Return", "Enter", "Space"}) {
            // A press that leaves the page is tried once per key; the rest once with each.
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(c.name), QLatin1String(key))))
                << QString::fromLatin1(c.start) << QString::fromLatin1(c.page) << QString::fromLatin1(c.stop)
                << QString::fromLatin1(c.then) + QLatin1Char(' ') + QLatin1String(key);
        }
    }
}

void KeyboardWaysTest::namedControlsTakeTheKeysWithTheirRing()
{
    QFETCH(QString, start);
    QFETCH(QString, page);
    QFETCH(QString, stop);
    QFETCH(QString, then);
    // "request getMinStock Enter" splits into keyName "Enter" and then "request getMinStock".
    const QString keyName = then.section(u' ', -1);
    then = then.section(u' ', 0, -2);
    AnsweringPeers peers;
    QVERIFY(peers.listen());
    FakeShopPc &pc = peers.pc;
    FakeCloudApi &api = peers.api;
    // The dashboard's sections, all loaded at the first visit.
    answerTheDashboard(api);
    TestApp app;
    RunningApp run(&app);
    if (start == u"wifi signed in") {
        QVERIFY(run.startSignedIn(pc.baseUrl()));
    } else if (start == u"cloud signed in") {
        QVERIFY(run.startSignedInCloud(api.baseUrl()));
    } else {
        // "first" stores no mode, so the run opens on the mode chooser.
        if (start != u"first")
            TestApp::await(WifiConfig::setAppMode(app.context(), AppMode::wifi));
        if (start == u"wifi address")
            TestApp::await(WifiConfig::setServerUrl(app.context(), pc.baseUrl()));
        QVERIFY(run.start());
    }
    QVERIFY(run.pageSettled());
    // The login's own test as it opens has reached the PC program.
    if (start == u"wifi address")
        QTRY_COMPARE(pc.requestsOf(QStringLiteral("testConnectDB")).size(), size_t(1));
    // The dashboard's first loads have all gone out (the maximum list's comes last).
    if (start == u"cloud signed in")
        QTRY_COMPARE(api.requestsOf(QStringLiteral("getMaxStock")).size(), size_t(1));
    // scope is where the stop is searched. It stays the current page unless the stop lives in the
    // scanner settings dialog.
    QPointer<QQuickItem> shown = run.navigator().currentPage();
    QQuickItem *scope = shown;
    if (page == u"scanner settings") {
        shown = run.push(QStringLiteral("WifiItemInfoScreen"));
        QVERIFY(shown);
        QVERIFY(run.click(findItem(shown, QStringLiteral("scannerSettingsButton"))));
        QTRY_VERIFY(findItem(run.window.contentItem(), stop));
        QVERIFY(transitionsEnded(&run.window));
        // The dialog's items lie under the window's content item, not under the pushed page.
        scope = run.window.contentItem();
    }
    if (auto *state = shown->findChild<ScreenState *>())
        QTRY_VERIFY(!state->busy());
    QQuickItem *target = nullptr;
    QTRY_VERIFY((target = findItem(scope, stop)) && target->isVisible() && target->isEnabled());
    QVERIFY2(ringOf(target), "the control has a focus ring");
    QVERIFY(!ringOf(target)->isVisible());
    // Adds the requests seen by both fakes, so the count works whichever side serves the
    // operation.
    const auto requests = [&](const QString &operation) {
        return pc.requestsOf(operation).size() + api.requestsOf(operation).size();
    };
    const QString operation = then.startsWith(u"request ") ? then.mid(8) : QString();
    // The count before the press, so exactly one new request can be checked.
    const size_t before = operation.isEmpty() ? 0 : requests(operation);
    const bool checked = target->property("checked").toBool();

    QVERIFY(tabTo(run.window, target));
    QVERIFY(drawn(run.window));
    QVERIFY2(ringOf(target)->isVisible(), "the ring shows on Tab");
    const Qt::Key key = keyName == u"Return" ? Qt::Key_Return : keyName == u"Enter" ? Qt::Key_Enter : Qt::Key_Space;
    // Keypad Enter is sent as Qt::Key_Enter with the keypad modifier. Return and Space carry no
    // modifier.
    QVERIFY(pressKey(run.window, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier));
    if (then.startsWith(u"shows ")) {
        QTRY_COMPARE(run.navigator().currentPage()->objectName(), then.mid(6));
    } else if (then == u"asks") {
        QVERIFY(run.dialogSettled());
        QCOMPARE(run.openDialog()->objectName(), QStringLiteral("customConfirmDialog"));
    } else if (!operation.isEmpty()) {
        // Exactly one new request, then the control is enabled again and still holds the focus
        // once its load is done.
        QTRY_COMPARE(requests(operation), before + 1);
        // The focus stays on the control through its load, for the next press.
        QTRY_VERIFY(target->isEnabled());
        QTRY_VERIFY(holdsFocus(target, run.window));
    } else if (then == u"unchecks") {
        QTRY_COMPARE(target->property("checked").toBool(), !checked);
        QVERIFY(holdsFocus(target, run.window));
    } else {
        // A then value that matches no case fails the row with that text as the message.
        QFAIL(qPrintable(then));
    }
}

void KeyboardWaysTest::datePickerGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("close"); // the key that closes the picker
    // Five chips, each closed by two keys, make 10 rows.
    for (const char *close : {"Return", "Escape"}) {
        const QString key = QString::fromLatin1(close);
        QTest::newRow(qPrintable(QStringLiteral("count documents, from, ") + key)) << "WifiStockCountOrderScreen" << "fromButton" << key;
        QTest::newRow(qPrintable(QStringLiteral("count documents, to, ") + key)) << "WifiStockCountOrderScreen" << "toButton" << key;
        QTest::newRow(qPrintable(QStringLiteral("receive history, ") + key)) << "cloud ReceiveHistory" << "fromChip" << key;
        QTest::newRow(qPrintable(QStringLiteral("issue history, ") + key)) << "cloud IssueHistory" << "toChip" << key;
        QTest::newRow(qPrintable(QStringLiteral("item movement, ") + key)) << "cloud ItemMovement" << "fromChip" << key;
    }
}

void KeyboardWaysTest::datePickerGivesTheFocusBack()
{
    QFETCH(QString, page);
    QFETCH(QString, chip);
    QFETCH(QString, close);
    AnsweringPeers peers;
    QVERIFY(peers.listen());
    FakeShopPc &pc = peers.pc;
    FakeCloudApi &api = peers.api;
    // Empty histories, so the receive and issue history pages load with nothing in them.
    api.reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::ok(Json{{"data", Json::array()}}));
    api.reply(QStringLiteral("getIssueHistory"), FakeCloudReply::ok(Json{{"actualqty", 0}, {"totalprice", 0}, {"totaldiscount", 0},
                                                                        {"totalgrand", 0}, {"data", Json::array()}}));
    RunningApp run;
    QPointer<QQuickItem> shown;
    if (page.startsWith(u"cloud ")) {
        QVERIFY(run.startSignedInCloud(api.baseUrl()));
        auto *tabs = run.navigator().currentPage()->findChild<TabsScreenState *>();
        QVERIFY(tabs);
        tabs->select(page.mid(6));
        const QString view = tabs->property("pageView").toString();
        QTRY_VERIFY((shown = findItem(run.navigator().currentPage(), view)));
    } else {
        QVERIFY(run.startSignedIn(pc.baseUrl()));
        shown = run.push(page);
    }
    QVERIFY(shown);
    QVERIFY(run.pageSettled());
    if (auto *state = shown->findChild<ScreenState *>())
        QTRY_VERIFY(!state->busy());
    QQuickItem *button = findItem(shown, chip);
    QVERIFY2(button, qPrintable(chip));
    QVERIFY(tabTo(run.window, button));
    QObject *picker = shown->findChild<QObject *>(QStringLiteral("datePicker"));
    QVERIFY(picker);
    // Two rounds: the second Enter proves the chip still opens the picker after the focus came
    // back.
    for (int round = 0; round < 2; ++round) {
        // Opened by Enter, closed by the key: the chip has the focus again, with its ring, and
        // Enter opens the picker again.
        QVERIFY(pressKeys(run.window, QStringLiteral("Return")));
        QTRY_VERIFY(picker->property("opened").toBool());
        QVERIFY(transitionsEnded(&run.window));
        QVERIFY(pressKeys(run.window, close));
        QTRY_VERIFY(!picker->property("visible").toBool());
        QTRY_VERIFY(holdsFocus(button, run.window));
        // The focus is checked again after any reload the new dates start. Then the window is
        // drawn before the ring's visibility is checked.
        if (auto *state = shown->findChild<ScreenState *>())
            QTRY_VERIFY(!state->busy());
        QTRY_VERIFY(holdsFocus(button, run.window));
        QVERIFY(drawn(run.window));
        QVERIFY(ringOf(button)->isVisible());
    }
}

void KeyboardWaysTest::menusShowOneRingOnTheFocus_data()
{
    // What is done on the menu, and the entry whose ring shows after it ("" for none: a click
    // shows no ring). Entry 2 is the one clicked or reached by two Downs.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("ways");
    QTest::addColumn<int>("ringOn");
    // ringOn is an index into entries, and -1 means no ring at all.
    const struct {
        const char *menu;
        const char *ways;
        int ringOn;
    } rows[] = {
        {"wifi", "click back", 2}, {"wifi", "keys back", 2}, {"wifi", "click back Down", 3},
        {"cloud", "click", -1},    {"cloud", "keys", 2},     {"cloud", "click Down", 3},
    };
    for (const auto &row : rows)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(row.menu), QLatin1String(row.ways))))
            << row.menu << row.ways << row.ringOn;
}

void KeyboardWaysTest::menusShowOneRingOnTheFocus()
{
    QFETCH(QString, menu);
    QFETCH(QString, ways);
    QFETCH(int, ringOn);
    AnsweringPeers peers;
    QVERIFY(peers.listen());
    FakeShopPc &pc = peers.pc;
    FakeCloudApi &api = peers.api;
    answerTheDashboard(api);
    RunningApp run;
    const bool wifi = menu == u"wifi";
    if (wifi) {
        QVERIFY(run.startSignedIn(pc.baseUrl()));
    } else {
        // The window is widened so the cloud shell shows its sidebar menu.
        run.window.resize(1200, 800); // the sidebar
        QVERIFY(run.startSignedInCloud(api.baseUrl()));
    }
    QVERIFY(run.pageSettled());
    QQuickItem *root = run.navigator().currentPage();
    QQuickItem *list = findItem(root, wifi ? QStringLiteral("menuList") : QStringLiteral("sidebarMenu"));
    QVERIFY(list);
    // Entry 2 is menuTile08 in the Wi-Fi menu and navTile_ItemMovement in the sidebar.
    const QStringList entries = wifi ? QStringList{"menuTile01", "menuTile02", "menuTile08", "menuTile07"}
                                     : QStringList{"navTile_Main", "navTile_StockBalance", "navTile_ItemMovement", "navTile_ItemInfo"};
    // Waits for the page to settle, for its load to finish, and for every overlay to close. It
    // runs between steps and after each one.
    const auto idle = [&run] {
        QVERIFY(run.pageSettled());
        if (auto *state = run.navigator().currentPage()->findChild<ScreenState *>())
            QTRY_VERIFY(!state->busy());
        QTRY_COMPARE(run.navigator().openOverlays(), 0);
    };
    // For example, "click back Down" clicks entry 2, waits for depth 2, presses Escape back to
    // depth 1, then presses Down, which moves the ring to entry 3.
    for (const QString &way : ways.split(u' ')) {
        if (way == u"click") {
            QVERIFY(run.click(findItem(root, entries[2])));
        } else if (way == u"keys") {
            QVERIFY(tabTo(run.window, list));
            QVERIFY(pressKeys(run.window, QStringLiteral("Down Down")));
            QTRY_COMPARE(list->property("currentIndex").toInt(), 2);
            QVERIFY(pressKeys(run.window, QStringLiteral("Return")));
        } else if (way == u"back") {
            QTRY_COMPARE(run.navigator().depth(), 2);
            idle();
            QVERIFY(pressKey(run.window, Qt::Key_Escape));
            QTRY_COMPARE(run.navigator().depth(), 1);
        } else {
            QVERIFY(pressKeys(run.window, way));
        }
        idle();
    }
    QVERIFY(drawn(run.window));
    QList<QQuickItem *> rings;
    // Walks every item under the window's content item and keeps the visible ones named focusRing.
    const std::function<void(QQuickItem *)> collect = [&rings, &collect](QQuickItem *item) {
        if (item->objectName() == u"focusRing" && item->isVisible())
            rings << item;
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(run.window.contentItem());
    QStringList shown;
    for (const QQuickItem *ring : std::as_const(rings))
        shown << ring->parentItem()->objectName();
    if (ringOn < 0) {
        QVERIFY2(rings.isEmpty(), qPrintable(shown.join(u", ")));
        return;
    }
    // Exactly one ring may show, on the expected entry, and that entry must also hold the window's
    // active focus.
    QCOMPARE(shown, QStringList{entries[ringOn]});
    QCOMPARE(run.window.activeFocusItem(), rings.first()->parentItem());
}

QTEST_MAIN(KeyboardWaysTest)
#include "tst_keyboard_ways.moc"
