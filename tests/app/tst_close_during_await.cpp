// Every awaited call of every page, answered after the user closed the page: the real navigator
// pops it with its closing animation, the PC program answers meanwhile, and the answer shows
// nothing, opens nothing, navigates nowhere and writes nothing a shown page would write.
#include "fake_shop_pc.h"
#include "running_app.h"
#include "sample_jpeg.h"
#include "test_app.h"

#include "app/qml_dialogs.h"
#include "app/screen_state.h"
#include "app/stack_navigator.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_api_service.h"
#include "providers/app_state.h"
#include "screens/wifi/order/pickers/wifi_order_product_picker_screen_state.h"
#include "screens/wifi/order/wifi_order_list_screen_state.h"
#include "screens/wifi/order/wifi_order_scan_screen_state.h"
#include "screens/wifi/quickadd/wifi_quick_add_item_screen_state.h"
#include "screens/wifi/stockcount/wifi_stock_count_scan_screen_state.h"
#include "screens/wifi/wifi_item_info_screen_state.h"
#include "screens/wifi/wifi_login_screen_state.h"
#include "screens/wifi/wifi_stock_balance_screen_state.h"
#include "screens/wifi/wifi_url_setting_screen_state.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>

#include <map>

using namespace quelmar;

namespace {

/** What the fake PC program answers: one of everything, as for a shop with one of each. */
std::map<QString, FakeReply> everyAnswer()
{
    std::map<QString, FakeReply> answers;
    answers[QStringLiteral("testConnectDB")] = FakeReply::ok(Json::object());
    answers[QStringLiteral("login")] = FakeReply::ok(Json{{"UserCode", "U02"}, {"FirstName", "สมหญิง"}});
    answers[QStringLiteral("getWarehouses")] = FakeReply::ok(Json::array({Json{{"WhouseCode", "02"}, {"WhouseName", "หลังร้าน"}}}));
    const Json item{{"ItemCode", "A1"}, {"ItemDescription1", "กาแฟ"}, {"WhouseCode", "01"}, {"OnhandQty", 5}};
    answers[QStringLiteral("getStockBalanceSummary")] = FakeReply::ok(Json::array({item}));
    answers[QStringLiteral("getActiveItemList")] = FakeReply::ok(Json::array({item}));
    answers[QStringLiteral("getStockBalanceByItemLocation")] = FakeReply::ok(Json::array({Json{{"LocationCode", "L1"}, {"OnhandQty", 2}}, Json{{"LocationCode", "L2"}, {"OnhandQty", 3}}}));
    answers[QStringLiteral("getInventoryByItemCode")] = FakeReply::ok(Json::array({Json{{"LocationCode", "L1"}, {"OnhandQty", 2}}}));
    answers[QStringLiteral("getProductsByBarcode")] = FakeReply::ok(Json{{"ItemCode", "A1"}, {"ItemDescription1", "กาแฟ"}});
    answers[QStringLiteral("getCustomers")] = FakeReply::ok(Json::array({Json{{"CustomerCode", "C1"}, {"CustomerName", "ร้านสมศรี"}}}));
    answers[QStringLiteral("pendingOrderGetList")] = FakeReply::ok(Json::array({Json{{"OrderNo", "SO1"}, {"DocType", "SALE"}, {"Status", "PENDING"}, {"ItemCount", 1}}}));
    answers[QStringLiteral("pendingOrderCancel")] = FakeReply::ok(nullptr);
    answers[QStringLiteral("stockCountGetOrderList")] = FakeReply::ok(Json::array({Json{{"orderNumber", "SC1"}, {"warehouseCode", "01"}}}));
    answers[QStringLiteral("stockCountGetLocationList")] = FakeReply::ok(Json::array({Json{{"locationCode", "L1"}, {"totalLine", 2}}}));
    answers[QStringLiteral("stockCountGetItemByLocation")] = FakeReply::ok(Json::array({Json{{"itemCode", "A1"}, {"onhandQty", 2}}}));
    answers[QStringLiteral("quickAddGetMasterData")] = FakeReply::ok(Json{{"AllowQuickAdd", true}, {"AllowSetPrice", true},
                                {"Units", Json::array({Json{{"UnitCode", "PCS"}}})},
                                {"ItemGroups", Json::array({Json{{"ItemGroupCode", "G1"}}})}});
    answers[QStringLiteral("quickAddCreateItem")] = FakeReply::ok(Json{{"ItemCode", "885"}});
    answers[QStringLiteral("updateProductImage")] = FakeReply::ok(nullptr);
    answers[QStringLiteral("stockCountGetItemByBarcode")] = FakeReply::ok(Json{{"itemCode", "A1"}, {"onhandQty", 2}});
    answers[QStringLiteral("customerDisplayGetState")] = FakeReply::ok(Json{{"Version", 2}});
    return answers;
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
        {"WifiOrderListScreen", sale, "pendingOrderGetList", ""},
        {"WifiOrderListScreen", sale, "pendingOrderCancel", "cancelOrder"},
        {"WifiOrderProductPickerScreen", receipt, "getActiveItemList", ""},
        {"WifiOrderProductPickerScreen", sale, "getStockBalanceSummary", ""},
        {"WifiOrderProductPickerScreen", sale, "getStockBalanceByItemLocation", "pick"},
        {"WifiPartnerPickerScreen", sale, "getCustomers", ""},
        {"WifiQuickAddItemScreen", none, "quickAddGetMasterData", ""},
        {"WifiQuickAddItemScreen", none, "getProductsByBarcode", "scanNewCode"},
        {"WifiQuickAddItemScreen", none, "quickAddCreateItem", "saveNewItem"},
        {"WifiStockCountOrderScreen", none, "stockCountGetOrderList", ""},
        {"WifiStockCountLocationScreen", order, "stockCountGetLocationList", ""},
        {"WifiStockCountItemListScreen", location, "stockCountGetItemByLocation", ""},
        {"WifiCustomerDisplayScreen", none, "customerDisplayGetState", ""},
        {"WifiOrderScanScreen", sale, "getProductsByBarcode", "orderScan"},
        {"WifiStockCountScanScreen", location, "stockCountGetItemByBarcode", "countScan"},
    };
    for (const Await &a : awaits) {
        for (const bool failing : {false, true}) {
            const QString row = QStringLiteral("%1 %2 %3").arg(a.page, a.held, failing ? u"fails" : u"answers");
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
    const std::map<QString, FakeReply> answers = everyAnswer();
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
        run.click(run.dialogChild(QStringLiteral("yesButton")));
    } else if (trigger == u"pick") {
        qobject_cast<WifiOrderProductPickerScreenState *>(state)->pick(0);
    } else if (trigger == u"orderScan") {
        qobject_cast<WifiOrderScanScreenState *>(state)->_lookupProduct(QStringLiteral("885"));
    } else if (trigger == u"countScan") {
        qobject_cast<WifiStockCountScanScreenState *>(state)->_onScan(QStringLiteral("885"));
    } else if (trigger == u"scanNewCode") {
        qobject_cast<WifiQuickAddItemScreenState *>(state)->_onScan(QStringLiteral("885"));
    } else if (trigger == u"saveNewItem") {
        auto *add = qobject_cast<WifiQuickAddItemScreenState *>(state);
        pc.reply(QStringLiteral("getProductsByBarcode"), FakeReply::ok(nullptr));
        TestApp::await(add->_onScan(QStringLiteral("885")));
        QCOMPARE(add->newItemCode(), QStringLiteral("885"));
        add->setName(QStringLiteral("น้ำแร่"));
        add->save();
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
}

QTEST_MAIN(CloseDuringAwaitTest)
#include "tst_close_during_await.moc"
