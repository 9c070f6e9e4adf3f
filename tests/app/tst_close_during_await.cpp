// Every awaited call of every page, answered after the user closed the page: the real navigator
// pops it with its closing animation (or the cloud shell drops it for another menu entry, or signs
// out), the peer answers meanwhile, and the answer shows nothing, opens nothing, navigates nowhere
// and writes nothing a shown page would write.
#include "fake_cloud_api.h"
#include "every_shop_answer.h"
#include "fake_shop_pc.h"
#include "running_app.h"
#include "sample_jpeg.h"
#include "test_app.h"
#include "test_shard.h"

#include "app/qml_dialogs.h"
#include "app/screen_state.h"
#include "app/stack_navigator.h"
#include "config/wifi_config.h"
#include "network/http_client.h"
#include "network/services/network_service.h"
#include "network/wifi/wifi_api_service.h"
#include "providers/dashboard_providers.h"
#include "providers/app_state.h"
#include "screens/wifi/order/order_doc_type.h"
#include "screens/wifi/order/order_screen_common.h"
#include "screens/wifi/order/order_submission.h"
#include "screens/cloud/iteminfo/item_info_screen_state.h"
#include "screens/cloud/login_screen_state.h"
#include "screens/cloud/stock/stock_balance_state.h"
#include "screens/cloud/tabs_screen_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/wifi/order/pickers/wifi_order_product_picker_screen_state.h"
#include "screens/wifi/order/wifi_order_cart_screen_state.h"
#include "screens/wifi/order/wifi_order_list_screen_state.h"
#include "screens/wifi/order/wifi_order_scan_screen_state.h"
#include "screens/wifi/quickadd/wifi_quick_add_item_screen_state.h"
#include "screens/wifi/stockcount/wifi_stock_count_scan_screen_state.h"
#include "screens/wifi/wifi_item_info_screen_state.h"
#include "screens/wifi/wifi_login_screen_state.h"
#include "screens/wifi/wifi_stock_balance_screen_state.h"
#include "screens/wifi/wifi_url_setting_screen_state.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QQuickItem>
#include <QtTest>

#include <map>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

/** What the fake cloud API answers: one of everything. */
std::map<QString, FakeCloudReply> everyCloudAnswer()
{
    Json item = Json::object();
    item["WhouseCode"] = "WH01";
    item["WhouseName"] = "คลังหน้าร้าน";
    item["ItemCode"] = "A1";
    item["ItemDescription1"] = "กาแฟ";
    item["UnitName"] = "ถุง";
    item["OnhandQty"] = 5;
    item["MinStock"] = 10;
    Json line = Json::object();
    line["ItemCode"] = "A1";
    line["ItemDescription1"] = "กาแฟ";
    line["ActualQty"] = 2;
    line["ActualDate"] = "14/01/2026";
    line["OrderNumber"] = "RC-001";
    const Json level{{"ItemCode", "A1"}, {"ItemDescription", "กาแฟ"}, {"Quantity", 5.0}, {"MinStock", 10.0}, {"MaxStock", 0.0},
                     {"ItemGroupName", "เครื่องดื่ม"}};
    std::map<QString, FakeCloudReply> answers;
    answers[QStringLiteral("Login")] = FakeCloudReply::ok(Json{{"UserCode", "U1"}, {"FirstName", "สมศรี"}, {"UserGroupCode", "01"},
                                                                {"APIKey", "KEY-456"}, {"Token", "tok-2"}});
    answers[QStringLiteral("getUserWarehouses")] = FakeCloudReply::ok(Json::array({Json{{"WhouseCode", "WH02"}, {"WhouseName", "หลังร้าน"}}}));
    answers[QStringLiteral("getDashboard")] = FakeCloudReply::ok(Json{{"TotalInventQuantity", 7.0}, {"TotalSaleValue", 2500.5}, {"TotalCost", 1200.0},
                                                                       {"TotalSaleToday", 300.0}, {"TotalDiscount", 0.0}, {"TotalGrossProfit", 80.25}});
    answers[QStringLiteral("getMonthlySales")] = FakeCloudReply::ok(Json::array({Json{{"month", "M1"}, {"sales", 1000.0}}}));
    answers[QStringLiteral("getMinStock")] = FakeCloudReply::ok(Json::array({level}));
    answers[QStringLiteral("getMaxStock")] = FakeCloudReply::ok(Json::array({level}));
    answers[QStringLiteral("getStockBalanceSummary")] = FakeCloudReply::ok(Json::array({item}));
    answers[QStringLiteral("getStockBalanceByItem")] = FakeCloudReply::ok(item);
    answers[QStringLiteral("getStockBalanceByItemLocation")] = FakeCloudReply::ok(Json::array({Json{{"ItemCode", "A1"}, {"LocationName", "ชั้น 1"}, {"OnhandQty", 5}}}));
    answers[QStringLiteral("getReceiveHistory")] = FakeCloudReply::ok(Json{{"daterangetext", "14/01/2026 - 14/01/2026"}, {"totalcost", 10}, {"data", Json::array({line})}});
    answers[QStringLiteral("getIssueHistory")] = FakeCloudReply::ok(Json{{"daterangetext", "14/01/2026 - 14/01/2026"}, {"actualqty", 2}, {"totalprice", 10}, {"totaldiscount", 0}, {"totalgrand", 10}, {"data", Json::array({line})}});
    answers[QStringLiteral("getItemMovement")] = FakeCloudReply::ok(Json::array({line}));
    return answers;
}

/** The page in the cloud shell's body. */
QQuickItem *shellBody(QQuickItem *shell)
{
    auto *loader = shell ? shell->findChild<QQuickItem *>(QStringLiteral("pageLoader")) : nullptr;
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

template<class State>
State *stateOf(QQuickItem *page)
{
    return page ? page->findChild<State *>() : nullptr;
}

} // namespace

class CloseDuringAwaitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answerAfterCloseChangesNothing_data();
    void answerAfterCloseChangesNothing();
    void cloudAnswerAfterCloseChangesNothing_data();
    void cloudAnswerAfterCloseChangesNothing();
};

void CloseDuringAwaitTest::answerAfterCloseChangesNothing_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QString>("held");    // the operation whose answer waits
    QTest::addColumn<QString>("trigger"); // what starts the await once the page is open; "" = opening
    QTest::addColumn<bool>("failing");    // the answer released: a failure, else a success

    const QVariantMap none;
    const QVariantMap sale{{QStringLiteral("docType"), QStringLiteral("SALE")}};
    const QVariantMap receipt{{QStringLiteral("docType"), QStringLiteral("RECEIVE")}};
    const QVariantMap order{{QStringLiteral("order"), QVariantMap{{QStringLiteral("orderNumber"), QStringLiteral("SC1")}}}};
    QVariantMap location = order;
    location.insert(QStringLiteral("location"), QVariantMap{{QStringLiteral("locationCode"), QStringLiteral("L1")}});
    struct Await {
        const char *page;
        QVariantMap args;
        const char *held;
        const char *trigger;
    };
    const Await awaits[] = {
        {"WifiUrlSettingScreen", none, "testConnectDB", "saveAndTest"},
        {"WifiLoginScreen", none, "login", "login"},
        {"WifiSelectWarehouseScreen", none, "getWarehouses", ""},
        {"WifiItemInfoScreen", none, "getProductsByBarcode", "lookup"},
        {"WifiItemInfoScreen", none, "updateProductImage", "saveImage"},
        {"WifiStockBalanceScreen", none, "getStockBalanceSummary", ""},
        {"WifiStockBalanceScreen", none, "getStockBalanceByItemLocation", "showLocations"},
        {"WifiOrderCartScreen", sale, "pendingOrderGetList", "send"},
        {"WifiOrderCartScreen", sale, "pendingOrderCreate", "send"},
        {"WifiOrderCartScreen", sale, "pendingOrderGetList", "resendWaiting"},
        {"WifiOrderCartScreen", sale, "pendingOrderCreate", "resendAsked"},
        {"WifiOrderListScreen", sale, "pendingOrderGetList", ""},
        {"WifiOrderListScreen", sale, "pendingOrderCancel", "cancelOrder"},
        {"WifiOrderListScreen", sale, "pendingOrderGetList", "cancelOrderChecking"},
        {"WifiOrderListScreen", sale, "pendingOrderGetList", "cancelOrderWaiting"},
        {"WifiOrderProductPickerScreen", receipt, "getActiveItemList", ""},
        {"WifiOrderProductPickerScreen", sale, "getStockBalanceSummary", ""},
        {"WifiOrderProductPickerScreen", sale, "getStockBalanceByItemLocation", "pick"},
        {"WifiPartnerPickerScreen", sale, "getCustomers", ""},
        {"WifiQuickAddItemScreen", none, "quickAddGetMasterData", ""},
        {"WifiQuickAddItemScreen", none, "getProductsByBarcode", "scanNewCode"},
        {"WifiQuickAddItemScreen", none, "quickAddCreateItem", "saveNewItem"},
        {"WifiQuickAddItemScreen", none, "getProductsByBarcode", "saveNewItemChecking"},
        {"WifiQuickAddItemScreen", none, "getProductsByBarcode", "saveNewItemWaiting"},
        {"WifiStockCountOrderScreen", none, "stockCountGetOrderList", ""},
        {"WifiStockCountLocationScreen", order, "stockCountGetLocationList", ""},
        {"WifiStockCountItemListScreen", location, "stockCountGetItemByLocation", ""},
        {"WifiCustomerDisplayScreen", none, "customerDisplayGetState", ""},
        {"WifiOrderScanScreen", sale, "getProductsByBarcode", "orderScan"},
        {"WifiOrderScanScreen", receipt, "receiveResolveLocation", "orderScan"},
        {"WifiOrderScanScreen", sale, "getStockBalanceByItemLocation", "orderScan"},
        {"WifiStockCountScanScreen", location, "stockCountGetItemByBarcode", "countScan"},
        {"WifiStockCountScanScreen", location, "stockCountSaveCount", "countSave"},
        {"WifiStockCountScanScreen", location, "stockCountGetItemByBarcode", "countSaveWaiting"},
    };
    for (const Await &a : awaits) {
        for (const bool failing : {false, true}) {
            if (!TestShard::takesNextRow())
                continue;
            // The trigger tells apart two awaits of one operation on one page.
            QString row = QStringLiteral("%1 %2").arg(a.page, a.held);
            if (*a.trigger)
                row += QStringLiteral(" (%1)").arg(QLatin1String(a.trigger));
            row += failing ? QStringLiteral(" fails") : QStringLiteral(" answers");
            QTest::newRow(qPrintable(row)) << a.page << a.args << a.held << a.trigger << failing;
        }
    }
}

void CloseDuringAwaitTest::answerAfterCloseChangesNothing()
{
    QFETCH(QString, page);
    QFETCH(QVariantMap, args);
    QFETCH(QString, held);
    QFETCH(QString, trigger);
    QFETCH(bool, failing);

    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    const std::map<QString, FakeReply> answers = everyShopAnswer();
    for (const auto &[operation, answer] : answers)
        pc.reply(operation, answer);
    QVERIFY(answers.count(held));
    const FakeReply answer = answers.at(held);
    RunningApp run;
    QVERIFY(run.startSignedIn(pc.baseUrl()));
    QTRY_COMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("WifiMainMenuScreen"));

    // Opening loads answer at once; the await under test is held.
    if (trigger.isEmpty())
        pc.reply(held, FakeReply::hold());
    QPointer<QQuickItem> shown = run.push(page, args);
    QVERIFY(shown);
    QPointer<ScreenState> state = shown->findChild<ScreenState *>();
    QVERIFY(state);
    if (trigger == u"saveAndTest")
        held = QStringLiteral("trial/") + held; // the probe goes to the trial address
    if (!trigger.isEmpty()) {
        QTRY_VERIFY(!state->busy());
        pc.reply(held, FakeReply::hold());
    }
    // A sale cart of one line whose send went unanswered, the PC program perhaps at work on it
    // until @p until; today's orders listed SO1 before it.
    const auto cartSentBefore = [&run](QDeadlineTimer until) {
        OrderCartNotifier &cart = *run.context->state().orderCart(QStringLiteral("SALE"));
        WifiCustomerModel customer;
        customer.customerCode = QStringLiteral("C1");
        cart.setCustomer(customer);
        cart.addProduct(WifiProductModel::fromJson(Json{{"ItemCode", "A1"}}), std::nullopt, std::nullopt, 1);
        UnsettledOrderSend earlier;
        earlier.warehouseCode = OrderScreen::warehouseCode(run.context->state());
        earlier.ordersBefore = QSet<QString>{QStringLiteral("SO1")};
        earlier.attempts.push_back(cart.state());
        earlier.pcMayWorkUntil = until;
        cart.setUnsettledSend(earlier);
    };
    if (trigger == u"saveAndTest") {
        auto *url = qobject_cast<WifiUrlSettingScreenState *>(state);
        url->setAddress(pc.baseUrl() + QStringLiteral("trial/"));
        url->saveAndTest();
    } else if (trigger == u"login") {
        auto *login = qobject_cast<WifiLoginScreenState *>(state);
        login->setUserCode(QStringLiteral("U02"));
        login->setPassword(QStringLiteral("pw"));
        login->login();
    } else if (trigger == u"lookup") {
        qobject_cast<WifiItemInfoScreenState *>(state)->_lookup(QStringLiteral("885"));
    } else if (trigger == u"saveImage") {
        auto *info = qobject_cast<WifiItemInfoScreenState *>(state);
        TestApp::await(info->_lookup(QStringLiteral("885")));
        run.app.imagePicker().next = sampleJpeg(64);
        TestApp::await(info->_pickImage(ImagePicker::Source::camera));
        QVERIFY(info->hasPickedPhoto());
        info->saveImage();
    } else if (trigger == u"showLocations") {
        qobject_cast<WifiStockBalanceScreenState *>(state)->showLocations(0);
    } else if (trigger == u"cancelOrder") {
        qobject_cast<WifiOrderListScreenState *>(state)->cancel(0);
        QTRY_VERIFY(run.dialogChild(QStringLiteral("yesButton")));
        QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
    } else if (trigger == u"send") {
        OrderCartNotifier &cart = *run.context->state().orderCart(QStringLiteral("SALE"));
        WifiCustomerModel customer;
        customer.customerCode = QStringLiteral("C1");
        cart.setCustomer(customer);
        cart.addProduct(WifiProductModel::fromJson(Json{{"ItemCode", "A1"}}), std::nullopt, std::nullopt, 1);
        qobject_cast<WifiOrderCartScreenState *>(state)->submit();
        QTRY_VERIFY(run.dialogChild(QStringLiteral("yesButton")));
        QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
    } else if (trigger == u"resendWaiting") {
        // An earlier send went unanswered and the PC program may still be at work on it: the send
        // reads today's orders again and again; one of those reads is held.
        pc.reply(held, answer);
        run.context->wifiApi().setRecheckInterval(50ms);
        cartSentBefore(QDeadlineTimer(std::chrono::minutes(1)));
        qobject_cast<WifiOrderCartScreenState *>(state)->submit();
        QTRY_VERIFY(run.dialogChild(QStringLiteral("yesButton")));
        QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
        QTRY_VERIFY(!state->busyNote().isEmpty());
        pc.reply(held, FakeReply::hold());
    } else if (trigger == u"resendAsked") {
        // An earlier send went unanswered, its order is not in today's orders and the PC program
        // can no longer be at work on it: asked, the worker sends again.
        cartSentBefore(QDeadlineTimer()); // long past
        qobject_cast<WifiOrderCartScreenState *>(state)->submit();
        QTRY_VERIFY(run.dialogChild(QStringLiteral("yesButton")));
        QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
        const QString question = OrderSubmission::resendQuestion(OrderDocType::sale());
        QTRY_VERIFY(run.dialogChild(QStringLiteral("dialogMessage"))
                    && run.dialogChild(QStringLiteral("dialogMessage"))->property("text").toString() == question);
        QVERIFY(run.dialogSettled());
        QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
    } else if (trigger == u"cancelOrderChecking") {
        // The cancel's answer does not read: today's orders are read at once; that read is held.
        pc.reply(QStringLiteral("pendingOrderCancel"), FakeReply::raw(500, QByteArrayLiteral("<html>boom</html>")));
        qobject_cast<WifiOrderListScreenState *>(state)->cancel(0);
        QTRY_VERIFY(run.dialogChild(QStringLiteral("yesButton")));
        QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
    } else if (trigger == u"cancelOrderWaiting") {
        // An earlier cancel went unanswered and the PC program may still be at work on it: the
        // cancel reads today's orders again and again; one of those reads is held.
        pc.reply(held, answer);
        run.context->wifiApi().setRecheckInterval(50ms);
        run.context->state().unsettledCancels().insert(OrderKey{QStringLiteral("SALE"), QStringLiteral("SO1")},
                                                       QDeadlineTimer(std::chrono::minutes(1)));
        qobject_cast<WifiOrderListScreenState *>(state)->cancel(0);
        QTRY_VERIFY(run.dialogChild(QStringLiteral("yesButton")));
        QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
        QTRY_VERIFY(!state->busyNote().isEmpty());
        pc.reply(held, FakeReply::hold());
    } else if (trigger == u"countSaveWaiting") {
        // A save went unanswered; saved again, the page reads the line again and again while the
        // PC program may still be at work on the first; one of those reads is held.
        pc.reply(held, answer);
        auto *count = qobject_cast<WifiStockCountScanScreenState *>(state);
        TestApp::await(count->_onScan(QStringLiteral("885")));
        QVERIFY(count->hasItem());
        HttpClient &client = run.context->wifiApi().mainClient();
        client.options().receiveTimeout = std::chrono::milliseconds(300);
        client.options().deadline = std::chrono::minutes(1);
        run.context->wifiApi().setRecheckInterval(50ms);
        pc.reply(QStringLiteral("stockCountSaveCount"), FakeReply::noAnswer());
        count->setQtyText(QStringLiteral("3"));
        count->save();
        QTRY_VERIFY_WITH_TIMEOUT(run.dialogChild(QStringLiteral("okButton")), 10000);
        QVERIFY(run.click(run.dialogChild(QStringLiteral("okButton"))));
        QTRY_VERIFY(!count->busy());
        // The short time-out was for the first save only: the held read below waits for its
        // release however slow the machine is.
        client.options().receiveTimeout = std::chrono::minutes(1);
        count->save();
        QTRY_VERIFY(!state->busyNote().isEmpty());
        pc.reply(held, FakeReply::hold());
    } else if (trigger == u"pick") {
        qobject_cast<WifiOrderProductPickerScreenState *>(state)->pick(0);
    } else if (trigger == u"orderScan") {
        qobject_cast<WifiOrderScanScreenState *>(state)->_lookupProduct(QStringLiteral("885"));
    } else if (trigger == u"countScan") {
        qobject_cast<WifiStockCountScanScreenState *>(state)->_onScan(QStringLiteral("885"));
    } else if (trigger == u"countSave") {
        auto *count = qobject_cast<WifiStockCountScanScreenState *>(state);
        TestApp::await(count->_onScan(QStringLiteral("885")));
        QVERIFY(count->hasItem());
        count->setQtyText(QStringLiteral("3"));
        count->save();
    } else if (trigger == u"scanNewCode") {
        qobject_cast<WifiQuickAddItemScreenState *>(state)->_onScan(QStringLiteral("885"));
    } else if (trigger == u"saveNewItem") {
        auto *add = qobject_cast<WifiQuickAddItemScreenState *>(state);
        pc.reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(nullptr));
        TestApp::await(add->_onScan(QStringLiteral("885")));
        QCOMPARE(add->newItemCode(), QStringLiteral("885"));
        add->setName(QStringLiteral("น้ำแร่"));
        add->save();
    } else if (trigger == u"saveNewItemChecking" || trigger == u"saveNewItemWaiting") {
        // The create's answer does not read, and the code is read at once; or an earlier create
        // went unanswered, and the save reads the code again and again while the PC program may
        // still be at work on it. One of those reads is held.
        auto *add = qobject_cast<WifiQuickAddItemScreenState *>(state);
        pc.reply(held, FakeReply::ok(nullptr));
        TestApp::await(add->_onScan(QStringLiteral("885")));
        QCOMPARE(add->newItemCode(), QStringLiteral("885"));
        add->setName(QStringLiteral("น้ำแร่"));
        if (trigger == u"saveNewItemChecking") {
            pc.reply(QStringLiteral("quickAddCreateItem"), FakeReply::raw(500, QByteArrayLiteral("<html>boom</html>")));
            pc.reply(held, FakeReply::hold());
            add->save();
        } else {
            run.context->wifiApi().setRecheckInterval(50ms);
            run.context->state().unsettledItemCreates().insert(QStringLiteral("885"), QDeadlineTimer(std::chrono::minutes(1)));
            add->save();
            QTRY_VERIFY(!state->busyNote().isEmpty());
            pc.reply(held, FakeReply::hold());
        }
    }
    QTRY_COMPARE(pc.heldCount(held), 1);

    // What only a shown page would write is compared after the answer.
    const QByteArray storedBefore = run.app.settingsFileText();
    const QString boundBefore = run.context->wifiApi().baseUrl();
    bool settled = false;
    connect(state, &ScreenState::busyChanged, this, [&] { settled = !state->busy(); });
    const int depth = run.navigator().depth();

    run.navigator().pop();
    QVERIFY(shown); // closing: the page lives on for its animation
    if (trigger == u"saveAndTest") {
        // Leaving the address page gives its probe up and binds the stored address at once.
        QCOMPARE(run.context->wifiApi().baseUrl(), pc.baseUrl());
        QTRY_VERIFY(settled);
    }
    if (failing)
        pc.release(held, FakeReply::raw(500, QByteArrayLiteral("<html>Internal Server Error</html>")));
    else
        pc.release(held, answer);
    if (held != u"customerDisplayGetState")
        QTRY_VERIFY2(settled || !state, "the answer did not arrive");
    QTRY_VERIFY_WITH_TIMEOUT(!shown, 5000);

    QVERIFY2(run.dialogs().openDialogs().isEmpty(), "an alert or dialog opened over the page beneath");
    QCOMPARE(run.navigator().depth(), depth - 1);
    QCOMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("WifiMainMenuScreen"));
    QCOMPARE(run.window.rootObject()->findChild<QQuickItem *>(QStringLiteral("snackBar"))->opacity(), 0.0);
    if (held != u"login") // the sign-in stores its user whatever the page does
        QCOMPARE(run.app.settingsFileText(), storedBefore);
    QCOMPARE(run.context->wifiApi().baseUrl(), trigger == u"saveAndTest" ? pc.baseUrl() : boundBefore);
    // A wait for the PC program's earlier work ends with its page: nothing goes out after it.
    if (trigger == u"resendWaiting")
        QVERIFY(pc.requestsOf(QStringLiteral("pendingOrderCreate")).empty());
    if (trigger == u"countSaveWaiting")
        QCOMPARE(pc.requestsOf(QStringLiteral("stockCountSaveCount")).size(), size_t(1));
    if (trigger == u"cancelOrderWaiting")
        QVERIFY(pc.requestsOf(QStringLiteral("pendingOrderCancel")).empty());
    if (trigger == u"saveNewItemWaiting")
        QVERIFY(pc.requestsOf(QStringLiteral("quickAddCreateItem")).empty());
}

void CloseDuringAwaitTest::cloudAnswerAfterCloseChangesNothing_data()
{
    QTest::addColumn<QString>("page");    // a menu entry of the shell, or a page pushed over it
    QTest::addColumn<QString>("held");    // the operation whose answer waits
    QTest::addColumn<QString>("trigger"); // what starts the await once the page is open; "" = opening
    // "switch": another menu entry; "switchAndAnswer": another entry with the answer in the same
    // pass, before the dropped page is deleted; "logout": signing out; "pop": back
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("failing");    // the answer released: a failure, else a success

    struct Await {
        const char *page;
        const char *held;
        const char *trigger;
        std::initializer_list<const char *> closes;
    };
    const Await awaits[] = {
        {"Main", "getDashboard", "", {"switch", "switchAndAnswer", "logout"}},
        {"Main", "getMonthlySales", "", {"switch", "switchAndAnswer", "logout"}},
        {"Main", "getMinStock", "", {"switch", "switchAndAnswer", "logout"}},
        {"Main", "getMaxStock", "", {"switch", "switchAndAnswer", "logout"}},
        {"StockBalance", "getStockBalanceSummary", "", {"switch", "switchAndAnswer", "logout"}},
        {"StockBalance", "getStockBalanceByItemLocation", "showLocations", {"switch", "switchAndAnswer", "logout"}},
        {"ItemInfo", "getStockBalanceByItem", "lookup", {"switch", "switchAndAnswer", "logout"}},
        {"ReceiveHistory", "getReceiveHistory", "", {"switch", "switchAndAnswer", "logout"}},
        {"IssueHistory", "getIssueHistory", "", {"switch", "switchAndAnswer", "logout"}},
        {"ItemMovement", "getItemMovement", "", {"switch", "switchAndAnswer", "logout"}},
        {"LoginScreen", "Login", "login", {"pop"}},
        {"SelectWarehouseScreen", "getUserWarehouses", "", {"pop"}},
    };
    for (const Await &a : awaits) {
        for (const char *close : a.closes) {
            for (const bool failing : {false, true}) {
                if (!TestShard::takesNextRow())
                    continue;
                const QString row = QStringLiteral("%1 %2 %3 %4").arg(a.page, a.held, close, failing ? u"fails" : u"answers");
                QTest::newRow(qPrintable(row)) << a.page << a.held << a.trigger << close << failing;
            }
        }
    }
}

void CloseDuringAwaitTest::cloudAnswerAfterCloseChangesNothing()
{
    QFETCH(QString, page);
    QFETCH(QString, held);
    QFETCH(QString, trigger);
    QFETCH(QString, close);
    QFETCH(bool, failing);

    FakeCloudApi cloud;
    QVERIFY(cloud.listenLocal());
    const std::map<QString, FakeCloudReply> answers = everyCloudAnswer();
    for (const auto &[operation, answer] : answers)
        cloud.reply(operation, answer);
    QVERIFY(answers.count(held));
    FakeCloudReply answer = failing ? FakeCloudReply::raw(500, QByteArrayLiteral("<html>Internal Server Error</html>"), "text/html")
                                    : answers.at(held);
    const bool shellPage = close != u"pop";
    const bool switching = close.startsWith(u"switch");
    const bool dashboard = page == u"Main";
    // The dashboard loads as the shell opens.
    if (dashboard)
        cloud.reply(held, FakeCloudReply(answer).held());

    RunningApp run;
    QVERIFY(run.startSignedInCloud(cloud.baseUrl()));
    QTRY_VERIFY(run.navigator().currentPage());
    QTRY_COMPARE(run.navigator().currentPage()->objectName(), QStringLiteral("TabsScreen"));
    QPointer<QQuickItem> shell = run.navigator().currentPage();
    auto *tabs = stateOf<TabsScreenState>(shell);
    QVERIFY(tabs);

    QPointer<QQuickItem> shown;
    if (shellPage) {
        if (!dashboard) {
            // The dashboard's loads are all out first: only the page under test waits.
            QTRY_COMPARE(cloud.requestsOf(QStringLiteral("getMaxStock")).size(), size_t(1));
            if (trigger.isEmpty())
                cloud.reply(held, FakeCloudReply(answer).held());
            tabs->select(page);
        }
        QTRY_VERIFY(shellBody(shell));
        shown = shellBody(shell);
    } else {
        if (trigger.isEmpty())
            cloud.reply(held, FakeCloudReply(answer).held());
        shown = run.push(page);
    }
    QVERIFY(shown);
    QPointer<ScreenState> state = shown->findChild<ScreenState *>();
    QVERIFY(state);
    if (!trigger.isEmpty()) {
        QTRY_VERIFY(!state->busy());
        cloud.reply(held, FakeCloudReply(answer).held());
    }
    if (trigger == u"showLocations") {
        auto *stock = qobject_cast<StockBalanceState *>(state);
        QTRY_COMPARE(stock->rows()->rowCount(), 1);
        stock->showLocations(0);
    } else if (trigger == u"lookup") {
        auto *info = qobject_cast<ItemInfoScreenState *>(state);
        info->setCode(QStringLiteral("A1"));
        info->lookup();
    } else if (trigger == u"login") {
        auto *login = qobject_cast<LoginScreenState *>(state);
        login->setUserCode(QStringLiteral("U1"));
        login->setPassword(QStringLiteral("pw"));
        login->login();
    }
    QTRY_COMPARE(cloud.heldCount(), 1);
    QCOMPARE(cloud.requestsOf(held).size(), size_t(1));

    const int depth = run.navigator().depth();
    QString expectedPage = QStringLiteral("TabsScreen");
    QString expectedBody;
    if (switching)
        expectedBody = dashboard ? QStringLiteral("StockBalance") : QStringLiteral("MainScreen");
    const QString otherEntry = dashboard ? QStringLiteral("StockBalance") : QStringLiteral("Main");
    // What only a shown page would write is compared after the answer.
    QByteArray storedBefore = run.app.settingsFileText();
    if (close == u"switchAndAnswer") {
        // The swap and the answer in one pass: the loop below runs inside the pass that dropped
        // the page, so the page's deferred deletion waits until it returns, and the answer
        // reaches a state that still exists.
        bool ran = false;
        bool answeredWhileAlive = false;
        QMetaObject::invokeMethod(
            this,
            [&] {
                tabs->select(otherEntry);
                cloud.releaseHeld();
                QEventLoop pass;
                connect(state, &ScreenState::busyChanged, &pass, [&] {
                    if (state && !state->busy())
                        pass.quit();
                });
                QTimer::singleShot(5000, &pass, &QEventLoop::quit);
                pass.exec();
                answeredWhileAlive = state && !state->busy();
                ran = true;
            },
            Qt::QueuedConnection);
        QTRY_VERIFY(ran);
        QVERIFY2(answeredWhileAlive, "the answer did not reach the dropped page before its deletion");
        QTRY_COMPARE(shellBody(shell) ? shellBody(shell)->objectName() : QString(), expectedBody);
        QTRY_VERIFY(!state);
    } else if (close == u"pop") {
        run.navigator().pop();
        QVERIFY(shown); // closing: the page lives on for its animation
    } else if (close == u"switch") {
        tabs->select(otherEntry);
        QTRY_COMPARE(shellBody(shell) ? shellBody(shell)->objectName() : QString(), expectedBody);
        QTRY_VERIFY(!state); // the page dropped goes with its state
        // The new body's own loads settle before the held answer comes.
        QTRY_VERIFY(!shellBody(shell)->findChild<ScreenState *>()->busy());
    } else {
        tabs->logout();
        QTRY_VERIFY(run.dialogChild(QStringLiteral("yesButton")));
        QVERIFY(run.click(run.dialogChild(QStringLiteral("yesButton"))));
        expectedPage = QStringLiteral("LoginScreen");
        QTRY_COMPARE(run.navigator().currentPage()->objectName(), expectedPage);
        QTRY_VERIFY(run.dialogs().openDialogs().isEmpty());
    }
    if (close != u"switchAndAnswer")
        storedBefore = run.app.settingsFileText();
    const DashboardProviders &figures = run.context->state().dashboard();
    const auto dashboardNow = [&figures] {
        return std::make_tuple(figures.dashboardSummary(), figures.dashboardMix(), figures.dashboardMax(),
                               figures.dashboardMonthlySales());
    };
    const auto dashboardBefore = dashboardNow();

    cloud.releaseHeld();
    // The held answer is on the wire before this probe is even sent: once the probe is answered,
    // the held answer has been taken in and whatever it set off has run.
    cloud.reply(QStringLiteral("getUserWarehouses"), answers.at(QStringLiteral("getUserWarehouses")));
    TestApp::await(NetworkService(run.context->api()).getUserWarehouses());
    if (close == u"pop")
        QTRY_VERIFY_WITH_TIMEOUT(!shown, 5000);

    QVERIFY2(run.dialogs().openDialogs().isEmpty(), "an alert or dialog opened over the page beneath");
    QCOMPARE(run.navigator().currentPage()->objectName(), expectedPage);
    if (close != u"logout")
        QCOMPARE(run.navigator().depth(), close == u"pop" ? depth - 1 : depth);
    if (!expectedBody.isEmpty())
        QCOMPARE(shellBody(shell)->objectName(), expectedBody);
    QCOMPARE(run.window.rootObject()->findChild<QQuickItem *>(QStringLiteral("snackBar"))->opacity(), 0.0);
    if (held != u"Login") // the sign-in stores its user whatever the page does
        QCOMPARE(run.app.settingsFileText(), storedBefore);
    // A load outlived by the sign-out writes nothing into the next sign-in's dashboard.
    if (close == u"logout")
        QVERIFY(dashboardNow() == dashboardBefore);
}

QTEST_MAIN(CloseDuringAwaitTest)
#include "tst_close_during_await.moc"
