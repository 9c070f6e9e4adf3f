// Refreshing without a touch screen, in the app's real window offscreen: F5 and Ctrl+R do what the
// pull does on every page that has one, also after a failed load; the pull and the wheel turned
// past the top try a failed load again, more than once; the keys belong to the page in front.
#include "cloud_shell.h"
#include "every_shop_answer.h"
#include "fake_cloud_api.h"
#include "fake_shop_pc.h"
#include "frames.h"
#include "pull_gesture.h"
#include "running_app.h"
#include "test_app.h"
#include "transitions.h"
#include "user_input.h"

#include "app/qml_dialogs.h"
#include "app/screen_state.h"
#include "app/stack_navigator.h"
#include "screens/cloud/tabs_screen_state.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>

using namespace quelmar;

namespace {

const QString ordersOp = QStringLiteral("pendingOrderGetList");

FakeReply wifiRefusal()
{
    return FakeReply::envelope(QStringLiteral("200"), QStringLiteral("เครื่อง PC ปิดปรับปรุง"));
}

Json pendingOrder(int n)
{
    return Json{{"OrderNo", QStringLiteral("SO%1").arg(n).toStdString()}, {"DocType", "SALE"}, {"Status", "PENDING"}, {"ItemCount", 1}};
}

Json pendingOrders(int count)
{
    Json orders = Json::array();
    for (int n = 1; n <= count; ++n)
        orders.push_back(pendingOrder(n));
    return orders;
}

/** Answers every cloud operation the pages here load, with a row or two each. */
void answerTheCloudPages(FakeCloudApi &api)
{
    const Json row{{"WhouseCode", "WH01"}, {"ItemCode", "A1"}, {"ItemDescription1", "กาแฟ"}, {"OnhandQty", 10}};
    api.reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(Json::array({row})));
    for (const char *history : {"getItemMovement", "getReceiveHistory", "getIssueHistory"})
        api.reply(QLatin1String(history), FakeCloudReply::ok(Json::array()));
    api.reply(QStringLiteral("getUserWarehouses"), FakeCloudReply::ok(Json::array({Json{{"WhouseCode", "WH01"}, {"WhouseName", "คลังหลัก"}}})));
    answerTheDashboard(api);
}

/** Both peers, answering everything, and the app started on one road. */
struct Road {
    FakeShopPc pc;
    FakeCloudApi api;
    RunningApp run;

    bool start(bool cloud)
    {
        if (!pc.listenLocal() || !api.listenLocal())
            return false;
        answerEverything(pc);
        answerTheCloudPages(api);
        if (cloud) {
            run.window.resize(1200, 800);
            return run.startSignedInCloud(api.baseUrl()) && run.pageSettled();
        }
        return run.startSignedIn(pc.baseUrl()) && run.pageSettled();
    }
    size_t requestsOf(const QString &operation) const { return pc.requestsOf(operation).size() + api.requestsOf(operation).size(); }
    void refuse(const QString &operation)
    {
        pc.reply(operation, wifiRefusal());
        api.reply(operation, FakeCloudReply::failure(QStringLiteral("ระบบปิดปรับปรุง")));
    }
    void answerAgain(const QString &operation)
    {
        const auto answers = everyShopAnswer();
        if (answers.count(operation))
            pc.reply(operation, answers.at(operation));
        answerTheCloudPages(api);
    }

    /** The page shown in front: the top page, or the shell's page. */
    QQuickItem *page()
    {
        QQuickItem *top = run.navigator().currentPage();
        QQuickItem *loader = top ? findItem(top, QStringLiteral("pageLoader")) : nullptr;
        QQuickItem *inner = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        return inner ? inner : top;
    }

    /** Waits until the page's load has ended; an alert it shows is closed by Escape. */
    bool settled()
    {
        QQuickItem *shown = page();
        // A page that went (a warehouse list of one takes it and goes on) has settled too.
        QPointer<ScreenState> state = shown ? shown->findChild<ScreenState *>() : nullptr;
        // The dashboard's reload keeps the page's busy off: its pull tells.
        QPointer<QQuickItem> pull = shown ? findItem(shown, QStringLiteral("pullIndicator")) : nullptr;
        const auto idle = [&] { return !state || (!state->busy() && !(pull && pull->property("loading").toBool())); };
        if (!state || !QTest::qWaitFor([&] { return idle() || run.navigator().openOverlays() > 0; }, 10000))
            return false;
        if (run.navigator().openOverlays() > 0) {
            if (!run.dialogSettled() || !pressKey(run.window, Qt::Key_Escape))
                return false;
            if (!QTest::qWaitFor([&] { return run.navigator().openOverlays() == 0; }, 5000))
                return false;
        }
        return QTest::qWaitFor(idle, 10000) && transitionsEnded(&run.window) && drawn(run.window);
    }
};

} // namespace

class RefreshWaysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysRefreshEveryPageWithAPull_data();
    void keysRefreshEveryPageWithAPull();
    void pullAndWheelTryAFailedLoadAgain_data();
    void pullAndWheelTryAFailedLoadAgain();
    void wheelThatReachesTheTopDoesNotRefresh();
    void refreshKeysBelongToThePageInFront();
};

void RefreshWaysTest::keysRefreshEveryPageWithAPull_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("page"); // a page pushed, or a shell entry on the cloud road
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QString>("operation");
    // The dashboard reloads only the sections that have loaded: there its opening load succeeds,
    // and the first refresh fails for one section (a section that fails is not loaded).
    QTest::addColumn<bool>("openingFails");
    const QVariantMap none;
    const QVariantMap order{{QStringLiteral("order"), QVariantMap{{QStringLiteral("orderNumber"), QStringLiteral("SC1")}}}};
    QVariantMap location = order;
    location.insert(QStringLiteral("location"), QVariantMap{{QStringLiteral("locationCode"), QStringLiteral("L1")}});
    QTest::newRow("wifi warehouses") << false << "WifiSelectWarehouseScreen" << none << "getWarehouses" << true;
    QTest::newRow("wifi stock balance") << false << "WifiStockBalanceScreen" << none << "getStockBalanceSummary" << true;
    QTest::newRow("wifi orders today") << false << "WifiOrderListScreen" << QVariantMap{{QStringLiteral("docType"), QStringLiteral("SALE")}}
                                       << "pendingOrderGetList" << true;
    QTest::newRow("wifi count documents") << false << "WifiStockCountOrderScreen" << none << "stockCountGetOrderList" << true;
    QTest::newRow("wifi count locations") << false << "WifiStockCountLocationScreen" << order << "stockCountGetLocationList" << true;
    QTest::newRow("wifi count items") << false << "WifiStockCountItemListScreen" << location << "stockCountGetItemByLocation" << true;
    QTest::newRow("cloud warehouses") << true << "SelectWarehouseScreen" << none << "getUserWarehouses" << true;
    QTest::newRow("cloud dashboard") << true << "Main" << none << "getDashboard" << false;
    QTest::newRow("cloud stock balance") << true << "StockBalance" << none << "getStockBalanceSummary" << true;
    QTest::newRow("cloud item movement") << true << "ItemMovement" << none << "getItemMovement" << true;
    QTest::newRow("cloud receive history") << true << "ReceiveHistory" << none << "getReceiveHistory" << true;
    QTest::newRow("cloud issue history") << true << "IssueHistory" << none << "getIssueHistory" << true;
}

void RefreshWaysTest::keysRefreshEveryPageWithAPull()
{
    QFETCH(bool, cloud);
    QFETCH(QString, page);
    QFETCH(QVariantMap, args);
    QFETCH(QString, operation);
    QFETCH(bool, openingFails);
    Road road;
    QVERIFY(road.start(cloud));
    if (openingFails)
        road.refuse(operation);
    const size_t before = road.requestsOf(operation);
    if (cloud && page != u"SelectWarehouseScreen") {
        auto *shell = road.run.navigator().currentPage()->findChild<TabsScreenState *>();
        QVERIFY(shell);
        shell->select(page);
    } else {
        QVERIFY(road.run.push(page, args));
    }
    QTRY_COMPARE(road.requestsOf(operation), before + 1);
    QVERIFY(road.settled());
    if (!openingFails)
        road.refuse(QStringLiteral("getMaxStock"));
    // F5, then Ctrl+R after the load it started: each loads again.
    QVERIFY(pressKey(road.run.window, Qt::Key_F5));
    QTRY_COMPARE(road.requestsOf(operation), before + 2);
    QVERIFY(road.settled());
    road.answerAgain(openingFails ? operation : QStringLiteral("getMaxStock"));
    QVERIFY(pressKey(road.run.window, Qt::Key_R, Qt::ControlModifier));
    QTRY_COMPARE(road.requestsOf(operation), before + 3);
    QVERIFY(road.settled());
}

void RefreshWaysTest::pullAndWheelTryAFailedLoadAgain_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("orders"); // what the loads after the failed one find
    for (const char *way : {"pull", "wheel"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, nothing found").arg(QLatin1String(way)))) << way << 0;
        QTest::newRow(qPrintable(QStringLiteral("%1, orders found").arg(QLatin1String(way)))) << way << 2;
    }
}

void RefreshWaysTest::pullAndWheelTryAFailedLoadAgain()
{
    QFETCH(QString, way);
    QFETCH(int, orders);
    Road road;
    QVERIFY(road.start(false));
    road.pc.reply(ordersOp, wifiRefusal());
    QQuickItem *page = road.run.push(QStringLiteral("WifiOrderListScreen"), {{QStringLiteral("docType"), QStringLiteral("SALE")}});
    QVERIFY(page);
    QTRY_COMPARE(road.requestsOf(ordersOp), size_t(1));
    QVERIFY(road.settled());
    road.pc.reply(ordersOp, FakeReply::ok(pendingOrders(orders)));
    // After the failure, the way again; its answer comes at once, and the way once more, as soon
    // as the page is idle (the list may still spring back from the pull before): each time a
    // load goes out.
    for (size_t load = 2; load <= 3; ++load) {
        // The second time over the rows the first found, if any.
        const bool rows = orders > 0 && load == 3;
        QQuickItem *view = findItem(page, rows ? QStringLiteral("orderList") : QStringLiteral("emptyView"));
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible()); // the list takes its new rows as it next lays out
        QVERIFY(drawn(road.run.window));
        if (way == u"pull")
            QVERIFY(pullToRefresh(road.run.window, view));
        else
            QVERIFY(turnWheel(road.run.window, view, 1));
        QTRY_COMPARE(road.requestsOf(ordersOp), load);
        QTRY_VERIFY(!page->findChild<ScreenState *>()->busy());
    }
    QTRY_COMPARE(findItem(page, QStringLiteral("orderList"))->property("count").toInt(), orders);
}

void RefreshWaysTest::wheelThatReachesTheTopDoesNotRefresh()
{
    Road road;
    QVERIFY(road.start(false));
    road.pc.reply(ordersOp, FakeReply::ok(pendingOrders(30)));
    QQuickItem *page = road.run.push(QStringLiteral("WifiOrderListScreen"), {{QStringLiteral("docType"), QStringLiteral("SALE")}});
    QVERIFY(page);
    QVERIFY(road.settled());
    QQuickItem *list = findItem(page, QStringLiteral("orderList"));
    QTRY_COMPARE(list->property("count").toInt(), 30);
    QVERIFY(turnWheel(road.run.window, list, -2));
    QTRY_VERIFY(list->property("contentY").toReal() > list->property("originY").toReal());
    // Back up to the top: the notches that bring it there are only scrolling.
    QVERIFY(turnWheel(road.run.window, list, 2));
    QTRY_VERIFY(list->property("atYBeginning").toBool());
    TestApp::settle(100);
    QCOMPARE(road.requestsOf(ordersOp), size_t(1));
    // A notch more, at the top, loads again.
    QVERIFY(turnWheel(road.run.window, list, 1));
    QTRY_COMPARE(road.requestsOf(ordersOp), size_t(2));
}

void RefreshWaysTest::refreshKeysBelongToThePageInFront()
{
    Road road;
    QVERIFY(road.start(false));
    road.pc.reply(ordersOp, FakeReply::ok(pendingOrders(1)));
    const auto ordersOf = [&road](const char *kind) {
        size_t count = 0;
        for (const auto &request : road.pc.requestsOf(ordersOp))
            count += request.json().value("doc_type", std::string()) == kind;
        return count;
    };
    QQuickItem *sales = road.run.push(QStringLiteral("WifiOrderListScreen"), {{QStringLiteral("docType"), QStringLiteral("SALE")}});
    QVERIFY(sales);
    QVERIFY(road.settled());
    QCOMPARE(ordersOf("SALE"), size_t(1));

    // Under a dialog (the cancel's question) the keys are the dialog's.
    QQuickItem *cancel = nullptr;
    QTRY_VERIFY((cancel = findItem(sales, QStringLiteral("cancelButton"))) && cancel->isVisible());
    QVERIFY(road.run.click(cancel));
    QVERIFY(road.run.dialogSettled());
    QVERIFY(pressKey(road.run.window, Qt::Key_F5));
    QVERIFY(pressKey(road.run.window, Qt::Key_R, Qt::ControlModifier));
    TestApp::settle(100);
    QCOMPARE(ordersOf("SALE"), size_t(1));
    QVERIFY(road.run.dialogs().openDialogs().size() == 1);
    QVERIFY(pressKey(road.run.window, Qt::Key_Escape));
    QTRY_COMPARE(road.run.navigator().openOverlays(), 0);
    QVERIFY(road.settled());

    // A page pushed over it (its receipts): F5 loads that page only.
    QQuickItem *receipts = road.run.push(QStringLiteral("WifiOrderListScreen"), {{QStringLiteral("docType"), QStringLiteral("RECEIVE")}});
    QVERIFY(receipts);
    QVERIFY(road.settled());
    QCOMPARE(ordersOf("RECEIVE"), size_t(1));
    QVERIFY(pressKey(road.run.window, Qt::Key_F5));
    QTRY_COMPARE(ordersOf("RECEIVE"), size_t(2));
    QVERIFY(road.settled());
    QCOMPARE(ordersOf("SALE"), size_t(1));

    // Back in front, the sales page takes them again.
    QVERIFY(pressKey(road.run.window, Qt::Key_Escape));
    QTRY_COMPARE(road.run.navigator().depth(), 2);
    QVERIFY(road.settled());
    QVERIFY(pressKey(road.run.window, Qt::Key_F5));
    QTRY_COMPARE(ordersOf("SALE"), size_t(2));
    QCOMPARE(ordersOf("RECEIVE"), size_t(2));
}

QTEST_MAIN(RefreshWaysTest)
#include "tst_refresh_ways.moc"
