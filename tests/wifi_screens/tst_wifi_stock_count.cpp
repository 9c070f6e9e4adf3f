// The three stock count list pages against the fake PC program: documents in a date range,
// a document's locations with their progress, a location's item lines, failures, the moves
// between the pages, and the pages themselves.
#include "test_app.h"
#include "user_input.h"

#include "config/wifi_config.h"
#include "fake_shop_pc.h"
#include "frames.h"
#include "manual_clock.h"
#include "pull_gesture.h"
#include "screens/wifi/stockcount/wifi_stock_count_item_list_screen_state.h"
#include "screens/wifi/stockcount/wifi_stock_count_location_screen_state.h"
#include "screens/wifi/stockcount/wifi_stock_count_order_screen_state.h"
#include "theme/app_tokens.h"
#include "transitions.h"

#include <QQuickItem>
#include <QtTest>

using namespace quelmar;

namespace {

// Drives the three stock count list page states, and the QML pages built on them, against a local
// fake PC server. Each case gets a fresh TestApp and FakeShopPc from init, with canned answers for
// the document, location and item operations. The opener helpers connect the app to the fake,
// attach a page state to the app context and wait for its first load. The cases then check the
// requests the fake logged, the rows, the alerts and the navigator calls. Cases that call reply
// again for an operation after a load rely on later requests getting the newer answer.
const QString ordersOp = QStringLiteral("stockCountGetOrderList");
const QString locationsOp = QStringLiteral("stockCountGetLocationList");
const QString itemsOp = QStringLiteral("stockCountGetItemByLocation");

// The first document fills every field; the second has no number, type or remark and an empty
// status, so the row falls back to "-" and its meta line drops the missing parts.
Json sampleOrders()
{
    return Json::array({
        Json{{"warehouseCode", "01"}, {"orderNumber", "SC-002"}, {"orderDate", "14/03/2026"},
             {"stockCountType", "นับทั้งคลัง"}, {"orderStatus", "เปิด"}, {"remark", "ไตรมาส 1"}},
        Json{{"warehouseCode", "01"}, {"orderDate", "10/03/2026"}, {"orderStatus", ""}},
    });
}

// The order argument handed to the location and item pages; comingBackFromCountingReloads compares
// the scan screen's argument to this whole map, so its keys must match what the location page
// forwards.
QVariantMap orderArg()
{
    return {{QStringLiteral("orderNumber"), QStringLiteral("SC-002")}, {QStringLiteral("warehouseCode"), QStringLiteral("01")}};
}

// Its locationName is what the item page shows as its subtitle and subheading.
QVariantMap locationArg()
{
    return {{QStringLiteral("locationCode"), QStringLiteral("A-01")}, {QStringLiteral("locationName"), QStringLiteral("ชั้น A")}};
}

// Builds one item line whose description is a fixed prefix plus the code; the
// itemLinesAndTheUncountedFilter expectations make a line counted when countedQty is nonzero or a
// countedDate is present.
Json item(const char *code, double counted, double onHand, double diff, const char *countedDate = nullptr)
{
    Json r{{"itemCode", code}, {"itemDescription1", std::string("สินค้า ") + code}, {"countedQty", counted},
           {"onhandQty", onHand}, {"diffQty", diff}, {"stockCountRunning", 1}};
    // Left out entirely when null, so those rows carry no countedDate key, unlike a key holding an
    // empty value.
    if (countedDate)
        r["countedDate"] = countedDate;
    return r;
}

/** Counted -2 short, counted 1.5 over, counted exact, not counted, counted 0 with a date. */
Json sampleItems()
{
    // I3 carries the date text "x", and the expectations still mark it counted, so any present
    // date counts, not only a well-formed one.
    return Json::array({item("I1", 8, 10, -2, "2026-03-15"), item("I2", 11.5, 10, 1.5), item("I3", 1234.5, 1234.5, 0, "x"),
                        item("I4", 0, 6, -6), item("I5", 0, 2, -2, "2026-03-15")});
}

} // namespace

// Registered so FakeReply can be a QTest data column in failedLoadsKeepTheListAndAlert_data and be
// read back with QFETCH.
Q_DECLARE_METATYPE(quelmar::FakeReply)

class WifiStockCountTest : public QObject
{
    Q_OBJECT

private:
    // Created fresh in init and destroyed in cleanup, so no config, dialog log or navigator
    // history carries over between cases.
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeShopPc> m_pc;
    TestApp &app() { return *m_app; }
    // The moment ManualClock fixes; the default range runs from seven days before this day to this
    // day, and the picker's last allowed day is the day after it.
    static inline const QDateTime openedAt{QDate(2026, 3, 15), QTime(10, 0)};

    // Both writes are awaited so the stored config is in place before any page attaches and starts
    // its load; an empty code skips setting the warehouse.
    void connect(const QString &warehouseCode = QStringLiteral("01"))
    {
        TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
        if (!warehouseCode.isEmpty())
            TestApp::await(WifiConfig::setWarehouse(app().context(), WifiWarehouseModel{warehouseCode, QStringLiteral("หน้าร้าน")}));
    }

    template<typename State>
    void waitIdle(State &page)
    {
        // Polls busy() for up to five seconds; on a timeout the failure is recorded against this
        // file.
        if (!QTest::qWaitFor([&] { return !page.busy(); }, 5000))
            QTest::qFail("the load did not end", __FILE__, __LINE__);
    }

    // The clock goes in after connecting and before attach, because attach starts the first load,
    // whose date range is read from the clock.
    std::unique_ptr<WifiStockCountOrderScreenState> openOrders(const QString &warehouseCode = QStringLiteral("01"))
    {
        connect(warehouseCode);
        ManualClock::installInto(app().context(), openedAt);
        auto page = std::make_unique<WifiStockCountOrderScreenState>();
        page->attach(&app().context());
        waitIdle(*page);
        return page;
    }

    // setOrder must come before attach, since the load started by attach asks for the locations of
    // that order number.
    std::unique_ptr<WifiStockCountLocationScreenState> openLocations()
    {
        connect();
        auto page = std::make_unique<WifiStockCountLocationScreenState>();
        page->setOrder(orderArg());
        page->attach(&app().context());
        waitIdle(*page);
        return page;
    }

    // Both order and location are set before attach, because the item request needs the order
    // number and the location code.
    std::unique_ptr<WifiStockCountItemListScreenState> openItems()
    {
        connect();
        auto page = std::make_unique<WifiStockCountItemListScreenState>();
        page->setOrder(orderArg());
        page->setLocation(locationArg());
        page->attach(&app().context());
        waitIdle(*page);
        return page;
    }

    // Exactly one dialog may have been shown since the app was made, so a second alert from the
    // same failure would fail here.
    void expectAlert(const QString &message)
    {
        QCOMPARE(app().dialogs().shown.size(), 1);
        const auto &alert = app().dialogs().shown.last();
        QCOMPARE(alert.kind, QStringLiteral("alert"));
        QCOMPARE(alert.title, QStringLiteral("ตรวจสอบ!"));
        QCOMPARE(alert.message, message);
        QCOMPARE(alert.color, QColor::fromRgba(AppTokens::checkRed));
    }

private Q_SLOTS:
    // listenLocal must succeed before any reply is set. By default the fake gives the two sample
    // documents, an empty location list and the five sample items.
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_pc = std::make_unique<FakeShopPc>();
        QVERIFY(m_pc->listenLocal());
        m_pc->reply(ordersOp, FakeReply::ok(sampleOrders()));
        m_pc->reply(locationsOp, FakeReply::ok(Json::array()));
        m_pc->reply(itemsOp, FakeReply::ok(sampleItems()));
    }
    // The fake server is destroyed first, then the app.
    void cleanup()
    {
        m_pc.reset();
        m_app.reset();
    }

    void ordersOfTheLastWeekForTheActiveWarehouse();
    void pickingADate_data();
    void pickingADate();
    void failedLoadsKeepTheListAndAlert_data();
    void failedLoadsKeepTheListAndAlert();
    void aDocumentOpensItsLocations();
    void locationProgress_data();
    void locationProgress();
    void comingBackFromCountingReloads();
    void itemLinesAndTheUncountedFilter();
    void pagesShowTheirListsAndEmptyTexts();
    void theDatePickerOnThePage();
    void aPullReloadsAndATapCountsTheLocation();
};

// Checks the default range (seven days back through the opening day, both ends included), the
// single GET with fDate, tDate and warehouseCode, and the row roles.
void WifiStockCountTest::ordersOfTheLastWeekForTheActiveWarehouse()
{
    auto page = openOrders();
    QCOMPARE(page->fromText(), QStringLiteral("08/03/2026"));
    QCOMPARE(page->toText(), QStringLiteral("15/03/2026"));
    QCOMPARE(page->fromDate(), QDate(2026, 3, 8));
    const auto requests = m_pc->requestsOf(ordersOp);
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].method, QByteArray("GET"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("fDate")), QStringLiteral("08/03/2026"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("tDate")), QStringLiteral("15/03/2026"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("warehouseCode")), QStringLiteral("01"));

    QCOMPARE(page->count(), 2);
    QAbstractItemModel *rows = page->orders();
    // Maps a role name to its role number via roleNames(); a name the model lacks gives 0.
    const auto roleOf = [&](const QByteArray &name) { return rows->roleNames().key(name); };
    QCOMPARE(rows->data(rows->index(0, 0), roleOf("number")).toString(), QStringLiteral("SC-002"));
    // The meta line joins date, count type and status with " · ".
    QCOMPARE(rows->data(rows->index(0, 0), roleOf("meta")).toString(), QStringLiteral("14/03/2026 · นับทั้งคลัง · เปิด"));
    QCOMPARE(rows->data(rows->index(0, 0), roleOf("remark")).toString(), QStringLiteral("ไตรมาส 1"));
    // No number, an empty status left out of the line.
    QCOMPARE(rows->data(rows->index(1, 0), roleOf("number")).toString(), QStringLiteral("-"));
    // With the type missing and the status empty, only the date is left, with no separators.
    QCOMPARE(rows->data(rows->index(1, 0), roleOf("meta")).toString(), QStringLiteral("10/03/2026"));

    // Without an active warehouse the code is asked as "".
    m_pc->clearLog();
    // The state is made first, then the warehouse is cleared, and only then attached, so its
    // single load runs with no active warehouse.
    auto noWarehouse = std::make_unique<WifiStockCountOrderScreenState>();
    TestApp::await(WifiConfig::setWarehouse(app().context(), std::nullopt));
    noWarehouse->attach(&app().context());
    waitIdle(*noWarehouse);
    // After clearLog, the last request can only be the new page's load.
    QCOMPARE(m_pc->lastRequest().queryValue(QStringLiteral("warehouseCode")), QString());
}

// The "from" column picks which end is edited; "reloads" says whether a second document request
// must follow the pick.
void WifiStockCountTest::pickingADate_data()
{
    QTest::addColumn<bool>("from");
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QString>("fromText");
    QTest::addColumn<QString>("toText");
    QTest::addColumn<bool>("reloads");

    // Picking a from day after to drags to along, and picking a to day before from drags from
    // along; the range never inverts.
    QTest::newRow("from inside the range") << true << QDate(2026, 3, 1) << "01/03/2026" << "15/03/2026" << true;
    QTest::newRow("from after to moves to") << true << QDate(2026, 3, 16) << "16/03/2026" << "16/03/2026" << true;
    QTest::newRow("to before from moves from") << false << QDate(2026, 3, 2) << "02/03/2026" << "02/03/2026" << true;
    // A to date on the from date's own day: a range of that one day.
    QTest::newRow("to on from's own day") << false << QDate(2026, 3, 8) << "08/03/2026" << "08/03/2026" << true;
    QTest::newRow("the first day of 2020") << true << QDate(2020, 1, 1) << "01/01/2020" << "15/03/2026" << true;
    // Days before the picker's first day or after the day after opening are refused: the range
    // stays as loaded and nothing is asked. An invalid QDate stands for a cancel.
    QTest::newRow("before 2020 refused") << true << QDate(2019, 12, 31) << "08/03/2026" << "15/03/2026" << false;
    QTest::newRow("after tomorrow refused") << false << QDate(2026, 3, 17) << "08/03/2026" << "15/03/2026" << false;
    QTest::newRow("cancelled") << false << QDate() << "08/03/2026" << "15/03/2026" << false;
}

void WifiStockCountTest::pickingADate()
{
    QFETCH(bool, from);
    QFETCH(QDate, picked);
    QFETCH(QString, fromText);
    QFETCH(QString, toText);
    QFETCH(bool, reloads);

    auto page = openOrders();
    // _pickDate opens the picker at once and returns an awaitable that finishes only after
    // closeDatePicker has settled the choice and any reload.
    auto picking = page->_pickDate(from);
    QVERIFY(page->pickerOpen());
    // The picker starts on the end being edited: from shows seven days back, to shows the opening
    // day.
    QCOMPARE(page->pickerInitial(), from ? QDate(2026, 3, 8) : QDate(2026, 3, 15));
    QCOMPARE(page->pickerFirst(), QDate(2020, 1, 1));
    QCOMPARE(page->pickerLast(), QDate(2026, 3, 16));
    page->closeDatePicker(picked);
    QVERIFY(!page->pickerOpen());
    // Awaited after closing so the reload, when there is one, has finished before the texts and
    // the log are read.
    TestApp::await(std::move(picking));

    QCOMPARE(page->fromText(), fromText);
    QCOMPARE(page->toText(), toText);
    const auto requests = m_pc->requestsOf(ordersOp);
    QCOMPARE(requests.size(), size_t(reloads ? 2 : 1));
    // For refused or cancelled rows back() is still the first load, so the same comparison proves
    // the request kept the old range.
    QCOMPARE(requests.back().queryValue(QStringLiteral("fDate")), fromText);
    QCOMPARE(requests.back().queryValue(QStringLiteral("tDate")), toText);
}

// Two failure kinds per page: an envelope with code "500", whose message must reach the alert
// unchanged, and an ok reply with numbers where texts are expected, which gets a message fixed per
// page.
void WifiStockCountTest::failedLoadsKeepTheListAndAlert_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("message");
    const FakeReply refused = FakeReply::envelope(QStringLiteral("500"), QStringLiteral("ฐานข้อมูลไม่พร้อม"));
    const FakeReply unreadable = FakeReply::ok(Json::array({Json{{"orderNumber", 12}, {"locationCode", 3}, {"itemCode", 4}}}));
    QTest::newRow("documents: the PC's text") << "orders" << refused << "ฐานข้อมูลไม่พร้อม";
    QTest::newRow("documents: unreadable") << "orders" << unreadable << "ไม่สามารถอ่านเอกสารตรวจนับได้";
    QTest::newRow("locations: the PC's text") << "locations" << refused << "ฐานข้อมูลไม่พร้อม";
    QTest::newRow("locations: unreadable") << "locations" << unreadable << "ไม่สามารถอ่านที่จัดเก็บในเอกสารได้";
    QTest::newRow("items: the PC's text") << "items" << refused << "ฐานข้อมูลไม่พร้อม";
    QTest::newRow("items: unreadable") << "items" << unreadable << "ไม่สามารถอ่านรายการสินค้าได้";
}

void WifiStockCountTest::failedLoadsKeepTheListAndAlert()
{
    QFETCH(QString, page);
    QFETCH(FakeReply, reply);
    QFETCH(QString, message);

    // The location page gets one row here so there is a list to keep; the document and item pages
    // keep the init defaults of two and five rows.
    m_pc->reply(locationsOp, FakeReply::ok(Json::array({Json{{"locationCode", "A-01"}, {"totalLine", 4}}})));
    if (page == u"orders") {
        auto state = openOrders();
        // The reply is swapped only after the first good load, then _load reads again, so the
        // count must still be the first load's.
        m_pc->reply(ordersOp, reply);
        TestApp::await(state->_load());
        QVERIFY(!state->busy());
        QCOMPARE(state->count(), 2);
    } else if (page == u"locations") {
        auto state = openLocations();
        m_pc->reply(locationsOp, reply);
        TestApp::await(state->_load());
        QVERIFY(!state->busy());
        QCOMPARE(state->count(), 1);
    } else {
        auto state = openItems();
        m_pc->reply(itemsOp, reply);
        TestApp::await(state->_load());
        QVERIFY(!state->busy());
        QCOMPARE(state->shownCount(), 5);
    }
    // Whichever page failed, one red alert with the expected message is the only dialog.
    expectAlert(message);
}

void WifiStockCountTest::aDocumentOpensItsLocations()
{
    auto page = openOrders();
    // Opening row 0 pushes the location screen with that document's number and warehouse code as
    // its "order" argument.
    page->openOrder(0);
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiStockCountLocationScreen"));
    const QVariantMap order = app().navigator().calls.last().args.value(QStringLiteral("order")).toMap();
    QCOMPARE(order.value(QStringLiteral("orderNumber")).toString(), QStringLiteral("SC-002"));
    QCOMPARE(order.value(QStringLiteral("warehouseCode")).toString(), QStringLiteral("01"));
    // Coming back reads nothing again.
    app().navigator().pop();
    // Waits briefly after the pop so a reload, if one were sent, would show up in the log.
    TestApp::settle(50); // a check that no request goes
    QCOMPARE(m_pc->requestsOf(ordersOp).size(), size_t(1));
}

void WifiStockCountTest::locationProgress_data()
{
    // Each row's location is JSON text turned into the reply by parseJson.
    QTest::addColumn<QString>("location"); // JSON text
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<bool>("done");
    QTest::addColumn<double>("fraction");

    // fraction is countedLine/totalLine capped at 1, so 12 of 10 gives 1.0 and 3 of 10 gives 0.3;
    // done needs counted to reach a nonzero total, so 0/0 is not done. The name falls back to the
    // code, then to "-".
    QTest::newRow("all counted") << R"({"locationCode":"A","locationName":"ชั้น A","countedLine":10,"totalLine":10})"
                                 << "ชั้น A" << "10/10" << true << 1.0;
    QTest::newRow("more than all") << R"({"locationCode":"A","countedLine":12,"totalLine":10})" << "A" << "12/10" << true << 1.0;
    QTest::newRow("part counted") << R"({"locationCode":"A","countedLine":3,"totalLine":10})" << "A" << "3/10" << false << 0.3;
    QTest::newRow("no lines, nothing named") << R"({})" << "-" << "0/0" << false << 0.0;
}

void WifiStockCountTest::locationProgress()
{
    QFETCH(QString, location);
    QFETCH(QString, name);
    QFETCH(QString, progress);
    QFETCH(bool, done);
    QFETCH(double, fraction);

    // Set before openLocations so the first load already gets this row.
    m_pc->reply(locationsOp, FakeReply::ok(Json::array({parseJson(location)})));
    auto page = openLocations();
    const auto requests = m_pc->requestsOf(locationsOp);
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].method, QByteArray("GET"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("stockCountOrder")), QStringLiteral("SC-002"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("warehouseCode")), QStringLiteral("01"));
    // The subtitle is a fixed prefix followed by the order number from orderArg.
    QCOMPARE(page->subtitle(), QStringLiteral("เอกสาร SC-002"));

    QCOMPARE(page->count(), 1);
    const StockCountLocationRow &row = page->rowAt(0);
    QCOMPARE(row.name, name);
    QCOMPARE(row.progress, progress);
    QCOMPARE(row.done, done);
    QCOMPARE(row.fraction, fraction);
}

void WifiStockCountTest::comingBackFromCountingReloads()
{
    m_pc->reply(locationsOp, FakeReply::ok(Json::array({Json{{"locationCode", "A-01"}, {"locationName", "ชั้น A"}}})));
    auto page = openLocations();
    // Makes the location page the current one in the navigator, so the scan screen is pushed on
    // top of it and popping comes back to it.
    app().navigator().replaceAll(QStringLiteral("WifiStockCountLocationScreen"));
    app().navigator().showState(page.get());

    // A location without lines can still be counted.
    auto counting = page->_openScan(page->locationList().front());
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiStockCountScanScreen"));
    const QVariantMap args = app().navigator().calls.last().args;
    QCOMPARE(args.value(QStringLiteral("order")).toMap(), orderArg());
    QCOMPARE(args.value(QStringLiteral("location")).toMap().value(QStringLiteral("locationCode")).toString(),
             QStringLiteral("A-01"));

    // The new reply is set before the pop so the reload after returning reads 1 of 1 lines.
    m_pc->reply(locationsOp, FakeReply::ok(Json::array({Json{{"locationCode", "A-01"}, {"countedLine", 1}, {"totalLine", 1}}})));
    // Returning reloads even when nothing was saved, so the second request is expected regardless.
    app().navigator().pop(); // nothing saved: still read again
    TestApp::await(std::move(counting));
    QCOMPARE(m_pc->requestsOf(locationsOp).size(), size_t(2));
    QCOMPARE(page->rowAt(0).done, true);
}

// Checks the item request, then each row's quantity, difference text and color, then the local
// filter.
void WifiStockCountTest::itemLinesAndTheUncountedFilter()
{
    auto page = openItems();
    const auto requests = m_pc->requestsOf(itemsOp);
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].method, QByteArray("GET"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("locationCode")), QStringLiteral("A-01"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("stockCountOrder")), QStringLiteral("SC-002"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("warehouseCode")), QStringLiteral("01"));
    QCOMPARE(page->subtitle(), QStringLiteral("ชั้น A"));

    QCOMPARE(page->shownCount(), 5);
    struct Expected {
        bool counted;
        const char *qty;
        const char *diff;
        QRgb color;
    };
    // qty is "counted / on hand" with group separators and only the needed decimals, as in
    // 1,234.5. diff is a prefix plus diffQty. Below zero is danger, above zero and exactly zero
    // each have their own fixed ARGB value. The uncounted I4 has an empty diff and its color is
    // not checked.
    const Expected expected[] = {{true, "8 / 10", "ผลต่าง -2", AppTokens::danger},
                                 {true, "11.5 / 10", "ผลต่าง 1.5", 0xFFF59E0B},
                                 {true, "1,234.5 / 1,234.5", "ผลต่าง 0", 0xFF4D7C0F},
                                 {false, "0 / 6", "", 0},
                                 {true, "0 / 2", "ผลต่าง -2", AppTokens::danger}};
    for (int i = 0; i < 5; ++i) {
        const StockCountItemRow &row = page->rowAt(i);
        QCOMPARE(row.counted, expected[i].counted);
        QCOMPARE(row.qty, QString::fromUtf8(expected[i].qty));
        QCOMPARE(row.diff, QString::fromUtf8(expected[i].diff));
        if (expected[i].counted)
            QCOMPARE(row.diffColor, QColor::fromRgba(expected[i].color));
    }

    // The filter keeps the one open line and asks nothing.
    page->setOnlyUncounted(true);
    QCOMPARE(page->shownCount(), 1);
    QCOMPARE(page->rowAt(0).code, QStringLiteral("I4"));
    page->setOnlyUncounted(false);
    QCOMPARE(page->shownCount(), 5);
    QCOMPARE(m_pc->requestsOf(itemsOp).size(), size_t(1));
}

// Loads the real QML pages through QmlHost; WarningGuard gathers QML warnings, and the case fails
// if any appeared.
void WifiStockCountTest::pagesShowTheirListsAndEmptyTexts()
{
    connect();
    WarningGuard warnings;
    QmlHost host(app().context());

    QQuickItem *orders = host.load(QStringLiteral("WifiStockCountOrderScreen"));
    QVERIFY(orders);
    // The page creates its own state object, which is found as a child and then polled until the
    // load ends.
    auto *orderState = orders->findChild<WifiStockCountOrderScreenState *>();
    QVERIFY(orderState);
    QTRY_VERIFY_WITH_TIMEOUT(!orderState->busy() && orderState->count() == 2, 5000);
    QTRY_VERIFY(findItem(orders, QStringLiteral("orderCard")));

    // Every line counted: with the filter on, the done text and a count of 0.
    m_pc->reply(itemsOp, FakeReply::ok(Json::array({item("I1", 8, 10, -2)})));
    QVariantMap props{{QStringLiteral("order"), orderArg()}, {QStringLiteral("location"), locationArg()}};
    QQuickItem *items = host.load(QStringLiteral("WifiStockCountItemListScreen"), props);
    QVERIFY(items);
    auto *itemState = items->findChild<WifiStockCountItemListScreenState *>();
    QVERIFY(itemState);
    QTRY_VERIFY_WITH_TIMEOUT(!itemState->busy() && itemState->shownCount() == 1, 5000);
    itemState->setOnlyUncounted(true);
    // QTRY is needed because the label follows the state through bindings that update later.
    QTRY_COMPARE(findItem(items, QStringLiteral("shownCount"))->property("text").toString(), QStringLiteral("0 รายการ"));
    QQuickItem *empty = findItem(items, QStringLiteral("emptyText"));
    QVERIFY(empty);
    QTRY_VERIFY(empty->isVisible());
    QCOMPARE(empty->property("text").toString(), QStringLiteral("นับครบทุกรายการแล้ว"));
    QCOMPARE(findItem(items, QStringLiteral("subheading"))->property("text").toString(), QStringLiteral("ชั้น A"));
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

// No ManualClock is installed here, so the range follows the real date; expectations are built
// from the texts the page showed, not from fixed dates.
void WifiStockCountTest::theDatePickerOnThePage()
{
    connect();
    WarningGuard warnings;
    QmlHost host(app().context());
    QQuickItem *root = host.load(QStringLiteral("WifiStockCountOrderScreen"));
    QVERIFY(root);
    auto *state = root->findChild<WifiStockCountOrderScreenState *>();
    QVERIFY(state);
    QTRY_VERIFY_WITH_TIMEOUT(!state->busy(), 5000);
    QVERIFY(drawn(host.view()));
    const QString toBefore = state->toText();
    // The picker is looked up under the window's content item, not the page root.
    QQuickItem *window = host.view().contentItem();

    // Cancelled: nothing changes, nothing is asked.
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("fromButton"))));
    QTRY_VERIFY(state->pickerOpen());
    QVERIFY(transitionsEnded(&host.view())); // the picker grows into place
    QQuickItem *cancel = findItem(window, QStringLiteral("cancelDate"));
    QVERIFY(cancel);
    QVERIFY(click(host.view(), cancel));
    QTRY_VERIFY(!state->pickerOpen());
    // A cancel closes the picker and leaves the log at the first load only.
    QCOMPARE(m_pc->requestsOf(ordersOp).size(), size_t(1));
    QVERIFY(transitionsEnded(&host.view())); // the picker fades out

    // A tap on the first of the to date's month moves both ends there and reloads.
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("toButton"))));
    QTRY_VERIFY(state->pickerOpen());
    QVERIFY(transitionsEnded(&host.view()));
    QQuickItem *first = findItem(window, QStringLiteral("day1"));
    QVERIFY(first);
    QVERIFY(click(host.view(), first));
    QTRY_VERIFY(!state->pickerOpen());
    QTRY_COMPARE(m_pc->requestsOf(ordersOp).size(), size_t(2));
    // Replaces the day part of the dd/MM/yyyy text with "01". If that day falls before from, from
    // moves too, which the next check allows either way.
    const QString expected = QStringLiteral("01") + toBefore.mid(2);
    QCOMPARE(state->toText(), expected);
    QVERIFY(state->fromDate() <= state->toDate());
    // The to button's own dateText must show the new to date as well as the state.
    QCOMPARE(findItem(root, QStringLiteral("toButton"))->findChild<QQuickItem *>(QStringLiteral("dateText"))->property("text").toString(),
             expected);
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

void WifiStockCountTest::aPullReloadsAndATapCountsTheLocation()
{
    // 2 of 4 lines counted, so the fill must be exactly half the track width.
    m_pc->reply(locationsOp, FakeReply::ok(Json::array({Json{{"locationCode", "A-01"}, {"countedLine", 2}, {"totalLine", 4}}})));
    connect();
    QmlHost host(app().context());
    QVariantMap props{{QStringLiteral("order"), orderArg()}};
    QQuickItem *root = host.load(QStringLiteral("WifiStockCountLocationScreen"), props);
    QVERIFY(root);
    auto *state = root->findChild<WifiStockCountLocationScreenState *>();
    QVERIFY(state);
    QTRY_VERIFY_WITH_TIMEOUT(!state->busy() && state->count() == 1, 5000);
    QCOMPARE(findItem(root, QStringLiteral("subheading"))->property("text").toString(), QStringLiteral("เอกสาร SC-002"));
    QTRY_VERIFY(findItem(root, QStringLiteral("locationCard")));
    QVERIFY(drawn(host.view()));
    QQuickItem *card = findItem(root, QStringLiteral("locationCard"));
    QCOMPARE(findItem(card, QStringLiteral("progressText"))->property("text").toString(), QStringLiteral("2/4"));
    QQuickItem *fill = findItem(card, QStringLiteral("progressFill"));
    QCOMPARE(fill->width(), findItem(card, QStringLiteral("progressTrack"))->width() / 2);

    // Pulling the list down past the top reads the progress again.
    QQuickItem *list = findItem(root, QStringLiteral("countList"));
    QVERIFY(list);
    QVERIFY(pullToRefresh(host.view(), list));
    QTRY_COMPARE(m_pc->requestsOf(locationsOp).size(), size_t(2));
    QTRY_VERIFY_WITH_TIMEOUT(!state->busy(), 5000);
    QVERIFY(atRest(list)); // back in place after the pull
    QVERIFY(drawn(host.view()));

    // Tapping the card opens the scan screen for that location.
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("locationCard"))));
    QTRY_COMPARE(app().navigator().currentPage(), QStringLiteral("WifiStockCountScanScreen"));
}

// QTEST_MAIN supplies main and runs the private slots; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(WifiStockCountTest)
#include "tst_wifi_stock_count.moc"
