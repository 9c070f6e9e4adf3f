// The QML navigator and dialogs in a real root view offscreen.
#include "test_app.h"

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

/** A started app over the test run's services, with its real navigator and dialogs. */
struct RunningApp {
    std::unique_ptr<TestApp> own;
    TestApp &app;
    QQuickView window;
    AppContext *context = nullptr;

    /** Over a run whose settings a test seeded, or a fresh one. */
    explicit RunningApp(TestApp *seeded = nullptr)
        : own(seeded ? nullptr : std::make_unique<TestApp>())
        , app(seeded ? *seeded : *own)
    {
        window.resize(420, 800);
        context = TestApp::await(quelmar::main(app.registry(), window));
        window.show();
        QTest::qWait(30);
    }
    StackNavigator &navigator() { return *qobject_cast<StackNavigator *>(&context->navigator()); }
    QmlDialogs &dialogs() { return *qobject_cast<QmlDialogs *>(&context->dialogs()); }
    QObject *openDialog()
    {
        const auto open = dialogs().openDialogs();
        return open.isEmpty() ? nullptr : open.last();
    }
    QQuickItem *dialogChild(const QString &name)
    {
        QObject *dialog = openDialog();
        return dialog ? dialog->findChild<QQuickItem *>(name) : nullptr;
    }
    void click(QQuickItem *item) { QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centreOf(item)); }
};

template<class T>
struct Outcome {
    bool done = false;
    T value{};
};

template<class T>
QCoro::Task<> record(QCoro::Task<T> task, Outcome<T> *out)
{
    out->value = co_await std::move(task);
    out->done = true;
}

QCoro::Task<> recordVoid(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

} // namespace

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

void NavigationAndDialogsTest::pushCompletesWithThePoppedValue()
{
    RunningApp run;
    QCOMPARE(run.navigator().depth(), 1);
    Outcome<QVariant> out;
    auto driver = record(run.navigator().push(QStringLiteral("SettingScreen")), &out);
    QTRY_COMPARE(run.navigator().depth(), 2);
    QCOMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("SettingScreen"));
    QVERIFY(!out.done);
    run.navigator().pop(QStringLiteral("chosen"));
    QTRY_VERIFY(out.done);
    QCOMPARE(out.value.toString(), QStringLiteral("chosen"));
    QCOMPARE(run.navigator().depth(), 1);
    // The root page cannot be popped.
    run.navigator().pop();
    QCOMPARE(run.navigator().depth(), 1);
}

void NavigationAndDialogsTest::replaceAllAnswersPushersWithNothing()
{
    RunningApp run;
    Outcome<QVariant> out;
    out.value = QStringLiteral("unset");
    auto driver = record(run.navigator().push(QStringLiteral("SettingScreen")), &out);
    QTRY_COMPARE(run.navigator().depth(), 2);
    run.navigator().restart();
    QTRY_VERIFY(out.done);
    QVERIFY(!out.value.isValid());
    QCOMPARE(run.navigator().depth(), 1);
    QCOMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("FirstScreen"));
}

void NavigationAndDialogsTest::pageUnderADialogIsNotCurrent()
{
    RunningApp run;
    QQuickItem *page = run.navigator().currentPage();
    QVERIFY(run.navigator().isCurrent(page));
    bool closed = false;
    auto driver = recordVoid(run.dialogs().alert({QColor::fromRgba(AppTokens::danger), QStringLiteral("info"),
                                                  QStringLiteral("ข้อความ"), QStringLiteral("ตรวจสอบ")}),
                             &closed);
    QTRY_VERIFY(run.openDialog());
    QVERIFY(!run.navigator().isCurrent(page));
    run.click(run.dialogChild(QStringLiteral("okButton")));
    QTRY_VERIFY(closed);
    QVERIFY(run.navigator().isCurrent(page));
}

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
    bool closed = false;
    auto driver = recordVoid(run.dialogs().alert({QColor::fromRgba(AppTokens::checkRed), QStringLiteral("info"),
                                                  QStringLiteral("ไม่พบสินค้าจากบาร์โค้ดนี้"), QStringLiteral("ตรวจสอบ")}),
                             &closed);
    QTRY_VERIFY(run.openDialog());
    QTest::qWait(300); // the opening transition
    QCOMPARE(run.openDialog()->property("title").toString(), QStringLiteral("ตรวจสอบ"));
    QCOMPARE(run.dialogChild(QStringLiteral("dialogMessage"))->property("text").toString(),
             QStringLiteral("ไม่พบสินค้าจากบาร์โค้ดนี้"));
    if (tapOutside)
        QTest::mouseClick(&run.window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    else
        run.click(run.dialogChild(QStringLiteral("okButton")));
    QTRY_VERIFY(closed);
}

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
    Outcome<bool> out;
    auto driver = record(run.dialogs().confirm({QColor::fromRgba(AppTokens::ink), QStringLiteral("swap_horiz"),
                                                QStringLiteral("ต้องการกลับไปเลือกวิธีเชื่อมต่อใหม่ ใช่หรือไม่?")}),
                         &out);
    QTRY_VERIFY(run.openDialog());
    QTest::qWait(300);
    run.click(run.dialogChild(button));
    QTRY_VERIFY(out.done);
    QCOMPARE(out.value, answer);
}

void NavigationAndDialogsTest::confirmIgnoresTapsOutside()
{
    RunningApp run;
    Outcome<bool> out;
    auto driver = record(run.dialogs().confirm({QColor::fromRgba(AppTokens::ink), QStringLiteral("help"), QStringLiteral("?")}), &out);
    QTRY_VERIFY(run.openDialog());
    QTest::qWait(300);
    QTest::mouseClick(&run.window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyClick(&run.window, Qt::Key_Escape);
    QTest::qWait(100);
    QVERIFY(!out.done);
    QVERIFY(run.openDialog());
    run.click(run.dialogChild(QStringLiteral("yesButton")));
    QTRY_VERIFY(out.done);
    QVERIFY(out.value);
}

void NavigationAndDialogsTest::confirmRemovedByNavigationAnswersNo()
{
    RunningApp run;
    Outcome<bool> out;
    out.value = true;
    auto driver = record(run.dialogs().confirm({QColor::fromRgba(AppTokens::ink), QStringLiteral("help"), QStringLiteral("?")}), &out);
    QTRY_VERIFY(run.openDialog());
    run.navigator().restart();
    QTRY_VERIFY(out.done);
    QVERIFY(!out.value);
    QCOMPARE(run.navigator().openOverlays(), 0);
}

void NavigationAndDialogsTest::longMessageScrollsAndKeepsTheButton()
{
    RunningApp run;
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("บรรทัดที่ %1 ของข้อความจากเครื่องคอมพิวเตอร์").arg(i);
    bool closed = false;
    auto driver = recordVoid(run.dialogs().alert({QColor::fromRgba(AppTokens::danger), QStringLiteral("warning"),
                                                  lines.join(u'\n'), QStringLiteral("ผิดพลาด!")}),
                             &closed);
    QTRY_VERIFY(run.openDialog());
    QTest::qWait(300);
    auto *dialog = qobject_cast<QQuickItem *>(run.openDialog()->property("contentItem").value<QObject *>());
    QVERIFY(dialog);
    QQuickItem *ok = run.dialogChild(QStringLiteral("okButton"));
    const QPointF okPos = ok->mapToScene(QPointF(0, 0));
    QVERIFY(okPos.y() + ok->height() <= run.window.height());
    QVERIFY(run.dialogChild(QStringLiteral("dialogMessage"))->height() > dialog->height());
    run.click(ok);
    QTRY_VERIFY(closed);
}

void NavigationAndDialogsTest::chooserKeepsItsVersionAfterAModeSwitch()
{
    RunningApp run;
    auto pageChild = [&run](const QString &name) { return findItem(run.navigator().currentPage(), name); };
    auto caption = [&pageChild] {
        QQuickItem *text = pageChild(QStringLiteral("versionCaption"));
        return text ? text->property("text").toString() : QString();
    };
    QTRY_COMPARE(caption(), QStringLiteral("Quelmar Mobile Version 1.2.3"));

    run.click(pageChild(QStringLiteral("wifiCard")));
    QTRY_COMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("WifiUrlSettingScreen"));
    QTRY_VERIFY(pageChild(QStringLiteral("changeModeButton")));
    QTest::qWait(300); // the page transition
    run.click(pageChild(QStringLiteral("changeModeButton")));
    QTRY_VERIFY(run.dialogChild(QStringLiteral("yesButton")));
    QTest::qWait(300);
    run.click(run.dialogChild(QStringLiteral("yesButton")));
    QTRY_COMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("FirstScreen"));
    QTRY_COMPARE(caption(), QStringLiteral("Quelmar Mobile Version 1.2.3"));
}

void NavigationAndDialogsTest::confirmNoButtonIsDrawnInInk()
{
    RunningApp run;
    Outcome<bool> out;
    auto driver = record(run.dialogs().confirm({QColor::fromRgba(AppTokens::danger), QStringLiteral("delete"),
                                                QStringLiteral("ลบรายการนี้ ใช่หรือไม่?")}),
                         &out);
    QTRY_VERIFY(run.dialogChild(QStringLiteral("noButton")));
    QTest::qWait(300); // the opening transition
    // The dialog lives in the overlay, outside the pages: "ไม่ใช่" takes the theme's primary colour.
    auto fillOf = [&run](const QString &button) {
        QQuickItem *item = run.dialogChild(button);
        const QPointF inside = item->mapToScene(QPointF(6, item->height() / 2));
        const QImage frame = run.window.grabWindow();
        const qreal scale = frame.width() / qreal(run.window.width());
        return frame.pixelColor(QPoint(int(inside.x() * scale), int(inside.y() * scale))).rgb();
    };
    auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
    };
    const QRgb no = fillOf(QStringLiteral("noButton"));
    QVERIFY2(near(no, AppTokens::ink), qPrintable(QColor(no).name()));
    const QRgb yes = fillOf(QStringLiteral("yesButton"));
    QVERIFY2(near(yes, AppTokens::danger), qPrintable(QColor(yes).name()));
    run.click(run.dialogChild(QStringLiteral("noButton")));
    QTRY_VERIFY(out.done);
}

void NavigationAndDialogsTest::placeholderLeadsBack_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("back button") << false;
    QTest::newRow("Escape") << true;
}

void NavigationAndDialogsTest::placeholderLeadsBack()
{
    // A signed-in Wi-Fi run: the main menu's order tile opens a page this build stands in for.
    QFETCH(bool, escape);
    TestApp app;
    app.store(QStringLiteral("app_mode"), QStringLiteral("wifi"));
    app.store(QStringLiteral("wifi_server_url"), QStringLiteral("http://127.0.0.1:9/"));
    app.store(QStringLiteral("wifi_user"), QStringLiteral(R"({"UserCode":"U01","FirstName":"สมชาย"})"));
    app.store(QStringLiteral("wifi_warehouse"), QStringLiteral(R"({"WhouseCode":"01","WhouseName":"หน้าร้าน"})"));
    RunningApp run(&app);
    QVERIFY(QTest::qWaitForWindowExposed(&run.window));
    QQuickItem *menu = run.navigator().currentPage();
    QCOMPARE(menu->objectName(), QStringLiteral("WifiMainMenuScreen"));
    QTRY_VERIFY(findItem(menu, QStringLiteral("menuTile07")));
    run.click(findItem(menu, QStringLiteral("menuTile07")));
    QTRY_COMPARE(run.navigator().depth(), 2);
    QQuickItem *placeholder = run.navigator().currentPage();
    QCOMPARE(placeholder->objectName(), QStringLiteral("PlaceholderScreen"));
    QCOMPARE(placeholder->property("pageName").toString(), QStringLiteral("WifiOrderScanScreen"));
    QTest::qWait(400); // the push transition
    QQuickItem *back = findItem(placeholder, QStringLiteral("backButton"));
    QVERIFY(back);
    QVERIFY(back->isVisible());
    if (escape)
        QTest::keyClick(&run.window, Qt::Key_Escape);
    else
        run.click(back);
    QTRY_COMPARE(run.navigator().depth(), 1);
    QCOMPARE(run.navigator().currentPage(), menu);
    QVERIFY(run.navigator().isCurrent(menu));
}

QTEST_MAIN(NavigationAndDialogsTest)
#include "tst_navigation_and_dialogs.moc"
