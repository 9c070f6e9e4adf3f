// The customer display view: which screen a snapshot shows, the item lines and amounts, the
// arrangement by the shape of the display, and a QR code that reads back as the payload.
#include "test_app.h"
#include "user_input.h"

#include "plugins/barcode_image_decoder.h"
#include "screens/wifi/customerdisplay/wifi_customer_display_screen_state.h"
#include "screens/wifi/customerdisplay/wifi_customer_display_view_state.h"

#include <QQuickItem>
#include <QtTest>

using namespace quelmar;

namespace {

// One fixed payload shared by the arrangement and QR tests. The QR test compares the decoded text
// with it character for character, so any edit here is still checked against itself.
const QString promptPay = QStringLiteral("00020101021229370016A000000677010111011300669123456785802TH53037645406125.0063048C3D");

// Builds one item line, with the discount defaulting to 0 and the description left absent when
// std::nullopt is passed. The view tests expect the drawn amount to be qty times price less
// discount: 2 x 15.5 − 1 gives "30", and 0.125 x 8 gives "1".
WifiCdsItemModel line(const char *code, std::optional<QString> description, double qty, double price,
                      double discount = 0)
{
    WifiCdsItemModel item;
    item.itemCode = QString::fromUtf8(code);
    item.description = std::move(description);
    item.qty = qty;
    item.price = price;
    item.discount = discount;
    return item;
}

// Makes a minimal snapshot in the given state with version 1. The company name becomes the standby
// title whenever a snapshot exists. The grand total "1,250.00" is expected to be drawn exactly as
// given, without reformatting.
WifiCdsSnapshotModel snapshot(const char *state)
{
    WifiCdsSnapshotModel s;
    s.version = 1;
    s.state = QString::fromUtf8(state);
    s.companyName = QStringLiteral("ร้านใจดี");
    s.grandTotal = QStringLiteral("1,250.00");
    return s;
}

// Builds the view's initial properties. When there is no snapshot, the "snapshot" key is left out
// entirely, so the view starts from its own default; that is the "no snapshot" row of
// stateChoosesTheScreen. "disconnected" is always set.
QVariantMap props(const std::optional<WifiCdsSnapshotModel> &s, bool disconnected = false)
{
    QVariantMap map;
    if (s)
        map[QStringLiteral("snapshot")] = QVariant::fromValue(*s);
    map[QStringLiteral("disconnected")] = disconnected;
    return map;
}

// Maps the item's own box into scene coordinates. This lets panels under different parents be
// compared, and lets the window grab be cropped to the QR code.
QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

// Each test runs with a fresh TestApp made in init and destroyed in cleanup, so no QML host or
// state carries over between tests.
class WifiCustomerDisplayViewTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestApp> m_app;

private Q_SLOTS:
    void init() { m_app = std::make_unique<TestApp>(); }
    void cleanup() { m_app.reset(); }

    void amountsAndPaymentLabels_data();
    void amountsAndPaymentLabels();
    void linesNewestFirstWithTheirAmounts();
    void aNewLineIsInsertedAtTheTop();
    void stateChoosesTheScreen_data();
    void stateChoosesTheScreen();
    void saleLinesAndTotalsDrawn();
    void shapeOfTheDisplayArrangesThePanels_data();
    void shapeOfTheDisplayArrangesThePanels();
    void paymentQrReadsBackAsThePayload();
    void emptyPayloadShowsNoQrPanel();
    void disconnectedMarkAndCloseButton();
};

// In the total rows, absent, empty and all-space values all come out as "0", while a formatted
// amount passes through untouched rather than being reparsed. In the payment rows, the five
// upper-case codes each get their own label. Lower-case "cash" and an absent type both fall to the
// generic label, so the match is case sensitive.
void WifiCustomerDisplayViewTest::amountsAndPaymentLabels_data()
{
    QTest::addColumn<QString>("field"); // "total" goes through _orZero, "payment" through the label table
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("absent total") << "total" << std::optional<QString>() << "0";
    QTest::newRow("empty total") << "total" << std::optional<QString>(QString()) << "0";
    QTest::newRow("spaces total") << "total" << std::optional<QString>(QStringLiteral("   ")) << "0";
    QTest::newRow("formatted total unchanged") << "total" << std::optional<QString>(QStringLiteral("1,250.00"))
                                               << "1,250.00";
    QTest::newRow("CASH") << "payment" << std::optional<QString>(QStringLiteral("CASH")) << "ชำระเงินสด";
    QTest::newRow("TRANSFER") << "payment" << std::optional<QString>(QStringLiteral("TRANSFER")) << "โอนเงิน";
    QTest::newRow("CARD") << "payment" << std::optional<QString>(QStringLiteral("CARD")) << "บัตรเครดิต";
    QTest::newRow("DEBT") << "payment" << std::optional<QString>(QStringLiteral("DEBT")) << "ค้างชำระ";
    QTest::newRow("MIXED") << "payment" << std::optional<QString>(QStringLiteral("MIXED")) << "ชำระหลายช่องทาง";
    QTest::newRow("lower case") << "payment" << std::optional<QString>(QStringLiteral("cash")) << "ชำระเงิน";
    QTest::newRow("absent type") << "payment" << std::optional<QString>() << "ชำระเงิน";
}

// Sends each row to one of the two static helpers, chosen by the field column, so one table covers
// both.
void WifiCustomerDisplayViewTest::amountsAndPaymentLabels()
{
    QFETCH(QString, field);
    QFETCH(std::optional<QString>, value);
    QFETCH(QString, shown);
    if (field == u"total")
        QCOMPARE(WifiCustomerDisplayViewState::_orZero(value), shown);
    else
        QCOMPARE(WifiCustomerDisplayViewState::_paymentTypeLabel(value), shown);
}

void WifiCustomerDisplayViewTest::linesNewestFirstWithTheirAmounts()
{
    WifiCdsSnapshotModel s = snapshot("SALE");
    s.items = {line("A", QStringLiteral("น้ำดื่ม"), 2, 15.5, 1), line("B", std::nullopt, 1, 1234.5),
               line("C", QStringLiteral("ขนม"), 0.125, 8)};
    WifiCustomerDisplayViewState view;
    view.setSnapshot(QVariant::fromValue(s));
    const auto &lines = view.lines();
    QCOMPARE(lines.size(), size_t(3));
    QCOMPARE(lines[0].title, QStringLiteral("ขนม"));
    QCOMPARE(lines[0].detail, QStringLiteral("0.125 x 8"));
    QCOMPARE(lines[0].amount, QStringLiteral("1"));
    QCOMPARE(lines[1].title, QStringLiteral("B")); // no description: the item code
    QCOMPARE(lines[1].detail, QStringLiteral("1 x 1,234.5"));
    QCOMPARE(lines[2].title, QStringLiteral("น้ำดื่ม"));
    QCOMPARE(lines[2].detail, QStringLiteral("2 x 15.5"));
    QCOMPARE(lines[2].amount, QStringLiteral("30"));
}

// Checks that updates are incremental rather than a reset, so a QML list bound to the model keeps
// its delegates. The spies are attached only after the first setSnapshot, so the initial fill is
// not counted.
void WifiCustomerDisplayViewTest::aNewLineIsInsertedAtTheTop()
{
    WifiCdsSnapshotModel s = snapshot("SALE");
    s.items = {line("A", QStringLiteral("น้ำดื่ม"), 2, 15.5), line("B", QStringLiteral("ขนม"), 1, 8)};
    WifiCustomerDisplayViewState view;
    view.setSnapshot(QVariant::fromValue(s));
    QAbstractListModel *model = view.lineModel();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

    // The till scans a third item, then the quantity of the first one changes.
    s.items.push_back(line("C", QStringLiteral("นม"), 1, 20));
    // Appending item C to the end of the items must insert exactly one row, at row 0 (first and
    // last both 0), because the list is reversed.
    view.setSnapshot(QVariant::fromValue(s));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(inserted[0][2].toInt(), 0);
    s.items[0].qty = 3;
    view.setSnapshot(QVariant::fromValue(s));
    QCOMPARE(changed.size(), 1);
    // Item A is first of three in the snapshot, so in the reversed model it sits at row 2.
    QCOMPARE(changed[0][0].value<QModelIndex>().row(), 2);
    // Reads the row back through the first role that the signal reported, which shows the changed
    // role carries the updated detail text.
    QCOMPARE(model->data(model->index(2), changed[0][2].value<QList<int>>().value(0)).toString(),
             QStringLiteral("3 x 15.5"));
    QCOMPARE(resets.size(), 0);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(view.lines()[0].title, QStringLiteral("นม"));
}

// The standby view is shown with no snapshot, with IDLE, and with an absent state. Its title is
// the company name when a snapshot exists, and a fixed welcome text otherwise.
void WifiCustomerDisplayViewTest::stateChoosesTheScreen_data()
{
    QTest::addColumn<std::optional<QString>>("state"); // none: no snapshot at all
    QTest::addColumn<bool>("hasSnapshot");
    QTest::addColumn<QString>("visibleView");
    QTest::addColumn<QString>("standbyTitle");
    QTest::newRow("no snapshot") << std::optional<QString>() << false << "standbyView" << "ยินดีต้อนรับ";
    QTest::newRow("idle till") << std::optional<QString>(QStringLiteral("IDLE")) << true << "standbyView"
                               << "ร้านใจดี";
    QTest::newRow("no state") << std::optional<QString>() << true << "standbyView" << "ร้านใจดี";
    QTest::newRow("sale") << std::optional<QString>(QStringLiteral("SALE")) << true << "saleView" << "ร้านใจดี";
    QTest::newRow("payment") << std::optional<QString>(QStringLiteral("PAYMENT")) << true << "paymentView"
                             << "ร้านใจดี";
}

void WifiCustomerDisplayViewTest::stateChoosesTheScreen()
{
    QFETCH(std::optional<QString>, state);
    QFETCH(bool, hasSnapshot);
    QFETCH(QString, visibleView);
    QFETCH(QString, standbyTitle);
    std::optional<WifiCdsSnapshotModel> s;
    if (hasSnapshot) {
        // The state is overwritten with the optional itself, so the "no state" row really sends an
        // absent state, not an empty string.
        s = snapshot("");
        s->state = state;
    }
    // The test fails if loading the view raises any QML warning, for example a binding that reads
    // a missing field.
    WarningGuard warnings;
    QmlHost host(m_app->context(), {1024, 600});
    QVERIFY2(host.load(QStringLiteral("WifiCustomerDisplayView"), props(s)), qPrintable(host.errors().join('\n')));
    // Exactly one of the three views may be visible for each state.
    for (const char *name : {"standbyView", "saleView", "paymentView"})
        QCOMPARE(host.find(QString::fromLatin1(name))->isVisible(), visibleView == QLatin1String(name));
    QCOMPARE(host.find(QStringLiteral("standbyTitle"))->property("text").toString(), standbyTitle);
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join('\n')));
}

// The first line found is the newest item, C, whose amount is 2 x 15.5 − 1 = 30. A blank total
// price is drawn as "0" by the same rule as _orZero, while the discount and grand total pass
// through as given.
void WifiCustomerDisplayViewTest::saleLinesAndTotalsDrawn()
{
    WifiCdsSnapshotModel s = snapshot("SALE");
    s.items = {line("A", QStringLiteral("แรก"), 1, 10), line("B", QStringLiteral("สอง"), 1, 20),
               line("C", QStringLiteral("สาม"), 2, 15.5, 1)};
    s.totalPrice = QStringLiteral("  ");
    s.discountTotal = QStringLiteral("5.00");
    QmlHost host(m_app->context(), {1024, 600});
    QQuickItem *root = host.load(QStringLiteral("WifiCustomerDisplayView"), props(s));
    QVERIFY(root);
    QVERIFY(!host.find(QStringLiteral("noLines"))->isVisible());
    // findItem returns the first matching delegate, which is expected to be the top row.
    QQuickItem *first = findItem(root, QStringLiteral("cdsLine"));
    QVERIFY(first);
    QCOMPARE(findItem(first, QStringLiteral("lineTitle"))->property("text").toString(), QStringLiteral("สาม"));
    QCOMPARE(findItem(first, QStringLiteral("lineAmount"))->property("text").toString(), QStringLiteral("30"));
    QCOMPARE(host.find(QStringLiteral("saleTotalPrice"))->property("text").toString(), QStringLiteral("0"));
    QCOMPARE(host.find(QStringLiteral("saleDiscountTotal"))->property("text").toString(), QStringLiteral("5.00"));
    QCOMPARE(host.find(QStringLiteral("saleGrandTotal"))->property("text").toString(), QStringLiteral("1,250.00"));

    // With every line removed, the empty-list placeholder must appear. QTRY is used because the
    // binding may update only once the event loop runs.
    s.items.clear();
    root->setProperty("snapshot", QVariant::fromValue(s));
    QTRY_VERIFY(host.find(QStringLiteral("noLines"))->isVisible());
}

// A landscape window puts the two panels side by side, and a portrait window stacks them. The rows
// use the same size swapped, so only the shape differs.
void WifiCustomerDisplayViewTest::shapeOfTheDisplayArrangesThePanels_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("stacked");
    QTest::newRow("sale landscape") << "SALE" << "linesCard" << "totalsCard" << QSize(1024, 600) << false;
    QTest::newRow("sale portrait") << "SALE" << "linesCard" << "totalsCard" << QSize(600, 1024) << true;
    QTest::newRow("payment landscape") << "PAYMENT" << "paymentCard" << "qrCard" << QSize(1024, 600) << false;
    QTest::newRow("payment portrait") << "PAYMENT" << "paymentCard" << "qrCard" << QSize(600, 1024) << true;
}

void WifiCustomerDisplayViewTest::shapeOfTheDisplayArrangesThePanels()
{
    QFETCH(QString, state);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QSize, size);
    QFETCH(bool, stacked);
    WifiCdsSnapshotModel s = snapshot(state.toUtf8().constData());
    // A payload is needed for the payment rows, because with an empty payload the QR card is
    // hidden and has no place to compare.
    s.promptpayPayload = promptPay;
    QmlHost host(m_app->context(), size);
    QVERIFY(host.load(QStringLiteral("WifiCustomerDisplayView"), props(s)));
    const QRectF a = sceneRect(host.find(first));
    const QRectF b = sceneRect(host.find(second));
    // In both shapes the panels must not overlap. Stacked panels share a left edge with the second
    // below. Side-by-side panels share a top edge, and a width ratio of 1.5 means three fifths
    // beside two fifths.
    QVERIFY(!a.intersects(b));
    if (stacked) {
        QCOMPARE(a.left(), b.left());
        QVERIFY(b.top() > a.bottom());
    } else {
        QCOMPARE(a.top(), b.top());
        QVERIFY(b.left() > a.right());
        // Three fifths beside two fifths.
        QVERIFY(qAbs(a.width() / b.width() - 1.5) < 0.01);
    }
}

// TRANSFER gets its own label, and an empty change amount is drawn as "0". The QR amount is shown
// exactly as given, including its currency sign.
void WifiCustomerDisplayViewTest::paymentQrReadsBackAsThePayload()
{
    WifiCdsSnapshotModel s = snapshot("PAYMENT");
    s.paymentType = QStringLiteral("TRANSFER");
    s.promptpayPayload = promptPay;
    s.promptpayAmount = QStringLiteral("฿ 125.00");
    s.change = QStringLiteral("");
    QmlHost host(m_app->context(), {1024, 600});
    QVERIFY(host.load(QStringLiteral("WifiCustomerDisplayView"), props(s)));
    QVERIFY(host.find(QStringLiteral("qrCard"))->isVisible());
    QCOMPARE(host.find(QStringLiteral("paymentLabel"))->property("text").toString(), QStringLiteral("โอนเงิน"));
    QCOMPARE(host.find(QStringLiteral("paymentChange"))->property("text").toString(), QStringLiteral("0"));
    QCOMPARE(host.find(QStringLiteral("qrAmount"))->property("text").toString(), QStringLiteral("฿ 125.00"));

    QQuickItem *qr = host.find(QStringLiteral("paymentQr"));
    // The QR code must be square and wider than 150 px so that it scans from the rendered image.
    QCOMPARE(qr->width(), qr->height());
    QVERIFY(qr->width() > 150);
    // Crops the rendered window to the QR code; toAlignedRect rounds the rectangle outward to
    // whole pixels. The decoder must find exactly one QR code whose text equals the payload.
    const QImage shot = host.grab().copy(sceneRect(qr).toAlignedRect());
    const QList<ScannedBarcode> codes = decodeBarcodes(shot);
    QCOMPARE(codes.size(), 1);
    QCOMPARE(codes.first().format, QStringLiteral("QRCode"));
    QCOMPARE(codes.first().rawValue, promptPay);
    // The corners are the white margin, not a module.
    QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::white));
}

// An empty payload hides the QR card. The payment card then widens to over 900 of the 1024 px,
// instead of taking three fifths.
void WifiCustomerDisplayViewTest::emptyPayloadShowsNoQrPanel()
{
    WifiCdsSnapshotModel s = snapshot("PAYMENT");
    s.promptpayPayload = QString();
    s.promptpayAmount = QStringLiteral("125.00");
    QmlHost host(m_app->context(), {1024, 600});
    QQuickItem *root = host.load(QStringLiteral("WifiCustomerDisplayView"), props(s));
    QVERIFY(root);
    QVERIFY(!host.find(QStringLiteral("qrCard"))->isVisible());
    // The payment panel alone takes the width the close button leaves.
    const QRectF panel = sceneRect(host.find(QStringLiteral("paymentCard")));
    QVERIFY(panel.width() > 900);
}

// The mark follows the disconnected property in both directions without reloading the view. The
// string form of SIGNAL is used because the signal is looked up by name on the loaded QML root.
void WifiCustomerDisplayViewTest::disconnectedMarkAndCloseButton()
{
    QmlHost host(m_app->context(), {1024, 600});
    QQuickItem *root = host.load(QStringLiteral("WifiCustomerDisplayView"), props(snapshot("SALE"), true));
    QVERIFY(root);
    QVERIFY(host.find(QStringLiteral("disconnectedMark"))->isVisible());
    root->setProperty("disconnected", false);
    QVERIFY(!host.find(QStringLiteral("disconnectedMark"))->isVisible());

    QSignalSpy closed(root, SIGNAL(closeRequested()));
    QQuickItem *button = host.find(QStringLiteral("closeDisplayButton"));
    // The click goes through the window with user_input's click, so the button must be reachable
    // by input, and it must emit closeRequested once.
    QVERIFY(click(host.view(), button));
    QCOMPARE(closed.size(), 1);
}

QTEST_MAIN(WifiCustomerDisplayViewTest)
#include "tst_wifi_customer_display_view.moc"
