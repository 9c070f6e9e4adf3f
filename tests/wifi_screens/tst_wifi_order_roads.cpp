// The order screens as a worker uses them, from the main menu of a real run: real pages,
// real dialogs, key events and taps, against a sample shop on the fake PC program.
#include "test_app.h"

#include "app/stack_navigator.h"
#include "config/wifi_config.h"
#include "core/barcode/barcode_settings.h"
#include "fake_shop_pc.h"
#include "main/main.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "sample_order_shop.h"
#include "screens/wifi/order/wifi_order_scan_screen_state.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QtTest>

using namespace quelmar;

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
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(target));
    }
    bool tapWhenShown(const QString &name, const QString &text = {})
    {
        if (!waitFor(name, text))
            return false;
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(item(name, text)));
        return true;
    }
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window.get(), c.toLatin1());
    }
    /** A keyboard-wedge scan: the code typed fast into the focused scan field, then Enter. */
    void wedge(const QString &code)
    {
        type(code);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
    }
    WifiOrderScanScreenState *scanState() { return page()->findChild<WifiOrderScanScreenState *>(); }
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
        wedge(code);
        QTRY_VERIFY_WITH_TIMEOUT(scanState()->hasProduct(), 10000);
        QVERIFY(focused(QStringLiteral("qtyField")));
        type(qty);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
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
    wedge(QStringLiteral("8850002"));
    QTRY_COMPARE_WITH_TIMEOUT(scanState()->itemCode(), QStringLiteral("B002"), 10000);
    QVERIFY(focused(QStringLiteral("qtyField")));
    wedge(QStringLiteral("8850003"));
    QTRY_VERIFY_WITH_TIMEOUT(scanState()->itemCode() == u"C003" && !scanState()->busy(), 10000);
    QCOMPARE(item(QStringLiteral("qtyField"))->property("text").toString(), QStringLiteral("1"));
    QCOMPARE(cart("SALE").state().itemCount(), 1);
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QTRY_COMPARE(cart("SALE").state().itemCount(), 2);
    QVERIFY(tapWhenShown(QStringLiteral("pickerButton")));
    QVERIFY(onPage(QStringLiteral("WifiOrderProductPickerScreen")));
    QVERIFY(tapWhenShown(QStringLiteral("pickerCard"), QStringLiteral("B002")));
    QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(scanState()->itemCode(), QStringLiteral("B002"), 10000);
    QCOMPARE(scanState()->locationLabel(), QStringLiteral("ชั้น B"));
    QVERIFY(focused(QStringLiteral("qtyField")));
    type(QStringLiteral("2"));
    QTest::keyClick(m_window.get(), Qt::Key_Return);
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
    tap(item(QStringLiteral("cartBar")));
    QVERIFY(onPage(QStringLiteral("WifiOrderCartScreen")));
    QVERIFY(waitFor(QStringLiteral("cartLine"), QStringLiteral("A001")));
    tap(findItem(item(QStringLiteral("cartLine"), QStringLiteral("A001")), QStringLiteral("lineQtyButton")));
    QVERIFY(focused(QStringLiteral("qtyDialogField")));
    QCOMPARE(item(QStringLiteral("qtyFieldLabel"))->property("text").toString(), QStringLiteral("จำนวน (ขวด)"));
    type(QStringLiteral("4"));
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QTRY_COMPARE(cart("SALE").state().lines[0].qty, 4.0);
    tap(findItem(item(QStringLiteral("cartLine"), QStringLiteral("C003")), QStringLiteral("removeLineButton")));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), QStringLiteral("ขนมปังโฮลวีท")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QTRY_COMPARE(cart("SALE").state().itemCount(), 2);

    // Send, confirm, the success alert; back on the scan screen with an empty cart.
    QVERIFY(tapWhenShown(QStringLiteral("sendButton")));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), QStringLiteral("ส่งออเดอร์ 2 รายการ ใช่หรือไม่?")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), QStringLiteral("เลขออเดอร์ SO-0001")));
    QVERIFY(tapWhenShown(QStringLiteral("okButton")));
    QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
    QVERIFY(cart("SALE").isEmpty());
    QTRY_COMPARE(item(QStringLiteral("cartLineText"))->property("text").toString(), QStringLiteral("ยังไม่มีสินค้าในออเดอร์"));
    const auto sent = m_run->pc->requestsOf(QStringLiteral("pendingOrderCreate"));
    QCOMPARE(sent.size(), size_t(1));
    const Json body = sent.front().json();
    QCOMPARE(body["CustomerCode"], Json("C001"));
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
    wedge(QStringLiteral("8850002"));
    QTRY_VERIFY_WITH_TIMEOUT(scanState()->hasProduct(), 10000);
    QVERIFY(waitFor(QStringLiteral("locationValue"), QStringLiteral("ยังไม่ระบุ (แตะเพื่อเลือก)")));
    tap(item(QStringLiteral("locationRow")));
    QVERIFY(onPage(QStringLiteral("WifiLocationPickerScreen")));
    QVERIFY(tapWhenShown(QStringLiteral("locationEntry"), QStringLiteral("ชั้นรับ 2")));
    QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
    QTRY_COMPARE(item(QStringLiteral("locationValue"))->property("text").toString(), QStringLiteral("ชั้นรับ 2"));
    QVERIFY(focused(QStringLiteral("qtyField")));
    type(QStringLiteral("5"));
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QTRY_COMPARE(cart("RECEIVE").state().itemCount(), 1);
    // A001 gets the PC program's receive location by itself.
    QVERIFY(focused(QStringLiteral("scanField")));
    scanAndAdd(QStringLiteral("8850001"), QStringLiteral("12"), 2, "RECEIVE");
    QCOMPARE(item(QStringLiteral("cartSummary"))->property("text").toString(), QStringLiteral("รวม 17"));

    QVERIFY(tapWhenShown(QStringLiteral("partnerRow")));
    QVERIFY(onPage(QStringLiteral("WifiPartnerPickerScreen")));
    QVERIFY(tapWhenShown(QStringLiteral("pickerCard"), QStringLiteral("บริษัท น้ำดี จำกัด")));
    QVERIFY(onPage(QStringLiteral("WifiOrderScanScreen")));
    tap(item(QStringLiteral("cartBar")));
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
    tap(item(QStringLiteral("backButton")));
    QVERIFY(waitFor(QStringLiteral("dialogMessage"), question));
    QVERIFY(tapWhenShown(QStringLiteral("noButton")));
    QTRY_VERIFY(!item(QStringLiteral("dialogMessage"), question));
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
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
    tap(item(QStringLiteral("backButton")));
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QVERIFY(onPage(QStringLiteral("WifiMainMenuScreen")));
    QVERIFY(cart("SALE").isEmpty());
    QVERIFY(cart("SALE").state().remark.isEmpty());

    // With an empty cart back closes at once; closing the window with lines and "ใช่" closes it.
    openKind("menuTile07");
    tap(item(QStringLiteral("backButton")));
    QVERIFY(onPage(QStringLiteral("WifiMainMenuScreen")));
    openKind("menuTile07");
    scanAndAdd(QStringLiteral("8850003"), QStringLiteral("1"), 1);
    m_window->close();
    QVERIFY(tapWhenShown(QStringLiteral("yesButton")));
    QTRY_VERIFY(!m_window->isVisible());
    QVERIFY(cart("SALE").isEmpty());
}

QTEST_MAIN(WifiOrderRoadsTest)
#include "tst_wifi_order_roads.moc"
