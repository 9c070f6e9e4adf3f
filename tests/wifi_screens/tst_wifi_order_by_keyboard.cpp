// A sale order made with the keyboard alone in the running app: the menu, a scan, the quantity,
// the cart, the customer picker and the send button, with no click anywhere.
#include "running_app.h"
#include "app/stack_navigator.h"
#include "sample_order_shop.h"
#include "user_input.h"

#include "core/barcode/barcode_settings.h"
#include "frames.h"
#include "models/wifi/wifi_product_model.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"

#include <QtTest>

using namespace quelmar;

namespace {

// The stop that holds the focus, by name, with the item code of its cart line when in one.
QString focusedStop(QQuickWindow &window)
{
    static const QStringList stops{"partnerCard", "removeLineButton", "lineLocationRow", "lineMinus", "lineQtyButton",
                                   "linePlus", "remarkField", "sendButton", "clearCartButton", "backButton"};
    QString stop;
    for (const QQuickItem *item = window.activeFocusItem(); item; item = item->parentItem()) {
        if (stop.isEmpty() && stops.contains(item->objectName()))
            stop = item->objectName();
        if (!stop.isEmpty() && item->objectName() == u"cartLine")
            return item->property("itemCode").toString() + QLatin1Char(' ') + stop;
    }
    return stop;
}

} // namespace

class WifiOrderByKeyboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saleOrderFromScanToSend();
    void cartTabGoesInReadingOrderBothWays_data();
    void cartTabGoesInReadingOrderBothWays();
};

void WifiOrderByKeyboardTest::saleOrderFromScanToSend()
{
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    SampleOrderShop shop(pc);
    BarcodeSettings::autoAddOneQty = false;
    RunningApp run;
    QVERIFY(run.startSignedIn(pc.baseUrl()));
    QQuickWindow &window = run.window;
    const auto current = [&run] {
        QQuickItem *page = run.navigator().currentPage();
        return page ? page->objectName() : QString();
    };
    QTRY_COMPARE(current(), QStringLiteral("WifiMainMenuScreen"));
    QVERIFY(run.pageSettled());

    // The menu: one Tab stop, the arrows down to the sale tile, Enter.
    QQuickItem *menu = findItem(run.navigator().currentPage(), QStringLiteral("menuList"));
    QVERIFY(tabTo(window, menu));
    QQuickItem *saleTile = findItem(menu, QStringLiteral("menuTile07"));
    QVERIFY(saleTile);
    while (menu->property("currentIndex").toInt() < 3)
        QVERIFY(pressKey(window, Qt::Key_Down));
    QCOMPARE(menu->property("currentItem").value<QQuickItem *>(), saleTile);
    QVERIFY(pressKey(window, Qt::Key_Return));
    QTRY_COMPARE(current(), QStringLiteral("WifiOrderScanScreen"));
    QVERIFY(run.pageSettled());
    QQuickItem *scanPage = run.navigator().currentPage();

    // A scan, a quantity typed over the one shown, Enter adds the line.
    QVERIFY(scanKeys(window, QStringLiteral("8850002")));
    QQuickItem *qty = findItem(scanPage, QStringLiteral("qtyField"));
    QVERIFY(qty);
    QTRY_VERIFY(qty->hasActiveFocus() && qty->isVisible());
    QVERIFY(typeKeys(window, QStringLiteral("3")));
    QVERIFY(pressKey(window, Qt::Key_Return));
    QQuickItem *summary = findItem(scanPage, QStringLiteral("cartSummary"));
    QTRY_VERIFY(summary->isVisible());

    // On to the cart bar and into the cart.
    QVERIFY(tabTo(window, findItem(scanPage, QStringLiteral("cartBar"))));
    QVERIFY(pressKey(window, Qt::Key_Return));
    QTRY_COMPARE(current(), QStringLiteral("WifiOrderCartScreen"));
    QVERIFY(run.pageSettled());
    QQuickItem *cartPage = run.navigator().currentPage();

    // The customer: the row, then the picker's search field, down into its list, Enter.
    QVERIFY(tabTo(window, findItem(cartPage, QStringLiteral("partnerCard"))));
    QVERIFY(pressKey(window, Qt::Key_Return));
    QTRY_COMPARE(current(), QStringLiteral("WifiPartnerPickerScreen"));
    QVERIFY(run.pageSettled());
    QQuickItem *picker = run.navigator().currentPage();
    QQuickItem *entries = findItem(picker, QStringLiteral("pickerList"));
    QTRY_COMPARE(entries->property("count").toInt(), 2);
    QTRY_VERIFY(findItem(picker, QStringLiteral("searchField"))->hasActiveFocus());
    QVERIFY(pressKey(window, Qt::Key_Down));
    QTRY_VERIFY(entries->hasActiveFocus());
    QVERIFY(pressKey(window, Qt::Key_Return));
    QTRY_COMPARE(current(), QStringLiteral("WifiOrderCartScreen"));
    QTRY_COMPARE(findItem(cartPage, QStringLiteral("partnerCardName"))->property("text").toString(),
                 QStringLiteral("ร้านป้าแดง"));
    QVERIFY(run.pageSettled());

    // A remark, Tab on past it to the send button, and the question answered yes.
    QQuickItem *remark = findItem(cartPage, QStringLiteral("remarkField"));
    QVERIFY(tabTo(window, remark));
    QVERIFY(typeKeys(window, QStringLiteral("ok")));
    QVERIFY(pressKey(window, Qt::Key_Tab));
    QCOMPARE(remark->property("text").toString(), QStringLiteral("ok"));
    QQuickItem *send = findItem(cartPage, QStringLiteral("sendButton"));
    QTRY_VERIFY(holdsFocus(send, window));
    QVERIFY(pressKey(window, Qt::Key_Return));
    QVERIFY(run.dialogSettled());
    QQuickItem *yes = run.dialogChild(QStringLiteral("yesButton"));
    QVERIFY(yes);
    QVERIFY(tabTo(window, yes));
    QVERIFY(pressKey(window, Qt::Key_Return));
    QTRY_COMPARE(pc.requestsOf(QStringLiteral("pendingOrderCreate")).size(), size_t(1));
}

void WifiOrderByKeyboardTest::cartTabGoesInReadingOrderBothWays_data()
{
    QTest::addColumn<QString>("docType");
    QTest::addColumn<int>("lines");
    QTest::newRow("sale, 2 lines") << "SALE" << 2;
    QTest::newRow("receipt, 2 lines") << "RECEIVE" << 2;
    // More lines than the window shows: the rows Tab reaches are made as it goes.
    QTest::newRow("sale, 12 lines") << "SALE" << 12;
}

void WifiOrderByKeyboardTest::cartTabGoesInReadingOrderBothWays()
{
    QFETCH(QString, docType);
    QFETCH(int, lines);
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    SampleOrderShop shop(pc);
    RunningApp run;
    QVERIFY(run.startSignedIn(pc.baseUrl()));
    OrderCartNotifier &cart = *run.context->state().orderCart(docType);
    QStringList codes;
    for (int i = 0; i < lines; ++i) {
        codes << QStringLiteral("A%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        cart.addProduct(WifiProductModel::fromJson(Json{{"ItemCode", codes.last().toStdString()}, {"ItemDescription1", "สินค้า"}}),
                        std::nullopt, std::nullopt, 1);
    }
    QQuickItem *page = run.push(QStringLiteral("WifiOrderCartScreen"), {{QStringLiteral("docType"), docType}});
    QVERIFY(page);
    QVERIFY(run.pageSettled());
    QQuickWindow &window = run.window;

    // Reading order: the partner, each line's controls top to bottom, the remark, the send button.
    QStringList expected{"partnerCard"};
    for (const QString &code : std::as_const(codes)) {
        expected << code + QStringLiteral(" removeLineButton");
        if (docType == u"RECEIVE")
            expected << code + QStringLiteral(" lineLocationRow");
        expected << code + QStringLiteral(" lineMinus") << code + QStringLiteral(" lineQtyButton") << code + QStringLiteral(" linePlus");
    }
    expected << QStringLiteral("remarkField") << QStringLiteral("sendButton");

    // Into the page from its title bar.
    QQuickItem *clear = findItem(page, QStringLiteral("clearCartButton"));
    clear->forceActiveFocus(Qt::TabFocusReason);
    QStringList forward;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QVERIFY(pressKey(window, Qt::Key_Tab));
        forward << focusedStop(window);
        QVERIFY(drawn(window));
        // What Tab reaches is in view.
        const QQuickItem *focus = window.activeFocusItem();
        const QRectF box = focus->mapRectToItem(window.contentItem(), QRectF(0, 0, focus->width(), focus->height()));
        QVERIFY2(box.top() >= 0 && box.bottom() <= window.height(), qPrintable(forward.last()));
    }
    QCOMPARE(forward, expected);
    QStringList backward;
    for (qsizetype i = 0; i < expected.size() - 1; ++i) {
        QVERIFY(pressKey(window, Qt::Key_Backtab, Qt::ShiftModifier));
        backward.prepend(focusedStop(window));
    }
    backward << QStringLiteral("sendButton");
    QCOMPARE(backward, expected);
    // Before the partner, the title bar again.
    QVERIFY(pressKey(window, Qt::Key_Backtab, Qt::ShiftModifier));
    QCOMPARE(focusedStop(window), QStringLiteral("clearCartButton"));
}

QTEST_MAIN(WifiOrderByKeyboardTest)
#include "tst_wifi_order_by_keyboard.moc"
