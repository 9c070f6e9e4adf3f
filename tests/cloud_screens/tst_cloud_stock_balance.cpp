// The cloud stock list against the fake cloud API: the load, the filters and the search pause,
// paging, the CSV of the shown rows, an item's locations, the printed count sheet, the picture
// address, and the page itself: what it shows after a failed load, after an empty answer.
#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "frames.h"
#include "item_geometry.h"
#include "user_input.h"
#include "answers_taken_in.h"
#include "file_bytes.h"
#include "item_codes.h"

#include "pictures/item_image_url.h"
#include "network/api_service.h"
#include "stock/stock_csv_export.h"
#include "screens/cloud/stock/stock_balance_state.h"
#include "scripted_file_saver.h"
#include "theme/app_tokens.h"
#include "pull_gesture.h"
#include "transitions.h"
#include "scroll_bar_room.h"

#include <QElapsedTimer>
#include <QPdfDocument>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace quelmar;

namespace {

// One stock row to fake: its item code, its warehouse code and its on-hand quantity. Min and max
// stay 0 unless given, and there is no picture unless asked.
struct Sample {
    const char *code;
    const char *warehouse;
    double qty;
    // A min and max of 0 are taken as having no limits. A5 keeps both at 0, and its location
    // detail reports hasMinMax false. A4 has a min of 5 and holds 3, so it is the row the low
    // filter finds.
    double min = 0;
    double max = 0;
    bool picture = false;
};

// Builds the JSON object the fake cloud returns for one row of the stock summary. Only the code,
// the warehouse, the quantity, the limits and the picture flag vary; the unit, the group and the
// price of 12.5 are the same for every row.
Json stockRow(const Sample &s)
{
    Json r = Json::object();
    r["WhouseCode"] = s.warehouse;
    // Only WH02 gets the back-store name. Any other code gets the front-store name, which the
    // default view and the printed sheet show.
    r["WhouseName"] = std::string(s.warehouse) == "WH02" ? "โกดังหลังร้าน" : "คลังหน้าร้าน";
    r["ItemCode"] = s.code;
    r["ItemDescription1"] = std::string("สินค้า ") + s.code;
    r["UnitName"] = "ชิ้น";
    r["ItemGroupCode"] = "G1";
    r["ItemGroupName"] = "ทั่วไป";
    r["PriceUnit"] = 12.5;
    r["OnhandQty"] = s.qty;
    r["MinStock"] = s.min;
    r["MaxStock"] = s.max;
    r["HasImage"] = s.picture;
    // The image date goes in only with a picture, so a row without one carries no date for the
    // picture address to use.
    if (s.picture)
        r["ImageDate"] = "2026-12-01 10:00";
    return r;
}

// Seven rows that together cover each filter case. In WH01: A1 (10, with a picture), A2 (0), A3
// (-2), A4 (3, below its min of 5) and A7 (5, equal to its min, so not low). In WH02: A5 (7, with
// a picture) and A6 (0, with a min of 5). Under the default filter only A1, A4 and A7 are shown.
Json sampleRows()
{
    Json rows = Json::array();
    for (const Sample &s : {Sample{"A1", "WH01", 10, 0, 0, true}, Sample{"A2", "WH01", 0}, Sample{"A3", "WH01", -2},
                            Sample{"A4", "WH01", 3, 5, 20}, Sample{"A5", "WH02", 7, 0, 0, true}, Sample{"A6", "WH02", 0, 5},
                            Sample{"A7", "WH01", 5, 5, 8}})
        rows.push_back(stockRow(s));
    // Gives A1 a Latin name so a search in capitals can find it by lower-case letters.
    rows[0]["ItemDescription1"] = "Coffee Mix 3in1";
    // Gives A2 its own group code, the only one that search can match.
    rows[1]["ItemGroupCode"] = "DRK";
    // Only A3 has a second description, so a search that finds it proves that field is searched.
    rows[2]["ItemDescription2"] = "แพ็ค 6";
    return rows;
}

// Builds count rows coded P1000 upward, all in WH01, with quantities 1 + i % 9. That keeps every
// quantity between 1 and 9, so the default filter shows every row. For example, i = 50 gives P1050
// with 6.
Json manyRows(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string code = "P" + std::to_string(1000 + i);
        // The temporary string lives to the end of the loop body, and stockRow copies the code
        // into the JSON before it ends.
        rows.push_back(stockRow({code.c_str(), "WH01", double(1 + i % 9)}));
    }
    return rows;
}

/** The stock page in a window, shown as the shell's body and loading. */
struct StockPage {
    // The window is 420 by 800, a phone-sized view; the checks on card widths and the scroll bar
    // measure against it.
    QmlHost host;
    QQuickItem *root = nullptr;
    StockBalanceState *state = nullptr;

    // Loads the page's QML and hands it to showLoadedPage. state is what that call returns, so a
    // test must check it is non-null before use; the tests print the host's load errors when it is
    // null.
    explicit StockPage(TestApp &app)
        : host(app.context(), QSize(420, 800))
    {
        root = host.load(QStringLiteral("StockBalance"));
        state = showLoadedPage<StockBalanceState>(app, root);
    }
    QQuickItem *find(const char *name) const { return findItem(root, QString::fromLatin1(name)); }
    /** Where the cards go when there are none: its text, or "<cards>" while cards are shown. */
    QString emptyPlace() const
    {
        // Returns the "<cards>" sentinel only when the empty view is hidden. Otherwise it returns
        // the empty view's text, which can be a failure text or no text at all.
        return find("emptyView")->isVisible() ? find("emptyText")->property("text").toString() : QStringLiteral("<cards>");
    }
    /** The count line above the list, or "<hidden>". */
    QString countLine() const
    {
        QQuickItem *count = find("shownCount");
        return count->isVisible() ? count->property("text").toString() : QStringLiteral("<hidden>");
    }
};

/** Keys by name, one after the other: "Tab", "Space", "Return", "Escape". */
bool pressKeys(QQuickWindow &window, const QString &keys)
{
    // Only these four names are known. Any other name makes the whole call fail.
    static const QHash<QString, Qt::Key> byName{{QStringLiteral("Tab"), Qt::Key_Tab},
                                                {QStringLiteral("Space"), Qt::Key_Space},
                                                {QStringLiteral("Return"), Qt::Key_Return},
                                                {QStringLiteral("Escape"), Qt::Key_Escape}};
    // Splitting with SkipEmptyParts means a doubled space is ignored, and an empty string presses
    // nothing and returns true.
    for (const QString &name : keys.split(u' ', Qt::SkipEmptyParts)) {
        // Stops at the first unknown name or the first key that pressKey reports as not pressed,
        // so the keys after it are never sent.
        if (!byName.contains(name) || !pressKey(window, byName.value(name)))
            return false;
    }
    return true;
}

/** The visible focus ring of a keyboard stop. */
bool ringShown(const QQuickItem *stop)
{
    // A null stop or one without a focus-ring child counts as showing no ring.
    const auto *ring = stop ? stop->findChild<QQuickItem *>(QStringLiteral("focusRing")) : nullptr;
    return ring && ring->isVisible();
}

} // namespace

// Each test slot gets a new app and a new fake cloud from init, and both are destroyed again in
// cleanup, so no requests, dialogs or print jobs carry over between tests.
class CloudStockBalanceTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeCloudApi> m_fake;
    // Points into the app's print service. It is set again in init after each new app, because the
    // old app and its service are gone once cleanup has run.
    ScriptedPrintService *m_printer = nullptr;
    TestApp &app() { return *m_app; }

    // Signs in against the fake, opens the stock state and waits up to five seconds for the first
    // load to end. A load that hangs only logs a warning; the test's own checks then fail on the
    // rows.
    std::unique_ptr<StockBalanceState> openPage()
    {
        signInCloud(app(), *m_fake);
        auto page = openShown<StockBalanceState>(app());
        // Waiting on busy rather than on a row count also covers loads that fail or return no
        // rows.
        if (!QTest::qWaitFor([&] { return !page->busy(); }, 5000))
            qWarning("the load did not end");
        return page;
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_fake = std::make_unique<FakeCloudApi>();
        QVERIFY(m_fake->listenLocal());
        // The default answer for every test is sampleRows. Tests that need other data set a new
        // reply before opening the page or before reloading.
        m_fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(sampleRows()));
        m_printer = &app().printService();
    }
    void cleanup()
    {
        // An answered dialog closes on a later turn; it finishes before the run goes.
        if (m_app)
            QTRY_VERIFY(!m_app->dialogs().isClosing());
        // The fake is destroyed before the app, so no answer can still arrive from it while the
        // app's objects are being torn down.
        m_fake.reset();
        m_app.reset();
    }

    void openingLoadsOnceAndShowsPositiveRowsOfTheActiveWarehouse();
    void filters_data();
    void filters();
    void searchWaitsForAPauseInTyping();
    void failedLoadKeepsTheRowsAndAlerts_data();
    void failedLoadKeepsTheRowsAndAlerts();
    void reloadEmptiesTheSearchButKeepsThePills();
    void aLoadDuringALoadReplacesIt();
    void paging_data();
    void paging();
    void csvHoldsTheShownRows();
    void csvCancelledOrWithoutRows();
    void locationsOfTheRowsOwnWarehouse();
    void failedLocationsAlertAndOpenNoDialog();
    void lookupAndLoadKeepTheirOwnBusy();
    void printWithoutPicturesHandsTheSheetToThePrinter();
    void cancelDuringDownloadsEndsAtOncePrintingNothing();
    void cancelWhileBuildingStillPrints();
    void failedPrintAlerts();
    void printDialogsFromTheKeyboard_data();
    void printDialogsFromTheKeyboard();
    void pictureAddress_data();
    void pictureAddress();
    void pageShowsCardsPagerAndLocations();
    void failedFirstLoadSaysSoUntilAPullLoads_data();
    void failedFirstLoadSaysSoUntilAPullLoads();
    void emptyAnswerShowsAnEmptyStock();
    void failedReloadKeepsTheRowsShown();
    void hugeFiguresStayInsideTheirCards();
    void longLocationListIsMadeLazilyAndScrolledToItsEnd();
};

void CloudStockBalanceTest::openingLoadsOnceAndShowsPositiveRowsOfTheActiveWarehouse()
{
    // The load runs as the page opens, so exactly one summary request must have gone out by the
    // time busy clears.
    auto page = openPage();
    const auto calls = m_fake->requestsOf(QStringLiteral("getStockBalanceSummary"));
    QCOMPARE(calls.size(), size_t(1));
    // The e-mail and key come from signInCloud and go out as headers on each call, not as query
    // values.
    QCOMPARE(calls.front().header("X-Api-Email"), std::optional<QByteArray>("shop@example.com"));
    QCOMPARE(calls.front().header("X-Api-Key"), std::optional<QByteArray>("KEY-123"));
    // Only the WH01 rows with a quantity above zero are shown. A2 (0) and A3 (-2) are left out,
    // and so are A5 and A6 of WH02.
    QCOMPARE(codesOf(page->shownRows()), (QStringList{"A1", "A4", "A7"}));
    QCOMPARE(page->pageRows().count(), 3);
    // Role 0 holds the first description, role 1 holds the code and the group name joined by a
    // middle dot, and roles 4 to 6 hold the status colour, the status text and the price. Row 1 is
    // A4, which holds 3 against a min of 5, so it gets the warning colour. The price 12.5 is shown
    // with two decimals behind the currency sign.
    QCOMPARE(page->pageRows().data(page->pageRows().index(0), Qt::UserRole + 0).toString(), QStringLiteral("Coffee Mix 3in1"));
    QCOMPARE(page->pageRows().data(page->pageRows().index(0), Qt::UserRole + 1).toString(), QStringLiteral("A1  ·  ทั่วไป"));
    QCOMPARE(page->pageRows().data(page->pageRows().index(1), Qt::UserRole + 4).value<QColor>(), QColor::fromRgba(AppTokens::warning));
    QCOMPARE(page->pageRows().data(page->pageRows().index(1), Qt::UserRole + 5).toString(), QStringLiteral("ใกล้หมด"));
    QCOMPARE(page->pageRows().data(page->pageRows().index(1), Qt::UserRole + 6).toString(), QStringLiteral("฿ 12.50"));
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudStockBalanceTest::filters_data()
{
    QTest::addColumn<QString>("search");
    // Pill order: all warehouses, include zero, out of stock, low.
    QTest::addColumn<QList<bool>>("pills"); // all warehouses, include zero, out of stock, low
    QTest::addColumn<QStringList>("codes");
    // Include zero adds A2 (0) and A3 (-2) of WH01, so the filter means a quantity at or below
    // zero, not only zero itself.
    QTest::newRow("include zero") << "" << QList<bool>{false, true, false, false} << QStringList{"A1", "A2", "A3", "A4", "A7"};
    QTest::newRow("all warehouses") << "" << QList<bool>{true, false, false, false} << QStringList{"A1", "A4", "A5", "A7"};
    // Out of stock shows only quantities at or below zero, whether or not include zero is on.
    QTest::newRow("out of stock ignores include zero") << "" << QList<bool>{false, false, true, false} << QStringList{"A2", "A3"};
    QTest::newRow("low") << "" << QList<bool>{false, false, false, true} << QStringList{"A4"};
    // Out and low together form a union. A2, A3 and A6 are out and A4 is low. A7 holds exactly its
    // min of 5 and is not counted low.
    QTest::newRow("out and low, everywhere") << "" << QList<bool>{true, true, true, true} << QStringList{"A2", "A3", "A4", "A6"};
    QTest::newRow("search in capitals finds small letters") << "COFFEE" << QList<bool>{false, false, false, false} << QStringList{"A1"};
    QTest::newRow("search the group code") << "drk" << QList<bool>{false, true, false, false} << QStringList{"A2"};
    QTest::newRow("search the second description") << "แพ็ค" << QList<bool>{false, true, false, false} << QStringList{"A3"};
    QTest::newRow("search the warehouse name") << "โกดัง" << QList<bool>{true, true, false, false} << QStringList{"A5", "A6"};
    // The leading space stays in the search text, so nothing matches, even with every pill on.
    QTest::newRow("search is not trimmed") << " A1" << QList<bool>{true, true, false, false} << QStringList{};
}

void CloudStockBalanceTest::filters()
{
    QFETCH(QString, search);
    QFETCH(QList<bool>, pills);
    QFETCH(QStringList, codes);
    auto page = openPage();
    // The pills are set before the search, and the expected rows hold for the state reached at the
    // end, whatever order they were set in.
    page->setAllWarehouses(pills[0]);
    page->setIncludeZero(pills[1]);
    page->setOutOfStock(pills[2]);
    page->setLow(pills[3]);
    page->setSearchText(search);
    // QTRY is used because the search only applies after the typing pause.
    QTRY_COMPARE(codesOf(page->shownRows()), codes);
    QCOMPARE(page->shownCount(), int(codes.size()));
    // Filtering and searching work on the rows already loaded and never call the cloud again.
    QCOMPARE(m_fake->requestsOf(QStringLiteral("getStockBalanceSummary")).size(), size_t(1));
}

void CloudStockBalanceTest::searchWaitsForAPauseInTyping()
{
    auto page = openPage();
    // The timer starts before the first keystroke, so the elapsed time is a lower bound on the
    // pause measured from the last one.
    QElapsedTimer typed;
    typed.start();
    page->setSearchText(QStringLiteral("a"));
    page->setSearchText(QStringLiteral("a4"));
    // Right after typing, the three default rows are still shown. The filter only runs once
    // debounceMs has passed with no new text, so "a" on its own never filters.
    QCOMPARE(page->shownCount(), 3); // not yet
    // "a4" matches A4 by code and by description, so one row remains.
    QTRY_COMPARE(page->shownCount(), 1);
    QVERIFY(typed.elapsed() >= StockBalanceState::debounceMs);
    // The clear button filters at once.
    page->clearSearch();
    QCOMPARE(page->searchText(), QString());
    QCOMPARE(page->shownCount(), 3);
}

void CloudStockBalanceTest::failedLoadKeepsTheRowsAndAlerts_data()
{
    QTest::addColumn<FakeCloudReply>("reply");
    QTest::addColumn<QString>("message");
    // A refusal from the cloud comes through as its own text behind "Exception: ". An HTML error
    // page is reported by its HTTP status code. Data that is an object where rows are expected
    // gets the message about the wrong format.
    QTest::newRow("refused") << FakeCloudReply::failure(QStringLiteral("ไม่พบบริษัท")) << QStringLiteral("Exception: ไม่พบบริษัท");
    QTest::newRow("HTML error page") << FakeCloudReply::raw(500, "<html>oops</html>", "text/html")
                                     << QStringLiteral("ระบบคลาวด์ตอบกลับผิดพลาด (500)");
    QTest::newRow("data of the wrong type") << FakeCloudReply::ok(Json::object()) << QStringLiteral("รูปแบบข้อมูลจากระบบคลาวด์ไม่ถูกต้อง");
}

void CloudStockBalanceTest::failedLoadKeepsTheRowsAndAlerts()
{
    QFETCH(FakeCloudReply, reply);
    QFETCH(QString, message);
    auto page = openPage();
    // The new reply applies only to the reload below, so the rows shown are still those of the
    // first, good load.
    m_fake->reply(QStringLiteral("getStockBalanceSummary"), reply);
    TestApp::await(page->apiGetStockBalance());
    // A failed reload leaves the last good rows and the filters as they were.
    QCOMPARE(codesOf(page->shownRows()), (QStringList{"A1", "A4", "A7"}));
    QCOMPARE(app().dialogs().shown.size(), 1);
    const auto &alert = app().dialogs().shown.front();
    QCOMPARE(alert.title, QStringLiteral("ผิดพลาด!"));
    QCOMPARE(alert.icon, QStringLiteral("warning"));
    QCOMPARE(alert.color, QColor::fromRgba(AppTokens::danger));
    // The icon and colour are the same in every case; only the message differs.
    QCOMPARE(alert.message, message);
    QVERIFY(!page->busy());
}

void CloudStockBalanceTest::reloadEmptiesTheSearchButKeepsThePills()
{
    auto page = openPage();
    page->setAllWarehouses(true);
    page->setSearchText(QStringLiteral("A5"));
    QTRY_COMPARE(page->shownCount(), 1);
    // The reload clears the search text straight away, without the debounce, so the A5 hidden by
    // the "A5" search is shown again as soon as the load ends.
    TestApp::await(page->apiGetStockBalance());
    QCOMPARE(page->searchText(), QString());
    // The warehouse pill survives the reload, so A5 of WH02 stays among the rows.
    QVERIFY(page->allWarehouses());
    QCOMPARE(codesOf(page->shownRows()), (QStringList{"A1", "A4", "A5", "A7"}));
}

// The opening load and a pull to refresh overlap: the older answer neither uncovers the list
// nor replaces its rows (and page) under the user's hand.
void CloudStockBalanceTest::aLoadDuringALoadReplacesIt()
{
    auto page = openPage();
    // Both replies are held, so the two loads are still in flight together. The held counts make
    // sure each request has reached the fake before the next step.
    m_fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(manyRows(120)).held());
    page->load();
    QTRY_COMPARE(m_fake->heldCount(), 1);
    m_fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(manyRows(70)).held());
    page->load();
    QTRY_COMPARE(m_fake->heldCount(), 2);
    // Releases one held answer, the older one according to the check below.
    m_fake->releaseHeld(1);
    // A probe through the same HTTP client, followed by a settle, gives the released answer time
    // to be read before the checks.
    answersTakenIn(app().context().api().http(), m_fake->baseUrl() + QStringLiteral("probe"));
    TestApp::settle(100); // a check that the older answer changes nothing
    // The newer load is still running, so the page stays busy and keeps the three rows of the
    // first load instead of the 120 of the dropped answer.
    QVERIFY(page->busy());
    QCOMPARE(page->shownCount(), 3);
    m_fake->releaseHeld();
    QTRY_VERIFY(!page->busy());
    // Only the newer answer of 70 rows is used, and dropping the older one raises no alert.
    QCOMPARE(page->shownCount(), 70);
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudStockBalanceTest::paging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pageSize");
    // The number of texts is the number of pages. For example, 101 rows at 50 a page make 3 pages,
    // the last holding one row.
    QTest::addColumn<QStringList>("texts"); // one per page, then the last page again after "next"
    QTest::newRow("101 at 50") << 101 << 50 << QStringList{"1-50 / 101", "51-100 / 101", "101-101 / 101"};
    QTest::newRow("101 at 100") << 101 << 100 << QStringList{"1-100 / 101", "101-101 / 101"};
    QTest::newRow("exactly 100 at 50") << 100 << 50 << QStringList{"1-50 / 100", "51-100 / 100"};
    QTest::newRow("one row") << 1 << 50 << QStringList{"1-1 / 1"};
}

void CloudStockBalanceTest::paging()
{
    QFETCH(int, rows);
    QFETCH(int, pageSize);
    QFETCH(QStringList, texts);
    m_fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(manyRows(rows)));
    auto page = openPage();
    // The spy is attached after the first load has ended, so it counts only what the page-size
    // change and the page moves below emit.
    QSignalSpy tops(page.get(), &StockBalanceState::scrollToTop);
    // The page count is the row count divided by the page size, rounded up: 100 at 50 gives 2, and
    // 101 at 50 gives 3.
    page->setPageSize(pageSize);
    QCOMPARE(page->pageCount(), int(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(page->pageIndex(), i);
        QCOMPARE(page->pagerText(), texts[i]);
        QCOMPARE(page->hasPrevious(), i > 0);
        QCOMPARE(page->hasNext(), i < texts.size() - 1);
        // A full page holds pageSize rows and the last holds the rest. For example, 101 at 50 on
        // page 2 holds min(50, 101 - 100) = 1.
        QCOMPARE(page->pageRows().count(), std::min(pageSize, rows - i * pageSize));
        page->nextPage();
    }
    QCOMPARE(page->pageIndex(), int(texts.size()) - 1); // next on the last page changes nothing
    // The loop calls next once more than there are moves. The last call on the last page neither
    // moves nor asks for a scroll, so the count is the page moves (pages - 1) plus one for the
    // page-size change.
    QCOMPARE(tops.size(), 1 + int(texts.size()) - 1);
    // A filter change and a page-size change go back to the first page.
    page->setIncludeZero(true);
    QCOMPARE(page->pageIndex(), 0);
    page->goPage(page->pageCount() - 1);
    // Setting the same page size again still goes back to the first page.
    page->setPageSize(pageSize);
    QCOMPARE(page->pageIndex(), 0);
}

void CloudStockBalanceTest::csvHoldsTheShownRows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stock.csv"));
    // The scripted saver answers the save question with this path, standing in for a file chosen
    // by the user.
    saverOf(app()).answer = path;
    auto page = openPage();
    page->setAllWarehouses(true);
    // All warehouses with low shows only A4. A6 is at 0 but low, and is out of stock rather than
    // low, so it is not shown.
    page->setLow(true);
    TestApp::await(page->_exportCsv());
    const QByteArray bytes = fileBytes(path);
    // The file starts with the UTF-8 byte order mark, so spreadsheet programs read the Thai text
    // correctly. The comparison below skips those three bytes.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // One header line, then only the shown rows. Quantities and limits are written with no
    // decimals, each line ends in a bare newline, and the status column holds the low text.
    QCOMPARE(QString::fromUtf8(bytes.mid(3)),
             QStringLiteral("รหัสสินค้า,ชื่อสินค้า,กลุ่มสินค้า,คลัง,หน่วย,คงเหลือ,Min,Max,สถานะ\n"
                            "A4,สินค้า A4,ทั่วไป,คลังหน้าร้าน,ชิ้น,3,5,20,ใกล้หมด\n"));
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.front().kind, QStringLiteral("snackBar"));
    // The snack bar names the file and counts the rows written.
    QCOMPARE(app().dialogs().shown.front().message, QStringLiteral("บันทึกไฟล์ stock.csv แล้ว (1 รายการ)"));
}

void CloudStockBalanceTest::csvCancelledOrWithoutRows()
{
    // With no answer set, the saver behaves as if the user cancelled the save question.
    saverOf(app()).answer.reset();
    auto page = openPage();
    TestApp::await(page->_exportCsv());
    // The saver was asked once, and a cancel writes nothing and shows nothing.
    QCOMPARE(saverOf(app()).requests.size(), size_t(1));
    QVERIFY(app().dialogs().shown.isEmpty()); // cancelled: nothing written, nothing said
    page->setSearchText(QStringLiteral("nothing like this"));
    QTRY_COMPARE(page->shownCount(), 0);
    // With no rows shown, neither the CSV nor the print choice starts. The saver's request count
    // stays at 1 and no print choice opens.
    TestApp::await(page->_exportCsv());
    page->askPrintMode();
    QCOMPARE(saverOf(app()).requests.size(), size_t(1));
    QVERIFY(!page->printChoiceOpen());
}

void CloudStockBalanceTest::locationsOfTheRowsOwnWarehouse()
{
    Json location = Json::object();
    location["WhouseName"] = "โกดังหลังร้าน";
    location["LocationName"] = "ชั้น B2";
    location["OnhandQty"] = -2;
    location["UnitCode"] = "PCS";
    Json bare = Json::object();
    bare["OnhandQty"] = 0;
    bare["UnitName"] = "ชิ้น";
    // The first line lacks UnitName, and the second lacks both names. These show how the detail
    // fills in missing fields.
    m_fake->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::ok(Json::array({location, bare})));
    auto page = openPage();
    page->setAllWarehouses(true);
    // With all warehouses on, the shown rows are A1, A4, A5 and A7, so index 2 is A5. The lookup
    // must use A5's own warehouse, WH02, not the front store.
    page->showLocations(2); // A5 of WH02
    QTRY_VERIFY(page->locationOpen());
    const auto call = m_fake->lastRequest();
    QCOMPARE(call.operation, QStringLiteral("getStockBalanceByItemLocation"));
    QCOMPARE(call.queryValue(QStringLiteral("warehouseCode")), std::optional<QString>(QStringLiteral("WH02")));
    QCOMPARE(call.queryValue(QStringLiteral("itemCode")), std::optional<QString>(QStringLiteral("A5")));
    const QVariantMap detail = page->locationDetail();
    QCOMPARE(detail.value("code").toString(), QStringLiteral("A5"));
    QCOMPARE(detail.value("name").toString(), QStringLiteral("สินค้า A5"));
    // The detail reuses the picture address built for the item, so it points at getItemImage.
    QVERIFY(detail.value("imageUrl").toString().contains(QStringLiteral("getItemImage")));
    QCOMPARE(detail.value("hasMinMax").toBool(), false);
    const QVariantList lines = detail.value("locations").toList();
    QCOMPARE(lines.size(), 2);
    // A negative quantity gets the danger colour, and a missing UnitName falls back to UnitCode.
    QCOMPARE(lines[0].toMap().value("qty").toString(), QStringLiteral("-2"));
    QCOMPARE(lines[0].toMap().value("qtyColor").value<QColor>(), QColor::fromRgba(AppTokens::danger));
    QCOMPARE(lines[0].toMap().value("unit").toString(), QStringLiteral("PCS"));
    // A missing warehouse or location name shows as "-". A quantity of 0 here gets the success
    // colour, not the danger colour.
    QCOMPARE(lines[1].toMap().value("warehouse").toString(), QStringLiteral("-"));
    QCOMPARE(lines[1].toMap().value("location").toString(), QStringLiteral("-"));
    QCOMPARE(lines[1].toMap().value("qtyColor").value<QColor>(), QColor::fromRgba(AppTokens::success));
    // The location lookup has ended, so both busy flags are clear.
    QVERIFY(!page->busy());
    QVERIFY(!page->lookupBusy());
    page->closeLocations();
    QVERIFY(!page->locationOpen());
}

void CloudStockBalanceTest::failedLocationsAlertAndOpenNoDialog()
{
    m_fake->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::failure(QStringLiteral("ไม่มีสิทธิ์")));
    auto page = openPage();
    // Awaits the popup step directly, so the failure has been handled before the checks run.
    TestApp::await(page->_showLocationPopup(page->shownRows().front()));
    // A failed lookup shows an alert and opens no dialog.
    QVERIFY(!page->locationOpen());
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.front().message, QStringLiteral("Exception: ไม่มีสิทธิ์"));
    QCOMPARE(app().dialogs().shown.front().title, QStringLiteral("ผิดพลาด!"));
}

void CloudStockBalanceTest::lookupAndLoadKeepTheirOwnBusy()
{
    auto page = openPage();
    // Holding the lookup's answer keeps lookupBusy set while the reload runs.
    m_fake->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::ok(Json::array()).held());
    page->showLocations(0);
    QTRY_COMPARE(m_fake->heldCount(), 1);
    // The lookup sets only its own flag. busy stays false, so the list is not covered while the
    // lookup runs.
    QVERIFY(page->lookupBusy());
    QVERIFY(!page->busy());
    // A reload while the lookup runs: its end does not uncover the list.
    m_fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(sampleRows()));
    TestApp::await(page->apiGetStockBalance());
    // The end of the reload clears busy but leaves lookupBusy untouched, because the two flags are
    // kept apart.
    QVERIFY(!page->busy());
    QVERIFY(page->lookupBusy());
    m_fake->releaseHeld();
    QTRY_VERIFY(page->locationOpen());
    QVERIFY(!page->lookupBusy());
}

void CloudStockBalanceTest::printWithoutPicturesHandsTheSheetToThePrinter()
{
    auto page = openPage();
    QStringList texts;
    // Records each progress text in the order it appears, to check the stages the export went
    // through.
    connect(page.get(), &StockBalanceState::progressChanged, this, [&] { texts << page->progressText(); });
    page->askPrintMode();
    QVERIFY(page->printChoiceOpen());
    QCOMPARE(page->printChoiceText(),
             QStringLiteral("เลือกรูปแบบใบนับ (3 รายการ)\nแบบมีรูปต้องโหลดรูปสินค้าทุกตัว อาจใช้เวลาสักครู่"));
    page->choosePrintMode(StockBalanceState::WithoutPictures);
    QVERIFY(!page->printChoiceOpen());
    QTRY_COMPARE(m_printer->jobs.size(), size_t(1));
    QVERIFY(!page->progressOpen());
    // The sheet goes to the print service as an A4 PDF under a fixed job name, and is not saved to
    // a file.
    QCOMPARE(m_printer->jobs.front().jobName, QStringLiteral("stock-count.pdf"));
    QCOMPARE(m_printer->jobs.front().pageSize.id(), QPageSize::A4);
    QVERIFY(m_printer->jobs.front().pdf.startsWith("%PDF"));
    // A sheet without pictures makes no picture requests, even for A1, which has one.
    QVERIFY(m_fake->requestsOf(QStringLiteral("getItemImage")).empty());
    // The first stage prepares the data and a later one builds the PDF.
    QCOMPARE(texts.first(), QStringLiteral("กำลังเตรียมข้อมูล..."));
    QVERIFY(texts.contains(QStringLiteral("กำลังสร้าง PDF...")));
    QVERIFY(app().dialogs().shown.isEmpty());

    // Reads the printed bytes back as a PDF to check what was laid out. Three rows fit on one
    // page, under the warehouse name and the row count.
    QPdfDocument document;
    QBuffer buffer(&m_printer->jobs.front().pdf);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    QCOMPARE(document.pageCount(), 1);
    const QString text = document.getAllText(0).text();
    QVERIFY2(text.contains(QStringLiteral("คลังหน้าร้าน")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("3 รายการ")));
    // Without pictures the sheet has no picture column heading.
    QVERIFY(!text.contains(QStringLiteral("รูป\n")));
}

void CloudStockBalanceTest::cancelDuringDownloadsEndsAtOncePrintingNothing()
{
    // Pictures that never come: only the cancel can end the wait.
    m_fake->on(QStringLiteral("getItemImage"), [](const FakeCloudRequest &) { return FakeCloudReply::ok(Json()).held(); });
    auto page = openPage();
    page->setAllWarehouses(true);
    page->askPrintMode();
    page->choosePrintMode(StockBalanceState::WithPictures);
    // With all warehouses on, A1 and A5 are the only shown rows with a picture, so two downloads
    // are held.
    QTRY_COMPARE(m_fake->heldCount(), 2); // A1 and A5 have pictures
    QTRY_COMPARE(page->progressText(), QStringLiteral("โหลดรูปสินค้า 0/2 ..."));
    QElapsedTimer cancelled;
    cancelled.start();
    // The cancel text shows at once. The progress then closes without waiting for the two held
    // downloads, which would never end.
    page->cancelPrint();
    QCOMPARE(page->progressText(), QStringLiteral("กำลังยกเลิก..."));
    QTRY_VERIFY(!page->progressOpen());
    QVERIFY2(cancelled.elapsed() < 2000, "the running downloads were waited for");
    // The settle gives the print chain time to finish if it had gone on. It must not print.
    TestApp::settle(100); // a check that nothing prints
    QVERIFY(m_printer->jobs.empty());
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudStockBalanceTest::cancelWhileBuildingStillPrints()
{
    // 400 rows make the PDF build last long enough for the test to cancel during it.
    m_fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(manyRows(400)));
    auto page = openPage();
    page->askPrintMode();
    page->choosePrintMode(StockBalanceState::WithoutPictures);
    QTRY_COMPARE(page->progressText(), QStringLiteral("กำลังสร้าง PDF..."));
    // Once the build has started, a cancel has no effect: the text stays on the building stage and
    // the sheet still prints.
    page->cancelPrint();
    QCOMPARE(page->progressText(), QStringLiteral("กำลังสร้าง PDF..."));
    QTRY_COMPARE(m_printer->jobs.size(), size_t(1));
}

void CloudStockBalanceTest::failedPrintAlerts()
{
    // The scripted printer reports a failure for the next job.
    m_printer->fail = true;
    auto page = openPage();
    // false asks for the sheet without pictures. The call is awaited directly, without the choice
    // dialog.
    TestApp::await(page->_exportPdf(false));
    QVERIFY(!page->progressOpen());
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.front().title, QStringLiteral("ผิดพลาด!"));
    QCOMPARE(app().dialogs().shown.front().message, StockBalanceState::sheetFailedMessage);
}

void CloudStockBalanceTest::printDialogsFromTheKeyboard_data()
{
    // Keys are named as pressKeys reads them and pressed in order.
    QTest::addColumn<QString>("choiceKeys");   // pressed as the print choice opens
    QTest::addColumn<QString>("progressKeys"); // pressed as the progress opens (pictures held)
    QTest::addColumn<QString>("outcome");      // "printed", "nothing" or "cancelled"
    QTest::newRow("Return takes the quick sheet") << "Return" << "" << "printed";
    QTest::newRow("Space takes the quick sheet") << "Space" << "" << "printed";
    QTest::newRow("Escape answers nothing") << "Escape" << "" << "nothing";
    // Tab moves the focus from the quick answer to the picture answer, and Return takes it. The
    // progress then opens and takes its own keys.
    QTest::newRow("pictures, Return on ยกเลิก") << "Tab Return" << "Return" << "cancelled";
    QTest::newRow("pictures, Space on ยกเลิก") << "Tab Space" << "Space" << "cancelled";
    QTest::newRow("pictures, Escape cancels") << "Tab Return" << "Escape" << "cancelled";
}

// The print choice opens on its quick answer and the progress on its cancel: Enter or Space
// presses them at once, Escape answers nothing or cancels, and no key reaches the page.
void CloudStockBalanceTest::printDialogsFromTheKeyboard()
{
    QFETCH(QString, choiceKeys);
    QFETCH(QString, progressKeys);
    QFETCH(QString, outcome);
    // Pictures that never come: the progress stays open until it is cancelled.
    m_fake->on(QStringLiteral("getItemImage"), [](const FakeCloudRequest &) { return FakeCloudReply::ok(Json()).held(); });
    signInCloud(app(), *m_fake);
    WarningGuard guard;
    // The guard gathers every warning logged while the page runs, and the test fails at its end if
    // there are any.
    StockPage page(app());
    QVERIFY2(page.state, qPrintable(page.host.errors().join(u'\n')));
    QTRY_VERIFY(page.state->shownCount() == 3 && !page.state->busy());
    QQuickWindow &window = page.host.view();
    QQuickItem *overlay = window.contentItem();
    QQuickItem *search = page.find("searchField");
    QQuickItem *print = page.find("printButton");
    QVERIFY(drawn(window));
    // The print button is given focus as if reached by Tab, so its Return opens the choice the way
    // a keyboard user would.
    print->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(pressKeys(window, QStringLiteral("Return")));
    QTRY_VERIFY(page.state->printChoiceOpen());
    QVERIFY(transitionsEnded(overlay));
    QStringList texts;
    connect(page.state, &StockBalanceState::progressChanged, this, [&] { texts << page.state->progressText(); });
    // The cards' pictures come from the same address as the sheet's: A1's card asks for its own
    // (however late a busy machine sends it) before the sheet is counted.
    QTRY_COMPARE(m_fake->requestsOf(QStringLiteral("getItemImage")).size(), size_t(1));
    // The count taken here is the baseline. A sheet without pictures must leave it unchanged.
    const auto picturesBefore = m_fake->requestsOf(QStringLiteral("getItemImage")).size();
    QQuickItem *quick = findItem(overlay, QStringLiteral("printWithoutPictures"));
    // The quick answer must hold the focus, and show its ring, before any key is pressed.
    QTRY_COMPARE(window.activeFocusItem(), quick);
    QVERIFY(ringShown(quick));

    QVERIFY(pressKeys(window, choiceKeys));
    if (!progressKeys.isEmpty()) {
        // Under the default filter only A1 of the three shown rows has a picture, so there is one
        // download, held by the fake.
        QTRY_COMPARE(page.state->progressText(), QStringLiteral("โหลดรูปสินค้า 0/1 ..."));
        QVERIFY(transitionsEnded(overlay));
        QQuickItem *cancel = findItem(overlay, QStringLiteral("cancelPrint"));
        QTRY_COMPARE(window.activeFocusItem(), cancel);
        QVERIFY(ringShown(cancel));
        QVERIFY(pressKeys(window, progressKeys));
        QTRY_VERIFY(texts.contains(QStringLiteral("กำลังยกเลิก...")));
    }
    // Every outcome ends with no dialog open and no export running, after the dialogs' closing
    // transitions.
    QTRY_VERIFY(!page.state->printChoiceOpen() && !page.state->progressOpen() && !page.state->exporting());
    QVERIFY(transitionsEnded(overlay));
    if (outcome == u"printed") {
        QTRY_COMPARE(m_printer->jobs.size(), size_t(1));
        QCOMPARE(m_fake->requestsOf(QStringLiteral("getItemImage")).size(), picturesBefore);
    } else {
        page.host.settle(100); // a check that nothing prints
        QVERIFY(m_printer->jobs.empty());
    }
    // Focus goes back to the print button when the dialogs close.
    QTRY_COMPARE(window.activeFocusItem(), print);
    // An empty search field shows that no key reached the page behind the dialogs.
    QCOMPARE(search->property("text").toString(), QString());
    QVERIFY(app().dialogs().shown.isEmpty());
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CloudStockBalanceTest::pictureAddress_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("apiKey");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<QVariant>("date");
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("address");
    // The base ends in a slash, and the operation name is added right after it.
    const QString base = QStringLiteral("https://cloud.example/api/");
    const QVariant none;
    // Each value is percent-encoded as a query value: "+" and "@" in the e-mail, "/" in the code,
    // and a space written as "+". The parameters always appear as email, apiKey, itemCode, then v.
    QTest::newRow("with a date") << base << "K 1" << "a+b@x.th" << true << QVariant("2026-12-01 10:00") << QVariant("A/1")
                                 << "https://cloud.example/api/getItemImage?email=a%2Bb%40x.th&apiKey=K+1&itemCode=A%2F1&v=2026-12-01+10%3A00";
    // An empty date leaves v out entirely. A non-ASCII code is sent as its UTF-8 bytes,
    // percent-encoded.
    QTest::newRow("empty date leaves v out") << base << "K" << "e" << true << QVariant("") << QVariant("ข")
                                             << "https://cloud.example/api/getItemImage?email=e&apiKey=K&itemCode=%E0%B8%82";
    QTest::newRow("no date") << base << "K" << "e" << true << none << QVariant("A1")
                             << "https://cloud.example/api/getItemImage?email=e&apiKey=K&itemCode=A1";
    // A peer's code or date never changes where the picture comes from: it stays a query value.
    QTest::newRow("a code holding a path and another address")
        << base << "K" << "e" << true << none << QVariant("../x?y=1#http://127.0.0.1:9/")
        << "https://cloud.example/api/getItemImage?email=e&apiKey=K&itemCode=..%2Fx%3Fy%3D1%23http%3A%2F%2F127.0.0.1%3A9%2F";
    QTest::newRow("a date holding another key") << base << "K" << "e" << true << QVariant("1&apiKey=X") << QVariant("A1")
                                                << "https://cloud.example/api/getItemImage?email=e&apiKey=K&itemCode=A1&v=1%26apiKey%3DX";
    // A missing picture flag, an empty or missing code, or an empty e-mail, key or base each give
    // no address. value_or turns that into an empty string for the comparison.
    QTest::newRow("no picture") << base << "K" << "e" << false << none << QVariant("A1") << "";
    QTest::newRow("empty code") << base << "K" << "e" << true << none << QVariant("") << "";
    QTest::newRow("no code") << base << "K" << "e" << true << none << none << "";
    QTest::newRow("no e-mail") << base << "K" << "" << true << none << QVariant("A1") << "";
    QTest::newRow("no API key") << base << "" << "e" << true << none << QVariant("A1") << "";
    QTest::newRow("no endpoint") << "" << "K" << "e" << true << none << QVariant("A1") << "";
}

void CloudStockBalanceTest::pictureAddress()
{
    QFETCH(QString, base);
    QFETCH(QString, apiKey);
    QFETCH(QString, email);
    QFETCH(bool, hasImage);
    QFETCH(QVariant, date);
    QFETCH(QVariant, code);
    QFETCH(QString, address);
    // The date and code start empty and are filled only for valid QVariants, so "no date" and "no
    // code" can be told apart from an empty one.
    ItemImageRequest request{apiKey, email, hasImage, {}, {}};
    if (date.isValid())
        request.imageDate = date.toString();
    if (code.isValid())
        request.itemCode = code.toString();
    QCOMPARE(itemImageUrl(base, request).value_or(QString()), address);
}

void CloudStockBalanceTest::pageShowsCardsPagerAndLocations()
{
    // An empty list of locations makes the dialog show its "noLocations" item, which is checked
    // further below.
    m_fake->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::ok(Json::array()));
    m_fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(manyRows(120)));
    signInCloud(app(), *m_fake);
    WarningGuard guard;
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(QStringLiteral("StockBalance"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = showLoadedPage<StockBalanceState>(app(), root);
    QVERIFY(state);
    QTRY_COMPARE(state->shownCount(), 120);
    QTRY_VERIFY(!state->busy());
    auto *pager = findItem(root, QStringLiteral("pagerText"));
    QVERIFY(pager);
    // 120 rows at the default size of 50 rows a page start on "1-50 / 120".
    QCOMPARE(pager->property("text").toString(), QStringLiteral("1-50 / 120"));
    // Clicks go where the items are drawn: the pager shows up, and the list places the cards of a
    // page, only on the next frame (on a loaded machine that frame can come late).
    QVERIFY(drawn(host.view()));
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("nextPage"))));
    QTRY_COMPARE(pager->property("text").toString(), QStringLiteral("51-100 / 120"));
    QVERIFY(drawn(host.view()));
    QQuickItem *list = findItem(root, QStringLiteral("list"));
    // Takes a card drawn inside the list. The second page starts at row 50, which is P1050.
    QQuickItem *card = shownIn(list, QStringLiteral("stockBalanceItem"), list);
    QVERIFY(card);
    QCOMPARE(card->property("title").toString(), QStringLiteral("สินค้า P1050"));
    // The cards leave the list's scroll bar its room: it lies over no card and no figure, and over
    // the cards' own clear margin first, so a card gives up no more than the bar covers beyond it.
    QVERIFY(findItem(list, QStringLiteral("scrollBar"))->isVisible());
    // No card content lies under the scroll bar.
    QCOMPARE(coveredByScrollBar(list), QStringList());
    // The card's surface ends exactly where the bar begins.
    QCOMPARE(rightOf(findItem(card, QStringLiteral("cleanListCardSurface"))),
             leftOf(findItem(list, QStringLiteral("scrollBar"))));
    // A click on a card opens its location dialog, as showLocations does.
    QVERIFY(click(host.view(), card));
    QTRY_VERIFY(state->locationOpen());
    QTRY_VERIFY(findItem(host.view().contentItem(), QStringLiteral("noLocations")));
    QVERIFY(transitionsEnded(host.view().contentItem()));
    QVERIFY(drawn(host.view()));
    QVERIFY(click(host.view(), findItem(host.view().contentItem(), QStringLiteral("closeLocations"))));
    QTRY_VERIFY(!state->locationOpen());
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CloudStockBalanceTest::failedFirstLoadSaysSoUntilAPullLoads_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("HTTP 500 with an HTML page") << "500";
    QTest::newRow("unreadable answer") << "unreadable";
    QTest::newRow("data of the wrong type") << "wrong type";
    QTest::newRow("connection refused") << "refused";
    QTest::newRow("time-out") << "time-out";
}

// "0 รายการ" over an empty list is a shop without stock: a first load that failed says it failed.
void CloudStockBalanceTest::failedFirstLoadSaysSoUntilAPullLoads()
{
    QFETCH(QString, failure);
    // Each failure kind is set up before the page opens, so it is the page's first load that
    // fails.
    const QString summary = QStringLiteral("getStockBalanceSummary");
    signInCloud(app(), *m_fake);
    ApiService &api = app().context().api();
    const quint16 port = m_fake->port();
    // Declared outside the branches so the bound port stays held until the fake listens on it
    // again.
    QTcpSocket portHolder;
    if (failure == u"500") {
        m_fake->reply(summary, FakeCloudReply::raw(500, "<html><body>Internal Server Error</body></html>", "text/html"));
    } else if (failure == u"unreadable") {
        m_fake->reply(summary, FakeCloudReply::raw(200, R"({"success": true, "data": [{"ItemCode": )", "application/json"));
    } else if (failure == u"wrong type") {
        m_fake->reply(summary, FakeCloudReply::ok(Json::object()));
    } else if (failure == u"refused") {
        m_fake.reset();
        // Nothing listens on the cloud's port, and no peer of a test run beside this one may take it:
        // a socket bound there without listening keeps it until the cloud comes back.
        QVERIFY(portHolder.bind(QHostAddress::LocalHost, port, QAbstractSocket::ReuseAddressHint));
    } else {
        FakeCloudReply never;
        never.silent = true;
        m_fake->reply(summary, never);
        api.setTimeout(std::chrono::milliseconds(300));
    }
    WarningGuard guard;
    StockPage page(app());
    QVERIFY2(page.state, qPrintable(page.host.errors().join(u'\n')));
    // Allows up to 10 s, because a refused or timed-out load can take longer than the default QTRY
    // wait.
    QTRY_VERIFY_WITH_TIMEOUT(page.state->loadFailed() && !page.state->busy(), 10000);
    // The page's load, and the one as it opened when a refusal is that quick, alert.
    QTRY_VERIFY(!app().dialogs().shown.isEmpty());
    // The alert count after the failure. The reload later must not add another alert.
    const auto alerts = app().dialogs().shown.size();
    QCOMPARE(app().dialogs().shown.back().title, QStringLiteral("ผิดพลาด!"));
    QVERIFY(drawn(page.host.view()));
    // After a failed first load the empty place shows the failure text, and both the count line
    // and the pager are hidden.
    QCOMPARE(page.emptyPlace(), QStringLiteral("โหลดข้อมูลไม่สำเร็จ"));
    QCOMPARE(page.countLine(), QStringLiteral("<hidden>"));
    QVERIFY(!page.find("pagerBar")->isVisible());

    // Pulling the list down loads again; the rows replace the failed look.
    if (!m_fake) {
        // Frees the port before the new fake binds it, so listenLocal can return the same port.
        portHolder.abort();
        m_fake = std::make_unique<FakeCloudApi>();
        QCOMPARE(m_fake->listenLocal(port), port);
    }
    // Puts back the default timeout, so the successful reload is not cut short.
    api.setTimeout(ApiService::defaultTimeout);
    m_fake->reply(summary, FakeCloudReply::ok(sampleRows()));
    // The pull is made on the empty view, since there are no cards yet to pull.
    QVERIFY(pullToRefresh(page.host.view(), page.find("emptyView")));
    QTRY_VERIFY_WITH_TIMEOUT(page.state->shownCount() == 3 && !page.state->busy(), 10000);
    QVERIFY(!page.state->loadFailed());
    QVERIFY(drawn(page.host.view()));
    QCOMPARE(page.emptyPlace(), QStringLiteral("<cards>"));
    QCOMPARE(page.countLine(), QStringLiteral("3 รายการ"));
    // A successful reload adds no alert.
    QCOMPARE(app().dialogs().shown.size(), alerts);
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CloudStockBalanceTest::emptyAnswerShowsAnEmptyStock()
{
    m_fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(Json::array()));
    signInCloud(app(), *m_fake);
    StockPage page(app());
    QVERIFY2(page.state, qPrintable(page.host.errors().join(u'\n')));
    QTRY_VERIFY(!page.state->busy());
    QVERIFY(drawn(page.host.view()));
    QVERIFY(!page.state->loadFailed());
    // An empty answer is a success. loadFailed stays false, and the count line counts zero rows.
    QCOMPARE(page.emptyPlace(), QString());
    QCOMPARE(page.countLine(), QStringLiteral("0 รายการ"));
    // With no rows there is nothing to export, so the CSV button is disabled.
    QVERIFY(!page.find("csvButton")->isEnabled());
    QVERIFY(app().dialogs().shown.isEmpty());
}

// The rows of the last answer stay, counted, under the alert of the reload that failed.
void CloudStockBalanceTest::failedReloadKeepsTheRowsShown()
{
    signInCloud(app(), *m_fake);
    StockPage page(app());
    QVERIFY2(page.state, qPrintable(page.host.errors().join(u'\n')));
    QTRY_VERIFY(page.state->shownCount() == 3 && !page.state->busy());
    m_fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::raw(500, "<html>oops</html>", "text/html"));
    QVERIFY(drawn(page.host.view()));
    // The pull is made on the list of cards, since rows are shown.
    QVERIFY(pullToRefresh(page.host.view(), page.find("list")));
    QTRY_VERIFY(page.state->loadFailed() && !page.state->busy());
    QTRY_COMPARE(app().dialogs().shown.size(), 1);
    QVERIFY(drawn(page.host.view()));
    // The rows of the last good answer stay in place, and the cards and count line still show
    // them.
    QCOMPARE(codesOf(page.state->shownRows()), (QStringList{"A1", "A4", "A7"}));
    QCOMPARE(page.emptyPlace(), QStringLiteral("<cards>"));
    QCOMPARE(page.countLine(), QStringLiteral("3 รายการ"));
}

// A quantity near the largest number held is cut with an ellipsis, in the card and in the dialog.
void CloudStockBalanceTest::hugeFiguresStayInsideTheirCards()
{
    // The largest finite double, so the formatted quantity is as long as it can get.
    const double huge = 1.7976931348623157e308;
    Json row = stockRow({"H1", "WH01", huge, huge, huge});
    m_fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(Json::array({row})));
    // The location line copies the row and flips the quantity to the most negative value, so the
    // minus sign adds to the width.
    Json location = row;
    location["LocationName"] = "ชั้น A";
    location["OnhandQty"] = -huge;
    m_fake->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::ok(Json::array({location})));
    signInCloud(app(), *m_fake);
    WarningGuard guard;
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(QStringLiteral("StockBalance"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = showLoadedPage<StockBalanceState>(app(), root);
    QVERIFY(state);
    QTRY_COMPARE(state->shownCount(), 1);
    QTRY_VERIFY(!state->busy());
    QVERIFY(drawn(host.view()));
    QQuickItem *card = findItem(root, QStringLiteral("stockBalanceItem"));
    QQuickItem *surface = findItem(card, QStringLiteral("cleanListCardSurface"));
    // The quantity stays inside its card's surface instead of pushing past it.
    QVERIFY(withinWidthOf(findItem(card, QStringLiteral("cardQty")), surface));

    state->showLocations(0);
    QTRY_VERIFY(findItem(host.view().contentItem(), QStringLiteral("locationQty")));
    QVERIFY(transitionsEnded(host.view().contentItem()));
    QVERIFY(drawn(host.view()));
    // The dialog's own item: the one the window's overlay holds.
    QQuickItem *qty = findItem(host.view().contentItem(), QStringLiteral("locationQty"));
    QQuickItem *dialog = qty;
    // Climbs from the figure to the item the window's overlay holds, the whole dialog, as the
    // comment above says.
    while (dialog->parentItem() && !dialog->parentItem()->inherits("QQuickOverlay"))
        dialog = dialog->parentItem();
    QVERIFY(withinWidthOf(qty, dialog));
    const auto values = itemsNamed(dialog, QStringLiteral("miniStatValue"));
    // Two mini stat values are expected, and each must stay within the dialog.
    QCOMPARE(values.size(), 2);
    for (QQuickItem *value : values)
        QVERIFY(withinWidthOf(value, dialog));
    state->closeLocations();
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

// An item stored at hundreds of places: the dialog makes only the tiles near its view, and the
// wheel reaches the last tile, whose figure shows whole inside the dialog, beside its scroll bar.
void CloudStockBalanceTest::longLocationListIsMadeLazilyAndScrolledToItsEnd()
{
    // 400 lines, so the count/4 bound below is 100 tiles.
    constexpr int count = 400;
    const auto nameOf = [](int i) {
        // A long name, so it is cut at the end of the list while the quantity is not.
        return "ชั้นวางสินค้าหลังร้าน ติดประตูทางออกด้านโกดังเก็บของ แถวที่ " + std::to_string(i);
    };
    Json locations = Json::array();
    for (int i = 0; i < count; ++i) {
        Json line = Json::object();
        line["WhouseName"] = "คลังสินค้าสาขาใหญ่ริมถนนสายหลักฝั่งตะวันออก";
        line["LocationName"] = nameOf(i);
        // The quantity rises by 1 with each line, so the last (i = 399) holds 1,234,966.25.
        line["OnhandQty"] = 1234567.25 + i;
        line["UnitName"] = "ชิ้น";
        locations.push_back(line);
    }
    m_fake->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::ok(locations));
    signInCloud(app(), *m_fake);
    WarningGuard guard;
    StockPage page(app());
    QVERIFY2(page.state, qPrintable(page.host.errors().join(u'\n')));
    QTRY_VERIFY(page.state->shownCount() == 3 && !page.state->busy());
    page.state->showLocations(0);
    QTRY_VERIFY(page.state->locationOpen());
    QQuickItem *list = nullptr;
    QTRY_VERIFY((list = findItem(page.host.view().contentItem(), QStringLiteral("locationList"))));
    QVERIFY(transitionsEnded(&page.host.view()));
    QVERIFY(drawn(page.host.view()));
    QVERIFY(list->isVisible());
    QQuickItem *dialog = list;
    while (dialog->parentItem() && !dialog->parentItem()->inherits("QQuickOverlay"))
        dialog = dialog->parentItem();
    const auto tilesMade = [&] { return itemsNamed(list, QStringLiteral("locationTile")).size(); };
    // Only some tiles exist at first: more than none, fewer than a quarter of the lines.
    QVERIFY2(tilesMade() > 0 && tilesMade() < count / 4, qPrintable(QString::number(tilesMade())));

    // Turns the wheel 10 steps down at a time until the list reports its end, giving up after 200
    // turns.
    for (int turns = 0; !list->property("atYEnd").toBool(); ++turns) {
        QVERIFY2(turns < 200, "the wheel does not reach the end of the list");
        QVERIFY(turnWheel(page.host.view(), list, -10));
    }
    QVERIFY(drawn(page.host.view()));
    // Tiles that scroll out of view are dropped, so the count stays under a quarter even at the
    // end.
    QVERIFY2(tilesMade() < count / 4, qPrintable(QString::number(tilesMade())));

    // The last tile, drawn inside the list's view and the dialog, its figure neither cut nor covered.
    QQuickItem *lastTile = nullptr;
    for (QQuickItem *tile : itemsNamed(list, QStringLiteral("locationTile"))) {
        // Finds the tile made for the last line by its index, out of those made near the view.
        if (tile->property("index").toInt() == count - 1)
            lastTile = tile;
    }
    QVERIFY(lastTile);
    QCOMPARE(findItem(lastTile, QStringLiteral("locationName"))->property("text").toString(), QString::fromStdString(nameOf(count - 1)));
    QQuickItem *qty = findItem(lastTile, QStringLiteral("locationQty"));
    // The figure is grouped by thousands, keeps its two decimals and is not cut.
    QCOMPARE(qty->property("text").toString(), QStringLiteral("1,234,966.25"));
    QVERIFY(!qty->property("truncated").toBool());
    const auto sceneRect = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // The room is where the list's view and the dialog overlap, widened by half a pixel on each
    // side to allow for rounding in the scene.
    const QRectF room = sceneRect(list).intersected(sceneRect(dialog)).adjusted(-0.5, -0.5, 0.5, 0.5);
    QVERIFY(room.contains(sceneRect(lastTile)));
    QVERIFY(room.contains(sceneRect(qty)));
    QQuickItem *bar = findItem(list, QStringLiteral("scrollBar"));
    QVERIFY(bar && bar->isVisible());
    // The figure ends before the scroll bar starts, so the bar covers no part of it.
    QVERIFY(sceneRect(qty).right() <= sceneRect(bar).left() + 0.5);
    QCOMPARE(coveredByScrollBar(list), QStringList());
    // The long location name is the only part that is cut.
    QVERIFY(findItem(lastTile, QStringLiteral("locationName"))->property("truncated").toBool());

    page.state->closeLocations();
    QVERIFY(transitionsEnded(&page.host.view()));
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

// QTEST_MAIN builds the application and runs each private slot as a test, with init before and
// cleanup after each one.
QTEST_MAIN(CloudStockBalanceTest)
#include "tst_cloud_stock_balance.moc"
