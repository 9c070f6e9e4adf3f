// The order scan screen's state against the fake PC program: quantities, lookups of each kind,
// storage locations, adding, the partner, the cart bar and leaving with lines.
#include "test_app.h"
#include "answers_taken_in.h"
#include "scan_page_window.h"

#include "config/wifi_config.h"
#include "core/barcode/barcode_input.h"
#include "core/barcode/barcode_settings.h"
#include "core/sound/beep_player.h"
#include "fake_shop_pc.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_service.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "sample_order_shop.h"
#include "screens/wifi/order/order_pick_readers.h"
#include "screens/wifi/order/order_quantity.h"
#include "screens/wifi/order/pickers/wifi_partner_picker_screen_state.h"
#include "screens/wifi/order/wifi_order_scan_screen_state.h"
#include "theme/app_tokens.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quelmar;
using namespace std::chrono_literals;

// Registers std::optional<QString> with the meta-type system so that QTest::addColumn and QFETCH
// can carry the optional expected text in stepsOfTheQuantityField_data, where an empty optional
// means the field is left as it was.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The fake PC program's operation for a barcode lookup; tests count its requests, read the barcode
// it was sent and replace its replies by this name.
const QString lookupOp = QStringLiteral("getProductsByBarcode");

using OrderPage = ScanPageWindow<WifiOrderScanScreenState>;

// Builds one stock row for _autoPickLocation: a location code, its on-hand quantity and whether it
// is the item's default location.
WifiInventoryModel row(const char *location, double qty, bool isDefault)
{
    WifiInventoryModel r;
    r.locationCode = QString::fromLatin1(location);
    r.onhandQty = qty;
    r.isDefaultLocation = isDefault;
    return r;
}

} // namespace

// Each test gets a fresh SampleShopRun from init, so carts, dialogs and the fake PC's request log
// start empty. Most tests drive WifiOrderScanScreenState directly through its awaitable underscore
// methods, with a recording navigator and dialogs. The last three put the page in a real window
// (OrderPage) and feed it keys.
class WifiOrderScanTest : public QObject
{
    Q_OBJECT

private:
    // Owns the fake shop, its PC program and the test app; reset in cleanup so no state crosses
    // tests.
    std::unique_ptr<SampleShopRun> m_run;
    TestApp &app() { return *m_run->app; }
    // Carts are kept per document kind ("SALE", "RECEIVE"), so a sale page never sees the receipt
    // cart's lines.
    OrderCartNotifier &cart(const QString &kind) { return m_run->cart(kind); }

    // Signs in, sets the document kind on the state, pushes the page name on the recording
    // navigator, shows the state and only then attaches it to the context. The caller owns the
    // returned state; opening a second page of another kind leaves the first alive.
    std::unique_ptr<WifiOrderScanScreenState> openPage(const QString &kind = QStringLiteral("SALE"))
    {
        m_run->signIn();
        auto page = std::make_unique<WifiOrderScanScreenState>();
        page->setDocTypeCode(kind);
        app().navigator().push(QStringLiteral("WifiOrderScanScreen"));
        app().navigator().showState(page.get());
        page->attach(&app().context());
        return page;
    }
    // Awaits the whole lookup, so the assertions after it see the finished product, its location
    // and its stock. No key events are involved.
    void scan(WifiOrderScanScreenState &page, const QString &code)
    {
        TestApp::await(page._lookupProduct(code));
    }
    // Empty when no dialog has been recorded yet; otherwise the message of the newest one, snack
    // bars included.
    QString lastMessage() { return app().dialogs().shown.isEmpty() ? QString() : app().dialogs().shown.last().message; }
    /** The page in a real window with A001 scanned: its quantity field has the focus, "1" selected. */
    std::unique_ptr<OrderPage> pageWithProduct();

private Q_SLOTS:
    // A zero port means the fake PC program is not listening, and every later request would fail
    // for the wrong reason.
    void init()
    {
        m_run = std::make_unique<SampleShopRun>();
        QVERIFY(m_run->pc->port());
    }
    void cleanup()
    {
        m_run.reset();
    }

    // Each slot ending in _data fills the row table that the slot declared after it runs once per
    // row.
    void quantityOfOneAdd_data();
    void quantityOfOneAdd();
    void stepsOfTheQuantityField_data();
    void stepsOfTheQuantityField();
    void stepsOfACartLine_data();
    void stepsOfACartLine();
    void autoPickedLocation();
    void lookupOfEachKind_data();
    void lookupOfEachKind();
    void lookupFailuresReturnToIdle_data();
    void lookupFailuresReturnToIdle();
    void addsAreLimitedPerAddNotPerLine();
    void addRefusalsKeepTheProduct_data();
    void addRefusalsKeepTheProduct();
    void automaticQuantityAddsAtOnce();
    void addsAndStepsAreIgnoredDuringALookup();
    void pickedItemKeepsItsLocation();
    void receiptLocationChoice();
    void whereTheLocationChoiceLeavesTheFocus_data();
    void whereTheLocationChoiceLeavesTheFocus();
    void aPageClosedDuringALookupAsksNothingFurther_data();
    void aPageClosedDuringALookupAsksNothingFurther();
    void priceFollowsTheCustomersLevel_data();
    void priceFollowsTheCustomersLevel();
    void partnerPickReadsTheRecordBack();
    void cartBarOfEachKind();
    void leavingWithLines_data();
    void leavingWithLines();
    void nextScanWhileAProductIsShownIsAScan();
    void minusAtOneLeavesTheQuantityFieldAsItWas();
    void tabAfterTypingInTheScanFieldMovesTheFocus();
};

// The maximum passed to checkAdd is 999. A comma between thousands is grouping, so "1,000" reads
// as 1000 and is refused as above the maximum rather than as unreadable. Zero, negatives, a lone
// point, an empty string and two points are unreadable.
void WifiOrderScanTest::quantityOfOneAdd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<double>("qty");
    // The verdicts travel as int because the column is declared int; the test casts the check's
    // verdict the same way before comparing.
    const int ok = int(OrderQuantity::Verdict::accepted);
    const int bad = int(OrderQuantity::Verdict::unreadable);
    const int above = int(OrderQuantity::Verdict::aboveMaximum);
    QTest::newRow("the maximum itself") << "999" << ok << 999.0;
    QTest::newRow("thousands: 1,000 is 1000") << "1,000" << above << 1000.0;
    QTest::newRow("thousands with decimals") << "12,345.678" << above << 12345.678;
    QTest::newRow("a half above") << "999.5" << above << 999.5;
    QTest::newRow("a decimal with blanks") << " 2.5 " << ok << 2.5;
    QTest::newRow("zero") << "0" << bad << 0.0;
    QTest::newRow("a lone point") << "." << bad << 0.0;
    QTest::newRow("empty") << "" << bad << 0.0;
    QTest::newRow("negative") << "-3" << bad << 0.0;
    QTest::newRow("two points") << "1.2.3" << bad << 0.0;
}

void WifiOrderScanTest::quantityOfOneAdd()
{
    QFETCH(QString, text);
    QFETCH(int, verdict);
    QFETCH(double, qty);
    const OrderQuantity::Check check = OrderQuantity::checkAdd(text, 999);
    QCOMPARE(int(check.verdict), verdict);
    // An unreadable verdict carries no meaningful quantity, so those rows' 0.0 is never compared.
    if (check.verdict != OrderQuantity::Verdict::unreadable)
        QCOMPARE(check.qty, qty);
}

// stepScanField returns no value when the field must stay as typed: "−" on 1, on an empty field
// and on text. "+" on an empty field writes "1". Grouping is dropped when stepping, so "1,200" + 1
// gives "1201". The maximum is not tested here: "999" + 1 gives "1000", left for the add to
// refuse.
void WifiOrderScanTest::stepsOfTheQuantityField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    QTest::addColumn<std::optional<QString>>("result");
    QTest::newRow("− on 1 stays") << "1" << -1 << std::optional<QString>();
    QTest::newRow("− on empty stays") << "" << -1 << std::optional<QString>();
    QTest::newRow("− on text stays") << "abc" << -1 << std::optional<QString>();
    QTest::newRow("+ on empty writes 1") << "" << 1 << std::optional<QString>(QStringLiteral("1"));
    QTest::newRow("+ on 2.5") << "2.5" << 1 << std::optional<QString>(QStringLiteral("3.5"));
    QTest::newRow("+ on 1,200 without grouping") << "1,200" << 1 << std::optional<QString>(QStringLiteral("1201"));
    QTest::newRow("+ does not test the maximum") << "999" << 1 << std::optional<QString>(QStringLiteral("1000"));
}

void WifiOrderScanTest::stepsOfTheQuantityField()
{
    QFETCH(QString, text);
    QFETCH(int, step);
    QFETCH(std::optional<QString>, result);
    QCOMPARE(OrderQuantity::stepScanField(text, step), result);
}

// stepLine works on a cart line with the maximum 999. "+" at 999 gives nothing. A merged line
// above the maximum may step down (1200 − 1 gives 1199) but not up. A step that would fall below
// 1, such as 1.5 − 1 giving 0.5, gives nothing.
void WifiOrderScanTest::stepsOfACartLine_data()
{
    QTest::addColumn<double>("qty");
    QTest::addColumn<int>("step");
    QTest::addColumn<std::optional<double>>("result");
    QTest::newRow("+ on 5") << 5.0 << 1 << std::optional<double>(6);
    QTest::newRow("− on 1 stays") << 1.0 << -1 << std::optional<double>();
    QTest::newRow("+ on the maximum stays") << 999.0 << 1 << std::optional<double>();
    QTest::newRow("− on a merged line above the maximum") << 1200.0 << -1 << std::optional<double>(1199);
    QTest::newRow("+ on a merged line above the maximum stays") << 1200.0 << 1 << std::optional<double>();
    QTest::newRow("− on 1.5 would fall below 1") << 1.5 << -1 << std::optional<double>();
}

void WifiOrderScanTest::stepsOfACartLine()
{
    QFETCH(double, qty);
    QFETCH(int, step);
    QFETCH(std::optional<double>, result);
    QCOMPARE(OrderQuantity::stepLine(qty, step, 999), result);
}

// In the first list A is the default but holds 0, so C (default, 2 in stock) wins over B. In the
// second list no row with stock is a default, so B, the first row with stock, is picked. In the
// third no row has stock above zero (0 and −1), so nothing is picked.
void WifiOrderScanTest::autoPickedLocation()
{
    // The default location among the rows with stock wins over the first row with stock.
    auto picked = WifiOrderScanScreenState::_autoPickLocation({row("A", 0, true), row("B", 5, false), row("C", 2, true)});
    QCOMPARE(picked->locationCode, std::optional<QString>(QStringLiteral("C")));
    picked = WifiOrderScanScreenState::_autoPickLocation({row("A", 0, true), row("B", 5, false), row("C", 2, false)});
    QCOMPARE(picked->locationCode, std::optional<QString>(QStringLiteral("B")));
    QVERIFY(!WifiOrderScanScreenState::_autoPickLocation({row("A", 0, true), row("B", -1, false)}));
}

// Columns: the document kind, the barcode scanned, the location label shown, the caption over the
// stock figure, the stock figure and whether it is flagged as short.
void WifiOrderScanTest::lookupOfEachKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("onhandCaption");
    QTest::addColumn<QString>("onhand");
    QTest::addColumn<bool>("outOfStock");
    // A sale takes the default location with stock, and the caption names that location.
    QTest::newRow("sale at the default location with stock")
        << "SALE" << "8850001" << "ชั้น C" << "คงเหลือ (ชั้น C)" << "2" << false;
    // No stock anywhere leaves the location empty and flags the item as short.
    QTest::newRow("sale without stock anywhere") << "SALE" << "8850003" << "" << "คงเหลือ" << "0" << true;
    // A receipt takes the location the PC program resolves for receiving and shows stock 0 without
    // flagging it short.
    QTest::newRow("receipt at the PC program's receive location")
        << "RECEIVE" << "8850001" << "ชั้นรับ 1" << "คงเหลือ" << "0" << false;
    QTest::newRow("receipt the PC program has no location for") << "RECEIVE" << "8850002" << "" << "คงเหลือ" << "12" << false;
}

void WifiOrderScanTest::lookupOfEachKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QString, location);
    QFETCH(QString, onhandCaption);
    QFETCH(QString, onhand);
    QFETCH(bool, outOfStock);
    auto page = openPage(kind);
    // The code is padded with blanks; the request check below shows that only the trimmed code
    // reaches the PC program.
    scan(*page, QStringLiteral("  ") + code + QStringLiteral(" "));
    QVERIFY(page->hasProduct());
    QVERIFY(!page->busy());
    QCOMPARE(page->locationLabel(), location);
    QCOMPARE(page->onhandCaption(), onhandCaption);
    QCOMPARE(page->onhandText(), onhand);
    QCOMPARE(page->onhandShort(), outOfStock);
    QVERIFY(app().dialogs().shown.isEmpty());
    QCOMPARE(m_run->pc->requestsOf(lookupOp).front().json()["barcode"], Json(code.toStdString()));
    // Resolving a receive location is asked exactly once on a receipt and never on a sale.
    QCOMPARE(m_run->pc->requestsOf(QStringLiteral("receiveResolveLocation")).size(), size_t(kind == u"RECEIVE" ? 1 : 0));
}

// The peer column names how the fake PC program fails the lookup; the message column is the alert
// text the page must show for it.
void WifiOrderScanTest::lookupFailuresReturnToIdle_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown code") << "unknown"
                                  << "บาร์โค้ด \"4711\" ยังไม่มีในระบบ\nตรวจสอบว่าสแกนถูกตัว หรือเพิ่มสินค้านี้ในโปรแกรม PC ก่อน";
    QTest::newRow("inactive product") << "inactive" << "สินค้า Z009 ถูกปิดใช้งานอยู่ จดลงออเดอร์ไม่ได้";
    QTest::newRow("refused with a message") << "refused" << "ฐานข้อมูลไม่พร้อม";
    QTest::newRow("HTML page") << "html" << "ไม่สามารถอ่านข้อมูลสินค้าได้";
    QTest::newRow("HTTP 500") << "500" << "เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)";
}

void WifiOrderScanTest::lookupFailuresReturnToIdle()
{
    QFETCH(QString, peer);
    QFETCH(QString, message);
    auto page = openPage();
    // A product is on screen with quantity 7 before the failing scan, so the checks below prove a
    // failure clears the product, its location and the quantity back to "1".
    scan(*page, QStringLiteral("8850001"));
    page->setQtyText(QStringLiteral("7"));
    QString code = QStringLiteral("4711");
    // The inactive case needs a barcode the sample shop knows, since it is the product itself that
    // is refused.
    if (peer == u"inactive")
        code = QStringLiteral("8850009");
    m_run->failWith(lookupOp, peer, message);
    scan(*page, code);
    QCOMPARE(lastMessage(), message);
    // Failures are shown in the red alert colour.
    QCOMPARE(app().dialogs().shown.last().color, QColor::fromRgba(AppTokens::checkRed));
    QVERIFY(!page->hasProduct());
    QCOMPARE(page->locationLabel(), QString());
    QCOMPARE(page->qtyText(), QStringLiteral("1"));
    QVERIFY(!page->busy());
    // The barcode detector is enabled again after the failure, so the next scan is taken.
    QVERIFY(page->detector()->isEnabled());
    QVERIFY(cart(QStringLiteral("SALE")).isEmpty());
}

// Two adds of 600 each pass the 999 limit, which is checked per add, and merge into one line of
// 1200 at location C. The estimate is 1200 × 10.00, the normal price without a customer, giving "≈
// 12,000.00".
void WifiOrderScanTest::addsAreLimitedPerAddNotPerLine()
{
    auto page = openPage();
    for (int i = 0; i < 2; ++i) {
        scan(*page, QStringLiteral("8850001"));
        page->setQtyText(QStringLiteral("600"));
        TestApp::await(page->_addToCart());
    }
    const auto &lines = cart(QStringLiteral("SALE")).state().lines;
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(lines[0].qty, 1200.0);
    QCOMPARE(lines[0].locationCode, std::optional<QString>(QStringLiteral("C")));
    QCOMPARE(lines[0].locationName, std::optional<QString>(QStringLiteral("ชั้น C")));
    // Each add shows its notice for 900 ms and the page is ready for the next scan.
    const auto &notice = app().dialogs().shown.last();
    QCOMPARE(notice.kind, QStringLiteral("snackBar"));
    QCOMPARE(notice.message, QStringLiteral("เพิ่ม น้ำดื่มตราช้าง 600 มล. 600 ขวด"));
    QVERIFY(!page->hasProduct());
    QCOMPARE(page->qtyText(), QStringLiteral("1"));
    QCOMPARE(page->cartLineText(), QStringLiteral("ออเดอร์ 1 รายการ"));
    QCOMPARE(page->cartSummary(), QStringLiteral("≈ 12,000.00"));
}

// "1,000" is grouping and so above the maximum, and its message points to the barcode settings.
// Every other comma placement, and points used as grouping, is unreadable.
void WifiOrderScanTest::addRefusalsKeepTheProduct_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("message");
    QTest::newRow("above the maximum")
        << "1,000" << "จำนวนต้องไม่เกิน 999\nถ้าต้องการมากกว่านี้ แก้ได้ที่ ตั้งค่าเครื่องยิงบาร์โค้ด";
    QTest::newRow("zero") << "0" << "ป้อนจำนวนไม่ถูกต้อง";
    QTest::newRow("a lone point") << "." << "ป้อนจำนวนไม่ถูกต้อง";
    // A comma anywhere but between thousands: a point mistyped, never ordered as 15.
    QTest::newRow("a point typed as a comma") << "1,5" << "ป้อนจำนวนไม่ถูกต้อง";
    QTest::newRow("decimal comma") << "12,5" << "ป้อนจำนวนไม่ถูกต้อง";
    QTest::newRow("decimal comma below one") << "0,99" << "ป้อนจำนวนไม่ถูกต้อง";
    QTest::newRow("commas between digits") << "1,2,3" << "ป้อนจำนวนไม่ถูกต้อง";
    QTest::newRow("points as grouping") << "12.345,67" << "ป้อนจำนวนไม่ถูกต้อง";
}

// The first add runs on a freshly opened page with nothing scanned.
void WifiOrderScanTest::addRefusalsKeepTheProduct()
{
    QFETCH(QString, qty);
    QFETCH(QString, message);
    auto page = openPage();
    // Without a product the add is refused and the page returns to idle.
    TestApp::await(page->_addToCart());
    QCOMPARE(lastMessage(), QStringLiteral("กรุณาสแกนสินค้าก่อน"));

    scan(*page, QStringLiteral("8850001"));
    // The spy is made after the scan, so it counts only the focus request that comes with the
    // refused add.
    QSignalSpy focusQty(page.get(), &WifiOrderScanScreenState::focusQtyRequested);
    page->setQtyText(qty);
    TestApp::await(page->_addToCart());
    QCOMPARE(lastMessage(), message);
    QVERIFY(page->hasProduct());
    // The refused text stays in the field as typed, for the worker to correct it.
    QCOMPARE(page->qtyText(), qty);
    QCOMPARE(focusQty.size(), 1);
    QVERIFY(cart(QStringLiteral("SALE")).isEmpty());
}

// Toggling automatic quantity stores "true" under its settings key. From then on each scan adds 1
// at once, ignoring the typed 5, and the two scans merge into one line of 2 at R-01. The receipt
// bar sums quantities ("รวม 2") rather than prices.
void WifiOrderScanTest::automaticQuantityAddsAtOnce()
{
    auto page = openPage(QStringLiteral("RECEIVE"));
    TestApp::await(page->_toggleAutoAdd());
    QVERIFY(page->autoAddOne());
    QCOMPARE(app().stored(BarcodeSettings::autoAddOneQtyKey).toString(), QStringLiteral("true"));
    page->setQtyText(QStringLiteral("5"));
    scan(*page, QStringLiteral("8850001"));
    scan(*page, QStringLiteral("8850001"));
    const auto &lines = cart(QStringLiteral("RECEIVE")).state().lines;
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(lines[0].qty, 2.0);
    QCOMPARE(lines[0].locationCode, std::optional<QString>(QStringLiteral("R-01")));
    QVERIFY(!page->hasProduct());
    QCOMPARE(app().dialogs().shown.last().kind, QStringLiteral("snackBar"));
    QCOMPARE(page->cartSummary(), QStringLiteral("รวม 2"));
}

// Setting the quantity to 3 shows that the steps below do not change it.
void WifiOrderScanTest::addsAndStepsAreIgnoredDuringALookup()
{
    auto page = openPage();
    scan(*page, QStringLiteral("8850001"));
    page->setQtyText(QStringLiteral("3"));
    // A slow lookup of the next product: Enter in the quantity field and the steps do nothing.
    m_run->pc->on(lookupOp, [](const FakeRequest &) { return FakeReply::ok(SampleOrderShop::productOf(QStringLiteral("B002"))).after(300); });
    auto lookup = page->_lookupProduct(QStringLiteral("8850002"));
    QVERIFY(page->busy());
    QVERIFY(!page->detector()->isEnabled());
    // The add and the step during the lookup are dropped: no line is added and the quantity stays
    // "3".
    page->addToCart();
    page->stepQty(1);
    QCOMPARE(page->qtyText(), QStringLiteral("3"));
    TestApp::await(std::move(lookup));
    QVERIFY(cart(QStringLiteral("SALE")).isEmpty());
    QCOMPARE(page->itemCode(), QStringLiteral("B002"));
    // B002 is priced by quantity, which cartBarOfEachKind relies on for its estimate.
    QVERIFY(page->pricedByQty());
}

// The product picker is pushed with the page's document kind. Popping a pick of A001 at B looks
// A001 up by its item code in the barcode field and keeps the picked location B with its own stock
// of 5, instead of the auto-picked C.
void WifiOrderScanTest::pickedItemKeepsItsLocation()
{
    auto page = openPage();
    auto picking = page->_openPicker();
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiOrderProductPickerScreen"));
    QCOMPARE(app().navigator().calls.last().args.value("docType").toString(), QStringLiteral("SALE"));
    app().navigator().pop(OrderProductPick{QStringLiteral("A001"), QStringLiteral("B"), QStringLiteral("ชั้น B")}.toVariantMap());
    TestApp::await(std::move(picking));
    QCOMPARE(page->locationLabel(), QStringLiteral("ชั้น B"));
    QCOMPARE(page->onhandText(), QStringLiteral("5"));
    QCOMPARE(m_run->pc->requestsOf(lookupOp).front().json()["barcode"], Json("A001"));

    // Back from the picker changes nothing.
    picking = page->_openPicker();
    // A pop without a value is a back from the picker: nothing is looked up and the location
    // stays.
    app().navigator().pop();
    TestApp::await(std::move(picking));
    QCOMPARE(m_run->pc->requestsOf(lookupOp).size(), size_t(1));
    QCOMPARE(page->locationLabel(), QStringLiteral("ชั้น B"));

    // A scan forgets the picked location.
    scan(*page, QStringLiteral("8850001"));
    QCOMPARE(page->locationLabel(), QStringLiteral("ชั้น C"));
}

// B002 on a receipt has no proposed location. The location picker is pushed with the item code and
// name as subtitle and the warehouse's three locations; popping the second one sets it, and the
// add carries its code R-02.
void WifiOrderScanTest::receiptLocationChoice()
{
    auto page = openPage(QStringLiteral("RECEIVE"));
    scan(*page, QStringLiteral("8850002"));
    QCOMPARE(page->locationLabel(), QString());
    auto choosing = page->_chooseLocation();
    QTRY_COMPARE(app().navigator().currentPage(), QStringLiteral("WifiLocationPickerScreen"));
    const QVariantMap args = app().navigator().calls.last().args;
    QCOMPARE(args.value("subtitle").toString(), QStringLiteral("B002  •  กาแฟกระป๋อง เอสเปรสโซ่"));
    QCOMPARE(args.value("locations").toList().size(), 3);
    app().navigator().pop(args.value("locations").toList().at(1));
    TestApp::await(std::move(choosing));
    QCOMPARE(page->locationLabel(), QStringLiteral("ชั้นรับ 2"));
    TestApp::await(page->_addToCart());
    QCOMPARE(cart(QStringLiteral("RECEIVE")).state().lines[0].locationCode, std::optional<QString>(QStringLiteral("R-02")));

    // The list is loaded once; a warehouse without locations says so.
    scan(*page, QStringLiteral("8850003"));
    choosing = page->_chooseLocation();
    QTRY_COMPARE(app().navigator().currentPage(), QStringLiteral("WifiLocationPickerScreen"));
    app().navigator().pop();
    TestApp::await(std::move(choosing));
    QCOMPARE(m_run->pc->requestsOf(QStringLiteral("stockCountGetMasterLocation")).size(), size_t(1));

    // A second page reads the list afresh, so the empty reply set here reaches it and gives the
    // alert.
    auto other = openPage(QStringLiteral("RECEIVE"));
    m_run->pc->reply(QStringLiteral("stockCountGetMasterLocation"), FakeReply::ok(Json::array()));
    scan(*other, QStringLiteral("8850003"));
    TestApp::await(other->_chooseLocation());
    QCOMPARE(lastMessage(), QStringLiteral("ยังไม่มีที่จัดเก็บในคลังนี้"));
}

void WifiOrderScanTest::whereTheLocationChoiceLeavesTheFocus_data()
{
    // "three" uses the sample shop's locations; "empty" and "failing" replace the list reply
    // below.
    QTest::addColumn<QString>("list");   // what the warehouse's locations answer
    QTest::addColumn<QString>("picked"); // the picker's answer, when it is shown
    QTest::addColumn<QString>("alert");
    // The number of quantity-focus requests expected: 1 after the picker is shown, whatever it
    // returns, and 0 when an alert replaces it.
    QTest::addColumn<int>("focused");
    QTest::newRow("a location chosen") << "three" << "R-02" << "" << 1;
    QTest::newRow("the picker left without a choice") << "three" << "" << "" << 1;
    QTest::newRow("an empty list") << "empty" << "" << "ยังไม่มีที่จัดเก็บในคลังนี้" << 0;
    QTest::newRow("the list cannot be read") << "failing" << "" << "ไม่สามารถอ่านที่จัดเก็บของคลังนี้ได้" << 0;
}

void WifiOrderScanTest::whereTheLocationChoiceLeavesTheFocus()
{
    QFETCH(QString, list);
    QFETCH(QString, picked);
    QFETCH(QString, alert);
    QFETCH(int, focused);
    const QString listOp = QStringLiteral("stockCountGetMasterLocation");
    if (list == u"empty")
        m_run->pc->reply(listOp, FakeReply::ok(Json::array()));
    else if (list == u"failing")
        m_run->pc->reply(listOp, FakeReply::json(Json::object())); // no envelope: the operation's own text
    auto page = openPage(QStringLiteral("RECEIVE"));
    scan(*page, QStringLiteral("8850002"));
    QSignalSpy focusQty(page.get(), &WifiOrderScanScreenState::focusQtyRequested);
    auto choosing = page->_chooseLocation();
    if (list == u"three") {
        QTRY_COMPARE(app().navigator().currentPage(), QStringLiteral("WifiLocationPickerScreen"));
        // Left invalid when no code is to be picked, so the pop acts as a back without a choice.
        QVariant answer;
        for (const QVariant &location : app().navigator().calls.last().args.value("locations").toList()) {
            if (!picked.isEmpty() && location.toMap().value("locationCode").toString() == picked)
                answer = location;
        }
        app().navigator().pop(answer);
    }
    TestApp::await(std::move(choosing));
    QCOMPARE(lastMessage(), alert);
    QCOMPARE(focusQty.size(), focused);
    // Only R-02 is ever picked, so its name is the only label expected besides none.
    QCOMPARE(page->locationLabel(), picked.isEmpty() ? QString() : QStringLiteral("ชั้นรับ 2"));
    QVERIFY(!page->busy());
}

void WifiOrderScanTest::aPageClosedDuringALookupAsksNothingFurther_data()
{
    // The operation whose answer is held back while the page closes.
    QTest::addColumn<QString>("held");          // the answer pending when the page closes
    QTest::addColumn<bool>("failing");          // it comes as a failure
    // Requests the page would make after the held answer; none of them may reach the PC program.
    QTest::addColumn<QStringList>("notAsked");  // the requests that must not follow
    const QStringList afterProduct{QStringLiteral("receiveResolveLocation"), QStringLiteral("getStockBalanceByItemLocation")};
    QTest::newRow("the product") << lookupOp << false << afterProduct;
    QTest::newRow("the product fails") << lookupOp << true << afterProduct;
    QTest::newRow("the receive location") << "receiveResolveLocation" << false
                                          << QStringList{QStringLiteral("getStockBalanceByItemLocation")};
}

void WifiOrderScanTest::aPageClosedDuringALookupAsksNothingFurther()
{
    QFETCH(QString, held);
    QFETCH(bool, failing);
    QFETCH(QStringList, notAsked);
    // Gives the navigator a page under the scan page, so the pop below has somewhere to return to.
    app().navigator().replaceAll(QStringLiteral("WifiMainMenuScreen")); // the page Back returns to
    auto page = openPage(QStringLiteral("RECEIVE"));
    m_run->pc->reply(held, FakeReply::hold());
    auto lookup = page->_lookupProduct(QStringLiteral("8850001"));
    // Waits until the fake actually holds the request, so the page is closed mid-lookup and not
    // before it starts.
    QTRY_COMPARE(m_run->pc->heldCount(held), 1);
    app().navigator().pop();
    // The pop has taken the page off screen while its lookup is still pending.
    QVERIFY(!page->isShown());

    Json answer = SampleOrderShop::productOf(QStringLiteral("8850001"));
    // A held receive-location request is answered with a location instead of a product.
    if (held != lookupOp)
        answer = Json{{"LocationCode", "R-01"}, {"LocationName", "ชั้นรับ 1"}};
    // Any beep after the page went away would be feedback from a page no longer shown.
    QSignalSpy sounds(&BeepPlayer::instance(), &BeepPlayer::played);
    if (failing)
        m_run->pc->release(held, FakeReply::raw(500, QByteArrayLiteral("<html>Internal Server Error</html>")));
    else
        m_run->pc->release(held, FakeReply::ok(answer));
    TestApp::await(std::move(lookup));
    QVERIFY2(sounds.isEmpty(), "a page that went still gave its feedback");
    // A probe through the same client, then a short settle, gives any follow-up request from the
    // page time to arrive before the absence check.
    answersTakenIn(app().context().wifiApi().mainClient(), m_run->pc->baseUrl() + QStringLiteral("probe"));
    TestApp::settle(100);
    for (const QString &operation : notAsked)
        QVERIFY2(m_run->pc->requestsOf(operation).empty(), qPrintable(operation));
    QVERIFY(!page->hasProduct());
    QVERIFY(app().dialogs().shown.isEmpty());
}

void WifiOrderScanTest::priceFollowsTheCustomersLevel_data()
{
    QTest::addColumn<int>("priceSeq");
    QTest::addColumn<QString>("price");
    // −1 means no customer is set. Level 2 has no price and falls back to the normal 10.00, as
    // does the unknown level 7.
    QTest::newRow("no customer: the normal price") << -1 << "10.00";
    QTest::newRow("level 1") << 1 << "9.50";
    QTest::newRow("level 2 without a price falls back") << 2 << "10.00";
    QTest::newRow("level 3") << 3 << "8.50";
    QTest::newRow("an unknown level") << 7 << "10.00";
}

void WifiOrderScanTest::priceFollowsTheCustomersLevel()
{
    QFETCH(int, priceSeq);
    QFETCH(QString, price);
    auto page = openPage();
    scan(*page, QStringLiteral("8850001"));
    // The spy is made after the scan, so only the redraw caused by setting the customer is seen.
    QSignalSpy redraws(page.get(), &WifiOrderScanScreenState::viewChanged);
    if (priceSeq >= 0) {
        WifiCustomerModel customer;
        customer.customerCode = QStringLiteral("C9");
        customer.priceSeq = priceSeq;
        cart(QStringLiteral("SALE")).setCustomer(customer);
        QVERIFY(!redraws.isEmpty());
    }
    QCOMPARE(page->priceText(), price);
}

void WifiOrderScanTest::partnerPickReadsTheRecordBack()
{
    auto page = openPage();
    // Before any pick the sale page shows the walk-in customer at the normal price.
    QCOMPARE(page->partnerText(), QStringLiteral("ลูกค้าทั่วไป (ราคาปกติ)"));
    auto picking = page->_pickPartner();
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiPartnerPickerScreen"));
    WifiCustomerModel customer;
    customer.customerCode = QStringLiteral("C001");
    customer.customerName = QStringLiteral("ร้านป้าแดง");
    customer.priceSeq = 3;
    // As the picker pops it: through a variant map, as QML would hand it on.
    app().navigator().pop(WifiPartnerEntry::of(customer).toVariantMap());
    TestApp::await(std::move(picking));
    // The customer read back from the variant map equals the one sent, price level included.
    QCOMPARE(cart(QStringLiteral("SALE")).state().customer, std::optional<WifiCustomerModel>(customer));
    QCOMPARE(page->partnerText(), QStringLiteral("ร้านป้าแดง"));

    // A supplier without a name shows its code; unknown values are no choice.
    WifiSupplierModel supplier;
    supplier.supplierCode = QStringLiteral("S001");
    const auto read = readPartnerPick(WifiPartnerEntry::of(supplier).toVariantMap());
    QVERIFY(read && std::get<WifiSupplierModel>(*read) == supplier);
    // A null variant and an unknown kind both read as no choice.
    QVERIFY(!readPartnerPick(QVariant()));
    QVERIFY(!readPartnerPick(QVariantMap{{QStringLiteral("kind"), QStringLiteral("dealer")}}));
    // The receipt page shows the supplier's code when it has no name.
    auto receipt = openPage(QStringLiteral("RECEIVE"));
    cart(QStringLiteral("RECEIVE")).setSupplier(supplier);
    QCOMPARE(receipt->partnerText(), QStringLiteral("S001"));
}

void WifiOrderScanTest::cartBarOfEachKind()
{
    auto page = openPage();
    QCOMPARE(page->cartLineText(), QStringLiteral("ยังไม่มีสินค้าในออเดอร์"));
    // Opening an empty cart only alerts; the navigator stays on the scan page.
    page->openCart();
    QTRY_COMPARE(lastMessage(), QStringLiteral("ยังไม่มีสินค้าในออเดอร์ - สแกนสินค้าก่อน"));
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiOrderScanScreen"));
    // A line priced by quantity adds 0 to the estimate.
    scan(*page, QStringLiteral("8850002"));
    TestApp::await(page->_addToCart());
    scan(*page, QStringLiteral("8850001"));
    page->setQtyText(QStringLiteral("3"));
    TestApp::await(page->_addToCart());
    QCOMPARE(page->cartLineText(), QStringLiteral("ออเดอร์ 2 รายการ"));
    // B002 priced by quantity adds 0, and A001 adds 3 × 10.00, so the estimate reads "≈ 30.00".
    QCOMPARE(page->cartSummary(), QStringLiteral("≈ 30.00"));
    page->openCart();
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiOrderCartScreen"));
    QCOMPARE(app().navigator().calls.last().args.value("docType").toString(), QStringLiteral("SALE"));
    // The receipt screen shows none of the sale lines.
    auto receipt = openPage(QStringLiteral("RECEIVE"));
    QVERIFY(!receipt->hasLines());
}

void WifiOrderScanTest::leavingWithLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("withLines");
    // "earlier" records an attempt whose line differs from the current one, so the current lines
    // count as never sent.
    QTest::addColumn<QString>("unsettled"); // which lines were sent with no answer: "none", "these", "earlier" (another cart)
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    // The question for lines never sent; lines sent without an answer get the longer question that
    // names the kind's list of today's orders.
    const QString neverSent = QStringLiteral("มีสินค้า 1 รายการที่ยังไม่ได้ส่งออเดอร์\nออกจากหน้านี้รายการจะหายไป ต้องการออกใช่หรือไม่?");
    QTest::newRow("empty cart: closes without a question") << "SALE" << false << "none" << false << "";
    QTest::newRow("lines, answered no: stays") << "SALE" << true << "none" << false << neverSent;
    QTest::newRow("lines, answered yes: emptied and closed") << "SALE" << true << "none" << true << neverSent;
    // Lines typed after an emptied cart whose send went unanswered were never sent.
    QTest::newRow("lines after an unanswered send of another cart") << "SALE" << true << "earlier" << false << neverSent;
    QTest::newRow("lines sent unanswered, answered no: stays")
        << "SALE" << true << "these" << false
        << "มีสินค้า 1 รายการที่ส่งออเดอร์ไปแล้วแต่ไม่ได้รับคำตอบ เครื่องคอมพิวเตอร์อาจได้รับออเดอร์นี้ไว้แล้ว\n"
           "กรุณาดูที่ \"ออเดอร์วันนี้\" ก่อนจดรายการเหล่านี้ใหม่ ต้องการออกใช่หรือไม่?";
    QTest::newRow("receipt sent unanswered, answered yes: emptied and closed")
        << "RECEIVE" << true << "these" << true
        << "มีสินค้า 1 รายการที่ส่งออเดอร์ไปแล้วแต่ไม่ได้รับคำตอบ เครื่องคอมพิวเตอร์อาจได้รับออเดอร์นี้ไว้แล้ว\n"
           "กรุณาดูที่ \"ออเดอร์รับของวันนี้\" ก่อนจดรายการเหล่านี้ใหม่ ต้องการออกใช่หรือไม่?";
}

void WifiOrderScanTest::leavingWithLines()
{
    QFETCH(QString, kind);
    QFETCH(bool, withLines);
    QFETCH(QString, unsettled);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    auto page = openPage(kind);
    OrderCartNotifier &kindCart = cart(kind);
    WifiCustomerModel customer;
    customer.customerCode = QStringLiteral("C001");
    // Customer and remark are set before any line, so the checks at the end show what "yes"
    // clears.
    kindCart.setCustomer(customer);
    kindCart.setRemark(QStringLiteral("ส่งบ่าย"));
    if (withLines) {
        scan(*page, QStringLiteral("8850001"));
        TestApp::await(page->_addToCart());
    }
    if (unsettled != u"none") {
        UnsettledOrderSend send;
        send.warehouseCode = QStringLiteral("01");
        OrderCartState sent = kindCart.state();
        // Changing the item code makes the recorded attempt differ from the cart now on the page.
        if (unsettled == u"earlier")
            sent.lines.front().itemCode = QStringLiteral("Z009");
        send.attempts.push_back(sent);
        kindCart.setUnsettledSend(send);
    }
    // The scripted answer to the one question asked; an empty cart asks none.
    app().dialogs().answers = {answer};
    const int before = int(app().dialogs().shown.size());
    TestApp::await(page->_confirmLeaveThenPop());
    // A question was asked only if a new dialog was recorded during the leave.
    const bool asked = int(app().dialogs().shown.size()) > before;
    QCOMPARE(asked, withLines);
    if (asked) {
        const auto &shown = app().dialogs().shown.last();
        QCOMPARE(shown.message, question);
        QCOMPARE(shown.color, QColor::fromRgba(AppTokens::warning));
        QCOMPARE(shown.icon, QStringLiteral("warning"));
    }
    const bool closed = !withLines || answer;
    // When the page stays, the last navigator call is still openPage's push.
    QCOMPARE(app().navigator().calls.last().kind, closed ? QStringLiteral("pop") : QStringLiteral("push"));
    QCOMPARE(kindCart.isEmpty(), closed);
    // Yes empties the partner and remark too; with an empty cart they stay for the next visit.
    QCOMPARE(kindCart.state().customer.has_value(), !(withLines && answer));
    QCOMPARE(kindCart.state().remark.isEmpty(), withLines && answer);
}

namespace {

/** The quantity field has the focus with its whole text selected: a typed quantity replaces it. */
bool qtyFocusedWithTextSelected(const OrderPage &page)
{
    QQuickItem *field = page.find(QStringLiteral("qtyField"));
    return field->hasActiveFocus() && field->property("selectedText") == field->property("text");
}

} // namespace

std::unique_ptr<OrderPage> WifiOrderScanTest::pageWithProduct()
{
    // The real window needs a signed-in run, like openPage.
    m_run->signIn();
    auto page = std::make_unique<OrderPage>(app(), QStringLiteral("WifiOrderScanScreen"));
    // A page that failed to load has no state; the caller's QVERIFY reports the null page.
    if (!page->state)
        return nullptr;
    page->keys->scan(QStringLiteral("8850001"));
    // Waits until A001 is shown and the quantity field holds the focus with its text selected; if
    // that never happens, null is returned.
    if (!QTest::qWaitFor([&] { return page->state->itemCode() == u"A001" && qtyFocusedWithTextSelected(*page); }))
        return nullptr;
    return page;
}

void WifiOrderScanTest::nextScanWhileAProductIsShownIsAScan()
{
    const std::unique_ptr<OrderPage> shown = pageWithProduct();
    QVERIFY(shown);
    OrderPage &page = *shown;

    // The scanner types into the quantity field: the code is looked up, and the field keeps its "1".
    page.keys->scan(QStringLiteral("8850003"));
    QTRY_COMPARE(page.state->itemCode(), QStringLiteral("C003"));
    QTRY_VERIFY(!page.state->busy());
    // The scanner's keys went to the quantity field, but the field still shows "1", not the code.
    QCOMPARE(page.find(QStringLiteral("qtyField"))->property("text").toString(), QStringLiteral("1"));
    QCOMPARE(page.state->qtyText(), QStringLiteral("1"));
    QVERIFY(cart(QStringLiteral("SALE")).isEmpty());
    QVERIFY(app().dialogs().shown.isEmpty());
    QTRY_VERIFY(qtyFocusedWithTextSelected(page));
    // The field still follows the state.
    QVERIFY(page.click(QStringLiteral("qtyPlus")));
    QCOMPARE(page.find(QStringLiteral("qtyField"))->property("text").toString(), QStringLiteral("2"));
    QTRY_VERIFY(qtyFocusedWithTextSelected(page));

    // A short code is a code too, not a quantity: it is looked up and the shown product goes.
    page.keys->scan(QStringLiteral("125"));
    // The one dialog is the unknown-code alert; no line was added.
    QTRY_COMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(lastMessage(), WifiOrderScanScreenState::unknownMessage(QStringLiteral("125")));
    QVERIFY(cart(QStringLiteral("SALE")).isEmpty());
    QTRY_VERIFY(!page.state->hasProduct());

    // A quantity typed by hand and Enter still add.
    page.keys->scan(QStringLiteral("8850003"));
    QTRY_COMPARE(page.state->itemCode(), QStringLiteral("C003"));
    QTRY_VERIFY(qtyFocusedWithTextSelected(page));
    // Typed by hand rather than in a scanner burst, "125" is a quantity, and Enter adds it.
    page.keys->byHand(QStringLiteral("125"));
    page.keys->enter();
    QTRY_COMPARE(cart(QStringLiteral("SALE")).state().itemCount(), 1);
    QCOMPARE(cart(QStringLiteral("SALE")).state().lines[0].qty, 125.0);
    // Four lookups: 8850001, 8850003, 125 and 8850003 again; the hand-typed 125 made none.
    QCOMPARE(m_run->pc->requestsOf(lookupOp).size(), size_t(4));
}

void WifiOrderScanTest::minusAtOneLeavesTheQuantityFieldAsItWas()
{
    const std::unique_ptr<OrderPage> shown = pageWithProduct();
    QVERIFY(shown);
    OrderPage &page = *shown;

    // "−" at 1 leaves both the state and the field's focus and selection unchanged.
    QVERIFY(page.click(QStringLiteral("qtyMinus")));
    QCOMPARE(page.state->qtyText(), QStringLiteral("1"));
    QVERIFY(qtyFocusedWithTextSelected(page));

    // The next quantity typed and Enter add the product on screen; nothing is looked up.
    page.keys->byHand(QStringLiteral("25"));
    page.keys->enter();
    QTRY_COMPARE(cart(QStringLiteral("SALE")).state().itemCount(), 1);
    QCOMPARE(cart(QStringLiteral("SALE")).state().lines[0].qty, 25.0);
    // Only the lookup made by pageWithProduct has reached the PC program.
    QCOMPARE(m_run->pc->requestsOf(lookupOp).size(), size_t(1));
    // The one dialog is the add's snack bar.
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.last().kind, QStringLiteral("snackBar"));
}

void WifiOrderScanTest::tabAfterTypingInTheScanFieldMovesTheFocus()
{
    const std::unique_ptr<OrderPage> shown = pageWithProduct();
    QVERIFY(shown);
    OrderPage &page = *shown;
    QQuickItem *scanField = page.find(QStringLiteral("scanField"));
    QVERIFY(page.click(QStringLiteral("scanField")));
    QTRY_VERIFY(scanField->hasActiveFocus());

    // A person's Tab is no scanner's terminator: "1" is not looked up, and the next control in
    // the Tab order (the field's own buttons come first) takes the focus.
    page.keys->byHand(QStringLiteral("1"));
    // The expected target is read from the focus chain before the Tab, while the scan field still
    // has the focus.
    QQuickItem *next = scanField->nextItemInFocusChain(true);
    QVERIFY(next && next != scanField);
    page.keys->tab();
    QTRY_VERIFY(!scanField->hasActiveFocus());
    QQuickItem *focused = scanField->window()->activeFocusItem();
    QVERIFY2(focused == next, qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
    TestApp::settle(100);
    QCOMPARE(m_run->pc->requestsOf(lookupOp).size(), size_t(1));
    QVERIFY(app().dialogs().shown.isEmpty());
    // The hand-typed "1" stays in the scan field without being looked up.
    QCOMPARE(scanField->property("text").toString(), QStringLiteral("1"));

    // A scanner's Tab after its burst ends that scan.
    page.keys->burst(QStringLiteral("8850003"));
    // The Tab follows the burst after the scanner key gap, so it ends the scan and C003 is looked
    // up as the second lookup.
    page.keys->tab(WedgeKeys::scannerGapMs);
    QTRY_COMPARE(page.state->itemCode(), QStringLiteral("C003"));
    QCOMPARE(m_run->pc->requestsOf(lookupOp).size(), size_t(2));
}

QTEST_MAIN(WifiOrderScanTest)
#include "tst_wifi_order_scan.moc"
