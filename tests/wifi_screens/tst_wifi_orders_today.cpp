// Today's orders against the fake PC program: the request, the cards of each kind, load and
// cancel failures, the cancel with its confirmation, and the real page with a pull to refresh.
#include "test_app.h"
#include "user_input.h"

#include "answers_taken_in.h"
#include "config/wifi_config.h"
#include "fake_shop_pc.h"
#include "frames.h"
#include "pull_gesture.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_service.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "screens/wifi/order/order_doc_type.h"
#include "screens/wifi/order/wifi_order_list_screen_state.h"
#include "theme/app_tokens.h"
#include "wifi_sign_in.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

// Operation names the fake PC program routes on; reply, on, requestsOf and heldCount all key by
// them, so list loads and cancels are counted apart.
const QString listOp = QStringLiteral("pendingOrderGetList");
const QString cancelOp = QStringLiteral("pendingOrderCancel");

// Builds one order row in the shape the PC program lists it. Every row shares the same date,
// customer, supplier and item count, so tests vary only the number, status, total, bill reference
// and kind. The kind defaults to SALE and the reference to empty.
Json order(const char *no, const char *status, double total = 0, const char *refer = "", const char *kind = "SALE")
{
    Json o = Json::object();
    o["OrderNo"] = no;
    o["DocType"] = kind;
    o["OrderDate"] = "15/12/2026 10:30";
    o["Status"] = status;
    o["CustomerName"] = "ร้านสมศรี";
    o["SupplierName"] = "บริษัท น้ำดี จำกัด";
    // The count of 3 is what each card's date line ends with in cardsOfEachStatusAndKind.
    o["ItemCount"] = 3;
    o["EstimatedTotal"] = total;
    o["ReferNumber"] = refer;
    return o;
}

} // namespace

// init builds a fresh TestApp and fake PC before each test function and cleanup drops both after
// it, so canned replies, dialog answers, carts and client timeouts set by one test never reach the
// next.
class WifiOrdersTodayTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestApp> m_app;
    // Canned replies stay in force until a test replaces them, so one reply set before openPage
    // also answers every later reload.
    std::unique_ptr<FakeShopPc> m_pc;
    TestApp &app() { return *m_app; }
    // Reads the app's device id synchronously; tests expect it as device_id in each request body.
    QString deviceId() { return TestApp::await(WifiConfig::getDeviceId(app().context())); }

    // Points the app at the fake PC's local base URL; every test that loads orders does this
    // before the page attaches.
    void signIn()
    {
        useShopPc(app(), m_pc->baseUrl());
    }

    /** A page of @p kind, opened (its first load done). */
    std::unique_ptr<WifiOrderListScreenState> openPage(const QString &kind = QStringLiteral("SALE"))
    {
        // attach starts the first load (closingDuringTheLoadShowsNothing finds the page busy right
        // after it), so sign-in and the kind must be set before attach or the request would go
        // elsewhere or ask for the default kind.
        signIn();
        auto page = std::make_unique<WifiOrderListScreenState>();
        page->setDocTypeCode(kind);
        page->attach(&app().context());
        // qFail marks the test failed but does not leave this function, so the page is still
        // returned and the caller's own checks also report.
        if (!QTest::qWaitFor([&] { return !page->busy(); }, 10000))
            QTest::qFail("the first load did not end", __FILE__, __LINE__);
        return page;
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_pc = std::make_unique<FakeShopPc>();
        // QVERIFY ends the test function here if the fake PC cannot listen, since no request could
        // reach it.
        QVERIFY(m_pc->listenLocal());
    }
    void cleanup()
    {
        m_pc.reset();
        m_app.reset();
    }

    void kindsByCode();
    void eachKindKeepsItsOwnCart();
    void loadAsksForThisDeviceKindAndWarehouse_data();
    void loadAsksForThisDeviceKindAndWarehouse();
    void cardsOfEachStatusAndKind_data();
    void cardsOfEachStatusAndKind();
    void loadFailureKeepsTheListShown_data();
    void loadFailureKeepsTheListShown();
    void cancelAnsweredNoSendsNothing();
    void cancelConfirmedAfterThePageWentSendsNothing();
    void cancelReloadsAndShowsTheNewStatus();
    void cancelFailureKeepsTheList();
    void unsettledCancelShowsWhatThePcHolds_data();
    void unsettledCancelShowsWhatThePcHolds();
    void closingDuringTheLoadShowsNothing();
    void pageShowsCardsAndPullReloadsTheEmptyView();
};

// byCode hands back the shared instance for an exact code and nullptr otherwise; the two kinds
// differ in reverse on needing a receive location and showing prices.
void WifiOrdersTodayTest::kindsByCode()
{
    QCOMPARE(OrderDocType::byCode(QStringLiteral("SALE")), &OrderDocType::sale());
    QCOMPARE(OrderDocType::byCode(QStringLiteral("RECEIVE")), &OrderDocType::receive());
    // The lookup is case-sensitive: a lower-case code finds no kind.
    QCOMPARE(OrderDocType::byCode(QStringLiteral("receive")), nullptr);
    QCOMPARE(OrderDocType::byCode(QString()), nullptr);
    QVERIFY(OrderDocType::receive().needsReceiveLocation && !OrderDocType::receive().showPrice);
    QVERIFY(!OrderDocType::sale().needsReceiveLocation && OrderDocType::sale().showPrice);
}

// AppState keeps one cart per kind code, so filling one kind's cart leaves the other's untouched.
void WifiOrdersTodayTest::eachKindKeepsItsOwnCart()
{
    AppState &state = app().context().state();
    OrderCartNotifier *sale = state.orderCart(OrderDocType::sale().code);
    OrderCartNotifier *receive = state.orderCart(OrderDocType::receive().code);
    QVERIFY(sale != receive);
    WifiProductModel product;
    product.itemCode = QStringLiteral("A001");
    receive->addProduct(product, QStringLiteral("A1"), QStringLiteral("ชั้น A1"), 2);
    QVERIFY(sale->isEmpty());
    // The same product added twice to one cart merges into one line rather than two.
    sale->addProduct(product, std::nullopt, std::nullopt, 1);
    sale->addProduct(product, std::nullopt, std::nullopt, 1);
    QCOMPARE(sale->state().lines.size(), size_t(1));
    QCOMPARE(receive->state().lines.size(), size_t(1));
    // Asking by the literal code returns the same notifier as asking by receive().code, so carts
    // are keyed by the code string.
    QCOMPARE(state.orderCart(QStringLiteral("RECEIVE")), receive);
}

void WifiOrdersTodayTest::loadAsksForThisDeviceKindAndWarehouse_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("sale") << "SALE" << "ออเดอร์วันนี้";
    QTest::newRow("receive") << "RECEIVE" << "ออเดอร์รับของวันนี้";
}

// The request body is compared as whole dumped JSON, so an extra, missing or renamed key fails,
// not only a wrong value.
void WifiOrdersTodayTest::loadAsksForThisDeviceKindAndWarehouse()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    m_pc->reply(listOp, FakeReply::ok(Json::array({order("SO1", "PENDING")})));
    auto page = openPage(kind);
    QCOMPARE(page->todayTitle(), title);
    const auto requests = m_pc->requestsOf(listOp);
    QCOMPARE(requests.size(), size_t(1));
    Json expected = Json::object();
    expected["warehouse_code"] = "01";
    expected["device_id"] = deviceId().toStdString();
    expected["doc_type"] = kind.toStdString();
    QCOMPARE(dumpJson(requests[0].json()), dumpJson(expected));
    // Guards against both sides of the device_id check being empty and matching by accident.
    QVERIFY(!deviceId().isEmpty());
    QCOMPARE(page->orderCount(), 1);
    // A good load shows no dialog at all.
    QVERIFY(app().dialogs().shown.isEmpty());
}

// Each row gives an order's kind, status, total and bill reference, then the card it must produce.
// For example a pending sale of 1234.5 shows a thousands separator and two decimals, and a closed
// sale with INV-77 gains a bill line.
void WifiOrdersTodayTest::cardsOfEachStatusAndKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("refer");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("estimate");
    QTest::addColumn<QString>("bill");
    QTest::addColumn<bool>("pending");
    QTest::newRow("pending sale with a total") << "SALE" << "PENDING" << 1234.5 << "" << "รอคิดเงิน" << AppTokens::warning
                                               << "ลูกค้า: ร้านสมศรี" << "ยอดประมาณการ 1,234.50" << "" << true;
    QTest::newRow("closed with its bill") << "SALE" << "CLOSED" << 99.0 << "INV-77" << "ปิดแล้ว" << AppTokens::success
                                          << "ลูกค้า: ร้านสมศรี" << "ยอดประมาณการ 99.00" << "เลขบิล INV-77" << false;
    QTest::newRow("cancelled") << "SALE" << "CANCELLED" << 0.0 << "" << "ยกเลิก" << AppTokens::muted << "ลูกค้า: ร้านสมศรี"
                               << "" << "" << false;
    QTest::newRow("expired") << "SALE" << "EXPIRED" << 0.0 << "" << "หมดอายุ" << AppTokens::muted << "ลูกค้า: ร้านสมศรี" << ""
                             << "" << false;
    // Status matching is case-sensitive: the lower-case status is shown as it stands, muted, and
    // the card does not count as pending.
    QTest::newRow("unknown lower-case pending") << "SALE" << "pending" << 10.0 << "" << "pending" << AppTokens::muted
                                                << "ลูกค้า: ร้านสมศรี" << "ยอดประมาณการ 10.00" << "" << false;
    // A receipt leaves the estimate empty even with a total of 500 and names the supplier instead
    // of the customer.
    QTest::newRow("receipt never shows money") << "RECEIVE" << "PENDING" << 500.0 << "" << "รอคิดเงิน" << AppTokens::warning
                                               << "ผู้ขาย: บริษัท น้ำดี จำกัด" << "" << "" << true;
}

void WifiOrdersTodayTest::cardsOfEachStatusAndKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, status);
    QFETCH(double, total);
    QFETCH(QString, refer);
    QFETCH(QString, label);
    QFETCH(QRgb, color);
    QFETCH(QString, partner);
    QFETCH(QString, estimate);
    QFETCH(QString, bill);
    QFETCH(bool, pending);
    // The byte arrays are kept in named locals so the pointers passed to order() stay valid; the
    // kind's temporary lives to the end of the full expression, which covers the call.
    const QByteArray s = status.toUtf8();
    const QByteArray r = refer.toUtf8();
    m_pc->reply(listOp, FakeReply::ok(Json::array({order("SO1", s.constData(), total, r.constData(), kind.toUtf8().constData())})));
    auto page = openPage(kind);
    QCOMPARE(page->cards().size(), size_t(1));
    const OrderCardRow &card = page->cards().front();
    QCOMPARE(card.orderNo, QStringLiteral("SO1"));
    QCOMPARE(card.statusLabel, label);
    // The colour is carried as QRgb in the data table and compared as a QColor.
    QCOMPARE(card.statusColor, QColor::fromRgba(color));
    QCOMPARE(card.partnerLine, partner);
    QCOMPARE(card.dateLine, QStringLiteral("15/12/2026 10:30 · 3 รายการ"));
    QCOMPARE(card.estimateLine, estimate);
    QCOMPARE(card.billLine, bill);
    QCOMPARE(card.pending, pending);
}

// Three failure shapes on reload: an envelope with code "200" whose message the alert repeats, an
// HTML body with HTTP 200 that gives a fixed unreadable message, and no answer that ends in the
// timeout message.
void WifiOrdersTodayTest::loadFailureKeepsTheListShown_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused with a message") << "200" << "เครื่อง PC ปิดรับออเดอร์";
    QTest::newRow("HTML page") << "html" << "ไม่สามารถอ่านรายการออเดอร์ได้";
    QTest::newRow("too slow") << "slow" << "เครื่องคอมพิวเตอร์ตอบกลับช้าเกินไป กรุณาลองใหม่อีกครั้ง";
}

void WifiOrdersTodayTest::loadFailureKeepsTheListShown()
{
    QFETCH(QString, peer);
    QFETCH(QString, message);
    m_pc->reply(listOp, FakeReply::ok(Json::array({order("SO1", "PENDING"), order("SO2", "CLOSED")})));
    auto page = openPage();
    QCOMPARE(page->orderCount(), 2);

    if (peer == u"200")
        m_pc->reply(listOp, FakeReply::envelope(QStringLiteral("200"), message));
    else if (peer == u"html")
        m_pc->reply(listOp, FakeReply::raw(200, QByteArrayLiteral("<html>portal</html>")));
    else
        m_pc->reply(listOp, FakeReply::noAnswer());
    // Cut the receive timeout only after openPage so the first load runs normally; at 300 ms the
    // "slow" row fails quickly.
    app().context().wifiApi().mainClient().options().receiveTimeout = 300ms;
    // _load is awaited directly, as a manual reload of the already filled page.
    TestApp::await(page->_load());
    QVERIFY(!page->busy());
    // The two orders from the earlier load stay: a failed reload does not clear the list.
    QCOMPARE(page->orderCount(), 2);
    // Exactly one dialog, the alert, so the failure is not reported twice.
    QCOMPARE(app().dialogs().shown.size(), 1);
    const auto &alert = app().dialogs().shown.last();
    QCOMPARE(alert.kind, QStringLiteral("alert"));
    QCOMPARE(alert.title, QStringLiteral("ตรวจสอบ!"));
    QCOMPARE(alert.message, message);
    QCOMPARE(alert.color, QColor::fromRgba(AppTokens::checkRed));
}

void WifiOrdersTodayTest::cancelAnsweredNoSendsNothing()
{
    m_pc->reply(listOp, FakeReply::ok(Json::array({order("SO1", "PENDING")})));
    auto page = openPage();
    // The scripted answer list gives "no" to the next confirmation.
    app().dialogs().answers = {false};
    TestApp::await(page->_cancel(page->orders().front()));
    const auto &confirm = app().dialogs().shown.last();
    QCOMPARE(confirm.kind, QStringLiteral("confirm"));
    QCOMPARE(confirm.message, QStringLiteral("ต้องการยกเลิกออเดอร์ SO1 ใช่หรือไม่?"));
    QCOMPARE(confirm.color, QColor::fromRgba(AppTokens::danger));
    QCOMPARE(confirm.icon, QStringLiteral("cancel"));
    // No cancel went out and the only list request is openPage's, so "no" neither cancels nor
    // reloads.
    QVERIFY(m_pc->requestsOf(cancelOp).empty());
    QCOMPARE(m_pc->requestsOf(listOp).size(), size_t(1));
    QVERIFY(!page->busy());
}

void WifiOrdersTodayTest::cancelConfirmedAfterThePageWentSendsNothing()
{
    m_pc->reply(listOp, FakeReply::ok(Json::array({order("SO1", "PENDING")})));
    // The stack holds the scan screen under the list screen, so the pop below leaves the list
    // screen behind.
    app().navigator().replaceAll(QStringLiteral("WifiOrderScanScreen")); // the page Back returns to
    app().navigator().push(QStringLiteral("WifiOrderListScreen"));
    auto page = openPage();
    // Binding the state to the shown screen lets the pop count as the page leaving.
    app().navigator().showState(page.get());
    // holdOpen keeps the confirmation open until release, so the pop happens while _cancel is
    // still waiting on the answer.
    app().dialogs().holdOpen = true;
    auto cancelling = page->_cancel(page->orders().front());
    // QTRY waits until the question is really open before the page is taken away.
    QTRY_VERIFY(app().dialogs().isHolding());
    app().navigator().pop(); // the page went while its question was open
    // A "yes" that arrives after the page went must still send no cancel and no reload.
    app().dialogs().release(true);
    TestApp::await(std::move(cancelling));
    QVERIFY(m_pc->requestsOf(cancelOp).empty());
    QCOMPARE(m_pc->requestsOf(listOp).size(), size_t(1));
    QVERIFY(!page->busy());
}

void WifiOrdersTodayTest::cancelReloadsAndShowsTheNewStatus()
{
    m_pc->reply(listOp, FakeReply::ok(Json::array({order("SO1", "PENDING")})));
    // When the cancel arrives, the handler swaps the list reply to CANCELLED, so the reload after
    // a successful cancel shows the new status.
    m_pc->on(cancelOp, [this](const FakeRequest &) {
        // From now on the PC program reports the order as cancelled.
        m_pc->reply(listOp, FakeReply::ok(Json::array({order("SO1", "CANCELLED")})));
        return FakeReply::ok(nullptr);
    });
    WifiProductModel product;
    product.itemCode = QStringLiteral("A001");
    OrderCartNotifier *cart = app().context().state().orderCart(QStringLiteral("SALE"));
    // One line is put in the SALE cart first, to check that a cancel on this screen leaves the
    // cart as it was.
    cart->addProduct(product, std::nullopt, std::nullopt, 1);
    auto page = openPage();
    app().dialogs().answers = {true};
    TestApp::await(page->_cancel(page->orders().front()));
    QCOMPARE(cart->state().lines.size(), size_t(1)); // the cart is not this screen's

    const auto cancels = m_pc->requestsOf(cancelOp);
    QCOMPARE(cancels.size(), size_t(1));
    Json expected = Json::object();
    expected["order_no"] = "SO1";
    expected["device_id"] = deviceId().toStdString();
    // The cancel body is exactly order_no and device_id, compared as whole dumped JSON.
    QCOMPARE(dumpJson(cancels[0].json()), dumpJson(expected));
    // Two list requests: openPage's first load and the reload after the cancel.
    QCOMPARE(m_pc->requestsOf(listOp).size(), size_t(2));
    QCOMPARE(page->cards().front().statusLabel, QStringLiteral("ยกเลิก"));
    QVERIFY(!page->cards().front().pending);
    QVERIFY(!page->busy());
    // A successful cancel adds no alert after the confirmation.
    QCOMPARE(app().dialogs().shown.size(), 1); // only the confirmation
}

void WifiOrdersTodayTest::cancelFailureKeepsTheList()
{
    // A refusal tells the cancel was not carried out; an unclear failure reads the list (below).
    const QString message = QStringLiteral("ออเดอร์นี้ถูกคิดเงินแล้ว");
    // A refusal envelope on the cancel leaves the list unreloaded, records no unsettled cancel and
    // keeps the order pending, with the PC's message in the alert.
    m_pc->reply(listOp, FakeReply::ok(Json::array({order("SO1", "PENDING")})));
    m_pc->reply(cancelOp, FakeReply::envelope(QStringLiteral("200"), message));
    auto page = openPage();
    app().dialogs().answers = {true};
    TestApp::await(page->_cancel(page->orders().front()));
    QCOMPARE(m_pc->requestsOf(cancelOp).size(), size_t(1));
    QCOMPARE(m_pc->requestsOf(listOp).size(), size_t(1)); // no reload
    QVERIFY(app().context().state().unsettledCancels().isEmpty());
    QCOMPARE(page->orderCount(), 1);
    QVERIFY(page->orders().front().isPending());
    QVERIFY(!page->busy());
    const auto &alert = app().dialogs().shown.last();
    QCOMPARE(alert.kind, QStringLiteral("alert"));
    QCOMPARE(alert.title, QStringLiteral("ตรวจสอบ!"));
    QCOMPARE(alert.message, message);
}

// Each row gives how the cancel is answered, what the PC does with it, whether the list can be
// read afterwards, the alert expected after the first press ("" ends the test there), and the
// cancel total after a second press.
void WifiOrdersTodayTest::unsettledCancelShowsWhatThePcHolds_data()
{
    QTest::addColumn<QString>("answer");  // how the cancel is answered: "html" (status 200), "500", "slow" (never)
    QTest::addColumn<QString>("pc");      // what the PC program does with it
    QTest::addColumn<bool>("listAfter");  // today's orders can be read right after it
    QTest::addColumn<QString>("message"); // the alert after the first press, "" for none
    QTest::addColumn<int>("cancels");     // cancel requests once the worker pressed again (when alerted)
    const QString mayHaveIt = WifiOrderListScreenState::cancelUnsettledMessage();
    QTest::newRow("HTML page after the PC cancelled") << "html" << "cancels" << true << "" << 1;
    QTest::newRow("status 500 after the PC cancelled") << "500" << "cancels" << true << "" << 1;
    QTest::newRow("status 500, not cancelled: a plain failure, the next cancel goes")
        << "500" << "never cancels" << true << "เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)" << 2;
    QTest::newRow("status 500 after the PC cancelled, today's orders unreadable")
        << "500" << "cancels" << false
        << WifiOrderListScreenState::cancelUnreadableMessage(QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)")) << 1;
    QTest::newRow("no answer, cancelled at once") << "slow" << "cancels" << true << "" << 1;
    // The PC flips the status only before the second press; that press reads the list, finds the
    // order cancelled and sends nothing, leaving the total at 1.
    QTest::newRow("no answer, cancelled once the app gave up") << "slow" << "cancels later" << true << mayHaveIt << 1;
    QTest::newRow("no answer, cancelled while the next cancel waits")
        << "slow" << "cancels while the next waits" << true << mayHaveIt << 1;
    QTest::newRow("no answer, never cancelled: the next cancel goes once the PC cannot be at it")
        << "slow" << "never cancels" << true << mayHaveIt << 2;
}

void WifiOrdersTodayTest::unsettledCancelShowsWhatThePcHolds()
{
    QFETCH(QString, answer);
    QFETCH(QString, pc);
    QFETCH(bool, listAfter);
    QFETCH(QString, message);
    QFETCH(int, cancels);
    // The PC program lists one order; whether a cancel is carried out is the row's.
    auto status = std::make_shared<std::string>("PENDING");
    auto listBroken = std::make_shared<bool>(false);
    // While the flag is set, the list answers with a 502 HTML page; otherwise it lists SO1 with
    // the current status.
    m_pc->on(listOp, [status, listBroken](const FakeRequest &) {
        if (*listBroken)
            return FakeReply::raw(502, QByteArrayLiteral("<html>Bad Gateway</html>"));
        return FakeReply::ok(Json::array({order("SO1", status->c_str())}));
    });
    // The reply for "html", "500" or "slow" is taken once here and copied into the cancel handler.
    const FakeReply reply = *FakeReply::failure(answer);
    HttpClient &client = app().context().wifiApi().mainClient();
    // Only "cancels" flips the order to CANCELLED at once; the other rows leave it pending, and
    // every row makes the list unreadable exactly when listAfter is false.
    m_pc->on(cancelOp, [status, listBroken, reply, pc, listAfter, &client](const FakeRequest &) {
        if (pc == u"cancels")
            *status = "CANCELLED";
        *listBroken = !listAfter;
        // Only the cancel was to go unanswered: the reads after it answer however slow the machine is.
        client.options().receiveTimeout = WifiApiService::mainReceiveTimeout;
        return reply;
    });
    auto page = openPage();
    // The short timeouts are set only after openPage, so the first load is unaffected; a 300 ms
    // receive timeout makes an unanswered cancel give up quickly.
    client.options().receiveTimeout = 300ms;
    // The row where the status flips while the next cancel waits gets a 10 s deadline, leaving
    // time to see the waiting note; the others use 900 ms.
    client.options().deadline = pc.endsWith(u"waits") ? 10s : 900ms;
    app().context().wifiApi().setRecheckInterval(20ms);
    const auto shown = [this] { return app().dialogs().shown.size(); };

    app().dialogs().answers = {true};
    TestApp::await(page->_cancel(page->orders().front()));
    QCOMPARE(m_pc->requestsOf(cancelOp).size(), size_t(1));
    QVERIFY(!page->busy());
    // Whatever the answer, the card shows what today's orders say (unless they cannot be read).
    const bool cancelled = pc == u"cancels";
    // The card shows CANCELLED only when the PC cancelled and the list could be read; otherwise it
    // keeps the pending label.
    QCOMPARE(page->cards().front().statusLabel, cancelled && listAfter ? QStringLiteral("ยกเลิก") : QStringLiteral("รอคิดเงิน"));
    // Rows without an alert end here: only the confirmation was shown, the card is no longer
    // pending and no unsettled cancel is remembered.
    if (message.isEmpty()) {
        QCOMPARE(shown(), 1); // only the confirmation
        QVERIFY(!page->cards().front().pending);
        QVERIFY(app().context().state().unsettledCancels().isEmpty());
        return;
    }
    QCOMPARE(app().dialogs().shown.last().kind, QStringLiteral("alert"));
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ตรวจสอบ!"));
    QCOMPARE(app().dialogs().shown.last().message, message);

    // Pressed again: today's orders are read first; an order no longer waiting is not cancelled again.
    if (pc == u"cancels later")
        *status = "CANCELLED";
    *listBroken = false;
    // Any cancel sent by the second press succeeds and marks the order cancelled, so every row
    // ends with a cancelled card.
    m_pc->on(cancelOp, [status](const FakeRequest &) {
        *status = "CANCELLED";
        return FakeReply::ok(nullptr);
    });
    // Dialogs so far, so the second press can be checked to add only its confirmation.
    const auto alertsBefore = shown();
    app().dialogs().answers = {true};
    auto again = page->_cancel(page->orders().front());
    // In the waiting row, the page shows the waiting note and stop text while it waits, and the
    // status flips then, so the wait ends without a second cancel.
    if (pc.endsWith(u"waits")) {
        QTRY_COMPARE(page->busyNote(), WifiOrderListScreenState::cancelWaitingNote);
        QCOMPARE(page->busyStopText(), QStringLiteral("หยุดรอ"));
        *status = "CANCELLED";
    }
    TestApp::await(std::move(again));
    // The total number of cancels shows whether the second press sent one.
    QCOMPARE(int(m_pc->requestsOf(cancelOp).size()), cancels);
    QCOMPARE(shown(), alertsBefore + 1); // the confirmation, no alert
    QCOMPARE(page->cards().front().statusLabel, QStringLiteral("ยกเลิก"));
    QVERIFY(!page->cards().front().pending);
    QVERIFY(app().context().state().unsettledCancels().isEmpty());
    // The waiting note is cleared once the second press ends.
    QVERIFY(page->busyNote().isEmpty());
}

void WifiOrdersTodayTest::closingDuringTheLoadShowsNothing()
{
    // hold keeps the list request unanswered until release, so the page can be destroyed mid-load.
    m_pc->reply(listOp, FakeReply::hold());
    signIn();
    auto page = std::make_unique<WifiOrderListScreenState>();
    // No kind is set here; the page still starts its load on attach.
    page->attach(&app().context());
    QVERIFY(page->busy());
    // Waits until the fake PC is actually holding the request before the page goes.
    QTRY_COMPARE(m_pc->heldCount(listOp), 1);
    page.reset();
    // The failure comes after the page went.
    m_pc->release(listOp, FakeReply::envelope(QStringLiteral("200"), QStringLiteral("ช้าแล้วล้ม")));
    // A probe through the same client gives the released answer time to be taken in before the
    // checks.
    answersTakenIn(app().context().wifiApi().mainClient(), m_pc->baseUrl() + QStringLiteral("probe"));
    TestApp::settle(50); // a check that nothing is shown
    // One list request, no retry, and no alert: a failure arriving after the page went shows
    // nothing.
    QCOMPARE(m_pc->requestsOf(listOp).size(), size_t(1));
    QVERIFY(app().dialogs().shown.isEmpty());
}

void WifiOrdersTodayTest::pageShowsCardsAndPullReloadsTheEmptyView()
{
    m_pc->reply(listOp, FakeReply::ok(Json::array()));
    signIn();
    // Collects warnings raised while the QML page runs; the test fails at the end if any were
    // raised.
    WarningGuard warnings;
    QmlHost host(app().context());
    // The screen is loaded with its docType property set to RECEIVE, and the state found below
    // must have taken that kind.
    QQuickItem *root = host.load(QStringLiteral("WifiOrderListScreen"), {{QStringLiteral("docType"), QStringLiteral("RECEIVE")}});
    QVERIFY(root);
    auto *state = root->findChild<WifiOrderListScreenState *>();
    QVERIFY(state);
    QCOMPARE(state->docType().code, QStringLiteral("RECEIVE"));
    QTRY_VERIFY_WITH_TIMEOUT(!state->busy(), 10000);
    QCOMPARE(findItem(root, QStringLiteral("pageTitle"))->property("text").toString(), QStringLiteral("ออเดอร์รับของวันนี้"));
    auto *empty = findItem(root, QStringLiteral("emptyState"));
    QVERIFY(empty);
    // With an empty list the empty state becomes visible once loading ends.
    QTRY_VERIFY(empty->isVisible());
    QVERIFY(drawn(host.view()));

    // A pull on the empty view loads again; this time there is a pending order.
    m_pc->reply(listOp, FakeReply::ok(Json::array({order("RC1", "PENDING", 500, "", "RECEIVE")})));
    QVERIFY(pullToRefresh(host.view(), findItem(root, QStringLiteral("emptyView"))));
    // The pull must produce a second list request within 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(m_pc->requestsOf(listOp).size(), size_t(2), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!state->busy() && state->orderCount() == 1, 10000);
    QTRY_VERIFY(!empty->isVisible());
    QTRY_VERIFY(findItem(root, QStringLiteral("partnerLine")));
    QCOMPARE(findItem(root, QStringLiteral("partnerLine"))->property("text").toString(), QStringLiteral("ผู้ขาย: บริษัท น้ำดี จำกัด"));
    // A receipt card hides its estimate line, as in the data-driven receipt row.
    QVERIFY(!findItem(root, QStringLiteral("estimateLine"))->isVisible());

    // The card's cancel button asks first; "no" sends nothing.
    QVERIFY(atRest(findItem(root, QStringLiteral("orderList"))));
    QVERIFY(drawn(host.view()));
    auto *cancel = findItem(root, QStringLiteral("cancelButton"));
    QVERIFY(cancel && cancel->isVisible());
    app().dialogs().answers = {false};
    // Clicking the card's button goes through the same confirmation as _cancel, here answered
    // "no".
    QVERIFY(click(host.view(), cancel));
    QTRY_COMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.last().message, QStringLiteral("ต้องการยกเลิกออเดอร์ RC1 ใช่หรือไม่?"));
    QVERIFY(m_pc->requestsOf(cancelOp).empty());
    // On failure, the message lists every warning collected since the guard was made.
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join('\n')));
}

QTEST_MAIN(WifiOrdersTodayTest)
#include "tst_wifi_orders_today.moc"
