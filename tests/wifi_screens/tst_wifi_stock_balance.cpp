// The Wi-Fi stock list against the fake PC program: the load, every filter, an item's
// locations, failures, the CSV export, and the page itself with a long list.
#include "test_app.h"
#include "user_input.h"
#include "file_bytes.h"
#include "item_codes.h"
#include "sample_jpeg.h"

#include "config/wifi_config.h"
#include "fake_shop_pc.h"
#include "frames.h"
#include "pull_gesture.h"
#include "screens/wifi/wifi_stock_balance_screen_state.h"
#include "stock/stock_csv_export.h"
#include "scripted_file_saver.h"
#include "theme/app_tokens.h"
#include "transitions.h"
#include "wifi_sign_in.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace quelmar;

namespace {

// Inputs for one stock record; min and max default to 0.
struct SampleRow {
    const char *code; // nullptr: no "ItemCode"
    const char *warehouse; // nullptr: no "WhouseCode"
    // Written as "OnhandQty".
    double qty;
    double min = 0;
    double max = 0;
};

// Builds one stock record in the shape the PC program sends, with fixed unit and group fields.
Json stockRow(const SampleRow &sample)
{
    Json r = Json::object();
    if (sample.code)
        r["ItemCode"] = sample.code;
    if (sample.warehouse) {
        r["WhouseCode"] = sample.warehouse;
        // Only code "02" gets its own warehouse name; "01" and an empty code share the other. This
        // is why the warehouse-name search matches only A5 and A6.
        r["WhouseName"] = std::string(sample.warehouse) == "02" ? "โกดังหลังร้าน" : "หน้าร้าน";
    }
    // The description is a fixed prefix plus the code, or "?" when there is no code.
    r["ItemDescription1"] = std::string("สินค้า ") + (sample.code ? sample.code : "?");
    r["UnitName"] = "ชิ้น";
    r["ItemGroupCode"] = "G1";
    r["ItemGroupName"] = "ทั่วไป";
    r["OnhandQty"] = sample.qty;
    r["MinStock"] = sample.min;
    r["MaxStock"] = sample.max;
    return r;
}

/** Rows of warehouse "01", of "02", with an empty and with no warehouse code. */
Json sampleRows()
{
    Json rows = Json::array();
    // Quantities: A1 10, A2 0, A3 -2, A4 3 (min 5, max 20), A5 7 in "02", A6 0 (min 5) in "02", A7
    // 4 with an empty code, A8 4 with no code key, and A9 5 (min 5, max 8).
    for (const SampleRow &s : {SampleRow{"A1", "01", 10}, SampleRow{"A2", "01", 0}, SampleRow{"A3", "01", -2},
                               SampleRow{"A4", "01", 3, 5, 20}, SampleRow{"A5", "02", 7}, SampleRow{"A6", "02", 0, 5},
                               SampleRow{"A7", "", 4}, SampleRow{"A8", nullptr, 4}, SampleRow{"A9", "01", 5, 5, 8}})
        rows.push_back(stockRow(s));
    // Each override gives one search test its single match: A1 an English description, A2 a group
    // code, A4 a group name, and A3 a second description.
    rows[0]["ItemDescription1"] = "Coffee Mix 3in1";
    rows[1]["ItemGroupCode"] = "DRK";
    rows[3]["ItemGroupName"] = "เครื่องดื่ม";
    rows[2]["ItemDescription2"] = "แพ็ค 6";
    return rows;
}

} // namespace

// Lets FakeReply be a QTest data column in failedLoadKeepsTheRowsAndAlerts_data.
Q_DECLARE_METATYPE(quelmar::FakeReply)

class WifiStockBalanceTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeShopPc> m_pc;
    TestApp &app() { return *m_app; }

    /** A page on the fake PC program, loaded; warehouse "01" is active unless told otherwise. */
    std::unique_ptr<WifiStockBalanceScreenState> openPage(const QString &warehouseCode = QStringLiteral("01"))
    {
        TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
        // An empty code skips storing a warehouse, so none is active.
        if (!warehouseCode.isEmpty())
            TestApp::await(WifiConfig::setWarehouse(app().context(), WifiWarehouseModel{warehouseCode, QStringLiteral("หน้าร้าน")}));
        auto page = std::make_unique<WifiStockBalanceScreenState>();
        page->attach(&app().context());
        // Waits up to 5 seconds for the first load to end. qFail marks the test failed but does
        // not leave this helper, so the page is returned either way.
        if (!QTest::qWaitFor([&] { return !page->busy(); }, 5000))
            QTest::qFail("the load did not end", __FILE__, __LINE__);
        return page;
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_pc = std::make_unique<FakeShopPc>();
        QVERIFY(m_pc->listenLocal());
        // Every test starts with the sample rows scripted for the summary load; tests that need
        // other rows script it again.
        m_pc->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(sampleRows()));
    }
    void cleanup()
    {
        m_pc.reset();
        m_app.reset();
    }

    void openingLoadsOnceAndShowsPositiveRowsOfTheActiveWarehouse();
    void filters_data();
    void filters();
    void filteringNeverReachesThePc();
    void failedLoadKeepsTheRowsAndAlerts_data();
    void failedLoadKeepsTheRowsAndAlerts();
    void locationsOfTheRowsOwnWarehouse();
    void locationDetailTexts_data();
    void locationDetailTexts();
    void failedLocationsAlertAndOpenNoDialog();
    void exportSavesTheShownRows();
    void exportCancelledOrFailed_data();
    void exportCancelledOrFailed();
    void exportWithNoRows();
    void aSecondExportWaitsForTheFirst();
    void pageShowsCardsLazilyAndOpensLocations();
    void longLocationListIsMadeLazilyAndScrolledToItsEnd();
    void cardPictureShowsThePlaceholderUntilItArrives();
};

void WifiStockBalanceTest::openingLoadsOnceAndShowsPositiveRowsOfTheActiveWarehouse()
{
    auto page = openPage();
    const auto requests = m_pc->requests();
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].operation, QStringLiteral("getStockBalanceSummary"));
    QCOMPARE(requests[0].method, QByteArray("POST"));
    // The summary is asked for once, by POST with an empty body.
    QVERIFY(requests[0].body.isEmpty()); // no arguments: no body
    QCOMPARE(page->allRows().size(), size_t(9));
    // The default view is warehouse "01" with quantity above zero, so it shows A1 (10), A4 (3) and
    // A9 (5). A2 and A3 are not above zero, A5 and A6 belong to "02", and A7 and A8 have no "01"
    // code.
    QCOMPARE(codesOf(page->shownRows()), (QStringList{"A1", "A4", "A9"}));
    QCOMPARE(page->shownCount(), 3);
    QCOMPARE(page->rows()->rowCount(), 3);
}

void WifiStockBalanceTest::filters_data()
{
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<bool>("out");
    QTest::addColumn<bool>("low");
    QTest::addColumn<QStringList>("shown");

    const QString wh = QStringLiteral("01");
    // Traces against sampleRows. Every warehouse drops only A6, at 0. Out of stock means at or
    // below zero: A2 and A3, plus A6 when all warehouses are shown. Low needs a quantity below a
    // positive minimum: A4 has 3 under 5, while A9, at exactly 5, is not low. Searches on A2 and
    // A3 need include-zero, since their quantities are 0 and -2. With no active warehouse, only A7
    // shows: its code is empty, while A8, which lacks the key, is left out.
    QTest::newRow("every warehouse") << wh << "" << true << false << false << false << QStringList{"A1", "A4", "A5", "A7", "A8", "A9"};
    QTest::newRow("include zero") << wh << "" << false << true << false << false << QStringList{"A1", "A2", "A3", "A4", "A9"};
    QTest::newRow("out of stock, negatives too") << wh << "" << false << false << true << false << QStringList{"A2", "A3"};
    QTest::newRow("include zero has no part with out") << wh << "" << false << true << true << false << QStringList{"A2", "A3"};
    QTest::newRow("low: below a positive minimum") << wh << "" << false << false << false << true << QStringList{"A4"};
    QTest::newRow("low ignores include zero") << wh << "" << false << true << false << true << QStringList{"A4"};
    QTest::newRow("out and low: the union") << wh << "" << false << false << true << true << QStringList{"A2", "A3", "A4"};
    QTest::newRow("out in every warehouse") << wh << "" << true << false << true << false << QStringList{"A2", "A3", "A6"};
    QTest::newRow("search ignores case and blanks") << wh << "  COFFEE " << false << false << false << false << QStringList{"A1"};
    QTest::newRow("search group code") << wh << "drk" << false << true << false << false << QStringList{"A2"};
    QTest::newRow("search group name") << wh << "เครื่องดื่ม" << false << false << false << false << QStringList{"A4"};
    QTest::newRow("search second description") << wh << "แพ็ค" << false << true << false << false << QStringList{"A3"};
    QTest::newRow("search warehouse name") << wh << "หลังร้าน" << true << true << false << false << QStringList{"A5", "A6"};
    QTest::newRow("search item code") << wh << "a9" << false << false << false << false << QStringList{"A9"};
    QTest::newRow("search without a match") << wh << "zzz" << true << true << false << false << QStringList{};
    QTest::newRow("no active warehouse: empty codes only") << "" << "" << false << false << false << false << QStringList{"A7"};
}

void WifiStockBalanceTest::filters()
{
    QFETCH(QString, warehouse);
    QFETCH(QString, search);
    QFETCH(bool, all);
    QFETCH(bool, zero);
    QFETCH(bool, out);
    QFETCH(bool, low);
    QFETCH(QStringList, shown);

    auto page = openPage(warehouse);
    // Spy on the count signal, checked after all five setters have run.
    QSignalSpy counted(page.get(), &WifiStockBalanceScreenState::shownChanged);
    page->setSearchText(search);
    page->setAllWarehouses(all);
    page->setIncludeZero(zero);
    page->setOutOfStock(out);
    page->setLow(low);
    QCOMPARE(codesOf(page->shownRows()), shown);
    QCOMPARE(page->shownCount(), int(shown.size()));
    // At least one shownChanged must come unless every setter kept its default; a setter given its
    // default is allowed to stay silent.
    QVERIFY(!counted.isEmpty() || (search.isEmpty() && !all && !zero && !out && !low));
}

void WifiStockBalanceTest::filteringNeverReachesThePc()
{
    auto page = openPage();
    page->setSearchText(QStringLiteral("a"));
    page->setAllWarehouses(true);
    page->setLow(true);
    page->setLow(false);
    // Still one request: every filter works on the rows already loaded.
    QCOMPARE(m_pc->requests().size(), size_t(1));
    // Turning the pills back restores the first view.
    page->setAllWarehouses(false);
    // With every filter back at its default, the opening three rows return.
    page->setSearchText(QString());
    QCOMPARE(codesOf(page->shownRows()), (QStringList{"A1", "A4", "A9"}));
}

void WifiStockBalanceTest::failedLoadKeepsTheRowsAndAlerts_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("the PC's own text") << FakeReply::envelope(QStringLiteral("500"), QStringLiteral("ฐานข้อมูลไม่พร้อม"))
                                       << QStringLiteral("ฐานข้อมูลไม่พร้อม");
    // An "ItemCode" given as a number makes the record unreadable, and a fixed text is shown
    // instead of the PC's.
    QTest::newRow("a record that cannot be read")
        << FakeReply::ok(Json::array({Json{{"ItemCode", 12}}})) << QStringLiteral("ไม่สามารถอ่านสินค้าคงเหลือได้");
}

void WifiStockBalanceTest::failedLoadKeepsTheRowsAndAlerts()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, message);
    auto page = openPage();
    m_pc->reply(QStringLiteral("getStockBalanceSummary"), reply);
    // A second load fails, yet the nine rows and three shown from the first load stay. The only
    // dialog is the alert, since the opening load showed none.
    TestApp::await(page->_load());
    QVERIFY(!page->busy());
    QCOMPARE(page->allRows().size(), size_t(9));
    QCOMPARE(page->shownCount(), 3);
    QCOMPARE(app().dialogs().shown.size(), 1);
    const auto &alert = app().dialogs().shown.last();
    QCOMPARE(alert.kind, QStringLiteral("alert"));
    QCOMPARE(alert.title, QStringLiteral("ตรวจสอบ!"));
    QCOMPARE(alert.message, message);
    QCOMPARE(alert.color, QColor::fromRgba(AppTokens::checkRed));
}

void WifiStockBalanceTest::locationsOfTheRowsOwnWarehouse()
{
    // Two location lines for A5 in "02": the first has a name, the second only a code and a
    // negative quantity.
    Json locations = Json::array({stockRow({"A5", "02", 4}), stockRow({"A5", "02", -1})});
    locations[0]["LocationName"] = "ชั้น B1";
    locations[1]["LocationCode"] = "B9";
    m_pc->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeReply::ok(locations));
    auto page = openPage();
    page->setAllWarehouses(true);
    // With all warehouses shown, A5 is visible, and its position among the shown rows is the index
    // showLocations takes.
    const int index = int(codesOf(page->shownRows()).indexOf(QStringLiteral("A5")));

    QSignalSpy changed(page.get(), &WifiStockBalanceScreenState::locationsChanged);
    page->showLocations(index);
    QVERIFY(changed.wait(5000));
    QVERIFY(page->locationsOpen());
    const auto sent = m_pc->requestsOf(QStringLiteral("getStockBalanceByItemLocation"));
    QCOMPARE(sent.size(), size_t(1));
    // The body carries the row's own warehouse "02", not the active "01". It is compared as dumped
    // text, so key order matters.
    QCOMPARE(dumpJson(sent[0].json()), QByteArray(R"({"warehouse_code":"02","item_code":"A5"})"));

    const auto &lines = page->locationLines();
    QCOMPARE(lines.size(), size_t(2));
    QCOMPARE(lines[0].location, QStringLiteral("ชั้น B1"));
    QCOMPARE(lines[0].qty, QStringLiteral("4"));
    QCOMPARE(lines[0].qtyColor, QColor::fromRgba(AppTokens::success));
    // With no LocationName the label falls back to LocationCode. A positive quantity gets the
    // success colour and a negative one the danger colour.
    QCOMPARE(lines[1].location, QStringLiteral("B9"));
    QCOMPARE(lines[1].qtyColor, QColor::fromRgba(AppTokens::danger));

    page->closeLocations();
    QVERIFY(!page->locationsOpen());
}

void WifiStockBalanceTest::locationDetailTexts_data()
{
    // The title is ItemDescription1, else the code. The subtitle is code, bullet and
    // ItemDescription2, else whichever of the two exists. hasMinMax needs a positive min or max:
    // (0, -1) gives false, while a missing min with max 9 gives true and "0". Figures get
    // thousands separators ("1,500") and keep fractions ("2.5").
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("hasMinMax");
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("maxText");
    QTest::newRow("named, both set")
        << QByteArray(R"({"ItemCode":"A1","ItemDescription1":"กาแฟ","ItemDescription2":"กล่อง 10","MinStock":1500,"MaxStock":2.5})")
        << "กาแฟ" << "A1  •  กล่อง 10" << true << "1,500" << "2.5";
    QTest::newRow("no name, no min or max")
        << QByteArray(R"({"ItemCode":"A2","MinStock":0,"MaxStock":-1})") << "A2" << "A2" << false << "0" << "-1";
    QTest::newRow("only a maximum") << QByteArray(R"({"ItemDescription1":"ชา","ItemDescription2":"ซอง","MaxStock":9})")
                                    << "ชา" << "ซอง" << true << "0" << "9";
}

void WifiStockBalanceTest::locationDetailTexts()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(bool, hasMinMax);
    QFETCH(QString, minText);
    QFETCH(QString, maxText);
    m_pc->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeReply::ok(Json::array()));
    auto page = openPage();
    // Builds the model straight from JSON, not from the loaded list, and starts showing its
    // locations.
    QCoro::Task<> showing = page->_showLocations(WifiInventoryModel::fromJson(parseJson(row)));
    QVERIFY(QTest::qWaitFor([&] { return page->locationsOpen(); }, 5000));
    const StockLocationDetail &detail = page->locationDetail();
    QCOMPARE(detail.title, title);
    QCOMPARE(detail.subtitle, subtitle);
    QCOMPARE(detail.hasMinMax, hasMinMax);
    QCOMPARE(detail.minText, minText);
    QCOMPARE(detail.maxText, maxText);
    QVERIFY(page->locationLines().empty());
    // The task waits for the dialog to close.
    QVERIFY(!showing.isReady());
    // Closing the dialog lets the held task finish, and the await completes it inside the test.
    page->closeLocations();
    TestApp::await(std::move(showing));
}

void WifiStockBalanceTest::failedLocationsAlertAndOpenNoDialog()
{
    m_pc->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeReply::raw(500, "down"));
    auto page = openPage();
    // A raw 500 for the locations gives one alert with non-empty text; no dialog opens and busy
    // ends.
    TestApp::await(page->_showLocations(page->shownRows().front()));
    QVERIFY(!page->busy());
    QVERIFY(!page->locationsOpen());
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ตรวจสอบ!"));
    QVERIFY(!app().dialogs().shown.last().message.isEmpty());
}

void WifiStockBalanceTest::exportSavesTheShownRows()
{
    QTemporaryDir dir;
    // The path the scripted save dialog will return.
    saverOf(app()).answer = dir.filePath(QStringLiteral("คงเหลือ-01.csv"));
    auto page = openPage();
    // With include-zero on, five rows are shown (A1, A2, A3, A4, A9), and exactly those are
    // written.
    page->setIncludeZero(true);
    TestApp::await(page->_exportCsv());

    const QString header = StockCsvExport::header().join(u',') + u'\n';
    const QString expected = header + QStringLiteral("A1,Coffee Mix 3in1,ทั่วไป,หน้าร้าน,ชิ้น,10,0,0,ปกติ\n"
                                                     "A2,สินค้า A2,ทั่วไป,หน้าร้าน,ชิ้น,0,0,0,หมด\n"
                                                     "A3,สินค้า A3,ทั่วไป,หน้าร้าน,ชิ้น,-2,0,0,ติดลบ\n"
                                                     "A4,สินค้า A4,เครื่องดื่ม,หน้าร้าน,ชิ้น,3,5,20,ใกล้หมด\n"
                                                     "A9,สินค้า A9,ทั่วไป,หน้าร้าน,ชิ้น,5,5,8,ปกติ\n");
    // The first three bytes of the file are skipped before decoding; the rest must match the
    // header and rows exactly. A4 and A9 both have minimum 5 but get different status texts, since
    // 3 is below it and 5 is not.
    QCOMPARE(QString::fromUtf8(fileBytes(*saverOf(app()).answer).mid(3)), expected);
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.last().kind, QStringLiteral("snackBar"));
    // One snackbar naming the file and the count of rows written, 5.
    QCOMPARE(app().dialogs().shown.last().message, QStringLiteral("บันทึก คงเหลือ-01.csv (5 รายการ)"));
}

void WifiStockBalanceTest::exportCancelledOrFailed_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("snackBars");
    // A cancel makes the saver return nullopt and shows no dialog at all. A path inside a folder
    // that does not exist makes the write fail, with one snackbar.
    QTest::newRow("cancelled: nothing announced") << true << QStringList{};
    QTest::newRow("failed write") << false << QStringList{"บันทึกไฟล์ไม่สำเร็จ"};
}

void WifiStockBalanceTest::exportCancelledOrFailed()
{
    QFETCH(bool, cancel);
    QFETCH(QStringList, snackBars);
    QTemporaryDir dir;
    ScriptedFileSaver &saver = saverOf(app());
    if (cancel)
        saver.answer = std::nullopt;
    else
        saver.answer = dir.filePath(QStringLiteral("no-such-folder/stock.csv"));
    auto page = openPage();
    TestApp::await(page->_exportCsv());
    // The saver is asked once in both cases.
    QCOMPARE(saver.requests.size(), size_t(1));
    QStringList shown;
    for (const auto &dialog : app().dialogs().shown)
        shown << dialog.kind + u':' + dialog.message;
    QStringList expected;
    for (const QString &text : snackBars)
        expected << QStringLiteral("snackBar:") + text;
    QCOMPARE(shown, expected);
}

void WifiStockBalanceTest::exportWithNoRows()
{
    auto page = openPage();
    page->setSearchText(QStringLiteral("zzz"));
    TestApp::await(page->_exportCsv());
    // With no rows shown, the saver is never asked and one message is shown instead.
    QVERIFY(saverOf(app()).requests.empty());
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.last().message, QStringLiteral("ไม่มีรายการให้ export"));
}

// One file at a time: while an export runs (its file made, its dialog open) another does nothing.
void WifiStockBalanceTest::aSecondExportWaitsForTheFirst()
{
    QTemporaryDir dir;
    saverOf(app()).answer = dir.filePath(QStringLiteral("stock.csv"));
    auto page = openPage();
    QSignalSpy exporting(page.get(), &WifiStockBalanceScreenState::exportingChanged);
    page->exportCsv(); // its file is made on a worker first
    // exporting is already true as the first call returns, so the second call finds it running and
    // does nothing.
    QVERIFY(page->exporting());
    page->exportCsv();
    QTRY_VERIFY(!page->exporting());
    // Two changes, on and then off; one save request and one snackbar for the two calls.
    QCOMPARE(exporting.size(), 2);
    QCOMPARE(saverOf(app()).requests.size(), size_t(1));
    QCOMPARE(app().dialogs().shown.size(), 1);
    QVERIFY(app().dialogs().shown.last().message.startsWith(QStringLiteral("บันทึก stock.csv")));
    // Done, the next export goes ahead.
    TestApp::await(page->_exportCsv());
    // Once the first export has ended, a new one asks the saver again.
    QCOMPARE(saverOf(app()).requests.size(), size_t(2));
}

void WifiStockBalanceTest::pageShowsCardsLazilyAndOpensLocations()
{
    Json rows = Json::array();
    for (int i = 0; i < 5000; ++i)
        rows.push_back(stockRow({"X", "01", double(i % 7) - 1, 3}));
    // Row 0 has -1, row 1 has 0 and row 2 has 1, so this is the first row shown.
    rows[2]["ItemCode"] = "FIRST"; // the first row with stock
    m_pc->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(rows));
    m_pc->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeReply::ok(Json::array()));
    // Points the app at the fake PC program before the QML page loads.
    useShopPc(app(), m_pc->baseUrl());

    // Collects warnings during the test; the list must be empty at the end.
    WarningGuard warnings;
    QmlHost host(app().context());
    QQuickItem *root = host.load(QStringLiteral("WifiStockBalanceScreen"));
    QVERIFY(root);
    auto *state = root->findChild<WifiStockBalanceScreenState *>();
    QVERIFY(state);
    QTRY_VERIFY_WITH_TIMEOUT(!state->busy() && state->shownCount() > 0, 10000);
    QVERIFY(drawn(host.view())); // the list makes its cards as it lays out

    // Rows of 0 and -1 are left out: 5 of every 7 stay.
    const int expected = 5000 / 7 * 5 + std::min(5000 % 7, 5) - std::min(5000 % 7, 2);
    // 5000 = 714 * 7 + 2. Each full cycle keeps 5 rows. The two leftover rows have i % 7 of 0 and
    // 1, that is -1 and 0, so both are dropped: 3570 + 2 - 2 = 3570.
    QCOMPARE(state->shownCount(), expected);
    auto *count = findItem(root, QStringLiteral("shownCount"));
    QVERIFY(count);
    QCOMPARE(count->property("text").toString(), QString::number(expected) + QStringLiteral(" รายการ"));

    // Only the cards in view are made.
    auto *list = findItem(root, QStringLiteral("stockList"));
    QVERIFY(list);
    int made = 0;
    // Cards are children of the list's first child item and are counted by object name.
    for (QQuickItem *item : list->childItems().first()->childItems())
        made += item->objectName() == u"stockCard";
    // Fewer than 40 of the 3570 cards exist.
    QVERIFY2(made > 0 && made < 40, qPrintable(QString::number(made)));

    // Pulling the list down past the top loads again.
    QVERIFY(pullToRefresh(host.view(), list));
    // The pull sends a second summary request, and the page waits for that load to end.
    QTRY_COMPARE_WITH_TIMEOUT(m_pc->requestsOf(QStringLiteral("getStockBalanceSummary")).size(), size_t(2), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!state->busy(), 10000);
    QTRY_COMPARE(list->property("contentY").toReal(), -16.0);

    // A pill tap sets its filter and the count follows.
    auto *allPill = findItem(root, QStringLiteral("pillAllWarehouses"));
    QVERIFY(allPill);
    // Two taps turn the pill on and back off, and the count returns to its earlier value.
    QVERIFY(click(host.view(), allPill));
    QVERIFY(state->allWarehouses());
    QVERIFY(click(host.view(), allPill));
    QVERIFY(!state->allWarehouses());
    QCOMPARE(state->shownCount(), expected);

    // Typing filters at once; a search that leaves nothing shows the empty state.
    auto *field = findItem(root, QStringLiteral("searchField"));
    QVERIFY(field);
    // Clicking focuses the field, and two key presses make "zz". No code or description matches
    // it, so the count drops to zero and the empty state replaces the list.
    QVERIFY(click(host.view(), field));
    QVERIFY(pressKey(host.view(), Qt::Key_Z));
    QVERIFY(pressKey(host.view(), Qt::Key_Z));
    QCOMPARE(state->searchText(), QStringLiteral("zz"));
    QCOMPARE(state->shownCount(), 0);
    QTRY_VERIFY(findItem(root, QStringLiteral("emptyState"))->isVisible());
    QVERIFY(!list->isVisible());
    // Clearing the text in the state also clears the field.
    state->setSearchText(QString());
    QCOMPARE(field->property("text").toString(), QString());

    // A tap on a card opens the location dialog of that row.
    const auto cardOfFirst = [list]() -> QQuickItem * {
        // Searches only the cards already made, so it returns nullptr until the restored list has
        // laid out; hence the QTRY below.
        for (QQuickItem *item : list->childItems().first()->childItems()) {
            if (item->objectName() == u"stockCard" && item->property("itemCode").toString() == u"FIRST")
                return item;
        }
        return nullptr;
    };
    QTRY_VERIFY(list->isVisible() && cardOfFirst());
    QVERIFY(drawn(host.view()));
    QQuickItem *firstCard = cardOfFirst();
    QVERIFY(firstCard);
    QVERIFY(click(host.view(), firstCard));
    QTRY_VERIFY_WITH_TIMEOUT(state->locationsOpen(), 5000);
    const auto sent = m_pc->requestsOf(QStringLiteral("getStockBalanceByItemLocation"));
    QCOMPARE(sent.size(), size_t(1));
    // The tapped card asks for the locations of its own row, FIRST.
    QCOMPARE(sent[0].json().value("item_code", ""), "FIRST");
    // Transitions must have finished both after opening and after closing.
    QVERIFY(transitionsEnded(&host.view()));
    state->closeLocations();
    QVERIFY(transitionsEnded(&host.view()));
    QVERIFY(warnings.warnings().isEmpty());
    QVERIFY(host.errors().isEmpty());
}

// A product stored at hundreds of places: the dialog makes only the lines near its view, and the
// wheel reaches the last line, whose figure shows whole inside the dialog, beside its scroll bar.
void WifiStockBalanceTest::longLocationListIsMadeLazilyAndScrolledToItsEnd()
{
    // Enough lines that only a fraction of them may be made at once.
    constexpr int count = 400;
    // A name long enough that it has to be cut in the narrow dialog.
    const auto nameOf = [](int i) {
        return "ชั้นวางสินค้าหลังร้าน ติดประตูทางออกด้านโกดังเก็บของ แถวที่ " + std::to_string(i);
    };
    Json locations = Json::array();
    for (int i = 0; i < count; ++i) {
        // A large fractional quantity makes a wide figure, which must not be cut or squeezed.
        Json line = stockRow({"A1", "01", 1234567.25 + i});
        line["LocationCode"] = "L" + std::to_string(i);
        line["LocationName"] = nameOf(i);
        locations.push_back(line);
    }
    m_pc->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeReply::ok(locations));
    useShopPc(app(), m_pc->baseUrl());

    WarningGuard warnings;
    // A narrow 420 by 800 view.
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(QStringLiteral("WifiStockBalanceScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = root->findChild<WifiStockBalanceScreenState *>();
    QVERIFY(state);
    QTRY_VERIFY_WITH_TIMEOUT(!state->busy() && state->shownCount() > 0, 10000);
    state->showLocations(0);
    // Waits for all 400 lines to be loaded before measuring.
    QTRY_VERIFY_WITH_TIMEOUT(state->locationsOpen() && state->locationLines().size() == size_t(count), 5000);
    QVERIFY(transitionsEnded(&host.view()));
    QVERIFY(drawn(host.view()));

    QQuickItem *scroller = findItem(host.view().contentItem(), QStringLiteral("locationScroller"));
    QVERIFY(scroller);
    QVERIFY(scroller->isVisible());
    QQuickItem *dialog = scroller;
    while (dialog->parentItem() && !dialog->parentItem()->inherits("QQuickOverlay"))
        dialog = dialog->parentItem();
    const auto linesMade = [&] { return itemsNamed(scroller, QStringLiteral("locationLine")).size(); };
    // Fewer than 100 of the 400 lines are made.
    QVERIFY2(linesMade() > 0 && linesMade() < count / 4, qPrintable(QString::number(linesMade())));

    // The scroll offset at which the last line sits at the bottom.
    const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
    QVERIFY(end > 0);
    // Turns the wheel until within half a pixel of the end, failing after 100 turns.
    for (int turns = 0; scroller->property("contentY").toReal() < end - 0.5; ++turns) {
        QVERIFY2(turns < 100, "the wheel does not reach the end of the list");
        QVERIFY(turnWheel(host.view(), scroller, -10));
    }
    QVERIFY(drawn(host.view()));
    // After scrolling to the end, still fewer than 100 lines are made.
    QVERIFY2(linesMade() < count / 4, qPrintable(QString::number(linesMade())));

    // The last line, drawn inside the scroller's view and the dialog, its figure neither cut nor squeezed.
    const QString lastName = QString::fromStdString(nameOf(count - 1));
    // The last line is found among the made lines by the text of its name.
    QQuickItem *lastLine = nullptr;
    for (QQuickItem *line : itemsNamed(scroller, QStringLiteral("locationLine"))) {
        if (findItem(line, QStringLiteral("locationName"))->property("text").toString() == lastName)
            lastLine = line;
    }
    QVERIFY(lastLine);
    QQuickItem *qty = findItem(lastLine, QStringLiteral("locationQty"));
    // The figure shows the state's text, is not truncated, and is at least as wide as its implicit
    // width less half a pixel.
    QCOMPARE(qty->property("text").toString(), state->locationLines().back().qty);
    QVERIFY(!qty->property("truncated").toBool());
    QVERIFY(qty->width() >= qty->property("implicitWidth").toReal() - 0.5);
    const auto sceneRect = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // Visible room is where the scroller and the dialog overlap, grown by half a pixel for
    // rounding.
    const QRectF room = sceneRect(scroller).intersected(sceneRect(dialog)).adjusted(-0.5, -0.5, 0.5, 0.5);
    QVERIFY(room.contains(sceneRect(lastLine)));
    QVERIFY(room.contains(sceneRect(qty)));
    QQuickItem *bar = findItem(scroller, QStringLiteral("scrollBar"));
    QVERIFY(bar && bar->isVisible());
    QVERIFY(sceneRect(qty).right() <= sceneRect(bar).left() + 0.5); // the bar's handle covers no digit
    QQuickItem *name = findItem(lastLine, QStringLiteral("locationName"));
    QVERIFY(name->property("truncated").toBool()); // the long name gives way, not the figure
    // The cut name ends before the figure starts.
    QVERIFY(sceneRect(name).right() <= sceneRect(qty).left());

    state->closeLocations();
    QVERIFY(transitionsEnded(&host.view()));
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
    QVERIFY(host.errors().isEmpty());
}

// Runs the tests under a full GUI application, which the QML host needs.
QTEST_MAIN(WifiStockBalanceTest)
#include "tst_wifi_stock_balance.moc"

// A PC program slow to send an item's picture: the card shows the box icon all the while, and the
// picture in its place once it arrives.
void WifiStockBalanceTest::cardPictureShowsThePlaceholderUntilItArrives()
{
    Json row = stockRow({"PIC1", "01", 5});
    // HasImage makes the card ask for a thumbnail.
    row["HasImage"] = true;
    row["ImageDate"] = "2026-12-01 10:00:00";
    m_pc->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(Json::array({row})));
    // hold() keeps thumbnail requests unanswered until release().
    m_pc->reply(QStringLiteral("getItemThumbnail"), FakeReply::hold());
    useShopPc(app(), m_pc->baseUrl());

    QmlHost host(app().context());
    QQuickItem *root = host.load(QStringLiteral("WifiStockBalanceScreen"));
    QVERIFY(root);
    QQuickItem *card = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((card = findItem(root, QStringLiteral("stockCard"))) != nullptr, 10000);
    // Exactly one thumbnail request is held while the card is shown.
    QTRY_COMPARE_WITH_TIMEOUT(m_pc->heldCount(QStringLiteral("getItemThumbnail")), 1, 5000);
    QQuickItem *icon = findItem(card, QStringLiteral("thumbnailFallback"));
    QQuickItem *picture = findItem(card, QStringLiteral("thumbnailPicture"));
    QVERIFY(icon && picture);
    QVERIFY(drawn(host.view()));
    // The fallback icon shows while the picture is held.
    QVERIFY(icon->isVisible());
    QCOMPARE(icon->property("size").toInt(), 22);

    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(0x60A5FA));
    // Releases the held request with a 64 by 64 image sent as image/png.
    m_pc->release(QStringLiteral("getItemThumbnail"), FakeReply::raw(200, encodedImage(image), QByteArrayLiteral("image/png")));
    QTRY_COMPARE_WITH_TIMEOUT(picture->property("status").toInt(), 2, 5000); // Ready
    // Once the picture is ready, the fallback icon is hidden.
    QVERIFY(!icon->isVisible());
}
