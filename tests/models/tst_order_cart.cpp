// The order carts: merging, pricing by the customer's level, moving lines, clearing with sign-out.
#include "config/wifi_config.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"
#include "test_app.h"

#include <QSignalSpy>
#include <QTest>

using namespace quelmar;

namespace {

// Builds a product whose description is a fixed prefix plus the code, with the unit name left
// unset. extra2 is the price a level-2 customer gets (see priceRule), and tiers sets
// enablePriceLevel.
WifiProductModel product(const char *code, double price, double extra2 = 0, bool tiers = false)
{
    WifiProductModel p;
    p.itemCode = QString::fromLatin1(code);
    p.itemDescription1 = QStringLiteral("สินค้า ") + QString::fromLatin1(code);
    p.priceUnit = price;
    p.extraPrice2 = extra2;
    p.enablePriceLevel = tiers;
    return p;
}

// A customer coded C01 whose priceSeq is the price level; nullopt stands for a customer with no
// level.
WifiCustomerModel customer(std::optional<qint64> level)
{
    WifiCustomerModel c;
    c.customerCode = QStringLiteral("C01");
    c.priceSeq = level;
    return c;
}

// Shorthands for the optional location code and name that addProduct takes.
const std::optional<QString> none;
std::optional<QString> text(const char *value)
{
    return QString::fromLatin1(value);
}

} // namespace

class TstOrderCart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lines merge when both item code and location code match, and the first line keeps its price
    // and location name. A at L1 ends at 2 + 3 = 5, priced 10 and not 99. B without a location
    // merges to 1 + 4 = 5. A product with no item code is dropped without a changed signal, so six
    // adds give three lines and five signals.
    void addingMergesByItemAndLocation()
    {
        OrderCartNotifier cart(QStringLiteral("SALE"));
        QSignalSpy changed(&cart, &OrderCartNotifier::changed);
        cart.addProduct(product("A", 10), text("L1"), text("ชั้น 1"), 2);
        cart.addProduct(product("A", 99), text("L1"), text("other name"), 3);
        cart.addProduct(product("A", 10), text("L2"), text("ชั้น 2"), 1);
        cart.addProduct(product("B", 5), none, none, 1);
        cart.addProduct(product("B", 5), none, none, 4);
        WifiProductModel noCode = product("", 1);
        // The code is made absent altogether, not just empty.
        noCode.itemCode.reset();
        cart.addProduct(noCode, none, none, 1);

        const auto &lines = cart.state().lines;
        QCOMPARE(lines.size(), size_t(3));
        QCOMPARE(lines[0].qty, 5.0);
        QCOMPARE(lines[0].estimatedPrice, 10.0);
        QCOMPARE(lines[0].locationName, text("ชั้น 1"));
        QCOMPARE(lines[1].locationCode, text("L2"));
        QCOMPARE(lines[2].qty, 5.0);
        // itemCount counts lines, 3 here, not the 11 units they hold.
        QCOMPARE(cart.state().itemCount(), 3);
        QCOMPARE(changed.count(), 5);

        // With no description or unit, the line shows the item code as its description and an
        // empty unit name.
        WifiProductModel bare;
        bare.itemCode = QStringLiteral("C");
        cart.addProduct(bare, none, none, 1);
        QCOMPARE(cart.state().lines.back().description, QStringLiteral("C"));
        QCOMPARE(cart.state().lines.back().unitName, QString());
    }

    // Level 2 uses extraPrice2 when it is above zero. No customer, a customer without a level,
    // level 7, or an extra2 of 0 or -1 all fall back to priceUnit.
    void priceRule_data()
    {
        QTest::addColumn<bool>("hasCustomer");
        QTest::addColumn<qint64>("level"); // -1: customer without a level
        QTest::addColumn<double>("extra2");
        QTest::addColumn<double>("price");
        QTest::newRow("no customer") << false << qint64(0) << 8.0 << 10.0;
        QTest::newRow("no level") << true << qint64(-1) << 8.0 << 10.0;
        QTest::newRow("level 2") << true << qint64(2) << 8.0 << 8.0;
        QTest::newRow("level 2 without its price") << true << qint64(2) << 0.0 << 10.0;
        QTest::newRow("level 2 with a negative price") << true << qint64(2) << -1.0 << 10.0;
        QTest::newRow("level 7") << true << qint64(7) << 8.0 << 10.0;
    }

    void priceRule()
    {
        QFETCH(bool, hasCustomer);
        QFETCH(qint64, level);
        QFETCH(double, extra2);
        QFETCH(double, price);
        OrderCartNotifier cart(QStringLiteral("SALE"));
        if (hasCustomer)
            cart.setCustomer(customer(level < 0 ? std::nullopt : std::optional<qint64>(level)));
        cart.addProduct(product("A", 10, extra2), none, none, 1);
        QCOMPARE(cart.state().lines[0].estimatedPrice, price);
    }

    // Before any customer is set, the total of 20 is A's 2 × 10 alone: the price-level line T adds
    // nothing to it. totalQty still counts T's 3 units, and hasPriceLevelItem turns true.
    void choosingPartnersAndRemark()
    {
        OrderCartNotifier cart(QStringLiteral("SALE"));
        cart.addProduct(product("A", 10, 8), none, none, 2);
        cart.addProduct(product("T", 50, 40, true), none, none, 3);
        QCOMPARE(cart.state().estimatedTotal(), 20.0);
        QCOMPARE(cart.state().totalQty(), 5.0);
        QVERIFY(cart.state().hasPriceLevelItem());

        cart.setRemark(QStringLiteral("ส่งด่วน"));
        // Setting a customer reprices the lines already in the cart, A to its extra2 of 8 and T to
        // 40, and leaves the remark as it was.
        cart.setCustomer(customer(2));
        QCOMPARE(cart.state().lines[0].estimatedPrice, 8.0);
        QCOMPARE(cart.state().lines[1].estimatedPrice, 40.0);
        QCOMPARE(cart.state().remark, QStringLiteral("ส่งด่วน"));

        WifiSupplierModel supplier;
        supplier.supplierCode = QStringLiteral("S01");
        // Choosing a supplier keeps the customer and the level prices already set.
        cart.setSupplier(supplier);
        QCOMPARE(cart.state().lines[0].estimatedPrice, 8.0);
        QVERIFY(cart.state().customer);
        QCOMPARE(cart.state().supplier, std::optional<WifiSupplierModel>(supplier));

        // clear drops the remark, customer and supplier too, not only the lines.
        cart.clear();
        QVERIFY(cart.state() == OrderCartState::empty());
    }

    // Indexes outside the lines (5, -1 and removeAt(2)) are ignored. A quantity of 0 removes the
    // line, so B moves to index 0.
    void quantitiesAndRemoval()
    {
        OrderCartNotifier cart(QStringLiteral("SALE"));
        cart.addProduct(product("A", 10), none, none, 5);
        cart.addProduct(product("B", 10), none, none, 1);
        cart.updateQty(0, 2.5);
        QCOMPARE(cart.state().lines[0].qty, 2.5);
        cart.updateQty(5, 9);
        cart.updateQty(-1, 9);
        cart.removeAt(2);
        QCOMPARE(cart.state().lines.size(), size_t(2));
        cart.updateQty(0, 0);
        QCOMPARE(cart.state().lines.size(), size_t(1));
        QCOMPARE(cart.state().lines[0].itemCode, QStringLiteral("B"));
        cart.removeAt(0);
        QVERIFY(cart.isEmpty());
    }

    // A RECEIVE cart holding A at L1, B at L1 and A at L2; moving a line follows the same
    // item-and-location merge as adding.
    void movingALine()
    {
        OrderCartNotifier cart(QStringLiteral("RECEIVE"));
        cart.addProduct(product("A", 10), text("L1"), text("one"), 2);
        cart.addProduct(product("B", 10), text("L1"), text("one"), 1);
        cart.addProduct(product("A", 10), text("L2"), text("two"), 3);

        // Into the line of the same item at L2, which keeps its place.
        cart.changeLineLocation(0, text("L2"), text("two again"));
        // This is a copy, so later calls cannot change what it holds. The moved line is gone and
        // its 2 units join the target's 3, while the target keeps its own name "two", not the one
        // passed.
        auto lines = cart.state().lines;
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0].itemCode, QStringLiteral("B"));
        QCOMPARE(lines[1].qty, 5.0);
        QCOMPARE(lines[1].locationName, text("two"));

        // To a free location: in place, quantity kept.
        cart.changeLineLocation(0, text("L9"), text("nine"));
        lines = cart.state().lines;
        QCOMPARE(lines[0].itemCode, QStringLiteral("B"));
        QCOMPARE(lines[0].locationCode, text("L9"));
        QCOMPARE(lines[0].qty, 1.0);

        cart.changeLineLocation(7, text("L1"), none);
        // Index 7 is past the end, so the lines still equal the copy taken before the call.
        QCOMPARE(cart.state().lines, lines);
    }

    // Each order code has one notifier, and the pointer stays usable after sign-out. Signing out
    // empties every cart, including one that holds only a remark, and clearCarts empties them as
    // well.
    void oneCartPerCodeClearedWithSignOutAndModeChange()
    {
        TestApp app;
        OrderCartNotifier *sale = app.state().orderCart(QStringLiteral("SALE"));
        QCOMPARE(app.state().orderCart(QStringLiteral("SALE")), sale);
        QVERIFY(app.state().orderCart(QStringLiteral("RECEIVE")) != sale);
        sale->addProduct(product("A", 10), none, none, 1);
        sale->setCustomer(customer(1));
        app.state().orderCart(QStringLiteral("RECEIVE"))->setRemark(QStringLiteral("x"));

        // await runs the sign-out task to its end before the carts are checked.
        TestApp::await(WifiConfig::signOut(app.context()));
        QVERIFY(sale->state() == OrderCartState::empty());
        QVERIFY(app.state().orderCart(QStringLiteral("RECEIVE"))->state() == OrderCartState::empty());

        sale->addProduct(product("A", 10), none, none, 1);
        WifiConfig::clearCarts(app.context());
        QVERIFY(sale->isEmpty());
    }
};

QTEST_MAIN(TstOrderCart)
#include "tst_order_cart.moc"
