// The order cart screen's state against the fake PC program: the exact order sent for each
// kind, the checks before sending, every failure keeping the cart, a send whose answer never
// came settled from today's orders instead of sent twice, a send finishing after the page
// closed, a double press, the line controls and the quantity dialog's outcomes.
#include "refusing_preferences.h"
#include "test_app.h"

#include "config/settings_not_saved.h"
#include "config/wifi_config.h"
#include "core/barcode/barcode_settings.h"
#include "fake_shop_pc.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_service.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "sample_order_shop.h"
#include "screens/wifi/order/order_doc_type.h"
#include "screens/wifi/order/order_submission.h"
#include "screens/wifi/order/wifi_order_cart_screen_state.h"
#include "screens/wifi/order/wifi_order_scan_screen_state.h"
#include "theme/app_tokens.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

// Operation name used to filter the fake PC's request log, so `requestsOf(createOp).size()` counts
// how many orders reached the PC program. Each test compares that count to prove an order went out
// once, twice or not at all.
const QString createOp = QStringLiteral("pendingOrderCreate");
// Operation for today's orders. Within these tests a submit reads this list before a send, and
// again after a send that got no answer, to decide whether that send made an order.
const QString listOp = QStringLiteral("pendingOrderGetList");

// Builds the product from the sample shop's record for a Latin-1 item code, parsed with `fromJson`
// as a lookup answer would be.
WifiProductModel productOf(const char *code)
{
    return WifiProductModel::fromJson(SampleOrderShop::productOf(QString::fromLatin1(code)));
}

// A null code leaves `customerCode` as the model's default. The "partner without code" row uses
// that to show a named customer without a code is refused like no customer. `priceSeq` is the
// price level; `fillSale` passes 3.
WifiCustomerModel customer(const char *code, qint64 priceSeq)
{
    WifiCustomerModel c;
    if (code)
        c.customerCode = QString::fromLatin1(code);
    c.customerName = QStringLiteral("ร้านป้าแดง");
    c.priceSeq = priceSeq;
    return c;
}

// The fixed supplier whose code appears as SupplierCode in the receipt body, while the sale body
// sends it empty.
WifiSupplierModel supplier()
{
    WifiSupplierModel s;
    s.supplierCode = QStringLiteral("S001");
    s.supplierName = QStringLiteral("บริษัท น้ำดี จำกัด");
    return s;
}

} // namespace

// `init` gives each test, and each data row, a fresh `SampleShopRun`, and `cleanup` destroys it.
// Cart contents, the unsettled send, the dialog log and the fake PC's request log therefore never
// carry from one row to the next.
class WifiOrderCartTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SampleShopRun> m_run;
    // The run owns the app; the reference stays valid only until `cleanup` resets `m_run`.
    TestApp &app() { return *m_run->app; }
    OrderCartNotifier &cart(const QString &kind = QStringLiteral("SALE")) { return m_run->cart(kind); }
    // Awaits the device identifier the settings hold, so expected bodies can embed exactly what
    // the send put in DeviceId.
    QString deviceId() { return TestApp::await(WifiConfig::getDeviceId(app().context())); }
    // Gives an empty string when no dialog was shown at all. The quantity dialog rows with an
    // empty message rely on this to mean nothing was shown.
    QString lastMessage() { return app().dialogs().shown.isEmpty() ? QString() : app().dialogs().shown.last().message; }
    /** How often the worker was asked before a cart whose earlier send is not listed went again. */
    int resendQuestions(const OrderDocType &kind = OrderDocType::sale())
    {
        // Counts the dialogs whose text equals the resend question for this kind. Tests compare
        // the count with `creates - 1`, so every extra create must follow exactly one question,
        // and a first send is never asked.
        const QString question = OrderSubmission::resendQuestion(kind);
        return int(std::count_if(app().dialogs().shown.begin(), app().dialogs().shown.end(),
                                 [&question](const ScriptedDialogs::Shown &d) { return d.message == question; }));
    }

    void signIn() { m_run->signIn(); }
    template<class State>
    std::unique_ptr<State> open(const QString &page, const QString &kind)
    {
        // The doc type is set before `attach`, so the state already knows its kind when it joins
        // the app context.
        auto state = std::make_unique<State>();
        state->setDocTypeCode(kind);
        // The main menu is pushed only onto an empty stack. A second `open` stacks its page on the
        // first one, so a pop after success lands on the page below, as `saleOrderAsSent` expects.
        if (app().navigator().pageNames().isEmpty())
            app().navigator().push(QStringLiteral("WifiMainMenuScreen"));
        app().navigator().push(page);
        // The state is shown on the page before being attached. The caller owns the returned
        // pointer and must keep it alive while its awaited calls run.
        app().navigator().showState(state.get());
        state->attach(&app().context());
        return state;
    }
    std::unique_ptr<WifiOrderCartScreenState> openCart(const QString &kind = QStringLiteral("SALE"))
    {
        signIn();
        return open<WifiOrderCartScreenState>(QStringLiteral("WifiOrderCartScreen"), kind);
    }
    /** The sale cart's page after its send went unanswered; the PC program keeps the order only
     *  at takeHeldOrders() and can be at work on it for 900 ms from the send. */
    std::unique_ptr<WifiOrderCartScreenState> saleSentUnanswered()
    {
        // Signs in, opens the sale cart and fills it before the send that is left unanswered.
        auto page = openCart();
        fillSale();
        HttpClient &client = app().context().wifiApi().mainClient();
        // The app stops waiting for an answer after 300 ms, but treats the PC program as possibly
        // still at work until the 900 ms deadline. The 20 ms recheck interval keeps a resend's
        // rechecks of today's orders frequent within that window.
        client.options().receiveTimeout = 300ms;
        client.options().deadline = 900ms;
        app().context().wifiApi().setRecheckInterval(20ms);
        // Creates are held: the PC program neither answers nor lists the order until
        // `takeHeldOrders()`.
        m_run->shop->holdCreates();
        // Answers the confirmation question yes. After the await, the cart still holds its lines
        // and an unsettled send.
        app().dialogs().answers = {true};
        TestApp::await(page->_submit());
        // Only that send was to go unanswered: later reads answer however slow the machine is.
        client.options().receiveTimeout = WifiApiService::mainReceiveTimeout;
        return page;
    }
    /** A sale cart of two lines for the customer C001 at price level 3. */
    void fillSale()
    {
        // Two lines: A001 at location C, 12 units at 8.50, giving 102.00; and B002 with no
        // location given. `linesAsTheCardsShowThem` shows B002 priced by quantity, adding nothing
        // to the estimate.
        cart().setCustomer(customer("C001", 3));
        cart().addProduct(productOf("A001"), QStringLiteral("C"), QStringLiteral("ชั้น C"), 12);
        cart().addProduct(productOf("B002"), std::nullopt, std::nullopt, 2);
    }

private Q_SLOTS:
    // Starts the fake PC program and app for one test or row. A zero port means the fake PC is not
    // listening, and the test stops there.
    void init()
    {
        m_run = std::make_unique<SampleShopRun>();
        QVERIFY(m_run->pc->port());
    }
    void cleanup()
    {
        // Destroys the app and fake PC before the next `init` builds new ones.
        m_run.reset();
    }

    void saleOrderAsSent();
    void receiptWithLocationsAsSent();
    void linesAsTheCardsShowThem();
    // QtTest calls each `_data` slot first and runs the test of the same name once per row it
    // adds, with `QFETCH` reading that row's columns.
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void sendFailureKeepsEverything_data();
    void sendFailureKeepsEverything();
    void firstSendGoesOutWhileTodaysOrdersCannotBeRead_data();
    void firstSendGoesOutWhileTodaysOrdersCannotBeRead();
    void unansweredSendWithoutAListBefore_data();
    void unansweredSendWithoutAListBefore();
    void unansweredOrderTakenLaterIsNotSentAgain();
    void unansweredOrderAlreadyListedIsASuccess();
    void unsettledSendThatCannotBeToldKeepsTheCart_data();
    void unsettledSendThatCannotBeToldKeepsTheCart();
    void whichOrderAnUnsettledSendMade_data();
    void whichOrderAnUnsettledSendMade();
    void anUnreadableAnswerAfterTheOrderWasMade_data();
    void anUnreadableAnswerAfterTheOrderWasMade();
    void anEmptiedCartKeepsItsUnsettledSend_data();
    void anEmptiedCartKeepsItsUnsettledSend();
    void aResendWaitsForTheFirstSend_data();
    void aResendWaitsForTheFirstSend();
    void anOrderNoLongerListedIsNotSentAgainBlind_data();
    void anOrderNoLongerListedIsNotSentAgainBlind();
    void stoppingTheWaitKeepsTheCart_data();
    void stoppingTheWaitKeepsTheCart();
    void successAfterThePageClosedEmptiesTheCart();
    void doublePressSendsOnce();
    void successWithoutAnOrderNumber();
    void stepsOfALine();
    void quantityDialogOutcomes_data();
    void quantityDialogOutcomes();
    void receiptLineMovedOntoAnotherMerges();
    void clearingAsksFirst();
};

void WifiOrderCartTest::saleOrderAsSent()
{
    signIn();
    // Lines added as a worker does: the A/B/C item goes to C (the default location with stock).
    auto scan = open<WifiOrderScanScreenState>(QStringLiteral("WifiOrderScanScreen"), QStringLiteral("SALE"));
    // The customer is set in the cart before the scan page adds any line.
    cart().setCustomer(customer("C001", 3));
    TestApp::await(scan->_lookupProduct(QStringLiteral("8850001")));
    // The quantity goes in as the text a worker types; `_addToCart` turns it into the line's
    // quantity.
    scan->setQtyText(QStringLiteral("12"));
    TestApp::await(scan->_addToCart());
    TestApp::await(scan->_lookupProduct(QStringLiteral("8850002")));
    scan->setQtyText(QStringLiteral("2"));
    TestApp::await(scan->_addToCart());
    // The remark's blanks and line break are trimmed before sending: the expected body carries
    // only the words.
    cart().setRemark(QStringLiteral("  ส่งบ่ายนี้ \n"));

    // Pushed on top of the scan page, so the pop after success returns to it.
    auto page = open<WifiOrderCartScreenState>(QStringLiteral("WifiOrderCartScreen"), QStringLiteral("SALE"));
    // The single answer is for the confirmation question; no resend question comes on a first
    // send.
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    const auto requests = m_run->pc->requestsOf(createOp);
    QCOMPARE(requests.size(), size_t(1));
    // Compared byte for byte, so key order, quantities written as 12.0, the empty SupplierCode of
    // a sale and each line's location and estimated price all count.
    const QByteArray expected = QByteArrayLiteral(R"({"DeviceId":")") + deviceId().toUtf8() + QByteArrayLiteral(
        R"(","DeviceName":"Quelmar Mobile","WhouseCode":"01","UserCode":"U01","DocType":"SALE","CustomerCode":"C001",)"
        R"("SupplierCode":"","Remark":"ส่งบ่ายนี้","Items":[)"
        R"({"ItemCode":"A001","Qty":12.0,"LocationCode":"C","EstimatedPrice":8.5,"Remark":""},)"
        R"({"ItemCode":"B002","Qty":2.0,"LocationCode":"B","EstimatedPrice":22.0,"Remark":""}]})");
    QCOMPARE(requests[0].body, expected);

    // The confirmation is second to last and the success dialog last, so exactly two dialogs
    // followed the press. The question's 2 is the cart's line count.
    const auto &confirm = app().dialogs().shown[app().dialogs().shown.size() - 2];
    QCOMPARE(confirm.message, QStringLiteral("ส่งออเดอร์ 2 รายการ ใช่หรือไม่?"));
    QCOMPARE(confirm.color, QColor::fromRgba(AppTokens::ink));
    const auto &done = app().dialogs().shown.last();
    QCOMPARE(done.title, QStringLiteral("ส่งออเดอร์สำเร็จ"));
    QCOMPARE(done.message, QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QCOMPARE(done.color, QColor::fromRgba(AppTokens::success));
    QCOMPARE(done.icon, QStringLiteral("check_circle"));
    // Success empties the lines and also forgets the customer and the remark.
    QVERIFY(cart().isEmpty());
    QVERIFY(!cart().state().customer);
    QVERIFY(cart().state().remark.isEmpty());
    QCOMPARE(app().navigator().calls.last().kind, QStringLiteral("pop"));
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiOrderScanScreen"));
}

void WifiOrderCartTest::receiptWithLocationsAsSent()
{
    signIn();
    auto scan = open<WifiOrderScanScreenState>(QStringLiteral("WifiOrderScanScreen"), QStringLiteral("RECEIVE"));
    // A001 gets R-01 from the PC program's proposal, where the same item went to C on a sale.
    TestApp::await(scan->_lookupProduct(QStringLiteral("8850001"))); // the PC program proposes R-01
    scan->setQtyText(QStringLiteral("24"));
    TestApp::await(scan->_addToCart());
    TestApp::await(scan->_lookupProduct(QStringLiteral("8850002"))); // no proposal: one is chosen
    // The location choice starts before the picker is answered. The test then pops the picker with
    // the third location it was given; the expected body shows R-03 for B002.
    auto choosing = scan->_chooseLocation();
    QTRY_COMPARE(app().navigator().currentPage(), QStringLiteral("WifiLocationPickerScreen"));
    app().navigator().pop(app().navigator().calls.last().args.value("locations").toList().at(2));
    TestApp::await(std::move(choosing));
    // A decimal quantity goes through as 1.5 in the body.
    scan->setQtyText(QStringLiteral("1.5"));
    TestApp::await(scan->_addToCart());
    cart(QStringLiteral("RECEIVE")).setSupplier(supplier());

    auto page = open<WifiOrderCartScreenState>(QStringLiteral("WifiOrderCartScreen"), QStringLiteral("RECEIVE"));
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    const auto requests = m_run->pc->requestsOf(createOp);
    QCOMPARE(requests.size(), size_t(1));
    const QByteArray expected = QByteArrayLiteral(R"({"DeviceId":")") + deviceId().toUtf8() + QByteArrayLiteral(
        R"(","DeviceName":"Quelmar Mobile","WhouseCode":"01","UserCode":"U01","DocType":"RECEIVE","CustomerCode":"",)"
        R"("SupplierCode":"S001","Remark":"","Items":[)"
        R"({"ItemCode":"A001","Qty":24.0,"LocationCode":"R-01","EstimatedPrice":10.0,"Remark":""},)"
        R"({"ItemCode":"B002","Qty":1.5,"LocationCode":"R-03","EstimatedPrice":25.0,"Remark":""}]})");
    // A receipt sends an empty CustomerCode and the supplier's code. Its estimated prices, 10.0
    // and 25.0, differ from the sale's 8.5 and 22.0 for the same two items.
    QCOMPARE(requests[0].body, expected);
    QVERIFY(cart(QStringLiteral("RECEIVE")).isEmpty());
}

void WifiOrderCartTest::linesAsTheCardsShowThem()
{
    auto page = openCart();
    fillSale();
    QCOMPARE(page->lineCount(), 2);
    QAbstractListModel *lines = page->lines();
    const auto roles = lines->roleNames();
    // Looks a role up by name through `roleNames()` and reads that row's value as text. The 102.00
    // total is 8.50 times 12.
    auto value = [&](int row, const char *role) { return lines->data(lines->index(row), roles.key(role)).toString(); };
    QCOMPARE(value(0, "priceText"), QStringLiteral("8.50 x 12 = 102.00"));
    QCOMPARE(value(0, "storedAt"), QStringLiteral("ที่จัดเก็บ: ชั้น C"));
    QCOMPARE(value(0, "qtyText"), QStringLiteral("12 ขวด"));
    QCOMPARE(value(1, "priceText"), QStringLiteral("ราคาตามจำนวน (คิดที่แคชเชียร์)"));
    QCOMPARE(value(1, "storedAt"), QString());
    // The line priced by quantity adds nothing to the estimate.
    QCOMPARE(page->estimateText(), QStringLiteral("102.00"));
    QCOMPARE(page->estimateNote(), QStringLiteral("มีสินค้าราคาตามจำนวน ยอดจริงคิดที่แคชเชียร์"));
    QCOMPARE(page->partnerName(), QStringLiteral("ร้านป้าแดง"));

    // A second cart page, for receipts, is opened on top of the sale page.
    auto receipt = openCart(QStringLiteral("RECEIVE"));
    cart(QStringLiteral("RECEIVE")).addProduct(productOf("A001"), std::nullopt, std::nullopt, 3);
    // The sale model's role ids are reused here. That holds only while both pages' line models map
    // the same names to the same ids. A receipt line added with no location is flagged as missing
    // one and shows no price text.
    QCOMPARE(receipt->lines()->data(receipt->lines()->index(0), roles.key("locationMissing")).toBool(), true);
    QCOMPARE(receipt->lines()->data(receipt->lines()->index(0), roles.key("priceText")).toString(), QString());
    // No supplier chosen yet, so the partner name is empty.
    QCOMPARE(receipt->partnerName(), QString());
}

void WifiOrderCartTest::refusedBeforeSending_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cartCase");
    QTest::addColumn<QString>("message");
    QTest::newRow("no lines") << "SALE" << "empty" << "ยังไม่มีรายการสินค้าในตะกร้า";
    QTest::newRow("sale without a customer") << "SALE" << "no partner" << "กรุณาเลือกลูกค้าก่อนส่งออเดอร์";
    // A customer with a name but no code is refused with the same message as no customer at all.
    QTest::newRow("customer without a code") << "SALE" << "partner without code" << "กรุณาเลือกลูกค้าก่อนส่งออเดอร์";
    QTest::newRow("receipt without a supplier") << "RECEIVE" << "no partner" << "กรุณาเลือกผู้ขายก่อนส่งออเดอร์";
    // The message counts the lines that lack a location: here 2.
    QTest::newRow("two receipt lines without a location")
        << "RECEIVE" << "no locations"
        << "มีสินค้าที่ยังไม่มีที่จัดเก็บ 2 รายการ\nกรุณาตั้งที่จัดเก็บของสินค้าเหล่านี้ในโปรแกรมบนคอมพิวเตอร์ก่อน";
}

void WifiOrderCartTest::refusedBeforeSending()
{
    QFETCH(QString, kind);
    QFETCH(QString, cartCase);
    QFETCH(QString, message);
    auto page = openCart(kind);
    OrderCartNotifier &target = cart(kind);
    // Every case but the empty one has two lines with no location. The receipt row without a
    // supplier still expects the supplier message, so the partner check comes before the location
    // check.
    if (cartCase != u"empty") {
        target.addProduct(productOf("A001"), std::nullopt, std::nullopt, 1);
        target.addProduct(productOf("B002"), std::nullopt, std::nullopt, 1);
    }
    if (cartCase == u"partner without code")
        target.setCustomer(customer(nullptr, 1));
    if (cartCase == u"no locations")
        target.setSupplier(supplier());
    // An answer is supplied, yet only one dialog is shown: the refusal comes before the
    // confirmation question, so the answer is never used.
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(lastMessage(), message);
    QVERIFY(m_run->pc->requestsOf(createOp).empty());
    // A refused press leaves the page not busy, so the worker can press again.
    QVERIFY(!page->busy());

    if (cartCase == u"no locations") {
        // A location chosen on each line lets the order through.
        for (int line = 0; line < 2; ++line) {
            auto choosing = page->_changeLocation(line);
            QTRY_COMPARE(app().navigator().currentPage(), QStringLiteral("WifiLocationPickerScreen"));
            QCOMPARE(app().navigator().calls.last().args.value("subtitle").toString(),
                     line == 0 ? QStringLiteral("A001  •  น้ำดื่มตราช้าง 600 มล.") : QStringLiteral("B002  •  กาแฟกระป๋อง เอสเปรสโซ่"));
            app().navigator().pop(app().navigator().calls.last().args.value("locations").toList().at(line));
            TestApp::await(std::move(choosing));
        }
        // Two picks caused one read of the warehouse's location list, so the page kept it after
        // the first read.
        QCOMPARE(m_run->pc->requestsOf(QStringLiteral("stockCountGetMasterLocation")).size(), size_t(1));
        app().dialogs().answers = {true};
        // With a location on both lines and a supplier set, the same cart is sent and then
        // emptied.
        TestApp::await(page->_submit());
        QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
        QVERIFY(target.isEmpty());
    }
}

void WifiOrderCartTest::sendFailureKeepsEverything_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("message");
    // True where the request may have reached the PC program: a slow reply, a dropped connection,
    // or an answer that cannot be read.
    QTest::addColumn<bool>("unsettled"); // the order may be at the PC program
    QTest::newRow("PC switched off: nothing went out")
        << "off" << "เชื่อมต่อเครื่องคอมพิวเตอร์ไม่ได้\nตรวจสอบว่าอยู่ในวง Wi-Fi เดียวกันและเปิดโปรแกรมบนคอมพิวเตอร์อยู่"
        << false;
    // Answers that do not read: the PC program may have made the order before it failed.
    QTest::newRow("HTTP 500")
        << "500" << OrderSubmission::unreadableMessage(OrderDocType::sale(), QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)"))
        << true;
    QTest::newRow("HTML page") << "html"
                               << OrderSubmission::unreadableMessage(OrderDocType::sale(), QStringLiteral("บันทึกออเดอร์ไม่สำเร็จ"))
                               << true;
    // A result code with a message of its own is shown as given. The order is taken as not made,
    // so no unsettled send is kept.
    QTest::newRow("result code with a Thai message") << "refused" << "ลูกค้ารายนี้ถูกระงับเครดิต" << false;
    const QString mayHaveIt = QStringLiteral("ไม่ได้รับคำตอบจากเครื่องคอมพิวเตอร์ แต่เครื่องอาจได้รับออเดอร์นี้ไว้แล้ว\n"
                                             "กรุณาดูที่ \"ออเดอร์วันนี้\" ก่อน (กดส่งอีกครั้งได้ แอปจะตรวจสอบให้ก่อนส่ง)");
    QTest::newRow("too slow: sent, no answer") << "slow" << mayHaveIt << true;
    QTest::newRow("connection dropped once the order was in") << "dropped" << mayHaveIt << true;
    // No device identifier stored yet, and the settings cannot take one: nothing goes out.
    QTest::newRow("full disk: the settings refuse the device identifier") << "disk" << SettingsNotSaved::message << false;
}

void WifiOrderCartTest::sendFailureKeepsEverything()
{
    QFETCH(QString, peer);
    QFETCH(QString, message);
    QFETCH(bool, unsettled);
    auto page = openCart();
    fillSale();
    cart().setRemark(QStringLiteral("ด่วน"));
    // The whole cart state is copied so the comparison after the failure covers lines, customer
    // and remark at once.
    const OrderCartState before = cart().state();
    // Kept so the "off" case can start a new fake PC program on the same port later.
    const QString address = m_run->pc->baseUrl();
    std::shared_ptr<RefusingPreferences> fullDisk;
    if (peer == u"off")
        m_run->pc = std::make_unique<FakeShopPc>(); // that port is closed now
    else if (peer == u"disk")
        fullDisk = RefusingPreferences::installInto(app());
    else
        m_run->failWith(createOp, peer, message);
    // Slow and dropped rows end after 300 ms instead of the normal wait.
    app().context().wifiApi().mainClient().options().receiveTimeout = 300ms;
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    QCOMPARE(lastMessage(), message);
    QCOMPARE(app().dialogs().shown.last().color, QColor::fromRgba(AppTokens::checkRed));
    QCOMPARE(cart().state(), before);
    QCOMPARE(bool(cart().unsettledSend()), unsettled);
    // On a full disk not even today's orders are read. Every other row except "off" saw exactly
    // one create.
    if (peer == u"disk")
        QVERIFY(m_run->pc->requests().empty());
    else if (peer != u"off")
        QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1)); // one press, one order sent
    QVERIFY(!page->busy());
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiOrderCartScreen"));

    // The worker can send the same cart again once the PC program is back; an order that never
    // reached it (none new in today's orders) goes once more, after a question when it may have.
    if (peer == u"off") {
        // A fresh fake PC program listens on the old port, so the app's stored address reaches it
        // again.
        m_run->pc = std::make_unique<FakeShopPc>();
        QVERIFY(m_run->pc->listenLocal(QUrl(address).port()));
    }
    if (fullDisk)
        fullDisk->refuse = false;
    // A new sample shop on the current fake PC replaces any failure set up for the first press, so
    // the second send succeeds.
    m_run->shop = std::make_unique<SampleOrderShop>(*m_run->pc);
    // The log is cleared so the count below sees only the second press's requests.
    m_run->pc->clearLog();
    // The first answer confirms the send. The second answers the resend question, asked only when
    // the earlier send may have reached the PC program; otherwise it goes unused.
    app().dialogs().answers = {true, true};
    TestApp::await(page->_submit());
    QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
    QCOMPARE(resendQuestions(), unsettled ? 1 : 0);
    QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QVERIFY(cart().isEmpty());
    QVERIFY(!cart().unsettledSend());
}

void WifiOrderCartTest::firstSendGoesOutWhileTodaysOrdersCannotBeRead_data()
{
    QTest::addColumn<QString>("peer"); // what the list of today's orders answers
    QTest::newRow("a PC program without the list (404)") << "404";
    QTest::newRow("HTTP 500") << "500";
    QTest::newRow("HTML page") << "html";
    QTest::newRow("too slow") << "slow";
}

// With no earlier send to settle, an unreadable list of today's orders does not hold back the
// first send.
void WifiOrderCartTest::firstSendGoesOutWhileTodaysOrdersCannotBeRead()
{
    QFETCH(QString, peer);
    auto page = openCart();
    fillSale();
    // A 404 with an HTML body stands for a PC program that has no list operation; the other rows
    // fail the list through `failWith`.
    if (peer == u"404")
        m_run->pc->reply(listOp, FakeReply::raw(404, QByteArrayLiteral("<html>Not Found</html>")));
    else
        m_run->failWith(listOp, peer);
    app().context().wifiApi().mainClient().options().receiveTimeout = 300ms;
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    // Today's orders were read once before the send, and the send still went and succeeded.
    QCOMPARE(m_run->pc->requestsOf(listOp).size(), size_t(1));
    QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ส่งออเดอร์สำเร็จ"));
    QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QVERIFY(cart().isEmpty());
    // A send that was answered leaves no unsettled send.
    QVERIFY(!cart().unsettledSend());
}

void WifiOrderCartTest::unansweredSendWithoutAListBefore_data()
{
    // Today's orders could not be read before the first send, whose answer then never came.
    QTest::addColumn<QString>("after");   // what today's orders show from then on
    QTest::addColumn<QString>("message"); // after the time-out
    QTest::addColumn<int>("creates");     // once the worker pressed send again
    // The message after the time-out when today's orders could not be read before the send.
    const QString mayHaveIt = OrderSubmission::unsettledMessage(OrderDocType::sale());
    QTest::newRow("none of its size: sent again once the PC program cannot take it any more")
        << "none" << mayHaveIt << 2;
    // An order of the cart's size could be this send or one made earlier, since nothing was read
    // before the send. The worker is told its number, SO-1, and nothing is sent.
    QTest::newRow("one of its size, maybe an older one: the worker looks, nothing sent again")
        << "one" << OrderSubmission::ambiguousMessage(OrderDocType::sale(), {QStringLiteral("SO-1")}, false) << 1;
    QTest::newRow("still unreadable: nothing sent again") << "unreadable" << mayHaveIt << 1;
}

void WifiOrderCartTest::unansweredSendWithoutAListBefore()
{
    QFETCH(QString, after);
    QFETCH(QString, message);
    QFETCH(int, creates);
    auto page = openCart();
    fillSale();
    // SO-1 has the cart's two lines; SO-2 has one line and never matches.
    const Json sameSize{{"OrderNo", "SO-1"}, {"DocType", "SALE"}, {"Status", "PENDING"}, {"ItemCount", 2}};
    const Json otherSize{{"OrderNo", "SO-2"}, {"DocType", "SALE"}, {"Status", "PENDING"}, {"ItemCount", 1}};
    // A shared counter lets the handler count its reads and the test compare them later. The first
    // read, before the first send, always answers 404; later reads depend on the row.
    auto reads = std::make_shared<int>(0);
    m_run->pc->on(listOp, [reads, after, sameSize, otherSize](const FakeRequest &) {
        if ((*reads)++ == 0 || after == u"unreadable")
            return FakeReply::raw(404, QByteArrayLiteral("<html>Not Found</html>"));
        return FakeReply::ok(after == u"one" ? Json::array({sameSize, otherSize}) : Json::array({otherSize}));
    });
    // Creates are never answered, so the first send ends at the time-out.
    m_run->pc->reply(createOp, FakeReply::noAnswer());
    HttpClient &client = app().context().wifiApi().mainClient();
    client.options().receiveTimeout = 300ms;
    client.options().deadline = 900ms;
    app().context().wifiApi().setRecheckInterval(20ms);
    app().dialogs().answers = {true};
    // First press: list unreadable, send unanswered, so the cart and an unsettled send stay.
    TestApp::await(page->_submit());
    QCOMPARE(lastMessage(), message);
    QCOMPARE(cart().state().itemCount(), 2);
    QVERIFY(cart().unsettledSend());

    // The next press reads today's orders again before anything goes; the same cart goes again
    // only once the worker said yes.
    m_run->pc->reply(createOp, FakeReply::ok("SO-7"));
    const int readsBefore = *reads;
    app().dialogs().answers = {true, true};
    TestApp::await(page->_submit());
    // The counter grew, so the second press read today's orders again before deciding.
    QVERIFY(*reads > readsBefore);
    // Two creates mean one question was asked before the second; one create means none was.
    QCOMPARE(int(m_run->pc->requestsOf(createOp).size()), creates);
    QCOMPARE(resendQuestions(), creates - 1);
    // When nothing went again, the cart and its unsettled send are both kept for the next press.
    if (creates == 1) {
        QCOMPARE(cart().state().itemCount(), 2);
        QVERIFY(cart().unsettledSend());
        return;
    }
    QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-7\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QVERIFY(cart().isEmpty());
}

// Checks that an order the PC program took after the app gave up on its answer is found, not sent
// twice.
void WifiOrderCartTest::unansweredOrderTakenLaterIsNotSentAgain()
{
    auto page = openCart();
    fillSale();
    app().context().wifiApi().mainClient().options().receiveTimeout = 300ms;
    m_run->shop->holdCreates(); // the PC program keeps the order only after the app gave up
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    // The first press ends with the unsettled message; the held order is not listed yet.
    QCOMPARE(lastMessage(), OrderSubmission::unsettledMessage(OrderDocType::sale()));
    QCOMPARE(cart().state().itemCount(), 2);
    QVERIFY(cart().unsettledSend());

    // The PC program now keeps and lists SO-0001.
    QCOMPARE(m_run->shop->takeHeldOrders(), QStringList{QStringLiteral("SO-0001")});
    app().dialogs().answers = {true};
    // The second press finds SO-0001 new in today's orders and matching the cart. It is reported
    // as this cart's order, with no second create.
    TestApp::await(page->_submit());
    QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1)); // not sent a second time
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ส่งออเดอร์สำเร็จ"));
    QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QVERIFY(cart().isEmpty());
    QVERIFY(!cart().unsettledSend());
    QCOMPARE(app().navigator().calls.last().kind, QStringLiteral("pop"));
}

void WifiOrderCartTest::unansweredOrderAlreadyListedIsASuccess()
{
    auto page = openCart(QStringLiteral("RECEIVE"));
    OrderCartNotifier &receipt = cart(QStringLiteral("RECEIVE"));
    receipt.setSupplier(supplier());
    receipt.addProduct(productOf("A001"), QStringLiteral("R-01"), QStringLiteral("ชั้นรับ 1"), 4);
    app().context().wifiApi().mainClient().options().receiveTimeout = 300ms;
    // The order is made at once and listed, but the answer is never sent.
    m_run->shop->holdCreates(true); // kept at once; only the answer is lost
    app().dialogs().answers = {true};
    // One press is enough: after the time-out, the new order in today's list settles the send as a
    // success.
    TestApp::await(page->_submit());
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ส่งออเดอร์สำเร็จ"));
    QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QVERIFY(receipt.isEmpty());
    QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
    // Today's orders read just before the send and once after its time-out.
    QCOMPARE(m_run->pc->requestsOf(QStringLiteral("pendingOrderGetList")).size(), size_t(2));
}

void WifiOrderCartTest::unsettledSendThatCannotBeToldKeepsTheCart_data()
{
    QTest::addColumn<QString>("after"); // today's orders after the time-out
    QTest::addColumn<QString>("message");
    QTest::newRow("today's orders unreadable") << "unreadable" << OrderSubmission::unsettledMessage(OrderDocType::sale());
    QTest::newRow("two new orders of two lines")
        << "two" << "พบออเดอร์ใหม่ที่อาจเป็นออเดอร์นี้ 2 รายการ (SO-8, SO-9)\nแอปจึงยังไม่ส่งซ้ำ กรุณาตรวจสอบที่ \"ออเดอร์วันนี้\"";
}

// Checks that when it cannot be told whether the unanswered send made an order, the cart is kept
// and nothing is sent.
void WifiOrderCartTest::unsettledSendThatCannotBeToldKeepsTheCart()
{
    QFETCH(QString, after);
    QFETCH(QString, message);
    auto page = openCart();
    fillSale();
    // Before the send one older order of two lines; after it, two new ones as well (or nothing readable).
    const Json old{{"OrderNo", "SO-1"}, {"DocType", "SALE"}, {"Status", "PENDING"}, {"ItemCount", 2}};
    // After the send the list holds the old order plus SO-8 and SO-9, copies of it with new
    // numbers. Both match the kind and the two lines, so either could be this send's.
    Json later = Json::array({old});
    for (const char *number : {"SO-8", "SO-9"}) {
        Json order = old;
        order["OrderNo"] = number;
        later.push_back(order);
    }
    auto reads = std::make_shared<int>(0);
    // The first read, before the send, shows only the old order. Later reads give an HTML page
    // with status 200 for the unreadable row, or the three orders.
    m_run->pc->on(QStringLiteral("pendingOrderGetList"), [reads, old, later, after](const FakeRequest &) {
        if ((*reads)++ == 0)
            return FakeReply::ok(Json::array({old}));
        if (after == u"unreadable")
            return FakeReply::raw(200, QByteArrayLiteral("<html></html>"));
        return FakeReply::ok(later);
    });
    m_run->pc->reply(createOp, FakeReply::noAnswer());
    app().context().wifiApi().mainClient().options().receiveTimeout = 300ms;
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    // Two candidates give the message naming both numbers; an unreadable list gives the unsettled
    // message.
    QCOMPARE(lastMessage(), message);
    QCOMPARE(cart().state().itemCount(), 2);
    QVERIFY(cart().unsettledSend());

    // The next press looks again and, still unable to tell, sends nothing.
    if (after == u"two") {
        app().dialogs().answers = {true};
        TestApp::await(page->_submit());
        QCOMPARE(lastMessage(), message);
        QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
        QCOMPARE(cart().state().itemCount(), 2);

        // Emptied and filled with another order: told once, then that order goes.
        app().dialogs().answers = {true};
        // The cart is emptied, with the question answered yes, and refilled with a one-line order
        // of C003.
        TestApp::await(page->_clearAll());
        cart().setCustomer(customer("C001", 3));
        cart().addProduct(productOf("C003"), std::nullopt, std::nullopt, 1);
        // Creates now answer SO-10.
        m_run->pc->reply(createOp, FakeReply::ok("SO-10"));
        app().dialogs().answers = {true};
        // The first press after the refill repeats the message once more and sends nothing, but it
        // drops the unsettled send.
        TestApp::await(page->_submit());
        QCOMPARE(lastMessage(), message);
        QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
        QVERIFY(!cart().unsettledSend());
        app().dialogs().answers = {true};
        // The next press sends the new cart as an ordinary order: the second create overall,
        // answered SO-10.
        TestApp::await(page->_submit());
        QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(2));
        QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-10\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    }
}

void WifiOrderCartTest::whichOrderAnUnsettledSendMade_data()
{
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<bool>("counts");
    const Json fresh{{"OrderNo", "SO-5"}, {"DocType", "SALE"}, {"Status", "PENDING"}, {"ItemCount", 2}};
    // Copies the fresh order and removes the key when given null, or sets it otherwise. The copy
    // is dumped to bytes for the data row.
    auto with = [&fresh](const char *key, const Json &value) {
        Json changed = fresh;
        if (value.is_null())
            changed.erase(key);
        else
            changed[key] = value;
        return dumpJson(changed);
    };
    // A new number, the sale kind, PENDING and two lines match the first send's two lines.
    QTest::newRow("new, same kind and line count") << dumpJson(fresh) << true;
    // A CLOSED order still counts, but a CANCELLED one does not.
    QTest::newRow("closed at the cashier already") << with("Status", "CLOSED") << true;
    QTest::newRow("no kind given") << with("DocType", nullptr) << true;
    // Three lines match the second attempt, which had three; one line matches neither attempt, so
    // it does not count.
    QTest::newRow("the line count of the second send") << with("ItemCount", 3) << true;
    // SO-1 is in the set of orders listed before the first send, so it cannot be this send's.
    QTest::newRow("listed before the first send") << with("OrderNo", "SO-1") << false;
    QTest::newRow("another line count") << with("ItemCount", 1) << false;
    QTest::newRow("another kind") << with("DocType", "RECEIVE") << false;
    QTest::newRow("cancelled") << with("Status", "CANCELLED") << false;
    QTest::newRow("no number") << with("OrderNo", nullptr) << false;
}

void WifiOrderCartTest::whichOrderAnUnsettledSendMade()
{
    QFETCH(QByteArray, order);
    QFETCH(bool, counts);
    // The unsettled send is built directly: SO-1 listed before it, and two attempts of 2 and 3
    // lines. Each row tests one listed order against it.
    UnsettledOrderSend unsettled;
    unsettled.ordersBefore = QSet<QString>{QStringLiteral("SO-1")};
    OrderCartState first;
    first.lines.resize(2);
    OrderCartState second;
    second.lines.resize(3);
    unsettled.attempts = {first, second};
    const std::vector<WifiPendingOrderModel> today{WifiPendingOrderModel::fromJson(parseJson(order))};
    // A single candidate gives size 1 and none gives 0, matching the bool converted to `size_t`.
    QCOMPARE(OrderSubmission::candidatesOf(today, unsettled, QStringLiteral("SALE")).size(), size_t(counts));
}

void WifiOrderCartTest::anUnreadableAnswerAfterTheOrderWasMade_data()
{
    QTest::addColumn<QString>("answer");     // what the send hears once the order is made
    QTest::addColumn<bool>("listedAtOnce");  // the order shows in today's orders at once
    QTest::addColumn<QString>("message");    // after the first press
    // Builds the unsettled message for a sale from a UTF-8 error text.
    const auto mayHaveIt = [](const char *text) {
        return OrderSubmission::unreadableMessage(OrderDocType::sale(), QString::fromUtf8(text));
    };
    const QString sent = QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย");
    // When the order shows at once, the recheck after the unreadable answer finds it and the first
    // press already succeeds.
    QTest::newRow("an HTML page, the order listed") << "html" << true << sent;
    QTest::newRow("status 500, the order listed") << "500" << true << sent;
    QTest::newRow("an HTML page, the order listed later") << "html" << false << mayHaveIt("บันทึกออเดอร์ไม่สำเร็จ");
    QTest::newRow("status 500, the order listed later") << "500" << false << mayHaveIt("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)");
}

void WifiOrderCartTest::anUnreadableAnswerAfterTheOrderWasMade()
{
    QFETCH(QString, answer);
    QFETCH(bool, listedAtOnce);
    QFETCH(QString, message);
    auto page = openCart();
    // An order of five lines.
    cart().setCustomer(customer("C001", 3));
    for (const char *location : {"A", "B", "C"})
        cart().addProduct(productOf("A001"), QString::fromLatin1(location), QString(), 1);
    cart().addProduct(productOf("B002"), std::nullopt, std::nullopt, 2);
    cart().addProduct(productOf("C003"), std::nullopt, std::nullopt, 3);
    QCOMPARE(cart().state().itemCount(), 5);
    // Creates make the order and then answer with the row's failure. `listedAtOnce` decides
    // whether the order shows in today's list straight away.
    m_run->shop->answerCreatesWith(*FakeReply::failure(answer), listedAtOnce);
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    QCOMPARE(lastMessage(), message);
    // Not yet listed: the message is red, and the five lines and the unsettled send stay.
    if (!listedAtOnce) {
        QCOMPARE(app().dialogs().shown.last().color, QColor::fromRgba(AppTokens::checkRed));
        QCOMPARE(cart().state().itemCount(), 5);
        QVERIFY(cart().unsettledSend());

        // The PC program lists it now; the worker sends again: found, not made twice.
        m_run->shop->takeHeldOrders(false);
        m_run->shop->answerCreatesAtOnce();
        app().dialogs().answers = {true};
        TestApp::await(page->_submit());
        QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    }
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ส่งออเดอร์สำเร็จ"));
    // One create in either case: the order was never made twice.
    QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
    QVERIFY(cart().isEmpty());
    QVERIFY(!cart().unsettledSend());
}

void WifiOrderCartTest::anEmptiedCartKeepsItsUnsettledSend_data()
{
    QTest::addColumn<QString>("refill");  // the cart after it was emptied: the same order, or another
    QTest::addColumn<bool>("taken");      // the PC program took the unanswered order meanwhile
    QTest::addColumn<QString>("message"); // after the next press
    QTest::addColumn<int>("creates");
    const QString earlierSent = QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย");
    // The same lines again are matched to SO-0001, which the PC program has taken by then; that
    // order is reported as theirs.
    QTest::newRow("the same lines typed again: the earlier order is theirs") << "same" << true << earlierSent << 1;
    QTest::newRow("another order: told, nothing sent this time")
        << "other" << true << OrderSubmission::earlierOrderArrivedMessage(OrderDocType::sale(), QStringLiteral("SO-0001")) << 1;
    // Never taken: the same lines go again once the deadline has passed, after the resend
    // question, making a second create.
    QTest::newRow("the earlier order never taken: sent once the PC cannot take it any more")
        << "same" << false << earlierSent << 2;
    // The same lines for another warehouse are another order.
    QTest::newRow("the same lines in another warehouse: told, nothing sent this time")
        << "elsewhere" << true << OrderSubmission::earlierOrderArrivedMessage(OrderDocType::sale(), QStringLiteral("SO-0001"))
        << 1;
}

void WifiOrderCartTest::anEmptiedCartKeepsItsUnsettledSend()
{
    QFETCH(QString, refill);
    QFETCH(bool, taken);
    QFETCH(QString, message);
    QFETCH(int, creates);
    // Starts from a sale whose one send is held unanswered, with 300 ms to answer and a 900 ms
    // deadline.
    auto page = saleSentUnanswered();
    QCOMPARE(lastMessage(), OrderSubmission::unsettledMessage(OrderDocType::sale()));

    // The worker empties the cart, believing the order lost, and fills it again.
    app().dialogs().answers = {true};
    // Clearing empties the lines but keeps the unsettled send, so the next press still settles it.
    TestApp::await(page->_clearAll());
    QVERIFY(cart().isEmpty());
    QVERIFY(cart().unsettledSend());
    // Switching the app to warehouse 02 makes the same lines a different order from the one sent
    // for the first warehouse.
    if (refill == u"elsewhere") {
        WifiWarehouseModel back;
        back.whouseCode = QStringLiteral("02");
        back.whouseName = QStringLiteral("หลังร้าน");
        app().context().state().setWifiWarehouse(back);
    }
    // The same two lines, or a one-line order of C003.
    if (refill != u"other") {
        fillSale();
    } else {
        cart().setCustomer(customer("C001", 3));
        cart().addProduct(productOf("C003"), std::nullopt, std::nullopt, 1);
    }
    if (taken)
        m_run->shop->takeHeldOrders(false);
    // From here on, creates are answered at once.
    m_run->shop->answerCreatesAtOnce();
    // Confirmation first; the second answer serves the resend question when one is asked.
    app().dialogs().answers = {true, true};
    TestApp::await(page->_submit());
    QCOMPARE(lastMessage(), message);
    QCOMPARE(int(m_run->pc->requestsOf(createOp).size()), creates);
    // Asked only before the same order went again.
    QCOMPARE(resendQuestions(), taken ? 0 : 1);
    // In every row the press settles the unsettled send, whatever became of it.
    QVERIFY(!cart().unsettledSend());
    if (refill == u"same") {
        QVERIFY(cart().isEmpty());
        return;
    }
    // The other order stays for the worker to look; sent on the next press, as a new order.
    QCOMPARE(cart().state().itemCount(), refill == u"other" ? 1 : 2);
    app().dialogs().answers = {true};
    // A plain press now sends it as a new order, numbered SO-0002.
    TestApp::await(page->_submit());
    QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(2));
    QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-0002\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QVERIFY(cart().isEmpty());
}

void WifiOrderCartTest::aResendWaitsForTheFirstSend_data()
{
    // A PC program that takes longer over an order than the app waits for its answer (300 ms
    // here for 60 s), within the deadline of a whole request (three time-outs, as 180 s are).
    QTest::addColumn<QString>("pc");      // what the PC program does with the first send
    // The deadline of a whole request, after which the first send can no longer be at work.
    QTest::addColumn<int>("deadlineMs"); // of a whole request
    QTest::addColumn<int>("creates");     // requests that reach the PC program
    // The order is made 550 ms after the send. That is past the 300 ms time-out but within the 900
    // ms deadline, so the resend finds it with one create.
    QTest::newRow("taken after the time-out, resent at once") << "takes it late" << 900 << 1;
    // A 10 s deadline keeps the resend waiting long enough for the test to release the held order
    // while it waits.
    QTest::newRow("taken while the resend waits") << "takes it while the resend waits" << 10'000 << 1;
    // Never taken: the resend waits until the 1500 ms deadline is past, then sends a second
    // create.
    QTest::newRow("never taken: sent once the deadline passed") << "never takes it" << 1'500 << 2;
}

void WifiOrderCartTest::aResendWaitsForTheFirstSend()
{
    QFETCH(QString, pc);
    QFETCH(int, deadlineMs);
    QFETCH(int, creates);
    auto page = openCart();
    fillSale();
    HttpClient &client = app().context().wifiApi().mainClient();
    client.options().receiveTimeout = 300ms;
    client.options().deadline = std::chrono::milliseconds(deadlineMs);
    app().context().wifiApi().setRecheckInterval(20ms);
    // The fake PC makes the order 550 ms after the request arrives.
    if (pc == u"takes it late")
        m_run->shop->createLater(550ms);
    else
        m_run->shop->holdCreates();
    // Measures from the first send, to prove the "never" row's resend waited out the deadline.
    QElapsedTimer sinceFirstSend;
    sinceFirstSend.start();
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    QCOMPARE(lastMessage(), OrderSubmission::unsettledMessage(OrderDocType::sale()));
    QVERIFY(cart().unsettledSend());

    // Sent again at once: today's orders hold nothing of it yet.
    if (pc.startsWith(u"never"))
        m_run->shop = std::make_unique<SampleOrderShop>(*m_run->pc); // answers the next order at once
    app().dialogs().answers = {true, true};
    // Not awaited, so the waiting note and stop button can be checked while the resend is still
    // running.
    auto resend = page->_submit();
    if (pc.endsWith(u"waits")) {
        // While waiting, the page stays busy, shows the waiting note and offers a stop button.
        // Releasing the held order here lets the waiting resend find it.
        QTRY_COMPARE(page->busyNote(), OrderSubmission::waitingNote);
        QCOMPARE(page->busyStopText(), QStringLiteral("หยุดรอ"));
        QVERIFY(page->busy());
        QCOMPARE(m_run->shop->takeHeldOrders(false), QStringList{QStringLiteral("SO-0001")});
    }
    TestApp::await(std::move(resend));
    QCOMPARE(int(m_run->pc->requestsOf(createOp).size()), creates);
    QCOMPARE(resendQuestions(), creates - 1);
    // The second create came no sooner than the deadline after the first send.
    if (pc.startsWith(u"never"))
        QVERIFY2(sinceFirstSend.elapsed() >= deadlineMs, "sent again before the first send could have been taken");
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ส่งออเดอร์สำเร็จ"));
    QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QVERIFY(cart().isEmpty());
    QVERIFY(!cart().unsettledSend());
    // The note and the stop text are cleared once the press is done.
    QVERIFY(page->busyNote().isEmpty());
    QVERIFY(page->busyStopText().isEmpty());
}

void WifiOrderCartTest::anOrderNoLongerListedIsNotSentAgainBlind_data()
{
    // The first send's answer never came; the PC program kept the order in the end.
    QTest::addColumn<bool>("dropped"); // today's list no longer shows it (a new day, billed already)
    QTest::addColumn<bool>("resend");  // the worker's answer to the question
    // Dropped from the list and the worker answers no: nothing is sent.
    QTest::newRow("not listed, the worker says no: nothing sent") << true << false;
    QTest::newRow("not listed, the worker says yes: sent once") << true << true;
    // Still listed: matched as the one sent, with no question.
    QTest::newRow("listed: taken as the one sent, nothing asked") << false << false;
}

void WifiOrderCartTest::anOrderNoLongerListedIsNotSentAgainBlind()
{
    QFETCH(bool, dropped);
    QFETCH(bool, resend);
    auto page = saleSentUnanswered();
    QCOMPARE(lastMessage(), OrderSubmission::unsettledMessage(OrderDocType::sale()));
    // The PC program now keeps SO-0001.
    QCOMPARE(m_run->shop->takeHeldOrders(false), QStringList{QStringLiteral("SO-0001")});
    // A new day removes SO-0001 from today's list, so the app cannot find it.
    if (dropped)
        m_run->shop->startNewDay();
    m_run->shop->answerCreatesAtOnce();
    // Copied to show that a "no" leaves the cart exactly as it was.
    const OrderCartState before = cart().state();

    // The confirmation is answered yes; the second answer is the worker's reply to the resend
    // question.
    app().dialogs().answers = {true, resend};
    TestApp::await(page->_submit());
    // SO-0001 is still listed: taken as this send's order with no question and no second create.
    if (!dropped) {
        QCOMPARE(resendQuestions(), 0);
        QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
        QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
        QVERIFY(cart().isEmpty());
        return;
    }
    // Once the PC program can no longer be at work on the first send, the worker is asked.
    QCOMPARE(resendQuestions(), 1);
    // After a yes the success dialog follows the question, which is then second to last. After a
    // no, the question is last.
    const int question = int(app().dialogs().shown.size()) - (resend ? 2 : 1);
    // A confirmation drawn in the warning colour.
    QCOMPARE(app().dialogs().shown[question].kind, QStringLiteral("confirm"));
    QCOMPARE(app().dialogs().shown[question].color, QColor::fromRgba(AppTokens::warning));
    QVERIFY(!page->busy());
    // On a no, nothing goes out. The cart, its unsettled send and the page all stay.
    if (!resend) {
        QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
        QCOMPARE(cart().state(), before);
        QVERIFY(cart().unsettledSend());
        QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiOrderCartScreen"));
        return;
    }
    // On a yes, the same cart goes again as a second create and is answered SO-0002.
    QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(2));
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ส่งออเดอร์สำเร็จ"));
    QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-0002\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QVERIFY(cart().isEmpty());
    QVERIFY(!cart().unsettledSend());
}

void WifiOrderCartTest::stoppingTheWaitKeepsTheCart_data()
{
    QTest::addColumn<bool>("pageCloses"); // instead of the worker stopping the wait
    QTest::newRow("the worker stops waiting") << false;
    QTest::newRow("the page closes") << true;
}

void WifiOrderCartTest::stoppingTheWaitKeepsTheCart()
{
    QFETCH(bool, pageCloses);
    auto page = openCart();
    fillSale();
    HttpClient &client = app().context().wifiApi().mainClient();
    client.options().receiveTimeout = 300ms;
    // A 10 s deadline keeps the resend waiting long past the test's point of stopping it.
    client.options().deadline = 10s;
    app().context().wifiApi().setRecheckInterval(20ms);
    m_run->shop->holdCreates();
    app().dialogs().answers = {true};
    // The first send goes unanswered and the cart keeps an unsettled send.
    TestApp::await(page->_submit());
    const OrderCartState sent = cart().state();
    // Dialogs so far; the resend must add only its confirmation question.
    const int shown = int(app().dialogs().shown.size());

    app().dialogs().answers = {true};
    // Started, not awaited, so the wait can be ended from outside.
    auto resend = page->_submit();
    // The stop button appears once the resend is waiting.
    QTRY_COMPARE(page->busyStopText(), QStringLiteral("หยุดรอ"));
    // Closing the page ends the wait the same way the stop button does.
    if (pageCloses)
        app().navigator().pop();
    else
        page->stopWaiting();
    TestApp::await(std::move(resend));
    QVERIFY(!page->busy());
    QVERIFY(page->busyStopText().isEmpty());
    // Stopping shows no result dialog, only the question already asked.
    QCOMPARE(int(app().dialogs().shown.size()), shown + 1); // the send question, nothing after it
    QCOMPARE(cart().state(), sent);
    QVERIFY(cart().unsettledSend());
    QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
    if (pageCloses)
        return;

    // Pressed again once the PC program has taken it: found, not sent.
    m_run->shop->takeHeldOrders(false);
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
    QCOMPARE(lastMessage(), QStringLiteral("เลขออเดอร์ SO-0001\nส่งให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QVERIFY(cart().isEmpty());
}

void WifiOrderCartTest::successAfterThePageClosedEmptiesTheCart()
{
    auto page = openCart();
    fillSale();
    // The create answers SO-7 after a 300 ms delay, leaving time to close the page first.
    m_run->pc->on(createOp, [](const FakeRequest &) { return FakeReply::ok("SO-7").after(300); });
    app().dialogs().answers = {true};
    auto sending = page->_submit();
    // Waits until the request has reached the PC program before the page goes.
    QTRY_COMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
    app().navigator().pop(); // the page went while the PC program was still answering
    const int shown = int(app().dialogs().shown.size());
    TestApp::await(std::move(sending));
    // The success still empties the cart and forgets the customer though the page is gone, and no
    // dialog appears.
    QVERIFY(cart().isEmpty());
    QVERIFY(!cart().state().customer);
    QCOMPARE(int(app().dialogs().shown.size()), shown); // a closed page shows nothing
}

void WifiOrderCartTest::doublePressSendsOnce()
{
    auto page = openCart();
    fillSale();
    m_run->pc->on(createOp, [](const FakeRequest &) { return FakeReply::ok("SO-8").after(200); });
    // The confirmation question stays open until `release`, so a second press can arrive while it
    // is up.
    app().dialogs().holdOpen = true;
    // `submit` starts a send without returning anything to await.
    page->submit();
    QTRY_VERIFY(app().dialogs().isHolding());
    // Ignored: the question from the first press is still open.
    page->submit(); // a second press while the question is open
    app().dialogs().release(true);
    // Once the answer is yes, the page turns busy while the delayed create is on its way.
    QTRY_VERIFY(page->busy());
    // Ignored while busy.
    page->submit(); // and one while the order is on its way
    QTRY_VERIFY(!page->busy());
    // One create and one confirmation: both extra presses were dropped.
    QCOMPARE(m_run->pc->requestsOf(createOp).size(), size_t(1));
    QCOMPARE(std::count_if(app().dialogs().shown.begin(), app().dialogs().shown.end(),
                           [](const auto &d) { return d.kind == u"confirm"; }),
             1);
    QVERIFY(cart().isEmpty());
}

void WifiOrderCartTest::successWithoutAnOrderNumber()
{
    auto page = openCart();
    fillSale();
    // An envelope with result code 100 and no order number counts as success. The message carries
    // no number and the cart is still emptied.
    m_run->pc->reply(createOp, FakeReply::envelope(QStringLiteral("100")));
    app().dialogs().answers = {true};
    TestApp::await(page->_submit());
    QCOMPARE(lastMessage(), QStringLiteral("ส่งออเดอร์ให้เครื่องคอมพิวเตอร์เรียบร้อย"));
    QVERIFY(cart().isEmpty());
}

void WifiOrderCartTest::stepsOfALine()
{
    auto page = openCart();
    cart().addProduct(productOf("A001"), std::nullopt, std::nullopt, 5);
    // 5 plus one step gives 6.
    page->stepQty(0, 1);
    QCOMPARE(cart().state().lines[0].qty, 6.0);
    cart().updateQty(0, 1);
    // At 1, a step down stays at 1: it neither removes the line nor asks anything.
    page->stepQty(0, -1);
    QCOMPARE(cart().state().lines[0].qty, 1.0);
    // A line merged above the maximum (600 + 600) can still come down, not go up.
    cart().updateQty(0, 1200);
    // At 1200, a step up is refused and a step down gives 1199.
    page->stepQty(0, 1);
    QCOMPARE(cart().state().lines[0].qty, 1200.0);
    page->stepQty(0, -1);
    QCOMPARE(cart().state().lines[0].qty, 1199.0);
    // No step showed a dialog.
    QVERIFY(app().dialogs().shown.isEmpty());
}

void WifiOrderCartTest::quantityDialogOutcomes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("removeAnswer");
    QTest::addColumn<QString>("message");
    // -1 is the row's way to say the line must be gone.
    QTest::addColumn<double>("qty"); // -1: the line is gone
    QTest::newRow("a new quantity") << "7" << true << false << "" << 7.0;
    // Blanks are trimmed and the decimal is taken: 2.25.
    QTest::newRow("a decimal with blanks") << " 2.25 " << true << false << "" << 2.25;
    // Zero and a negative number both ask before removing. Yes removes the line; no keeps 5.
    QTest::newRow("zero asks; yes removes") << "0" << true << true << "ต้องการลบ \"น้ำดื่มตราช้าง 600 มล.\" ออกจากตะกร้า ใช่หรือไม่?" << -1.0;
    QTest::newRow("negative asks; no keeps") << "-1" << true << false << "ต้องการลบ \"น้ำดื่มตราช้าง 600 มล.\" ออกจากตะกร้า ใช่หรือไม่?" << 5.0;
    // 1000 is above the 999 maximum, so the quantity stays 5.
    QTest::newRow("above the maximum") << "1000" << true << false << "จำนวนต้องไม่เกิน 999" << 5.0;
    QTest::newRow("a comma is no number") << "1,5" << true << false << "กรุณาป้อนจำนวนเป็นตัวเลข" << 5.0;
    // Even a cancelled dialog warns when its text is not a number. A cancelled valid number
    // changes nothing and shows nothing.
    QTest::newRow("cancelled with text that is no number") << "abc" << false << false << "กรุณาป้อนจำนวนเป็นตัวเลข" << 5.0;
    QTest::newRow("cancelled with a number") << "7" << false << false << "" << 5.0;
    // A blank field, confirmed, changes nothing and shows nothing.
    QTest::newRow("an empty field") << "  " << true << false << "" << 5.0;
}

void WifiOrderCartTest::quantityDialogOutcomes()
{
    QFETCH(QString, text);
    QFETCH(bool, confirmed);
    QFETCH(bool, removeAnswer);
    QFETCH(QString, message);
    QFETCH(double, qty);
    auto page = openCart();
    cart().addProduct(productOf("A001"), std::nullopt, std::nullopt, 5);
    // The dialog's setup: the product name as title, a label with the unit, and the current
    // quantity as text.
    const QVariantMap dialog = page->qtyDialogOf(0);
    QCOMPARE(dialog.value("title").toString(), QStringLiteral("น้ำดื่มตราช้าง 600 มล."));
    QCOMPARE(dialog.value("label").toString(), QStringLiteral("จำนวน (ขวด)"));
    QCOMPARE(dialog.value("text").toString(), QStringLiteral("5"));
    // This answer is used only when removal is asked.
    app().dialogs().answers = {removeAnswer};
    TestApp::await(page->_qtyEdited(0, text, confirmed));
    // An empty expected message means no dialog was shown at all.
    QCOMPARE(lastMessage(), message);
    if (qty < 0)
        QVERIFY(cart().isEmpty());
    else
        QCOMPARE(cart().state().lines[0].qty, qty);
}

// Checks that moving a receipt line to a location another line of the same item already has merges
// the two.
void WifiOrderCartTest::receiptLineMovedOntoAnotherMerges()
{
    auto page = openCart(QStringLiteral("RECEIVE"));
    OrderCartNotifier &receipt = cart(QStringLiteral("RECEIVE"));
    // The same item twice: 2 units at R-01, and 3 units with no location.
    receipt.addProduct(productOf("A001"), QStringLiteral("R-01"), QStringLiteral("ชั้นรับ 1"), 2);
    receipt.addProduct(productOf("A001"), std::nullopt, std::nullopt, 3);
    QCOMPARE(page->lineCount(), 2);
    auto choosing = page->_changeLocation(1);
    QTRY_COMPARE(app().navigator().currentPage(), QStringLiteral("WifiLocationPickerScreen"));
    app().navigator().pop(app().navigator().calls.last().args.value("locations").toList().at(0));
    TestApp::await(std::move(choosing));
    QCOMPARE(page->lineCount(), 1);
    QCOMPARE(receipt.state().lines[0].qty, 5.0);

    // A list that cannot be read says so and is asked for again next time.
    m_run->pc->reply(QStringLiteral("stockCountGetMasterLocation"), FakeReply::raw(200, QByteArrayLiteral("<html></html>")));
    // A fresh page must read the list itself.
    auto fresh = openCart(QStringLiteral("RECEIVE"));
    TestApp::await(fresh->_changeLocation(0));
    // The unreadable list is reported with a message.
    QCOMPARE(lastMessage(), QStringLiteral("ไม่สามารถอ่านที่จัดเก็บของคลังนี้ได้"));
    TestApp::await(fresh->_changeLocation(0));
    // Three reads: one by the first page, then one per attempt on the fresh page, since an
    // unreadable list is not kept.
    QCOMPARE(m_run->pc->requestsOf(QStringLiteral("stockCountGetMasterLocation")).size(), size_t(3));
}

void WifiOrderCartTest::clearingAsksFirst()
{
    auto page = openCart();
    fillSale();
    // A no keeps both lines.
    app().dialogs().answers = {false};
    TestApp::await(page->_clearAll());
    QCOMPARE(lastMessage(), QStringLiteral("ต้องการล้างรายการทั้งหมด ใช่หรือไม่?"));
    QCOMPARE(page->lineCount(), 2);
    app().dialogs().answers = {true};
    TestApp::await(page->_clearAll());
    // A yes clears the lines and also the customer.
    QCOMPARE(page->lineCount(), 0);
    QVERIFY(!cart().state().customer);
}

// Generates `main`, which runs every private slot of the class with its data rows.
QTEST_MAIN(WifiOrderCartTest)
#include "tst_wifi_order_cart.moc"
