// The order screens as a worker uses them, from the main menu of a real run: real pages,
// real dialogs, key events and taps, against a sample shop on the fake PC program. Also what the
// views show against their state: the quantity field, the remark box, the location sheet over
// its page, and closing the window while an order is on its way.
#include "test_app.h"

#include "app/stack_navigator.h"
#include "config/wifi_config.h"
#include "core/barcode/barcode_settings.h"
#include "fake_shop_pc.h"
#include "frames.h"
#include "main/main.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_service.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "sample_order_shop.h"
#include "screens/wifi/order/wifi_order_scan_screen_state.h"
#include "user_input.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QtTest>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

/** The visible items of that name under @p root, in tree order. */
void collect(QQuickItem *root, const QString &name, QList<QQuickItem *> &found)
{
    if (!root)
        return;
    if (root->objectName() == name && root->isVisible())
        found.append(root);
    for (QQuickItem *child : root->childItems())
        collect(child, name, found);
}

bool showsText(QQuickItem *item, const QString &text)
{
    if (item->property("text").toString().contains(text))
        return true;
    for (QQuickItem *child : item->childItems()) {
        if (child->isVisible() && showsText(child, text))
            return true;
    }
    return false;
}

} // namespace

class WifiOrderRoadsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SampleShopRun> m_run;
    std::unique_ptr<QQuickView> m_window;
    AppContext *m_context = nullptr;

    StackNavigator &nav() { return *qobject_cast<StackNavigator *>(&m_context->navigator()); }
    QQuickItem *page() { return nav().currentPage(); }
    OrderCartNotifier &cart(const char *kind) { return *m_context->state().orderCart(QString::fromLatin1(kind)); }

    /** A visible item of the top page, or of a dialog over it; with @p text, the one showing it. */
    QQuickItem *item(const QString &name, const QString &text = {})
    {
        QList<QQuickItem *> found;
        collect(m_window->contentItem(), name, found);
        for (QQuickItem *candidate : found) {
            if (text.isEmpty() || showsText(candidate, text))
                return candidate;
        }
        return nullptr;
    }
    bool waitFor(const QString &name, const QString &text = {})
    {
        return QTest::qWaitFor([&] { return item(name, text) != nullptr; }, 10000);
    }
    /** The page @p name is on top and its push or pop transition has ended. */
    bool onPage(const QString &name)
    {
        auto *stack = findItem(m_window->contentItem(), QStringLiteral("navigator"));
        return QTest::qWaitFor([&] { return page() && page()->objectName() == name && !stack->property("busy").toBool(); },
                               10000);
    }
    bool tap(QQuickItem *target) { return click(*m_window, target); }
    bool tapWhenShown(const QString &name, const QString &text = {})
    {
        return waitFor(name, text) && click(*m_window, item(name, text));
    }
    bool type(const QString &text) { return typeKeys(*m_window, text); }
    bool key(Qt::Key pressed) { return pressKey(*m_window, pressed); }
    /** A keyboard-wedge scan: the code typed fast into the focused scan field, then Enter. */
    bool wedge(const QString &code) { return scanKeys(*m_window, code); }
    WifiOrderScanScreenState *scanState() { return page()->findChild<WifiOrderScanScreenState *>(); }
    QString textOf(const QString &name) { return item(name) ? item(name)->property("text").toString() : QStringLiteral("<none>"); }
    /** The quantity field shows what the state will add. */
    bool qtyFieldAgrees(const QString &expected)
    {
        return QTest::qWaitFor([&] { return textOf(QStringLiteral("qtyField")) == expected && scanState()->qtyText() == expected; },
                               5000);
    }
    void openCartWithOneLine()
    {
        startAtTheMenu();
        openKind("menuTile07");
        scanAndAdd(QStringLiteral("8850001"), QStringLiteral("2"), 1);
        WifiCustomerModel customer;
        customer.customerCode = QStringLiteral("C001");
        customer.customerName = QStringLiteral("ร้านป้าแดง");
        cart("SALE").setCustomer(customer);
        QVERIFY(tap(item(QStringLiteral("cartBar"))));
        QVERIFY(onPage(QStringLiteral("WifiOrderCartScreen")));
    }
    bool focused(const QString &name)
    {
        return QTest::qWaitFor([&] { return item(name) && item(name)->hasActiveFocus(); }, 5000);
    }

    void startAtTheMenu()
    {
        TestApp::await(WifiConfig::setAppMode(m_run->app->context(), AppMode::wifi));
        m_run->signIn();
        m_window = std::make_unique<QQuickView>();
        m_window->resize(1280, 800);
        m_context = TestApp::await(quelmar::main(m_run->app->registry(), *m_window));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(onPage(QStringLiteral("WifiMainMenuScreen")));
    }
    void openKind(const char *tile)
    {
        QVERIFY(tapWhenShown(QString::fromLatin1(tile)));
        QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
        QVERIFY(focused(QStringLiteral("scanField")));
    }
    /** Scans @p code and adds it with @p qty typed over the selected quantity. */
    void scanAndAdd(const QString &code, const QString &qty, int linesAfter, const char *kind = "SALE")
    {
        QVERIFY(wedge(code));
        QTRY_VERIFY_WITH_TIMEOUT(scanState()->hasProduct(), 10000);
        QVERIFY(focused(QStringLiteral("qtyField")));
        QVERIFY(type(qty));
        QVERIFY(key(Qt::Key_Return));
        QTRY_COMPARE(cart(kind).state().itemCount(), linesAfter);
        QVERIFY(focused(QStringLiteral("scanField")));
    }

private Q_SLOTS:
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        m_run = std::make_unique<SampleShopRun>();
        QVERIFY(m_run->pc->port());
    }
    void cleanup()
    {
        m_window.reset(); // the run's context goes with its window
        m_context = nullptr;
        m_run.reset();
    }

    void saleFromTheMenuToTodaysOrders();
    void receiptWithALocationChoice();
    void leavingWithUnsentLinesAsks();
    void quantityFieldShowsTheQuantityAdded();
    void remarkBoxShowsTheCartsRemark();
    void closingTheWindowWhileSendingWaitsForTheOutcome_data();
    void closingTheWindowWhileSendingWaitsForTheOutcome();
    void aResendWaitingForTheFirstSend_data();
    void aResendWaitingForTheFirstSend();
};

void WifiOrderRoadsTest::saleFromTheMenuToTodaysOrders()
{
    startAtTheMenu();
    openKind("menuTile07");
    QCOMPARE(item(QStringLiteral("pageTitle"))->property("text").toString(), QStringLiteral("จดออเดอร์เบิก/ขาย"));

    // Two items by the scanner, one from the product list.
    scanAndAdd(QStringLiteral("8850001"), QStringLiteral("3"), 1);
    // The next scan while a product waits for its quantity replaces it, though the quantity
    // field has the focus; the field keeps its "1".
    QVERIFY(wedge(QStringLiteral("8850002")));
    QTRY_COMPARE_WITH_TIMEOUT(scanState()->itemCode(), QStringLiteral("B002"), 10000);
    QVERIFY(focused(QStringLiteral("qtyField")));
    QVERIFY(wedge(QStringLiteral("8850003")));
    QTRY_VERIFY_WITH_TIMEOUT(scanState()->itemCode() == u"C003" && !scanState()->busy(), 10000);
    QCOMPARE(item(QStringLiteral("qtyField"))->property("text").toString(), QStringLiteral("1"));
    QCOMPARE(cart("SALE").state().itemCount(), 1);
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(cart("SALE").state().itemCount(), 2);
    QVERIFY(tapWhenShown(QStringLiteral("pickerButton")));
    QVERIFY(onPage(QStringLiteral("WifiOrderProductPickerScreen")));
    QVERIFY(tapWhenShown(QStringLiteral("pickerCard"), QStringLiteral("B002")));
    QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(scanState()->itemCode(), QStringLiteral("B002"), 10000);
    QCOMPARE(scanState()->locationLabel(), QStringLiteral("ชั้น B"));
    QVERIFY(focused(QStringLiteral("qtyField")));
    QVERIFY(type(QStringLiteral("2")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(cart("SALE").state().itemCount(), 3);

    // The customer, whose price level prices the lines.
    QVERIFY(tapWhenShown(QStringLiteral("partnerRow")));
    QVERIFY(onPage(QStringLiteral("WifiPartnerPickerScreen")));
    QVERIFY(tapWhenShown(QStringLiteral("pickerCard"), QStringLiteral("ร้านป้าแดง")));
    QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
    QTRY_COMPARE(item(QStringLiteral("partnerValue"))->property("text").toString(), QStringLiteral("ร้านป้าแดง"));
    QCOMPARE(cart("SALE").state().lines[0].estimatedPrice, 8.5);
    QCOMPARE(item(QStringLiteral("cartLineText"))->property("text").toString(), QStringLiteral("ออเดอร์ 3 รายการ"));

    // The cart: a new quantity typed in the dialog, a line removed.
    QVERIFY(tap(item(QStringLiteral("cartBar"))));
    QVERIFY(onPage(QStringLiteral("WifiOrderCartScreen")));
    QVERIFY(waitFor(QStringLiteral("cartLine"), QStringLiteral("A001")));
    QVERIFY(tap(findItem(item(QStringLiteral("cartLine"), QStringLiteral("A001")), QStringLiteral("lineQtyButton"))));
    QVERIFY(focused(QStringLiteral("qtyDialogField")));
    QCOMPARE(item(QStringLiteral("qtyFieldLabel"))->property("text").toString(), QStringLiteral("จำนวน (ขวด)"));
    QVERIFY(type(QStringLiteral("4")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(cart("SALE").state().lines[0].qty, 4.0);
    QVERIFY(tap(findItem(item(QStringLiteral("cartLine"), QStringLiteral("C003")), QStringLiteral("removeLineButton"))));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), QStringLiteral("ขนมปังโฮลวีท")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QTRY_COMPARE(cart("SALE").state().itemCount(), 2);

    // A remark typed in its box.
    QVERIFY(tapWhenShown(QStringLiteral("remarkField")));
    QVERIFY(focused(QStringLiteral("remarkField")));
    QVERIFY(type(QStringLiteral("before 5pm")));
    QCOMPARE(cart("SALE").state().remark, QStringLiteral("before 5pm"));

    // Send, confirm, the success alert over the emptied cart; back on the scan screen.
    QVERIFY(tapWhenShown(QStringLiteral("sendButton")));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), QStringLiteral("ส่งออเดอร์ 2 รายการ ใช่หรือไม่?")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), QStringLiteral("เลขออเดอร์ SO-0001")));
    QCOMPARE(textOf(QStringLiteral("remarkField")), QString());
    QVERIFY(tapWhenShown(QStringLiteral("okButton")));
    QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
    QVERIFY(cart("SALE").isEmpty());
    QTRY_COMPARE(item(QStringLiteral("cartLineText"))->property("text").toString(), QStringLiteral("ยังไม่มีสินค้าในออเดอร์"));
    const auto sent = m_run->pc->requestsOf(QStringLiteral("pendingOrderCreate"));
    QCOMPARE(sent.size(), size_t(1));
    const Json body = sent.front().json();
    QCOMPARE(body["CustomerCode"], Json("C001"));
    QCOMPARE(body["Remark"], Json("before 5pm"));
    QCOMPARE(dumpJson(body["Items"]),
             QByteArray(R"([{"ItemCode":"A001","Qty":4.0,"LocationCode":"C","EstimatedPrice":8.5,"Remark":""},)"
                        R"({"ItemCode":"B002","Qty":2.0,"LocationCode":"B","EstimatedPrice":22.0,"Remark":""}])"));

    // Today's orders lists it; cancelling it there shows its new state.
    QVERIFY(tapWhenShown(QStringLiteral("todayOrdersButton")));
    QVERIFY(onPage(QStringLiteral("WifiOrderListScreen")));
    QVERIFY(waitFor(QStringLiteral("orderNo"), QStringLiteral("SO-0001")));
    QVERIFY(tapWhenShown(QStringLiteral("cancelButton")));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), QStringLiteral("ต้องการยกเลิกออเดอร์ SO-0001 ใช่หรือไม่?")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QVERIFY(waitFor(QStringLiteral("statusText"), QStringLiteral("ยกเลิก")));
    QCOMPARE(m_run->pc->requestsOf(QStringLiteral("pendingOrderCancel")).size(), size_t(1));
}

void WifiOrderRoadsTest::receiptWithALocationChoice()
{
    startAtTheMenu();
    openKind("menuTile08");
    QCOMPARE(item(QStringLiteral("pageTitle"))->property("text").toString(), QStringLiteral("จดออเดอร์รับของ"));
    // The PC program proposes no location for B002: the worker chooses one on the card.
    QVERIFY(wedge(QStringLiteral("8850002")));
    QTRY_VERIFY_WITH_TIMEOUT(scanState()->hasProduct(), 10000);
    QVERIFY(waitFor(QStringLiteral("locationValue"), QStringLiteral("ยังไม่ระบุ (แตะเพื่อเลือก)")));
    QPointer<QQuickItem> scanPage = page();
    QVERIFY(tap(item(QStringLiteral("locationRow"))));
    QVERIFY(onPage(QStringLiteral("WifiLocationPickerScreen")));
    // The sheet dims the page beneath like any dialog; it does not hide it.
    QVERIFY(scanPage && scanPage->isVisible());
    QCOMPARE(scanPage->opacity(), 1.0);
    QCOMPARE(scanPage->x(), 0.0);
    QVERIFY(tapWhenShown(QStringLiteral("locationEntry"), QStringLiteral("ชั้นรับ 2")));
    QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
    QTRY_COMPARE(item(QStringLiteral("locationValue"))->property("text").toString(), QStringLiteral("ชั้นรับ 2"));
    QVERIFY(focused(QStringLiteral("qtyField")));
    QVERIFY(type(QStringLiteral("5")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(cart("RECEIVE").state().itemCount(), 1);
    // A001 gets the PC program's receive location by itself.
    QVERIFY(focused(QStringLiteral("scanField")));
    scanAndAdd(QStringLiteral("8850001"), QStringLiteral("12"), 2, "RECEIVE");
    QCOMPARE(item(QStringLiteral("cartSummary"))->property("text").toString(), QStringLiteral("รวม 17"));

    QVERIFY(tapWhenShown(QStringLiteral("partnerRow")));
    QVERIFY(onPage(QStringLiteral("WifiPartnerPickerScreen")));
    QVERIFY(tapWhenShown(QStringLiteral("pickerCard"), QStringLiteral("บริษัท น้ำดี จำกัด")));
    QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
    QVERIFY(tap(item(QStringLiteral("cartBar"))));
    QVERIFY(onPage(QStringLiteral("WifiOrderCartScreen")));
    QVERIFY(waitFor(QStringLiteral("lineLocation"), QStringLiteral("ชั้นรับ 1")));
    QVERIFY(tapWhenShown(QStringLiteral("sendButton")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QVERIFY(tapWhenShown(QStringLiteral("okButton")));
    QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
    const Json body = m_run->pc->requestsOf(QStringLiteral("pendingOrderCreate")).front().json();
    QCOMPARE(body["DocType"], Json("RECEIVE"));
    QCOMPARE(body["SupplierCode"], Json("S001"));
    QCOMPARE(body["CustomerCode"], Json(""));
    QCOMPARE(body["Items"][0]["LocationCode"], Json("R-02"));
    QCOMPARE(body["Items"][1]["LocationCode"], Json("R-01"));
    QVERIFY(cart("RECEIVE").isEmpty());
}

void WifiOrderRoadsTest::leavingWithUnsentLinesAsks()
{
    startAtTheMenu();
    openKind("menuTile07");
    scanAndAdd(QStringLiteral("8850001"), QStringLiteral("2"), 1);
    cart("SALE").setRemark(QStringLiteral("ส่งบ่าย"));
    const QString question = QStringLiteral("มีสินค้า 1 รายการที่ยังไม่ได้ส่งออเดอร์");

    // The title bar's back, Escape and closing the window each ask; "ไม่ใช่" keeps everything.
    QVERIFY(tap(item(QStringLiteral("backButton"))));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), question));
    QVERIFY(tapWhenShown(QStringLiteral("noButton")));
    QTRY_VERIFY(!item(QStringLiteral("dialogMessage"), question));
    QVERIFY(key(Qt::Key_Escape));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), question));
    QVERIFY(tapWhenShown(QStringLiteral("noButton")));
    QTRY_VERIFY(!item(QStringLiteral("dialogMessage"), question));
    m_window->close();
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), question));
    QVERIFY(m_window->isVisible());
    QVERIFY(tapWhenShown(QStringLiteral("noButton")));
    QTRY_VERIFY(!item(QStringLiteral("dialogMessage"), question));
    QVERIFY(m_window->isVisible());
    QCOMPARE(page()->objectName(), QStringLiteral("WifiOrderScanScreen"));
    QCOMPARE(cart("SALE").state().itemCount(), 1);

    // "ใช่" on back empties the cart, remark included, and closes the page.
    QVERIFY(tap(item(QStringLiteral("backButton"))));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QVERIFY(onPage(QStringLiteral("WifiMainMenuScreen")));
    QVERIFY(cart("SALE").isEmpty());
    QVERIFY(cart("SALE").state().remark.isEmpty());

    // With an empty cart back closes at once, and so does closing the window.
    openKind("menuTile07");
    QVERIFY(tap(item(QStringLiteral("backButton"))));
    QVERIFY(onPage(QStringLiteral("WifiMainMenuScreen")));
    openKind("menuTile07");
    m_window->close();
    QTRY_VERIFY(!m_window->isVisible());
    QVERIFY(!item(QStringLiteral("dialogMessage")));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    // Closing the window with lines and "ใช่" closes it.
    scanAndAdd(QStringLiteral("8850003"), QStringLiteral("1"), 1);
    m_window->close();
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QTRY_VERIFY(!m_window->isVisible());
    QVERIFY(cart("SALE").isEmpty());
}

void WifiOrderRoadsTest::quantityFieldShowsTheQuantityAdded()
{
    startAtTheMenu();
    openKind("menuTile07");
    QVERIFY(wedge(QStringLiteral("8850001")));
    QTRY_VERIFY_WITH_TIMEOUT(scanState()->hasProduct(), 10000);
    QVERIFY(focused(QStringLiteral("qtyField")));
    // A comma typed for a point gets in and is refused, never ordered as 15; the field keeps it,
    // selected, for the correction.
    QVERIFY(type(QStringLiteral("1,5")));
    QVERIFY(qtyFieldAgrees(QStringLiteral("1,5")));
    QVERIFY(tap(item(QStringLiteral("addButton"))));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), QStringLiteral("ป้อนจำนวนไม่ถูกต้อง")));
    QVERIFY(tapWhenShown(QStringLiteral("okButton")));
    QTRY_VERIFY(!item(QStringLiteral("dialogMessage"), QStringLiteral("ป้อนจำนวนไม่ถูกต้อง")));
    QVERIFY(cart("SALE").isEmpty());
    QTRY_VERIFY(focused(QStringLiteral("qtyField")));
    // The field keeps following the quantity the page will add.
    QVERIFY(type(QStringLiteral("2")));
    QVERIFY(qtyFieldAgrees(QStringLiteral("2")));
    QVERIFY(tap(item(QStringLiteral("qtyPlus"))));
    QVERIFY(qtyFieldAgrees(QStringLiteral("3")));
    QVERIFY(tap(item(QStringLiteral("qtyPlus"))));
    QVERIFY(tap(item(QStringLiteral("qtyMinus"))));
    QVERIFY(qtyFieldAgrees(QStringLiteral("3")));
    QVERIFY(focused(QStringLiteral("qtyField")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(cart("SALE").state().itemCount(), 1);
    QCOMPARE(cart("SALE").state().lines[0].qty, 3.0);

    // The next product shows the quantity reset to 1; a letter typed over it is dropped too.
    QVERIFY(wedge(QStringLiteral("8850003")));
    QTRY_VERIFY_WITH_TIMEOUT(scanState()->hasProduct(), 10000);
    QVERIFY(qtyFieldAgrees(QStringLiteral("1")));
    QVERIFY(focused(QStringLiteral("qtyField")));
    QVERIFY(type(QStringLiteral("x4")));
    QVERIFY(qtyFieldAgrees(QStringLiteral("4")));
    QVERIFY(tap(item(QStringLiteral("qtyMinus"))));
    QVERIFY(qtyFieldAgrees(QStringLiteral("3")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(cart("SALE").state().itemCount(), 2);
    QCOMPARE(cart("SALE").state().lines[1].qty, 3.0);
}

void WifiOrderRoadsTest::remarkBoxShowsTheCartsRemark()
{
    startAtTheMenu();
    openKind("menuTile07");
    scanAndAdd(QStringLiteral("8850001"), QStringLiteral("2"), 1);
    cart("SALE").setRemark(QStringLiteral("ส่งบ่าย"));

    // Opened again, the box shows the cart's remark; what is typed goes after it.
    QVERIFY(tap(item(QStringLiteral("cartBar"))));
    QVERIFY(onPage(QStringLiteral("WifiOrderCartScreen")));
    QTRY_COMPARE(textOf(QStringLiteral("remarkField")), QStringLiteral("ส่งบ่าย"));
    QVERIFY(tapWhenShown(QStringLiteral("remarkField")));
    QVERIFY(focused(QStringLiteral("remarkField")));
    QVERIFY(key(Qt::Key_End));
    QVERIFY(type(QStringLiteral(" 2")));
    QCOMPARE(cart("SALE").state().remark, QStringLiteral("ส่งบ่าย 2"));

    // At most two lines high; a longer remark scrolls inside the box.
    const auto boxHeight = [&] { return item(QStringLiteral("remarkBox"))->height(); };
    cart("SALE").setRemark(QStringLiteral("1"));
    QTRY_COMPARE(textOf(QStringLiteral("remarkField")), QStringLiteral("1"));
    const qreal oneLine = boxHeight();
    cart("SALE").setRemark(QStringLiteral("1\n2"));
    QTRY_VERIFY(boxHeight() > oneLine);
    const qreal twoLines = boxHeight();
    cart("SALE").setRemark(QStringLiteral("1\n2\n3\n4\n5\n6"));
    QTRY_COMPARE(textOf(QStringLiteral("remarkField")), QStringLiteral("1\n2\n3\n4\n5\n6"));
    QCOMPARE(boxHeight(), twoLines);

    // Cleared with the cart: the box is empty and the next keystroke is all the remark.
    QVERIFY(tapWhenShown(QStringLiteral("clearCartButton")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QTRY_VERIFY(cart("SALE").isEmpty());
    QTRY_COMPARE(textOf(QStringLiteral("remarkField")), QString());
    QTRY_VERIFY(!item(QStringLiteral("dialogMessage")));
    QVERIFY(tapWhenShown(QStringLiteral("remarkField")));
    QVERIFY(focused(QStringLiteral("remarkField")));
    QVERIFY(type(QStringLiteral("x")));
    QCOMPARE(cart("SALE").state().remark, QStringLiteral("x"));
}

void WifiOrderRoadsTest::closingTheWindowWhileSendingWaitsForTheOutcome_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the PC program takes the order") << true;
    QTest::newRow("the PC program refuses it") << false;
}

void WifiOrderRoadsTest::closingTheWindowWhileSendingWaitsForTheOutcome()
{
    QFETCH(bool, accepted);
    openCartWithOneLine();
    m_run->shop->holdCreates();
    QVERIFY(tapWhenShown(QStringLiteral("sendButton")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QTRY_COMPARE_WITH_TIMEOUT(m_run->pc->heldCount(QStringLiteral("pendingOrderCreate")), 1, 10000);

    // Closed while the order is on its way: nothing is asked yet, the page stays covered and says why.
    m_window->close();
    TestApp::settle(200);
    QVERIFY(m_window->isVisible());
    QVERIFY(!item(QStringLiteral("dialogMessage")));
    QVERIFY(waitFor(QStringLiteral("busyNote"), QStringLiteral("กำลังรอเครื่องคอมพิวเตอร์ตอบรับออเดอร์")));

    const QString question = QStringLiteral("มีสินค้า 1 รายการที่ยังไม่ได้ส่งออเดอร์");
    if (accepted) {
        // Taken: the cart is empty and the window goes, with no question over an empty cart.
        m_run->shop->takeHeldOrders();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 10000);
        QVERIFY(cart("SALE").isEmpty());
        QVERIFY(!item(QStringLiteral("dialogMessage"), question));
        QCOMPARE(m_run->pc->requestsOf(QStringLiteral("pendingOrderCreate")).size(), size_t(1));
        return;
    }
    // Refused: its alert, then the usual question; "ไม่ใช่" keeps the window and the cart.
    m_run->pc->release(QStringLiteral("pendingOrderCreate"),
                       FakeReply::envelope(QStringLiteral("200"), QStringLiteral("ลูกค้ารายนี้ถูกระงับเครดิต")));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), QStringLiteral("ลูกค้ารายนี้ถูกระงับเครดิต")));
    QVERIFY(!item(QStringLiteral("dialogMessage"), question));
    QVERIFY(tapWhenShown(QStringLiteral("okButton")));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), question));
    QVERIFY(tapWhenShown(QStringLiteral("noButton")));
    QTRY_VERIFY(!item(QStringLiteral("dialogMessage")));
    QVERIFY(m_window->isVisible());
    QCOMPARE(cart("SALE").state().itemCount(), 1);
    QVERIFY(!item(QStringLiteral("busyNote")));
}

void WifiOrderRoadsTest::aResendWaitingForTheFirstSend_data()
{
    QTest::addColumn<bool>("closeWindow"); // the window is closed while the resend waits
    QTest::addColumn<bool>("taken");       // the PC program takes the first send meanwhile, else the worker stops waiting
    QTest::newRow("the worker stops waiting") << false << false;
    QTest::newRow("window closed, the PC program takes the order") << true << true;
    QTest::newRow("window closed, the worker stops waiting") << true << false;
}

void WifiOrderRoadsTest::aResendWaitingForTheFirstSend()
{
    QFETCH(bool, closeWindow);
    QFETCH(bool, taken);
    openCartWithOneLine();
    HttpClient &client = m_context->wifiApi().mainClient();
    client.options().receiveTimeout = 300ms;
    client.options().deadline = 60s; // the PC program may work on the first send all through the test
    m_context->wifiApi().setRecheckInterval(50ms);
    m_run->shop->holdCreates();
    QVERIFY(tapWhenShown(QStringLiteral("sendButton")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), QStringLiteral("ไม่ได้รับคำตอบจากเครื่องคอมพิวเตอร์")));
    QVERIFY(tapWhenShown(QStringLiteral("okButton")));
    QTRY_VERIFY(!item(QStringLiteral("dialogMessage")));
    // Only the first send was to go unanswered: on a busy machine the reads of today's orders
    // may take longer than that short time-out.
    client.options().receiveTimeout = WifiApiService::mainReceiveTimeout;

    // Sent again: today's orders do not hold it yet, and the page waits, saying why.
    QVERIFY(tapWhenShown(QStringLiteral("sendButton")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QVERIFY(waitFor(QStringLiteral("busyNote"), QStringLiteral("กำลังรอเครื่องคอมพิวเตอร์ทำออเดอร์ที่ส่งไปครั้งแรกให้เสร็จ")));
    QVERIFY(waitFor(QStringLiteral("busyStopButton"), QStringLiteral("หยุดรอ")));
    const QString question = QStringLiteral("มีสินค้า 1 รายการที่ส่งออเดอร์ไปแล้วแต่ไม่ได้รับคำตอบ");
    if (closeWindow) {
        m_window->close();
        QVERIFY(waitFor(QStringLiteral("busyNote"), QStringLiteral("กำลังรอเครื่องคอมพิวเตอร์ตอบรับออเดอร์")));
        QVERIFY(m_window->isVisible());
        QVERIFY(!item(QStringLiteral("dialogMessage")));
    }
    if (taken) {
        // Found in today's orders: the cart is empty and the window goes without a question.
        m_run->shop->takeHeldOrders(false);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 10000);
        QVERIFY(cart("SALE").isEmpty());
        QCOMPARE(m_run->pc->requestsOf(QStringLiteral("pendingOrderCreate")).size(), size_t(1));
        return;
    }
    QVERIFY(drawn(*m_window));
    tap(item(QStringLiteral("busyStopButton")));
    QTRY_VERIFY(!item(QStringLiteral("busyOverlay")));
    QCOMPARE(cart("SALE").state().itemCount(), 1);
    QCOMPARE(m_run->pc->requestsOf(QStringLiteral("pendingOrderCreate")).size(), size_t(1));
    if (closeWindow) {
        // The close goes on with the question about a cart the PC program may hold; "ไม่ใช่" keeps it.
        QVERIFY(waitFor(QStringLiteral("dialogMessage"), question));
        QVERIFY(tapWhenShown(QStringLiteral("noButton")));
        QTRY_VERIFY(!item(QStringLiteral("dialogMessage")));
        QVERIFY(m_window->isVisible());
        QCOMPARE(cart("SALE").state().itemCount(), 1);
        return;
    }
    TestApp::settle(100);
    QVERIFY(!item(QStringLiteral("dialogMessage")));
    QCOMPARE(page()->objectName(), QStringLiteral("WifiOrderCartScreen"));
}

QTEST_MAIN(WifiOrderRoadsTest)
#include "tst_wifi_order_roads.moc"
