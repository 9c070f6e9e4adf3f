// The QML navigator and dialogs in a real root view offscreen.
#include "frames.h"
#include "running_app.h"
#include "test_app.h"
#include "user_input.h"

#include "app/app_context.h"
#include "app/qml_dialogs.h"
#include "app/stack_navigator.h"
#include "main/main.h"
#include "theme/app_tokens.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace quelmar;

namespace {

// Outcome holds the result of a coroutine that runs alongside the test; done stays false until the
// awaited task returns, so a test can poll it with QTRY_VERIFY while the event loop runs.
template<class T>
struct Outcome {
    bool done = false;
    // Value-initialized, so a test can seed it and then check whether the task overwrote it, as
    // the replace and navigation-removal tests do.
    T value{};
};

// record awaits task, stores its result through out and then sets done; out must outlive the
// coroutine, because it is written through the raw pointer after the awaited task resumes.
template<class T>
QCoro::Task<> record(QCoro::Task<T> task, Outcome<T> *out)
{
    // value is assigned before done, so once a test sees done true the value is already final.
    out->value = co_await std::move(task);
    out->done = true;
}

// Same as record for tasks without a result: only the flag is set once the awaited task finishes.
QCoro::Task<> recordVoid(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

} // namespace

// Each test builds its own RunningApp, so navigator stacks and open dialogs never carry over from
// one test to the next.
class NavigationAndDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pushCompletesWithThePoppedValue();
    void replaceAllAnswersPushersWithNothing();
    void pageUnderADialogIsNotCurrent();
    void alertClosesByButtonOrTapOutside_data();
    void alertClosesByButtonOrTapOutside();
    void confirmAnswersOnlyYesForYes_data();
    void confirmAnswersOnlyYesForYes();
    void confirmIgnoresTapsOutside();
    void confirmRemovedByNavigationAnswersNo();
    void longMessageScrollsAndKeepsTheButton();
    void chooserKeepsItsVersionAfterAModeSwitch();
    void confirmNoButtonIsDrawnInInk();
    void placeholderLeadsBack_data();
    void placeholderLeadsBack();
};

// A push returns a task that stays pending while the pushed page is on the stack and resolves with
// whatever pop passes.
void NavigationAndDialogsTest::pushCompletesWithThePoppedValue()
{
    RunningApp run;
    QVERIFY(run.start());
    QCOMPARE(run.navigator().depth(), 1);
    Outcome<QVariant> out;
    auto driver = record(run.navigator().push(QStringLiteral("SettingScreen")), &out);
    // QTRY_ is needed because the new page only appears after the event loop runs.
    QTRY_COMPARE(run.navigator().depth(), 2);
    QCOMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("SettingScreen"));
    // Still pending, because nothing has popped the page yet.
    QVERIFY(!out.done);
    run.navigator().pop(QStringLiteral("chosen"));
    QTRY_VERIFY(out.done);
    QCOMPARE(out.value.toString(), QStringLiteral("chosen"));
    QCOMPARE(run.navigator().depth(), 1);
    // The root page cannot be popped.
    run.navigator().pop();
    QCOMPARE(run.navigator().depth(), 1);
}

// restart clears the stack back to the first screen; a push that was still waiting then completes
// with an invalid QVariant instead of staying pending.
void NavigationAndDialogsTest::replaceAllAnswersPushersWithNothing()
{
    RunningApp run;
    QVERIFY(run.start());
    Outcome<QVariant> out;
    // Seeded with a valid string, so the later isValid check proves that restart actually wrote an
    // empty value.
    out.value = QStringLiteral("unset");
    auto driver = record(run.navigator().push(QStringLiteral("SettingScreen")), &out);
    QTRY_COMPARE(run.navigator().depth(), 2);
    run.navigator().restart();
    QTRY_VERIFY(out.done);
    QVERIFY(!out.value.isValid());
    QCOMPARE(run.navigator().depth(), 1);
    QCOMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("FirstScreen"));
}

// While a dialog is open the page below it is not current, and it becomes current again once the
// dialog closes.
void NavigationAndDialogsTest::pageUnderADialogIsNotCurrent()
{
    RunningApp run;
    QVERIFY(run.start());
    QQuickItem *page = run.navigator().currentPage();
    QVERIFY(run.navigator().isCurrent(page));
    bool closed = false;
    // The alert arguments are colour, icon name, message and heading, matching the heading and
    // dialogMessage checks in alertClosesByButtonOrTapOutside.
    auto driver = recordVoid(run.dialogs().alert({QColor::fromRgba(AppTokens::danger), QStringLiteral("info"),
                                                  QStringLiteral("ข้อความ"), QStringLiteral("ตรวจสอบ")}),
                             &closed);
    QTRY_VERIFY(run.openDialog());
    QVERIFY(!run.navigator().isCurrent(page));
    QVERIFY(run.click(run.dialogChild(QStringLiteral("okButton"))));
    QTRY_VERIFY(closed);
    QVERIFY(run.navigator().isCurrent(page));
}

// Two rows: closing with the OK button, and tapping near the window's top-left corner outside the
// dialog.
void NavigationAndDialogsTest::alertClosesByButtonOrTapOutside_data()
{
    QTest::addColumn<bool>("tapOutside");
    QTest::newRow("ตกลง") << false;
    QTest::newRow("tap outside") << true;
}

void NavigationAndDialogsTest::alertClosesByButtonOrTapOutside()
{
    QFETCH(bool, tapOutside);
    RunningApp run;
    QVERIFY(run.start());
    bool closed = false;
    auto driver = recordVoid(run.dialogs().alert({QColor::fromRgba(AppTokens::checkRed), QStringLiteral("info"),
                                                  QStringLiteral("ไม่พบสินค้าจากบาร์โค้ดนี้"), QStringLiteral("ตรวจสอบ")}),
                             &closed);
    QTRY_VERIFY(run.openDialog());
    // Input is sent only after dialogSettled reports true, and the content checks then run on the
    // open dialog.
    QVERIFY(run.dialogSettled());
    QCOMPARE(run.openDialog()->property("heading").toString(), QStringLiteral("ตรวจสอบ"));
    QCOMPARE(run.dialogChild(QStringLiteral("dialogMessage"))->property("text").toString(),
             QStringLiteral("ไม่พบสินค้าจากบาร์โค้ดนี้"));
    // Point (5, 5) sits at the window's top-left corner, which this test treats as outside the
    // dialog.
    if (tapOutside)
        QVERIFY(clickAt(run.window, QPoint(5, 5)));
    else
        QVERIFY(run.click(run.dialogChild(QStringLiteral("okButton"))));
    QTRY_VERIFY(closed);
}

// Each row pairs a button objectName with the boolean the confirm task must resolve with.
void NavigationAndDialogsTest::confirmAnswersOnlyYesForYes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("answer");
    QTest::newRow("ใช่") << "yesButton" << true;
    QTest::newRow("ไม่ใช่") << "noButton" << false;
}

void NavigationAndDialogsTest::confirmAnswersOnlyYesForYes()
{
    QFETCH(QString, button);
    QFETCH(bool, answer);
    RunningApp run;
    QVERIFY(run.start());
    Outcome<bool> out;
    // confirm takes a colour, an icon name and a message, with no heading argument, unlike alert.
    auto driver = record(run.dialogs().confirm({QColor::fromRgba(AppTokens::ink), QStringLiteral("swap_horiz"),
                                                QStringLiteral("ต้องการกลับไปเลือกวิธีเชื่อมต่อใหม่ ใช่หรือไม่?")}),
                         &out);
    QTRY_VERIFY(run.openDialog());
    QVERIFY(run.dialogSettled());
    QVERIFY(run.click(run.dialogChild(button)));
    QTRY_VERIFY(out.done);
    QCOMPARE(out.value, answer);
}

// Unlike an alert, a confirm stays open after a tap outside and answers only through its buttons.
void NavigationAndDialogsTest::confirmIgnoresTapsOutside()
{
    RunningApp run;
    QVERIFY(run.start());
    Outcome<bool> out;
    auto driver = record(run.dialogs().confirm({QColor::fromRgba(AppTokens::ink), QStringLiteral("help"), QStringLiteral("?")}), &out);
    QTRY_VERIFY(run.openDialog());
    QVERIFY(run.dialogSettled());
    QVERIFY(clickAt(run.window, QPoint(5, 5)));
    // A fixed wait is used instead of QTRY because the test checks that something does not happen.
    TestApp::settle(300); // the tap would have closed it by now
    QVERIFY(!out.done);
    QVERIFY(run.openDialog());
    QVERIFY(run.openDialog()->property("visible").toBool());
    QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
    QTRY_VERIFY(out.done);
    QVERIFY(out.value);
}

// Removing the dialog by restarting the navigator resolves the pending confirm with false and
// leaves no overlays open.
void NavigationAndDialogsTest::confirmRemovedByNavigationAnswersNo()
{
    RunningApp run;
    QVERIFY(run.start());
    Outcome<bool> out;
    // Seeded true, so a false result afterwards shows the answer was written and is not just the
    // default.
    out.value = true;
    auto driver = record(run.dialogs().confirm({QColor::fromRgba(AppTokens::ink), QStringLiteral("help"), QStringLiteral("?")}), &out);
    QTRY_VERIFY(run.openDialog());
    run.navigator().restart();
    QTRY_VERIFY(out.done);
    QVERIFY(!out.value);
    QCOMPARE(run.navigator().openOverlays(), 0);
}

// Eighty lines make the message taller than the dialog's content item, yet the OK button must
// still fit entirely inside the window.
void NavigationAndDialogsTest::longMessageScrollsAndKeepsTheButton()
{
    RunningApp run;
    QVERIFY(run.start());
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("บรรทัดที่ %1 ของข้อความจากเครื่องคอมพิวเตอร์").arg(i);
    bool closed = false;
    auto driver = recordVoid(run.dialogs().alert({QColor::fromRgba(AppTokens::danger), QStringLiteral("warning"),
                                                  lines.join(u'\n'), QStringLiteral("ผิดพลาด!")}),
                             &closed);
    QTRY_VERIFY(run.openDialog());
    QVERIFY(run.dialogSettled());
    // contentItem is read as a QObject property and cast, so a null result fails the next check
    // instead of crashing.
    auto *dialog = qobject_cast<QQuickItem *>(run.openDialog()->property("contentItem").value<QObject *>());
    QVERIFY(dialog);
    QQuickItem *ok = run.dialogChild(QStringLiteral("okButton"));
    // The test waits for a drawn frame before mapping the button to scene coordinates.
    QVERIFY(drawn(run.window));
    const QPointF okPos = ok->mapToScene(QPointF(0, 0));
    // The button's bottom edge, in scene coordinates, must not pass the window height.
    QVERIFY(okPos.y() + ok->height() <= run.window.height());
    // A message taller than its container shows the text is scrolled or clipped instead of making
    // the dialog grow.
    QVERIFY(run.dialogChild(QStringLiteral("dialogMessage"))->height() > dialog->height());
    QVERIFY(run.click(ok));
    QTRY_VERIFY(closed);
}

// The first screen's version caption must show the same text after moving to the Wi-Fi setup page
// and switching modes back through the confirm dialog.
void NavigationAndDialogsTest::chooserKeepsItsVersionAfterAModeSwitch()
{
    RunningApp run;
    QVERIFY(run.start());
    // The search starts at whatever page is current at call time, so these lambdas follow
    // navigation to each new page.
    auto pageChild = [&run](const QString &name) { return findItem(run.navigator().currentPage(), name); };
    auto caption = [&pageChild] {
        QQuickItem *text = pageChild(QStringLiteral("versionCaption"));
        // Returns an empty string while the caption is missing, so QTRY_COMPARE keeps polling
        // instead of dereferencing null.
        return text ? text->property("text").toString() : QString();
    };
    QTRY_COMPARE(caption(), QStringLiteral("Quelmar Mobile Version 1.2.3"));

    QVERIFY(run.click(pageChild(QStringLiteral("wifiCard"))));
    QTRY_COMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("WifiUrlSettingScreen"));
    // Waited for on its own because the page can become current before this child exists.
    QTRY_VERIFY(pageChild(QStringLiteral("changeModeButton")));
    QVERIFY(run.pageSettled());
    QVERIFY(run.click(pageChild(QStringLiteral("changeModeButton"))));
    QTRY_VERIFY(run.dialogChild(QStringLiteral("yesButton")));
    QVERIFY(run.dialogSettled());
    QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
    QTRY_COMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("FirstScreen"));
    QTRY_COMPARE(caption(), QStringLiteral("Quelmar Mobile Version 1.2.3"));
}

// Each confirm button's fill is sampled from a grabbed frame: No must match the ink token and Yes
// the colour passed to confirm, here danger.
void NavigationAndDialogsTest::confirmNoButtonIsDrawnInInk()
{
    RunningApp run;
    QVERIFY(run.start());
    Outcome<bool> out;
    auto driver = record(run.dialogs().confirm({QColor::fromRgba(AppTokens::danger), QStringLiteral("delete"),
                                                QStringLiteral("ลบรายการนี้ ใช่หรือไม่?")}),
                         &out);
    QTRY_VERIFY(run.dialogChild(QStringLiteral("noButton")));
    QVERIFY(run.dialogSettled());
    // The dialog lives in the overlay, outside the pages: "ไม่ใช่" takes the theme's primary colour.
    QVERIFY(drawn(run.window));
    auto fillOf = [&run](const QString &button) {
        QQuickItem *item = run.dialogChild(button);
        // Six pixels in from the left edge at half height, to sample the fill and not the text.
        const QPointF inside = item->mapToScene(QPointF(6, item->height() / 2));
        const QImage frame = run.window.grabWindow();
        // The grabbed image can be larger than the window; for example a 720-pixel-wide frame for
        // a 360-wide window gives scale 2, so scene point (10, 20) is read at pixel (20, 40).
        const qreal scale = frame.width() / qreal(run.window.width());
        return frame.pixelColor(QPoint(int(inside.x() * scale), int(inside.y() * scale))).rgb();
    };
    // Each channel may differ by at most 3, and alpha is ignored; for example 0x202020 against
    // 0x232323 passes, but 0x242424 fails.
    auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
    };
    const QRgb no = fillOf(QStringLiteral("noButton"));
    // On failure the message shows the sampled colour as a #rrggbb name.
    QVERIFY2(near(no, AppTokens::ink), qPrintable(QColor(no).name()));
    const QRgb yes = fillOf(QStringLiteral("yesButton"));
    QVERIFY2(near(yes, AppTokens::danger), qPrintable(QColor(yes).name()));
    QVERIFY(run.click(run.dialogChild(QStringLiteral("noButton"))));
    QTRY_VERIFY(out.done);
}

// standIn chooses between pushing a page name the navigator turns into PlaceholderScreen and
// tapping the order tile that opens WifiOrderScanScreen; escape chooses the Escape key over the
// back button.
void NavigationAndDialogsTest::placeholderLeadsBack_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("standIn");
    QTest::newRow("back button") << false << true;
    QTest::newRow("Escape") << true << true;
    QTest::newRow("order page, back button") << false << false;
    QTest::newRow("order page, Escape") << true << false;
}

void NavigationAndDialogsTest::placeholderLeadsBack()
{
    // A signed-in Wi-Fi run: the main menu's order tile opens its page (an empty cart lets it go
    // at once); a page this build does not have opens the stand-in.
    QFETCH(bool, escape);
    QFETCH(bool, standIn);
    TestApp app;
    // These stored settings make the app start in Wi-Fi mode with a user and a warehouse, so its
    // first page is the Wi-Fi main menu.
    app.store(QStringLiteral("app_mode"), QStringLiteral("wifi"));
    app.store(QStringLiteral("wifi_server_url"), QStringLiteral("http://127.0.0.1:9/"));
    app.store(QStringLiteral("wifi_user"), QStringLiteral(R"({"UserCode":"U01","FirstName":"สมชาย"})"));
    app.store(QStringLiteral("wifi_warehouse"), QStringLiteral(R"({"WhouseCode":"01","WhouseName":"หน้าร้าน"})"));
    RunningApp run(&app);
    QVERIFY(run.start());
    QQuickItem *menu = run.navigator().currentPage();
    QCOMPARE(menu->objectName(), QStringLiteral("WifiMainMenuScreen"));
    QTRY_VERIFY(findItem(menu, QStringLiteral("menuTile07")));
    if (standIn)
        run.navigator().push(QStringLiteral("WifiNotInThisBuildScreen"));
    else
        QVERIFY(run.click(findItem(menu, QStringLiteral("menuTile07"))));
    QTRY_COMPARE(run.navigator().depth(), 2);
    QQuickItem *placeholder = run.navigator().currentPage();
    if (standIn) {
        QCOMPARE(placeholder->objectName(), QStringLiteral("PlaceholderScreen"));
        // The placeholder exposes the requested page name through its pageName property.
        QCOMPARE(placeholder->property("pageName").toString(), QStringLiteral("WifiNotInThisBuildScreen"));
    } else {
        QCOMPARE(placeholder->objectName(), QStringLiteral("WifiOrderScanScreen"));
    }
    QVERIFY(run.pageSettled());
    QQuickItem *back = findItem(placeholder, QStringLiteral("backButton"));
    QVERIFY(back);
    QVERIFY(back->isVisible());
    if (escape)
        QVERIFY(pressKey(run.window, Qt::Key_Escape));
    else
        QVERIFY(run.click(back));
    // Both back paths must pop to depth 1, not push another menu.
    QTRY_COMPARE(run.navigator().depth(), 1);
    // Compared by pointer: the menu must be the same item that was current before, not a new copy.
    QCOMPARE(run.navigator().currentPage(), menu);
    QVERIFY(run.navigator().isCurrent(menu));
}

QTEST_MAIN(NavigationAndDialogsTest)
#include "tst_navigation_and_dialogs.moc"
