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

#include <QtTest>

using namespace quelmar;

namespace {

constexpr int rowsPerList = 500;

QString textOf(QQuickItem *root, const QString &tableName)
{
    QQuickItem *table = findItem(root, tableName);
    QQuickItem *count = table ? findItem(table, QStringLiteral("itemCount")) : nullptr;
    return count ? count->property("text").toString() : QString();
}

} // namespace

class DashboardResizeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quickResizesAcrossTheBreakpoints_data();
    void quickResizesAcrossTheBreakpoints();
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
    signInCloud(app, cloud);
    cloud.reply(QStringLiteral("getDashboard"),
                FakeCloudReply::ok(Json{{"TotalInventQuantity", 1.0}, {"TotalSaleValue", 2.0}, {"TotalCost", 3.0},
                                        {"TotalSaleToday", 4.0}, {"TotalDiscount", 0.0}, {"TotalGrossProfit", 5.0}}));
    cloud.reply(QStringLiteral("getMonthlySales"),
                FakeCloudReply::ok(Json::array({Json{{"month", "ม.ค."}, {"sales", 1200.0}},
                                                Json{{"month", "ก.พ."}, {"sales", 1800.0}}})));
    cloud.reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(minMaxRows("MIN-", rowsPerList, true)));
    cloud.reply(QStringLiteral("getMaxStock"), FakeCloudReply::ok(minMaxRows("MAX-", rowsPerList, false)));

    QmlHost host(app.context(), {1900, 1000});
    QQuickItem *root = loadShownShell(app, host);
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    QTRY_VERIFY(root->findChild<DashboardWidgetState *>());
    auto *dashboard = root->findChild<DashboardWidgetState *>();
    app.navigator().showState(dashboard);
    dashboard->loadMinMax();
    QTRY_VERIFY(dashboard->minMaxLoaded() && !dashboard->loadingMinMax());
    const QString count = QString::number(rowsPerList) + QStringLiteral(" รายการ");
    QTRY_COMPARE(textOf(root, QStringLiteral("minTable")), count);
    QTRY_COMPARE(textOf(root, QStringLiteral("maxTable")), count);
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

QTEST_MAIN(DashboardResizeTest)
#include "tst_dashboard_resize_xvfb.moc"
