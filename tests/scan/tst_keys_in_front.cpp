// The keys of a scanning page against what lies in front of it, in the running app: an alert
// over the page after a failed scan takes a person's Enter (the scan field still holds the failed
// code) but never a scanner's burst; a picker pushed over the order page takes its first Enter
// (the order page heard the typed search too).
#include "every_shop_answer.h"
#include "fake_shop_pc.h"
#include "frames.h"
#include "running_app.h"
#include "sample_order_shop.h"
#include "scan_page_args.h"
#include "user_input.h"

#include "app/stack_navigator.h"
#include "core/barcode/barcode_input.h"
#include "core/barcode/barcode_settings.h"
#include "screens/scanning/scanning_screen_state.h"

#include <QtTest>

using namespace quelmar;

namespace {

/** The shop of the order pages, with what the count and quick add pages ask for as well. */
struct Shop {
    FakeShopPc pc;
    std::unique_ptr<SampleOrderShop> orders;
    QStringList lookedUp;

    bool listen()
    {
        if (!pc.listenLocal())
            return false;
        orders = std::make_unique<SampleOrderShop>(pc);
        // Every lookup recorded, then answered as the sample shop answers it.
        pc.on(QStringLiteral("getProductsByBarcode"), [this](const FakeRequest &request) {
            const QString code = QString::fromStdString(request.json()["barcode"].get<std::string>());
            lookedUp << code;
            return FakeReply::ok(SampleOrderShop::productOf(code));
        });
        pc.on(QStringLiteral("stockCountGetItemByBarcode"), [this](const FakeRequest &request) {
            const QString code = request.queryValue(QStringLiteral("itemCode"));
            lookedUp << code;
            const Json product = SampleOrderShop::productOf(code);
            if (product.is_null())
                return FakeReply::ok(nullptr);
            Json line = Json::object();
            line["itemCode"] = product["ItemCode"];
            line["itemDescription1"] = product["ItemDescription1"];
            line["locationCode"] = "A-01";
            line["stockCountRunning"] = 1;
            return FakeReply::ok(line);
        });
        pc.reply(QStringLiteral("getInventoryByItemCode"), FakeReply::ok(Json::array()));
        pc.reply(QStringLiteral("quickAddGetMasterData"), quickAddMasterAnswer());
        return true;
    }
};

QString currentPage(RunningApp &run)
{
    QQuickItem *page = run.navigator().currentPage();
    return page ? page->objectName() : QString();
}

} // namespace

class KeysInFrontTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { BarcodeSettings::autoAddOneQty = false; }

    void enterClosesTheAlertOfAFailedScan_data();
    void enterClosesTheAlertOfAFailedScan();
    void aPickersFirstEnterPicks_data();
    void aPickersFirstEnterPicks();
};

void KeysInFrontTest::enterClosesTheAlertOfAFailedScan_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("key");

    // 8850001 is a product of the shop, 1111111 is not: quick add fails on a known code.
    const QList<QPair<const char *, int>> keys{{"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}};
    for (const auto &[name, key] : keys) {
        QTest::addRow("Wi-Fi item check, %s", name) << "WifiItemInfoScreen" << "1111111" << "8850001" << key;
        QTest::addRow("order scan, %s", name) << "WifiOrderScanScreen" << "1111111" << "8850001" << key;
        QTest::addRow("count scan, %s", name) << "WifiStockCountScanScreen" << "1111111" << "8850001" << key;
        QTest::addRow("quick add, %s", name) << "WifiQuickAddItemScreen" << "8850001" << "1111111" << key;
    }
}

void KeysInFrontTest::enterClosesTheAlertOfAFailedScan()
{
    QFETCH(QString, page);
    QFETCH(QString, failing);
    QFETCH(QString, next);
    QFETCH(int, key);

    Shop shop;
    QVERIFY(shop.listen());
    RunningApp run;
    QVERIFY(run.startSignedIn(shop.pc.baseUrl()));
    QQuickItem *shown = run.push(page, scanPageArgs(page));
    QVERIFY(shown);
    auto *state = shown->findChild<ScanningScreenState *>();
    QVERIFY(state && state->detector()->scanField());
    QTRY_VERIFY(!state->busy() && state->detector()->scanField()->hasActiveFocus());

    QVERIFY(scanKeys(run.window, failing));
    QTRY_COMPARE(shop.lookedUp, QStringList{failing});
    QVERIFY(run.dialogSettled());
    QObject *alert = run.openDialog();
    QCOMPARE(alert->objectName(), QStringLiteral("customAlertDialog"));
    QTRY_VERIFY(run.dialogChild(QStringLiteral("okButton"))->hasActiveFocus());

    // A scan while the alert is open is consumed and dropped: the alert stays until it is read.
    QVERIFY(scanKeys(run.window, next));
    TestApp::settle(150);
    QCOMPARE(run.openDialog(), alert);
    QCOMPARE(shop.lookedUp, QStringList{failing});

    // A person's Enter closes it, with the failed code still in the scan field.
    QVERIFY(pressKey(run.window, Qt::Key(key)));
    QTRY_VERIFY(!run.openDialog());
    QTRY_VERIFY(state->detector()->scanField()->hasActiveFocus());
    QVERIFY(drawn(run.window));

    // The next scan is looked up.
    QVERIFY(scanKeys(run.window, next));
    QTRY_COMPARE(shop.lookedUp, (QStringList{failing, next}));
}

void KeysInFrontTest::aPickersFirstEnterPicks_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("search");

    QTest::newRow("customer, one character") << "partnerRow" << "WifiPartnerPickerScreen" << "c";
    QTest::newRow("customer, two characters") << "partnerRow" << "WifiPartnerPickerScreen" << "c0";
    QTest::newRow("product, one character") << "pickerButton" << "WifiOrderProductPickerScreen" << "b";
    QTest::newRow("product, two characters") << "pickerButton" << "WifiOrderProductPickerScreen" << "b0";
}

void KeysInFrontTest::aPickersFirstEnterPicks()
{
    QFETCH(QString, opener);
    QFETCH(QString, picker);
    QFETCH(QString, search);

    Shop shop;
    QVERIFY(shop.listen());
    RunningApp run;
    QVERIFY(run.startSignedIn(shop.pc.baseUrl()));
    QQuickItem *scanPage = run.push(QStringLiteral("WifiOrderScanScreen"), scanPageArgs(QStringLiteral("WifiOrderScanScreen")));
    QVERIFY(scanPage);
    auto *state = scanPage->findChild<ScanningScreenState *>();
    QVERIFY(state);
    QTRY_VERIFY(!state->busy());

    QVERIFY(run.click(findItem(scanPage, opener)));
    QTRY_COMPARE(currentPage(run), picker);
    QVERIFY(run.pageSettled());
    QQuickItem *pickerPage = run.navigator().currentPage();
    QQuickItem *list = findItem(pickerPage, QStringLiteral("pickerList"));
    QVERIFY(list);
    QTRY_VERIFY(findItem(pickerPage, QStringLiteral("searchField"))->hasActiveFocus());
    QTRY_VERIFY(list->property("count").toInt() > 0);

    // The search, Down onto the first card, and one Enter picks it.
    QVERIFY(typeKeys(run.window, search));
    QTRY_VERIFY(list->property("count").toInt() > 0);
    QVERIFY(pressKey(run.window, Qt::Key_Down));
    QTRY_VERIFY(list->hasActiveFocus());
    QVERIFY(pressKey(run.window, Qt::Key_Return));
    // Picked: the picker is gone, or asks where the product is taken from.
    QTRY_VERIFY(currentPage(run) != picker || run.openDialog());
    // The search is no code (the order page looks up the product picked, by its item code).
    QVERIFY2(!shop.lookedUp.contains(search, Qt::CaseInsensitive), qPrintable(shop.lookedUp.join(u' ')));
}

QTEST_MAIN(KeysInFrontTest)
#include "tst_keys_in_front.moc"
