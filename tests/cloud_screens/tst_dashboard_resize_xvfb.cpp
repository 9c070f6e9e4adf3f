// The dashboard of a shop with hundreds of items at their limits, in the real shell, through a
// burst of window size changes back and forth across the widths where the shell's navigation,
// the tables' side-by-side place and the tables' own layout switch: the program lives, and
// the page shows the same lists afterwards. It runs in a real window system (Xvfb): the fault
// does not come out on the offscreen platform.
#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "frames.h"
#include "min_max_rows.h"

#include "screens/cloud/dashboard_widget_state.h"

#include <QQuickWindow>
#include <QtTest>

#include <cmath>

using namespace quelmar;

namespace {

constexpr int rowsPerList = 500;

QString textOf(QQuickItem *root, const QString &tableName)
{
    QQuickItem *table = findItem(root, tableName);
    QQuickItem *count = table ? findItem(table, QStringLiteral("itemCount")) : nullptr;
    return count ? count->property("text").toString() : QString();
}

// Shows the shell's dashboard with @p rows items under their minimum and as many over their
// maximum, in a window of 1900 by 1000, loaded: null (with a test failure) when it is not.
QQuickItem *shownDashboard(TestApp &app, FakeCloudApi &cloud, QmlHost &host, int rows)
{
    signInCloud(app, cloud);
    cloud.reply(QStringLiteral("getDashboard"),
                FakeCloudReply::ok(Json{{"TotalInventQuantity", 1.0}, {"TotalSaleValue", 2.0}, {"TotalCost", 3.0},
                                        {"TotalSaleToday", 4.0}, {"TotalDiscount", 0.0}, {"TotalGrossProfit", 5.0}}));
    cloud.reply(QStringLiteral("getMonthlySales"),
                FakeCloudReply::ok(Json::array({Json{{"month", "ม.ค."}, {"sales", 1200.0}},
                                                Json{{"month", "ก.พ."}, {"sales", 1800.0}}})));
    cloud.reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(minMaxRows("MIN-", rows, true)));
    cloud.reply(QStringLiteral("getMaxStock"), FakeCloudReply::ok(minMaxRows("MAX-", rows, false)));
    QQuickItem *root = loadShownShell(app, host);
    if (!root) {
        QTest::qFail(qPrintable(host.errors().join(u'\n')), __FILE__, __LINE__);
        return nullptr;
    }
    if (!QTest::qWaitFor([&] { return root->findChild<DashboardWidgetState *>() != nullptr; }))
        return nullptr;
    auto *dashboard = root->findChild<DashboardWidgetState *>();
    app.navigator().showState(dashboard);
    dashboard->loadMinMax();
    const QString count = QString::number(rows) + QStringLiteral(" รายการ");
    if (!QTest::qWaitFor([&] {
            return dashboard->minMaxLoaded() && !dashboard->loadingMinMax()
                   && textOf(root, QStringLiteral("minTable")) == count && textOf(root, QStringLiteral("maxTable")) == count;
        })) {
        QTest::qFail("the tables did not load", __FILE__, __LINE__);
        return nullptr;
    }
    return root;
}

// The list inside one of the dashboard's tables.
QQuickItem *rowsOf(QQuickItem *root, const QString &tableName)
{
    QQuickItem *table = findItem(root, tableName);
    if (!table)
        return nullptr;
    QQuickItem *rows = findItem(table, QStringLiteral("tableBody"));
    return rows ? rows : findItem(table, QStringLiteral("cardLayout"));
}

// What is wrong with the rows of @p tableName inside the page's view, as a reader finds it: each
// row drawn there stands where its number puts it (row i at i times the row's pitch from the
// list's top), and every row whose place lies inside the view is drawn. Empty when all is right.
QString misplacedRows(QQuickItem *root, const QString &tableName)
{
    QQuickItem *scroller = findItem(root, QStringLiteral("dashboardScroller"));
    QQuickItem *band = rowsOf(root, tableName);
    if (!scroller || !band)
        return tableName + QStringLiteral(": no list");
    auto *view = band->property("list").value<QQuickItem *>();
    const qreal rowHeight = band->property("rowHeight").toReal();
    const qreal pitch = rowHeight + band->property("spacing").toReal();
    const int count = band->property("count").toInt();
    if (!view || rowHeight <= 0)
        return tableName + QStringLiteral(": no rows");
    const QRectF shown = band->mapRectFromItem(scroller, QRectF(0, 0, scroller->width(), scroller->height()))
                             .intersected(QRectF(0, 0, band->width(), band->height()));
    if (shown.isEmpty())
        return {};
    const QString prefix = tableName == u"minTable" ? QStringLiteral("MIN-") : QStringLiteral("MAX-");
    QHash<int, qreal> drawnAt;
    QStringList faults;
    for (QQuickItem *row : view->property("contentItem").value<QQuickItem *>()->childItems()) {
        const QString code = row->property("code").toString();
        if (!row->isVisible() || !code.startsWith(prefix))
            continue;
        const QRectF place = band->mapRectFromItem(row, QRectF(0, 0, row->width(), row->height()));
        if (!place.intersects(shown))
            continue;
        const int index = code.mid(prefix.size()).toInt() - 10000;
        drawnAt.insert(index, place.top());
        if (std::abs(place.top() - index * pitch) > 0.5 || std::abs(place.height() - rowHeight) > 0.5)
            faults << QStringLiteral("row %1 at %2 of %3 high, not at %4").arg(index).arg(place.top())
                          .arg(place.height()).arg(index * pitch);
    }
    const int first = std::max(0, int(std::floor(shown.top() / pitch)));
    for (int index = first; index < count && index * pitch < shown.bottom() - 0.5; ++index) {
        if (index * pitch + rowHeight > shown.top() + 0.5 && !drawnAt.contains(index))
            faults << QStringLiteral("row %1 missing").arg(index);
    }
    if (faults.isEmpty())
        return {};
    return tableName + QStringLiteral(" (shown from %1 to %2): ").arg(shown.top()).arg(shown.bottom())
           + faults.mid(0, 6).join(QStringLiteral("; "));
}

QString misplacedRows(QQuickItem *root)
{
    QString faults = misplacedRows(root, QStringLiteral("minTable"));
    const QString max = misplacedRows(root, QStringLiteral("maxTable"));
    if (!faults.isEmpty() && !max.isEmpty())
        faults += u'\n';
    return faults + max;
}

} // namespace

class DashboardResizeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quickResizesAcrossTheBreakpoints_data();
    void quickResizesAcrossTheBreakpoints();
    void rowsFollowThePageThroughResizes_data();
    void rowsFollowThePageThroughResizes();
};

void DashboardResizeTest::quickResizesAcrossTheBreakpoints_data()
{
    QTest::addColumn<bool>("framePerSize");
    // A drag on the window's edge: a frame between sizes; a snap or maximise: sizes in one pass.
    QTest::newRow("a frame between sizes") << true;
    QTest::newRow("sizes without frames between") << false;
}

void DashboardResizeTest::quickResizesAcrossTheBreakpoints()
{
    QFETCH(bool, framePerSize);
    TestApp app;
    FakeCloudApi cloud;
    QVERIFY(cloud.listenLocal());
    QmlHost host(app.context(), {1900, 1000});
    QQuickItem *root = shownDashboard(app, cloud, host, rowsPerList);
    QVERIFY(root);
    const QString count = QString::number(rowsPerList) + QStringLiteral(" รายการ");
    QVERIFY(drawn(host.view()));

    // Widths on both sides of the shell's and the dashboard's breakpoints (600, 700, 1024,
    // 1100, and the page width of 1,348 where each table turns into its table layout).
    const int widths[] = {1900, 420, 1500, 1024, 1380, 700, 1700, 1100, 600, 1440};
    QVERIFY2(resizedInBurst(host.view(), widths, framePerSize), "no frame after a size change");
    host.view().resize(1900, 1000);
    QVERIFY(drawn(host.view()));
    QCOMPARE(textOf(root, QStringLiteral("minTable")), count);
    QCOMPARE(textOf(root, QStringLiteral("maxTable")), count);
}

void DashboardResizeTest::rowsFollowThePageThroughResizes_data()
{
    QTest::addColumn<int>("rowsDown");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("framePerSize");
    QTest::addColumn<bool>("reload");
    // -1 rows down: the end of the page. A restore and a maximise; a storm of sizes; a smaller
    // window and back, well inside the list; a reload of the lists there.
    QTest::newRow("end, restored and maximised") << -1 << QList<int>{560, 1900} << true << false;
    QList<int> storm;
    for (int step = 0; step < 30; ++step)
        storm << 400 + (step * 7919) % 1501;
    storm << 1900;
    QTest::newRow("end, thirty quick sizes") << -1 << storm << false << false;
    QTest::newRow("end, thirty sizes a frame each") << -1 << storm << true << false;
    QTest::newRow("a thousand rows down, 1280 and back") << 1000 << QList<int>{1280, 1900} << true << false;
    QTest::newRow("a thousand rows down, cards, reloaded") << 1000 << QList<int>{560} << true << true;
}

void DashboardResizeTest::rowsFollowThePageThroughResizes()
{
    QFETCH(int, rowsDown);
    QFETCH(QList<int>, widths);
    QFETCH(bool, framePerSize);
    QFETCH(bool, reload);
    TestApp app;
    FakeCloudApi cloud;
    QVERIFY(cloud.listenLocal());
    QmlHost host(app.context(), {1900, 1000});
    QQuickItem *root = shownDashboard(app, cloud, host, 3000);
    QVERIFY(root);
    QQuickWindow &window = host.view();
    QVERIFY(drawn(window));
    QQuickItem *scroller = findItem(root, QStringLiteral("dashboardScroller"));
    QVERIFY(scroller);
    QCOMPARE(misplacedRows(root), QString());

    QQuickItem *minRows = rowsOf(root, QStringLiteral("minTable"));
    const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
    const qreal down = rowsDown < 0 ? end
                                    : scroller->mapFromItem(minRows, QPointF(0, 0)).y()
                                          + scroller->property("contentY").toReal()
                                          + rowsDown * minRows->property("rowHeight").toReal();
    scroller->setProperty("contentY", std::min(down, end));
    QVERIFY(drawn(window));
    QCOMPARE(misplacedRows(root), QString());

    for (int width : widths) {
        window.resize(width, 1000);
        if (framePerSize) {
            QVERIFY(drawn(window));
            QCOMPARE(misplacedRows(root), QString());
        } else {
            QCoreApplication::processEvents();
        }
    }
    QVERIFY(drawn(window));
    QCOMPARE(misplacedRows(root), QString());
    if (reload) {
        auto *dashboard = root->findChild<DashboardWidgetState *>();
        dashboard->loadMinMax();
        QVERIFY(dashboard->loadingMinMax());
        QTRY_VERIFY(!dashboard->loadingMinMax());
        QVERIFY(drawn(window));
        QCOMPARE(misplacedRows(root), QString());
    }

    // Back to the top as the scroll bar's handle takes it: a few short moves, then long ones;
    // the rows are right at every step.
    const auto scrolledTo = [&](qreal y) {
        scroller->setProperty("contentY", std::max<qreal>(0, y));
        return atRest(scroller) && drawn(window);
    };
    for (int step = 0; step < 4; ++step) {
        QVERIFY(scrolledTo(scroller->property("contentY").toReal() - 120));
        QCOMPARE(misplacedRows(root), QString());
    }
    while (scroller->property("contentY").toReal() > 0) {
        const qreal y = scroller->property("contentY").toReal();
        QVERIFY(scrolledTo(y > 20000 ? y * 0.6 : y - 1500));
        QCOMPARE(misplacedRows(root), QString());
    }
    // Each table's first rows at the top of the window: rows 0 and 1 first, then the others.
    for (const QString &table : {QStringLiteral("minTable"), QStringLiteral("maxTable")}) {
        QQuickItem *rows = rowsOf(root, table);
        const qreal top = scroller->mapFromItem(rows, QPointF(0, 0)).y();
        if (top < 0 || top + 2 * rows->property("rowHeight").toReal() > scroller->height())
            QVERIFY(scrolledTo(scroller->property("contentY").toReal() + top - 100));
        const QRectF inView = scroller->mapRectFromItem(rows, QRectF(0, 0, rows->width(), rows->height()));
        QVERIFY2(inView.top() >= 0 && inView.top() + 2 * rows->property("rowHeight").toReal() < scroller->height(),
                 "the table's first rows are outside the window");
        QCOMPARE(misplacedRows(root), QString());
        QCOMPARE(textOf(root, table), QStringLiteral("3000 รายการ"));
    }

    // And down again, every row in order.
    for (int turn = 0; turn < 12; ++turn) {
        QVERIFY(scrolledTo(scroller->property("contentY").toReal() + 900));
        QCOMPARE(misplacedRows(root), QString());
    }
}

QTEST_MAIN(DashboardResizeTest)
#include "tst_dashboard_resize_xvfb.moc"
