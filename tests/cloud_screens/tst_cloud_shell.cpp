// The cloud shell on its real page offscreen: which navigation each width shows, the overflow
// sheet of the narrow bar, and the selected page kept across layout changes.
#include "test_app.h"
#include "user_input.h"

#include "config/config.h"
#include "frames.h"
#include "providers/app_state.h"
#include "screens/cloud/tabs_screen_state.h"
#include "transitions.h"

#include <QtTest>

using namespace quelmar;

namespace {

// Turns the wheel over @p scroller until @p item lies wholly inside it: false when it never does.
bool wheelInto(QQuickWindow &window, QQuickItem *scroller, const QQuickItem *item)
{
    // The loop gives up after 30 wheel steps. Each step first waits for a drawn frame, so the
    // geometry read below reflects the last turn; if the window cannot be drawn, the search ends
    // with false.
    for (int i = 0; i < 30; ++i) {
        if (!drawn(window))
            return false;
        // The item's own rectangle is mapped into the scroller's coordinates. A negative top means
        // it is cut off above the visible area, and a bottom beyond the scroller's height means it
        // is cut off below.
        const QRectF box = item->mapRectToItem(scroller, QRectF(0, 0, item->width(), item->height()));
        if (box.top() >= 0 && box.bottom() <= scroller->height())
            return true;
        // The step passes 1 when the item's top lies above the visible area and -1 otherwise. A
        // failed turn ends the search, since further turns could not move it.
        if (!turnWheel(window, scroller, box.top() < 0 ? 1 : -1))
            return false;
    }
    // Thirty turns without the item fitting counts as unreachable.
    return false;
}

} // namespace

// Each test starts from a fresh TestApp that init fills with a registered company, a signed-in
// user and an active warehouse, with the dashboard marked loaded. The test then loads TabsScreen
// into a QmlHost of the size it needs. cleanup drops the app, so no selection or dialog record
// carries from one test into the next.
class CloudShellTest : public QObject
{
    Q_OBJECT

private:
    // Owned per test: created in init, reset in cleanup. The tests reach the context, the app
    // state and the recorded dialogs through it.
    std::unique_ptr<TestApp> m_app;

    /** The page in the shell's body: the entry's view, or the placeholder naming it. */
    static QString shownPage(QQuickItem *root)
    {
        // A missing loader or an empty loader yields an empty string, so the QTRY_COMPARE calls
        // keep polling until a page has loaded. A placeholder reports its pageName property; a
        // real view reports its objectName. This is why expected values appear in both forms, such
        // as "StockBalance" and "ReceiveHistoryScreen".
        auto *loader = findItem(root, QStringLiteral("pageLoader"));
        auto *item = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        if (!item)
            return {};
        return item->objectName() == u"PlaceholderScreen" ? item->property("pageName").toString() : item->objectName();
    }
    static bool shows(QQuickItem *root, const char *name)
    {
        // Absent and hidden count alike as not shown, so negative checks pass whether an item was
        // never created or is only invisible.
        QQuickItem *item = findItem(root, QString::fromLatin1(name));
        return item && item->isVisible();
    }
    static void keep(QmlHost &host, const QString &name)
    {
        // Screenshots are written only when QUELMAR_SCREENSHOT_DIR is set and non-empty. A failed
        // save fails the test, but QVERIFY inside this helper returns only from the helper, so the
        // caller carries on.
        const QString dir = qEnvironmentVariable("QUELMAR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(host.grab().save(dir + u'/' + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void init()
    {
        // Each Config call is awaited before the next one, so all three stored values are in place
        // before any test loads the shell.
        m_app = std::make_unique<TestApp>();
        ApiCompanyModel company;
        company.email = QStringLiteral("shop@example.com");
        company.companyName = QStringLiteral("ร้านตัวอย่าง");
        TestApp::await(Config::setCompanyRegister(m_app->context(), company));
        ApiUserModel user;
        user.userCode = QStringLiteral("staff");
        user.firstName = QStringLiteral("วิชัย");
        user.userGroupCode = QStringLiteral("02");
        TestApp::await(Config::setUserSignedIn(m_app->context(), user));
        TestApp::await(Config::setWarehouseActive(m_app->context(), ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหลัก")}));
        // The dashboard's own loads are not under test here.
        m_app->state().dashboard().setDashboardLoaded(true);
    }
    void cleanup() { m_app.reset(); }

    void navigationByWidth_data();
    void navigationByWidth();
    void narrowBarSendsTheRestToTheSheet();
    void selectionAndPageSurviveLayoutChanges();
    void everyEntryAndTheLogoutReachableOnALowWindow_data();
    void everyEntryAndTheLogoutReachableOnALowWindow();
};

void CloudShellTest::navigationByWidth_data()
{
    // The rows sit on both sides of each breakpoint: 599 gives the bottom bar and 600 the rail,
    // 1023 the rail and 1024 the sidebar. Each breakpoint width therefore belongs to the wider
    // layout.
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("navigation");
    QTest::newRow("500: bottom bar") << 500 << "bottomBar";
    QTest::newRow("599: bottom bar") << 599 << "bottomBar";
    QTest::newRow("600: rail") << 600 << "navRail";
    QTest::newRow("800: rail") << 800 << "navRail";
    QTest::newRow("1023: rail") << 1023 << "navRail";
    QTest::newRow("1024: sidebar") << 1024 << "sidebar";
    QTest::newRow("1400: sidebar") << 1400 << "sidebar";
}

void CloudShellTest::navigationByWidth()
{
    QFETCH(int, width);
    QFETCH(QString, navigation);
    // Collects the warnings raised during this case; the last line fails the case if there were
    // any.
    WarningGuard warnings;
    // The height stays at 900 in every row, so only the width decides the layout.
    QmlHost host(m_app->context(), {width, 900});
    QQuickItem *root = host.load(QStringLiteral("TabsScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    // Waits for the first page before checking navigation, because the shell settles
    // asynchronously after load.
    QTRY_COMPARE(shownPage(root), QStringLiteral("MainScreen"));
    QTRY_VERIFY(shows(root, navigation.toLatin1().constData()));
    QVERIFY(drawn(host.view()));
    // Exactly one of the three navigation kinds may be visible, namely the one the row expects.
    for (const char *name : {"bottomBar", "navRail", "sidebar"})
        QCOMPARE(shows(root, name), navigation == QLatin1String(name));
    QCOMPARE(shownPage(root), QStringLiteral("MainScreen"));
    // The dashboard has no title bar of the frame's own.
    QVERIFY(!shows(root, "appBar"));
    QQuickItem *body = findItem(root, QStringLiteral("scaffoldBody"));
    // Expected left edge of the body: 264 beside the sidebar, 97 beside the rail, 0 under the
    // bottom bar. For example, at width 800 the body starts at 97 and is 703 wide.
    const double navigationWidth = navigation == u"sidebar" ? 264 : navigation == u"navRail" ? 97 : 0;
    QCOMPARE(body->x(), navigationWidth);
    QCOMPARE(body->width(), width - navigationWidth);
    if (navigation == u"sidebar") {
        QCOMPARE(findItem(root, QStringLiteral("navHeaderCompany"))->property("text").toString(), QStringLiteral("ร้านตัวอย่าง"));
        // The expected header text combines the userCode and firstName stored in init.
        QCOMPARE(findItem(root, QStringLiteral("navHeaderUser"))->property("text").toString(), QStringLiteral("ผู้ใช้: staff  วิชัย"));
        // Polled rather than compared once, because this text may not be filled in by the time the
        // sidebar first shows.
        QTRY_COMPARE(findItem(root, QStringLiteral("sidebarVersion"))->property("text").toString(), QStringLiteral("version 1.2.3"));
    }
    // One screenshot per layout kind: bottom bar, rail and sidebar.
    if (width == 500 || width == 800 || width == 1400)
        keep(host, QStringLiteral("cloud_shell_%1").arg(width));
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

void CloudShellTest::narrowBarSendsTheRestToTheSheet()
{
    // At width 500 the data table above puts the shell in bottom-bar mode.
    QmlHost host(m_app->context(), {500, 900});
    QQuickItem *root = host.load(QStringLiteral("TabsScreen"));
    QVERIFY(root);
    auto *shell = root->findChild<TabsScreenState *>();
    QVERIFY(shell);
    QTRY_VERIFY(shows(root, "bottomBar"));
    QVERIFY(drawn(host.view()));
    QStringList labels;
    // Items that do not exist are skipped. Expecting exactly five labels therefore also shows that
    // no barItem_5 exists and that slots 0 to 4 are all present.
    for (int i = 0; i < 6; ++i) {
        if (QQuickItem *item = findItem(root, QStringLiteral("barItem_%1").arg(i)))
            labels << findItem(item, QStringLiteral("barItemLabel"))->property("text").toString();
    }
    QCOMPARE(labels, (QStringList{"สรุปข้อมูล", "สินค้าคงเหลือ", "สินค้าเคลื่อนไหว", "สแกนตรวจสอบ", "เพิ่มเติม"}));

    // A tap on a bar entry selects it; its page gets the frame's title bar.
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("barItem_1"))));
    // selectedId holds the entry id, which can differ from the name that shownPage reports for the
    // same entry.
    QTRY_COMPARE(shell->selectedId(), QStringLiteral("StockBalance"));
    QTRY_COMPARE(shownPage(root), QStringLiteral("StockBalance"));
    QVERIFY(shows(root, "appBar"));
    QCOMPARE(findItem(root, QStringLiteral("appBarTitle"))->property("text").toString(), QStringLiteral("สินค้าคงเหลือ"));

    // "เพิ่มเติม" opens the sheet with the header and the two remaining entries.
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("barItem_4"))));
    // Sheet items are looked up under the window's content item rather than under the loaded root.
    QQuickItem *overlay = host.view().contentItem();
    QTRY_VERIFY(shows(overlay, "sheetItem_ReceiveHistory"));
    QVERIFY(shows(overlay, "sheetItem_IssueHistory"));
    // StockBalance already has a bar slot, so the sheet leaves it out rather than repeating it.
    QVERIFY(!findItem(overlay, QStringLiteral("sheetItem_StockBalance")));
    QVERIFY(shows(overlay, "sheetHeader"));
    // Waits for the slide to finish so that the screenshot and the following click see the sheet
    // at rest.
    QVERIFY(transitionsEnded(&host.view())); // the sheet slides up
    QVERIFY(drawn(host.view()));
    keep(host, QStringLiteral("cloud_shell_500_sheet"));
    QVERIFY(click(host.view(), findItem(overlay, QStringLiteral("sheetItem_ReceiveHistory"))));
    QTRY_COMPARE(shell->selectedId(), QStringLiteral("ReceiveHistory"));
    // Choosing an entry also closes the sheet.
    QTRY_VERIFY(!shows(overlay, "sheetItem_ReceiveHistory"));
    QTRY_COMPARE(shownPage(root), QStringLiteral("ReceiveHistoryScreen"));
    // The entry lives in the sheet: the bar marks "เพิ่มเติม".
    QVERIFY(findItem(root, QStringLiteral("barItem_4"))->property("selected").toBool());
    QVERIFY(!findItem(root, QStringLiteral("barItem_1"))->property("selected").toBool());
}

void CloudShellTest::selectionAndPageSurviveLayoutChanges()
{
    // Starting one pixel below the rail breakpoint means the first resize crosses into the rail
    // layout.
    QmlHost host(m_app->context(), {599, 900});
    QQuickItem *root = host.load(QStringLiteral("TabsScreen"));
    QVERIFY(root);
    auto *shell = root->findChild<TabsScreenState *>();
    QVERIFY(shell);
    QTRY_COMPARE(shownPage(root), QStringLiteral("MainScreen"));
    // Selects through the state object directly, so only the later layout changes are exercised
    // through the view.
    shell->select(QStringLiteral("ItemInfo"));
    QTRY_COMPARE(shownPage(root), QStringLiteral("ItemInfoScreen"));
    // Keeps the loaded page item so that its identity can be compared after all the resizes.
    QQuickItem *page = findItem(root, QStringLiteral("pageLoader"))->property("item").value<QQuickItem *>();

    host.view().resize(600, 900);
    QTRY_VERIFY(shows(root, "navRail"));
    QVERIFY(findItem(root, QStringLiteral("railItem_ItemInfo"))->property("selected").toBool());
    host.view().resize(1023, 900);
    // Nothing visible changes at 1023, so the test waits for the new width to reach the root
    // before checking that the rail stays.
    QTRY_COMPARE(root->width(), 1023.0);
    QVERIFY(drawn(host.view()));
    QVERIFY(shows(root, "navRail")); // a check that 1,023 keeps the rail
    host.view().resize(1024, 900);
    QTRY_VERIFY(shows(root, "sidebar"));
    QVERIFY(findItem(root, QStringLiteral("navTile_ItemInfo"))->property("selected").toBool());
    QVERIFY(!findItem(root, QStringLiteral("navTile_Main"))->property("selected").toBool());
    // The same page all along: a layout change does not rebuild it.
    QCOMPARE(findItem(root, QStringLiteral("pageLoader"))->property("item").value<QQuickItem *>(), page);
    QCOMPARE(shell->selectedId(), QStringLiteral("ItemInfo"));
}

void CloudShellTest::everyEntryAndTheLogoutReachableOnALowWindow_data()
{
    // The window's inside on laptop screens under a window manager with a panel, in logical pixels.
    QTest::addColumn<QSize>("size");
    // Every window size gets two rows, one driven by pointer and one by keyboard.
    QTest::addColumn<bool>("byKeyboard");
    const QList<std::pair<const char *, QSize>> windows{
        {"1280x720 at 1.5, rail", QSize(850, 420)},
        {"1366x768 at 2, rail", QSize(680, 330)},
        {"1024x768 at 2, bottom bar", QSize(510, 330)},
        {"1366x768 at 1, sidebar", QSize(1350, 680)},
    };
    for (const auto &[name, size] : windows) {
        QTest::newRow(qPrintable(QStringLiteral("%1, pointer").arg(QLatin1String(name)))) << size << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, keyboard").arg(QLatin1String(name)))) << size << true;
    }
}

void CloudShellTest::everyEntryAndTheLogoutReachableOnALowWindow()
{
    QFETCH(QSize, size);
    QFETCH(bool, byKeyboard);
    QmlHost host(m_app->context(), size);
    QQuickItem *root = host.load(QStringLiteral("TabsScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *shell = root->findChild<TabsScreenState *>();
    QVERIFY(shell);
    QQuickWindow &window = host.view();
    QQuickItem *overlay = window.contentItem();
    QTRY_COMPARE(shownPage(root), QStringLiteral("MainScreen"));
    QVERIFY(drawn(window));
    // The list position serves as each entry's index. Positions 0 to 3 match barItem_0 to
    // barItem_3, and in the sidebar the position is the list's currentIndex.
    const QStringList ids{"Main", "StockBalance", "ItemMovement", "ItemInfo", "ReceiveHistory", "IssueHistory"};
    // The last entries first: the ones a low window leaves out of view.
    QStringList order = ids;
    // The resulting order is IssueHistory, ReceiveHistory, ItemInfo, ItemMovement, StockBalance,
    // Main and then the logout.
    std::reverse(order.begin(), order.end());
    order << QStringLiteral("__logout__");
    // The layout is read once, because the window size does not change during the case.
    const bool rail = shows(root, "navRail");
    const bool sidebar = shows(root, "sidebar");
    for (const QString &id : std::as_const(order)) {
        const bool logout = id == u"__logout__";
        // The logout is not in ids, so its index is -1. In the bottom bar that sends it to the
        // sheet branch.
        const int index = int(ids.indexOf(id));
        // Dialog count before this entry, so the logout check can expect exactly one more dialog.
        const qsizetype asked = m_app->dialogs().shown.size();
        QQuickItem *entry = nullptr;
        QQuickItem *scroller = nullptr;
        if (rail) {
            entry = findItem(root, logout ? QStringLiteral("railLogout") : QStringLiteral("railItem_") + id);
            // The logout has no scroller in the rail or the sidebar, so only the window bounds are
            // checked for it.
            scroller = logout ? nullptr : findItem(root, QStringLiteral("railEntries"));
        } else if (sidebar) {
            entry = findItem(root, logout ? QStringLiteral("sidebarLogout") : QStringLiteral("navTile_") + id);
            scroller = logout ? nullptr : findItem(root, QStringLiteral("sidebarMenu"));
        } else if (index >= 0 && index < 4) {
            entry = findItem(root, QStringLiteral("barItem_%1").arg(index));
        } else {
            // The rest live in the overflow sheet, opened by "เพิ่มเติม".
            QQuickItem *more = findItem(root, QStringLiteral("barItem_4"));
            // The sheet is opened again for each overflow entry, because choosing an entry closes
            // it.
            if (byKeyboard) {
                QVERIFY(tabTo(window, more));
                QVERIFY(pressKey(window, Qt::Key_Return));
            } else {
                QVERIFY(click(window, more));
            }
            QVERIFY(transitionsEnded(&window));
            entry = findItem(overlay, logout ? QStringLiteral("sheetLogout") : QStringLiteral("sheetItem_") + id);
            scroller = findItem(overlay, QStringLiteral("sheetScroller"));
        }
        QVERIFY2(entry && entry->isVisible(), qPrintable(id));
        if (byKeyboard) {
            if (sidebar && !logout) {
                // The entries are one stop: the arrows move to the entry.
                QVERIFY(tabTo(window, scroller));
                // The sidebar list is a single tab stop, so the arrow keys walk currentIndex
                // toward the entry's index from either side.
                while (scroller->property("currentIndex").toInt() < index)
                    QVERIFY(pressKey(window, Qt::Key_Down));
                while (scroller->property("currentIndex").toInt() > index)
                    QVERIFY(pressKey(window, Qt::Key_Up));
            } else {
                QVERIFY2(tabTo(window, entry), qPrintable(id));
            }
            QVERIFY(drawn(window));
            // Shown where it can be seen: the window and the scroller hold it.
            const QRectF box = entry->mapRectToItem(window.contentItem(), QRectF(0, 0, entry->width(), entry->height()));
            // The whole entry must lie inside the window, not just part of it.
            QVERIFY2(QRectF(0, 0, window.width(), window.height()).contains(box), qPrintable(id));
            if (scroller) {
                const QRectF inScroller = entry->mapRectToItem(scroller, QRectF(0, 0, entry->width(), entry->height()));
                // A one-pixel tolerance on each edge allows for fractional positions after
                // scrolling.
                QVERIFY2(inScroller.top() >= -1 && inScroller.bottom() <= scroller->height() + 1, qPrintable(id));
            }
            QVERIFY(pressKey(window, Qt::Key_Return));
        } else {
            // With a pointer, the scroller is wheeled first so the click lands on an entry that is
            // actually in view.
            if (scroller)
                QVERIFY2(wheelInto(window, scroller, entry), qPrintable(id));
            QVERIFY2(click(window, entry), qPrintable(id));
        }
        if (logout) {
            // The shell asks first.
            QTRY_COMPARE(m_app->dialogs().shown.size(), asked + 1);
            QCOMPARE(m_app->dialogs().shown.last().message, TabsScreenState::logoutQuestion);
        } else {
            QTRY_COMPARE(shell->selectedId(), id);
        }
        // Waits for any transition to finish so that the next entry is found and operated with
        // nothing still moving.
        QVERIFY(transitionsEnded(&window));
    }
}

// QTEST_MAIN supplies main. The .moc include is required because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(CloudShellTest)
#include "tst_cloud_shell.moc"
