// The order pickers against the fake PC program: the product list (sale merge and receipt),
// picking with and without a storage location, the partner list, the location sheet, and
// the product page itself.
#include "scroll_bar_room.h"
#include "test_app.h"
#include "user_input.h"
#include "item_codes.h"

#include "answers_taken_in.h"
#include "config/wifi_config.h"
#include "fake_shop_pc.h"
#include "frames.h"
#include "network/wifi/wifi_api_service.h"
#include "screens/wifi/order/pickers/wifi_location_picker_screen_state.h"
#include "screens/wifi/order/pickers/wifi_order_product_picker_screen_state.h"
#include "screens/wifi/order/pickers/wifi_partner_picker_screen_state.h"
#include "theme/app_tokens.h"
#include "transitions.h"

#include <QQuickItem>
#include <QtTest>

using namespace quelmar;

namespace {

// Builds one fake PC product record. A null warehouse leaves "WhouseCode" out, which is the shape
// of an active-item row; stock rows pass one. The description is always "สินค้า " plus the code,
// so A1 reads "สินค้า A1", which is the text the location dialog heading is expected to show.
Json item(const char *code, const char *warehouse = nullptr, double qty = 0)
{
    Json r = Json::object();
    r["ItemCode"] = code;
    if (warehouse)
        r["WhouseCode"] = warehouse;
    r["ItemDescription1"] = std::string("สินค้า ") + code;
    r["UnitName"] = "ชิ้น";
    r["ItemGroupName"] = "ทั่วไป";
    r["OnhandQty"] = qty;
    return r;
}

// Builds a per-location stock row, always for item A1 in warehouse "01". A null code or name
// leaves that key out, so the tests can check the fallbacks: an entry with no name shows its code,
// and an entry with neither shows "-".
Json location(const char *code, const char *name, double qty)
{
    Json r = item("A1", "01", qty);
    if (code)
        r["LocationCode"] = code;
    if (name)
        r["LocationName"] = name;
    return r;
}

// Collects each entry's code in list order, so a whole list can be compared against one
// QStringList, order included.
QStringList codesOf(const std::vector<WifiPartnerEntry> &entries)
{
    QStringList codes;
    for (const auto &entry : entries)
        codes << entry.code;
    return codes;
}

} // namespace

// Registers FakeReply with the meta-type system so it can be a QTest data column, used with
// addColumn<FakeReply> and QFETCH.
Q_DECLARE_METATYPE(quelmar::FakeReply)

class WifiPickersTest : public QObject
{
    Q_OBJECT

private:
    // A fresh app and a fresh fake PC are made in init and dropped in cleanup, so every test
    // function and every data row starts with no config, no navigator calls and no dialogs.
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeShopPc> m_pc;
    TestApp &app() { return *m_app; }

    // Points the config at the fake PC, then stores a warehouse unless the code is empty. The
    // default "W1" matches the warehouse the stock rows are tagged with. Each write is awaited so
    // the config is stored before a page attaches and starts loading.
    void connect(const QString &warehouseCode = QStringLiteral("W1"))
    {
        TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
        if (!warehouseCode.isEmpty())
            TestApp::await(WifiConfig::setWarehouse(app().context(), WifiWarehouseModel{warehouseCode, QStringLiteral("หน้าร้าน")}));
    }

    // The doc type is set before attach because attaching already starts the load; the closing
    // test sees busy() true straight after attach. On a 5 s timeout qFail records the failure, but
    // the page is still returned, so the caller's checks run on whatever has loaded.
    template<class State>
    std::unique_ptr<State> open(const QString &docType)
    {
        auto page = std::make_unique<State>();
        page->setDocType(docType);
        page->attach(&app().context());
        if (!QTest::qWaitFor([&] { return !page->busy(); }, 5000))
            QTest::qFail("the load did not end", __FILE__, __LINE__);
        return page;
    }

    // A picker hands back its choice as the value of a navigator "pop", so tests read
    // pops().first().value. Any other navigator calls are filtered out.
    QList<RecordingNavigator::Call> pops() const
    {
        QList<RecordingNavigator::Call> out;
        for (const auto &call : m_app->navigator().calls) {
            if (call.kind == u"pop")
                out << call;
        }
        return out;
    }

private Q_SLOTS:
    // If the fake PC cannot listen locally, the test fails here before any request is made.
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_pc = std::make_unique<FakeShopPc>();
        QVERIFY(m_pc->listenLocal());
    }
    // The PC is dropped before the app, and only after any closing dialog is done.
    void cleanup()
    {
        // An answered dialog closes on a later turn; it finishes before the run goes.
        if (m_app)
            QTRY_VERIFY(!m_app->dialogs().isClosing());
        m_pc.reset();
        m_app.reset();
    }

    // Each *_data function below feeds its rows to the test of the same name.
    void saleListMergesActiveItemsIntoTheWarehouseStock();
    void saleListSurvivesOneFailedRequest_data();
    void saleListSurvivesOneFailedRequest();
    void receiptListKeepsThePcOrder();
    void failedLoadAlerts_data();
    void failedLoadAlerts();
    void search_data();
    void search();
    void pickingAnItem_data();
    void pickingAnItem();
    void severalLocationsAreChosenInADialog();
    void partnerEntries_data();
    void partnerEntries();
    void partnerSearchAndPick();
    void partnerLoadFailure_data();
    void partnerLoadFailure();
    void locationSheetSearchesAndReturnsTheChoice();
    void locationSheetClosedWithoutAChoice();
    void closingWhileLoadingShowsNothing_data();
    void closingWhileLoadingShowsNothing();
    void productPageShowsCardsAndPicks();
    void aLongLocationChoiceScrollsAndTakesKeys();
    void locationSheetPageTapsAndCancels();
};

// Sale lists merge the warehouse stock with the active item master. Keys are trimmed and
// upper-cased, while the code is shown as the PC spelled it. Stock for another warehouse is
// dropped.
void WifiPickersTest::saleListMergesActiveItemsIntoTheWarehouseStock()
{
    // "w1 " still counts as W1 after trimming and case folding. Z9 sits in W2 and is left out, so
    // three stock rows stay.
    Json stock = Json::array({item("A10", "w1 ", 3), item("a2", "W1", 1), item("A01 ", "W1", 5), item("Z9", "W2", 8)});
    // "a01" matches the stock row "A01 " and is not added again. B02 appears twice but is added
    // once. The blank code "  " is dropped. A10 is already in stock.
    Json active = Json::array({item("a01"), item("B02"), item("B02"), item("  "), item("A10")});
    active[1]["PriceUnit"] = 25;
    // A location from the master record is not carried onto the added row; the check below expects
    // it to be empty.
    active[1]["LocationCode"] = "L-FROM-MASTER";
    m_pc->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(stock));
    m_pc->reply(QStringLiteral("getActiveItemList"), FakeReply::ok(active));
    connect();
    auto page = open<WifiOrderProductPickerScreenState>(QStringLiteral("SALE"));

    // Text order of the trimmed upper-case keys: "A2" after "A10"; W2's row is left out.
    QCOMPARE(codesOf(page->allRows()), (QStringList{"A01 ", "A10", "a2", "B02"}));
    // Index 3 is B02, the only row taken from the active list. It gets zero on hand and the
    // configured warehouse code and name, but it keeps the master's price of 25.
    const WifiInventoryModel &added = page->allRows()[3];
    QCOMPARE(added.onhandQty, 0.0);
    QCOMPARE(added.whouseCode, std::optional<QString>(QStringLiteral("W1")));
    QCOMPARE(added.whouseName, std::optional<QString>(QStringLiteral("หน้าร้าน")));
    QCOMPARE(added.locationCode, std::nullopt);
    QCOMPARE(added.priceUnit, 25.0);
    // Index 1 is A10, with 3 on hand, shown as the text "3" through the list model's quantity
    // role.
    QCOMPARE(page->rows()->data(page->rows()->index(1), WifiPickerListModel::QtyTextRole).toString(), QStringLiteral("3"));
    QCOMPARE(page->shownCount(), 4);
    QVERIFY(app().dialogs().shown.isEmpty());
}

// Either request may fail alone. The other one still fills the list and no alert is shown. Only
// when both fail is there an alert, and it carries the stock failure's text.
void WifiPickersTest::saleListSurvivesOneFailedRequest_data()
{
    QTest::addColumn<FakeReply>("stockReply");
    QTest::addColumn<FakeReply>("activeReply");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("alert"); // empty: none
    const FakeReply stock = FakeReply::ok(Json::array({item("S1", "W1", 2)}));
    const FakeReply active = FakeReply::ok(Json::array({item("S1"), item("M1")}));
    // With the stock request failed, the active items appear at zero. They are sorted: M1 comes
    // before S1 even though the PC sent S1 first.
    QTest::newRow("stock failed: active items at 0") << FakeReply::raw(500, "down") << active << QStringList{"M1", "S1"} << "";
    // With the active-item request failed, the list holds only the stock rows.
    QTest::newRow("active items failed: stock only") << stock << FakeReply::envelope("500", "x") << QStringList{"S1"} << "";
    QTest::newRow("both failed: the stock failure")
        << FakeReply::envelope("500", "คลังไม่พร้อม") << FakeReply::envelope("500", "สินค้าไม่พร้อม") << QStringList{}
        << "คลังไม่พร้อม";
}

void WifiPickersTest::saleListSurvivesOneFailedRequest()
{
    QFETCH(FakeReply, stockReply);
    QFETCH(FakeReply, activeReply);
    QFETCH(QStringList, codes);
    QFETCH(QString, alert);
    m_pc->reply(QStringLiteral("getStockBalanceSummary"), stockReply);
    m_pc->reply(QStringLiteral("getActiveItemList"), activeReply);
    connect();
    auto page = open<WifiOrderProductPickerScreenState>(QStringLiteral("SALE"));
    // shownRows is compared here. With no search text it is the whole list.
    QCOMPARE(codesOf(page->shownRows()), codes);
    QCOMPARE(app().dialogs().shown.size(), alert.isEmpty() ? 0 : 1);
    if (!alert.isEmpty())
        QCOMPARE(app().dialogs().shown.last().message, alert);
}

// A receipt asks only for the active items. It keeps the PC's order without sorting, and it shows
// no quantity text.
void WifiPickersTest::receiptListKeepsThePcOrder()
{
    m_pc->reply(QStringLiteral("getActiveItemList"), FakeReply::ok(Json::array({item("Z1"), item("a2"), item("A10")})));
    connect();
    auto page = open<WifiOrderProductPickerScreenState>(QStringLiteral("RECEIVE"));
    QCOMPARE(codesOf(page->shownRows()), (QStringList{"Z1", "a2", "A10"}));
    // Exactly one request means the stock summary is never asked for on a receipt.
    QCOMPARE(m_pc->requests().size(), size_t(1));
    QCOMPARE(m_pc->requests()[0].operation, QStringLiteral("getActiveItemList"));
    QVERIFY(page->receipt());
    QCOMPARE(page->rows()->data(page->rows()->index(0), WifiPickerListModel::QtyTextRole).toString(), QString());
}

// Each row gives the alert text expected for one failed load. The PC's own message is passed
// through, and a record that cannot be read gives a fixed text.
void WifiPickersTest::failedLoadAlerts_data()
{
    QTest::addColumn<QString>("docType");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("receipt: the PC's text") << "RECEIVE" << FakeReply::envelope("500", "ฐานข้อมูลไม่พร้อม") << "ฐานข้อมูลไม่พร้อม";
    QTest::newRow("receipt: unreadable record")
        << "RECEIVE" << FakeReply::ok(Json::array({Json{{"ItemCode", 12}}})) << "ไม่สามารถอ่านรายการสินค้าได้";
    // For a sale, the same unreadable reply, with a number where the code string should be, goes
    // to both requests. Both fail, so one alert is shown.
    QTest::newRow("sale: both unreadable")
        << "SALE" << FakeReply::ok(Json::array({Json{{"ItemCode", 12}}})) << "ไม่สามารถอ่านรายการสินค้าได้";
}

void WifiPickersTest::failedLoadAlerts()
{
    QFETCH(QString, docType);
    QFETCH(FakeReply, reply);
    QFETCH(QString, message);
    // Both operations get the same reply. A receipt only asks for getActiveItemList, so the stock
    // reply goes unused there.
    m_pc->reply(QStringLiteral("getStockBalanceSummary"), reply);
    m_pc->reply(QStringLiteral("getActiveItemList"), reply);
    connect();
    auto page = open<WifiOrderProductPickerScreenState>(docType);
    // The alert has a fixed title and the checkRed colour. The list stays empty and busy() is
    // false again after the failure.
    QTRY_COMPARE(app().dialogs().shown.size(), 1);
    const auto &alert = app().dialogs().shown.last();
    QCOMPARE(alert.title, QStringLiteral("ตรวจสอบ!"));
    QCOMPARE(alert.message, message);
    QCOMPARE(alert.color, QColor::fromRgba(AppTokens::checkRed));
    QCOMPARE(page->shownCount(), 0);
    QVERIFY(!page->busy());
}

// The query is trimmed and matched without regard to case against the code, the group name and the
// second description. A query of only blanks shows every row.
void WifiPickersTest::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("blanks only: every row") << "   " << QStringList{"A1", "B2", "C3"};
    // "ml" finds B2 through its group name "ขวด 500ML", in either case.
    QTest::newRow("group name, any case") << "ml" << QStringList{"B2"};
    QTest::newRow("code, trimmed") << " c3 " << QStringList{"C3"};
    // The second description is searched: both "แพ็ค" rows match.
    QTest::newRow("second description") << "แพ็ค" << QStringList{"A1", "C3"};
    QTest::newRow("nothing") << "zz" << QStringList{};
}

void WifiPickersTest::search()
{
    QFETCH(QString, query);
    QFETCH(QStringList, codes);
    Json rows = Json::array({item("A1"), item("B2"), item("C3")});
    rows[0]["ItemDescription2"] = "แพ็ค 6";
    rows[2]["ItemDescription2"] = "แพ็ค 12";
    rows[1]["ItemGroupName"] = "ขวด 500ML";
    m_pc->reply(QStringLiteral("getActiveItemList"), FakeReply::ok(rows));
    connect();
    auto page = open<WifiOrderProductPickerScreenState>(QStringLiteral("RECEIVE"));
    page->setSearchText(query);
    QCOMPARE(codesOf(page->shownRows()), codes);
    // Clearing the search text brings back all three rows.
    page->setSearchText(QString());
    QCOMPARE(page->shownCount(), 3);
    // Filtering works on the loaded rows only, so the single load request stays the only one.
    QCOMPARE(m_pc->requests().size(), size_t(1)); // searching asks nothing
}

// For a sale, a pick asks for the item's stock by location. Exactly one location above zero is
// taken without a dialog. Zero or negative stock, or a failed request, returns the item code alone
// with no alert. A receipt never asks for a location.
void WifiPickersTest::pickingAnItem_data()
{
    QTest::addColumn<QString>("docType");
    QTest::addColumn<FakeReply>("locations");
    QTest::addColumn<QVariantMap>("picked");
    const QVariantMap itemOnly{{"itemCode", "A1"}};
    QTest::newRow("sale, one location with stock")
        << "SALE" << FakeReply::ok(Json::array({location("L0", "ว่าง", 0), location("L1", "ชั้น 1", 2)}))
        << QVariantMap{{"itemCode", "A1"}, {"locationCode", "L1"}, {"locationName", "ชั้น 1"}};
    QTest::newRow("sale, nothing above zero")
        << "SALE" << FakeReply::ok(Json::array({location("L0", "a", 0), location("L9", "b", -3)})) << itemOnly;
    QTest::newRow("sale, locations unreadable") << "SALE" << FakeReply::raw(500, "down") << itemOnly;
    QTest::newRow("receipt: no location asked") << "RECEIVE" << FakeReply::raw(500, "unused") << itemOnly;
}

void WifiPickersTest::pickingAnItem()
{
    QFETCH(QString, docType);
    QFETCH(FakeReply, locations);
    QFETCH(QVariantMap, picked);
    m_pc->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(Json::array({item("A1", "W1", 2)})));
    m_pc->reply(QStringLiteral("getActiveItemList"), FakeReply::ok(Json::array({item("A1")})));
    m_pc->reply(QStringLiteral("getStockBalanceByItemLocation"), locations);
    connect();
    auto page = open<WifiOrderProductPickerScreenState>(docType);
    page->pick(0);
    QTRY_COMPARE(pops().size(), 1);
    // The pop value is a map with "itemCode" and, when a location was taken, "locationCode" and
    // "locationName".
    QCOMPARE(pops().first().value.toMap(), picked);
    QVERIFY(!page->choosingLocation());
    QVERIFY(app().dialogs().shown.isEmpty());
    const auto asked = m_pc->requestsOf(QStringLiteral("getStockBalanceByItemLocation"));
    // A sale asks once; a receipt never asks, even though a reply is queued.
    QCOMPARE(asked.size(), docType == u"SALE" ? size_t(1) : size_t(0));
    if (!asked.empty())
        QCOMPARE(dumpJson(asked[0].json()), QByteArray(R"({"warehouse_code":"W1","item_code":"A1"})"));
}

// When more than one location has stock, pick opens a choice dialog instead of popping. Answering
// it with -1 leaves the picker open; answering with an index pops that location.
void WifiPickersTest::severalLocationsAreChosenInADialog()
{
    // Location quantities are 1500, 2.5 and 1. L2 has no name, and the third entry has neither a
    // code nor a name.
    Json locations = Json::array({location("L1", "ชั้น 1", 1500), location("L2", nullptr, 2.5), location(nullptr, nullptr, 1)});
    locations[2].erase("UnitName");
    m_pc->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(Json::array({item("A1", "W1", 2)})));
    m_pc->reply(QStringLiteral("getActiveItemList"), FakeReply::ok(Json::array()));
    m_pc->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeReply::ok(locations));
    connect();
    auto page = open<WifiOrderProductPickerScreenState>(QStringLiteral("SALE"));

    page->pick(0);
    QTRY_VERIFY(page->choosingLocation());
    QVERIFY(!page->busy());
    // The heading is the code and the description joined by a spaced bullet.
    QCOMPARE(page->choiceHeading(), QStringLiteral("A1  •  สินค้า A1"));
    const auto &entries = page->choiceEntries();
    QCOMPARE(entries.size(), size_t(3));
    QCOMPARE(entries[0].name, QStringLiteral("ชั้น 1"));
    // Quantities get a thousands separator and keep a needed fraction, followed by the unit name:
    // 1500 becomes "1,500 ชิ้น" and 2.5 becomes "2.5 ชิ้น".
    QCOMPARE(entries[0].qty, QStringLiteral("1,500 ชิ้น"));
    // Without a name, the entry's code is shown. With neither a name nor a code, "-" is shown.
    QCOMPARE(entries[1].name, QStringLiteral("L2"));
    QCOMPARE(entries[1].qty, QStringLiteral("2.5 ชิ้น"));
    QCOMPARE(entries[2].name, QStringLiteral("-"));

    // Cancelled: the picker stays open.
    page->answerLocation(-1);
    // The 50 ms settle gives a wrong pop time to arrive before the check.
    TestApp::settle(50); // a check that nothing pops
    QVERIFY(pops().isEmpty());

    // A fresh pick asks again and reopens the dialog.
    page->pick(0);
    QTRY_VERIFY(page->choosingLocation());
    page->answerLocation(1);
    QTRY_COMPARE(pops().size(), 1);
    // L2 has no name, so the map holds no "locationName" key.
    QCOMPARE(pops().first().value.toMap(), (QVariantMap{{"itemCode", "A1"}, {"locationCode", "L2"}}));
}

// Customer titles come from CustomerName. The caption is the code, then " · ", then Address1 and
// Address2 joined by a space. Of the four customer records, "{"CustomerName":""}" has neither code
// nor name and is not listed, so three remain. C2 has an empty address and its caption is just
// "C2". The nameless-code record keeps a leading " · ".
void WifiPickersTest::partnerEntries_data()
{
    QTest::addColumn<QString>("docType");
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("customers")
        << "SALE"
        << QByteArray(R"([{"CustomerCode":"C1","CustomerName":"ร้านเอ","Address1":"1 ถนนหนึ่ง","Address2":"เขตสอง"},
                          {"CustomerCode":"C2","Address1":""},{"CustomerName":""},{"CustomerName":"ไม่มีรหัส","Address2":"ซอย 3"}])")
        << QStringList{"ร้านเอ", "", "ไม่มีรหัส"} << QStringList{"C1 · 1 ถนนหนึ่ง เขตสอง", "C2", " · ซอย 3"};
    // Supplier captions join the code, the phone and Address1 with " · ". A missing part leaves
    // out its separator too, as S1 shows.
    QTest::newRow("suppliers")
        << "RECEIVE"
        << QByteArray(R"([{"SupplierCode":"S1","SupplierName":"ผู้ส่ง","Phone":"0812345678"},
                          {"SupplierCode":"S2","SupplierName":"สอง","Phone":"02","Address1":"บางนา"}])")
        << QStringList{"ผู้ส่ง", "สอง"} << QStringList{"S1 · 0812345678", "S2 · 02 · บางนา"};
}

void WifiPickersTest::partnerEntries()
{
    QFETCH(QString, docType);
    QFETCH(QByteArray, records);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, captions);
    const bool suppliers = docType == u"RECEIVE";
    // A receipt lists suppliers and a sale lists customers; each asks only its own operation, and
    // the test checks one request.
    m_pc->reply(suppliers ? QStringLiteral("getSuppliers") : QStringLiteral("getCustomers"), FakeReply::ok(parseJson(records)));
    connect();
    auto page = open<WifiPartnerPickerScreenState>(docType);
    QCOMPARE(page->pickPartnerTitle(), suppliers ? QStringLiteral("เลือกผู้ขาย") : QStringLiteral("เลือกลูกค้า"));
    QCOMPARE(m_pc->requests().size(), size_t(1));
    QStringList shownTitles, shownCaptions;
    for (int i = 0; i < page->shownCount(); ++i) {
        shownTitles << page->entries()->data(page->entries()->index(i), WifiPickerListModel::TitleRole).toString();
        shownCaptions << page->entries()->data(page->entries()->index(i), WifiPickerListModel::CaptionRole).toString();
    }
    QCOMPARE(shownTitles, titles);
    QCOMPARE(shownCaptions, captions);
}

// Supplier search matches the phone, the code (trimmed and in any case) and the address.
void WifiPickersTest::partnerSearchAndPick()
{
    m_pc->reply(QStringLiteral("getSuppliers"),
                FakeReply::ok(parseJson(QByteArray(R"([{"SupplierCode":"sp-01","SupplierName":"หนึ่ง","Phone":"0812"},
                                             {"SupplierCode":"SP-02","SupplierName":"สอง","Address1":"บางนา"}])"))));
    connect();
    auto page = open<WifiPartnerPickerScreenState>(QStringLiteral("RECEIVE"));
    page->setSearchText(QStringLiteral("0812"));
    QCOMPARE(codesOf(page->shownEntries()), (QStringList{"sp-01"}));
    page->setSearchText(QStringLiteral(" Sp-0 "));
    QCOMPARE(codesOf(page->shownEntries()), (QStringList{"sp-01", "SP-02"}));
    page->setSearchText(QStringLiteral("บางนา"));
    // pick indexes into the filtered list: after searching "บางนา", index 0 is SP-02.
    page->pick(0);
    // Checked without waiting, so the partner pick pops at once. The value holds the kind and the
    // whole PC record as a map.
    QCOMPARE(pops().size(), 1);
    const QVariantMap value = pops().first().value.toMap();
    QCOMPARE(value.value("kind").toString(), QStringLiteral("supplier"));
    QCOMPARE(value.value("record").toMap().value("SupplierCode").toString(), QStringLiteral("SP-02"));
    QCOMPARE(value.value("record").toMap().value("Address1").toString(), QStringLiteral("บางนา"));
}

// Numeric codes make a record unreadable, and the alert text names customers or suppliers
// according to the doc type. An envelope error shows the PC's text.
void WifiPickersTest::partnerLoadFailure_data()
{
    QTest::addColumn<QString>("docType");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("message");
    const FakeReply unreadable = FakeReply::ok(Json::array({Json{{"CustomerCode", 1}, {"SupplierCode", 1}}}));
    QTest::newRow("customers") << "SALE" << unreadable << "ไม่สามารถอ่านข้อมูลลูกค้าได้";
    QTest::newRow("suppliers") << "RECEIVE" << unreadable << "ไม่สามารถอ่านข้อมูลผู้ขายได้";
    QTest::newRow("the PC's text") << "SALE" << FakeReply::envelope("500", "ระบบปิด") << "ระบบปิด";
}

void WifiPickersTest::partnerLoadFailure()
{
    QFETCH(QString, docType);
    QFETCH(FakeReply, reply);
    QFETCH(QString, message);
    // Both operations get the reply, so the row's doc type alone picks which one is asked.
    m_pc->reply(QStringLiteral("getCustomers"), reply);
    m_pc->reply(QStringLiteral("getSuppliers"), reply);
    connect();
    auto page = open<WifiPartnerPickerScreenState>(docType);
    QTRY_COMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ตรวจสอบ!"));
    QCOMPARE(app().dialogs().shown.last().message, message);
    QCOMPARE(page->shownCount(), 0);
    // A failed load leaves the picker open: no pop.
    QVERIFY(pops().isEmpty());
}

// showWifiLocationPicker pushes the location sheet with "subtitle" and "locations" arguments and
// returns a task that ends with the sheet's choice. The sheet state is built by hand and fed those
// same arguments, which the QML page would otherwise do.
void WifiPickersTest::locationSheetSearchesAndReturnsTheChoice()
{
    std::vector<WifiStockCountLocationModel> locations(3);
    locations[0].locationCode = QStringLiteral("A-01");
    locations[0].locationName = QStringLiteral("ชั้นหน้า");
    locations[1].locationCode = QStringLiteral("B-02");
    locations[2].warehouseCode = QStringLiteral("W1");
    app().navigator().replaceAll(QStringLiteral("WifiOrderScanScreen"));
    QCoro::Task<std::optional<WifiStockCountLocationModel>> choosing =
        showWifiLocationPicker(app().context(), locations, QStringLiteral("สินค้า A1"));
    // The sheet is pushed on top of the scan screen set up just before.
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiLocationPickerScreen"));
    const QVariantMap args = app().navigator().calls.last().args;
    QCOMPARE(args.value("subtitle").toString(), QStringLiteral("สินค้า A1"));

    WifiLocationPickerScreenState sheet;
    sheet.attach(&app().context());
    sheet.setLocationMaps(args.value("locations").toList());
    QCOMPARE(sheet.shownCount(), 3);
    QStringList titles;
    for (int i = 0; i < 3; ++i)
        titles << sheet.shown()->data(sheet.shown()->index(i), WifiPickerListModel::TitleRole).toString();
    // Titles use the name, then the code, then "-", the same fallback as the sale dialog.
    QCOMPARE(titles, (QStringList{"ชั้นหน้า", "B-02", "-"}));
    sheet.setSearchText(QStringLiteral("zz"));
    QCOMPARE(sheet.shownCount(), 0);
    // The search is trimmed and case-insensitive, so " b-0" finds "B-02" only.
    sheet.setSearchText(QStringLiteral(" b-0"));
    QCOMPARE(sheet.shownCount(), 1);
    sheet.setSearchText(QString());
    QCOMPARE(sheet.shownCount(), 3);
    sheet.setSearchText(QStringLiteral("หน้า"));
    // Index 0 of the "หน้า" search is A-01, whose name holds the word.
    sheet.pick(0);
    const std::optional<WifiStockCountLocationModel> chosen = TestApp::await(std::move(choosing));
    QVERIFY(chosen);
    // The returned model equals the whole input entry, not just its code.
    QCOMPARE(*chosen, locations[0]);
}

// Cancelling the sheet ends the waiting task with nullopt rather than a location.
void WifiPickersTest::locationSheetClosedWithoutAChoice()
{
    std::vector<WifiStockCountLocationModel> locations(1);
    locations[0].locationCode = QStringLiteral("A-01");
    app().navigator().replaceAll(QStringLiteral("WifiOrderScanScreen"));
    QCoro::Task<std::optional<WifiStockCountLocationModel>> choosing =
        showWifiLocationPicker(app().context(), locations, QString());
    WifiLocationPickerScreenState sheet;
    sheet.attach(&app().context());
    sheet.cancel();
    QCOMPARE(TestApp::await(std::move(choosing)), std::nullopt);
}

void WifiPickersTest::closingWhileLoadingShowsNothing_data()
{
    QTest::addColumn<QString>("picker");
    QTest::newRow("product") << "product";
    QTest::newRow("partner") << "partner";
}

// Every load reply is held so the page is still busy when it is destroyed. The held requests then
// fail, and no alert may appear for a page that is gone.
void WifiPickersTest::closingWhileLoadingShowsNothing()
{
    QFETCH(QString, picker);
    const QStringList operations{QStringLiteral("getStockBalanceSummary"), QStringLiteral("getActiveItemList"),
                                 QStringLiteral("getCustomers")};
    for (const QString &op : operations)
        m_pc->reply(op, FakeReply::hold());
    connect();
    std::unique_ptr<ScreenState> page;
    if (picker == u"product") {
        auto product = std::make_unique<WifiOrderProductPickerScreenState>();
        product->attach(&app().context());
        // busy() is already true right after attach, before any reply.
        QVERIFY(product->busy());
        page = std::move(product);
    } else {
        auto partner = std::make_unique<WifiPartnerPickerScreenState>();
        partner->attach(&app().context());
        QVERIFY(partner->busy());
        page = std::move(partner);
    }
    const auto held = [&] {
        int count = 0;
        for (const QString &op : operations)
            count += m_pc->heldCount(op);
        return count;
    };
    // The page is only dropped once a request has reached the PC, so the failure really arrives
    // after it is gone.
    QTRY_VERIFY(held() > 0);
    page.reset();
    // The failures come after the page went.
    for (const QString &op : operations)
        m_pc->release(op, FakeReply::envelope("500", "ช้า"));
    answersTakenIn(app().context().wifiApi().mainClient(), m_pc->baseUrl() + QStringLiteral("probe"));
    // The 50 ms settle leaves room for a late alert before the dialog check.
    TestApp::settle(50); // a check that nothing is shown
    QVERIFY(app().dialogs().shown.isEmpty());
}

// Loads the real QML product page with 3000 stock rows, types a search, taps the one card left and
// then taps the first entry of the location dialog. Any QML warning caught by WarningGuard fails
// the test.
void WifiPickersTest::productPageShowsCardsAndPicks()
{
    Json rows = Json::array();
    // The quantities cycle 0 to 4 as i % 5, so P0007 has 7 % 5 = 2 on hand, which is the "2" its
    // card must show.
    for (int i = 0; i < 3000; ++i)
        rows.push_back(item(QString::asprintf("P%04d", i).toUtf8().constData(), "W1", i % 5));
    m_pc->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(rows));
    m_pc->reply(QStringLiteral("getActiveItemList"), FakeReply::ok(Json::array()));
    // Two locations have stock, so tapping the card opens the choice dialog instead of popping at
    // once.
    m_pc->reply(QStringLiteral("getStockBalanceByItemLocation"),
                FakeReply::ok(Json::array({location("L1", "ชั้น 1", 1), location("L2", "ชั้น 2", 4)})));
    connect();

    WarningGuard warnings;
    QmlHost host(app().context());
    QQuickItem *root = host.load(QStringLiteral("WifiOrderProductPickerScreen"), {{"docType", "SALE"}});
    QVERIFY(root);
    auto *state = root->findChild<WifiOrderProductPickerScreenState *>();
    QVERIFY(state);
    // The longer 10 s timeout covers loading and merging 3000 rows.
    QTRY_VERIFY_WITH_TIMEOUT(!state->busy() && state->shownCount() == 3000, 10000);

    auto *field = findItem(root, QStringLiteral("searchField"));
    QVERIFY(field);
    QTRY_VERIFY(field->hasActiveFocus());
    // The search field has focus as soon as the page loads, so typing goes straight into it. The
    // lower-case "p0007" still matches one row.
    QVERIFY(typeKeys(host.view(), QStringLiteral("p0007")));
    QCOMPARE(state->shownCount(), 1);

    // The list drops the other cards when it next lays out.
    const auto firstCaption = [root] {
        QQuickItem *card = findItem(root, QStringLiteral("pickerCard"));
        QQuickItem *caption = card ? findItem(card, QStringLiteral("cardCaption")) : nullptr;
        return caption ? caption->property("text").toString() : QString();
    };
    QTRY_COMPARE(firstCaption(), QStringLiteral("P0007"));
    QVERIFY(drawn(host.view()));
    QQuickItem *card = findItem(root, QStringLiteral("pickerCard"));
    QCOMPARE(findItem(card, QStringLiteral("cardQty"))->property("text").toString(), QStringLiteral("2"));
    QVERIFY(click(host.view(), card));
    QTRY_VERIFY(state->choosingLocation());
    QQuickItem *entry = nullptr;
    // The dialog's entries live under the window's content item, not under the page root.
    QTRY_VERIFY((entry = findItem(host.view().contentItem(), QStringLiteral("choiceEntry"))) != nullptr);
    // Taps are only sent once transitions have ended and a frame has been drawn, so they land on
    // items in their final place.
    QVERIFY(transitionsEnded(&host.view()));
    QVERIFY(drawn(host.view()));
    QVERIFY(click(host.view(), entry));
    QTRY_COMPARE(pops().size(), 1);
    QCOMPARE(pops().first().value.toMap().value("itemCode").toString(), QStringLiteral("P0007"));
    // The first entry is L1, the first location returned.
    QCOMPARE(pops().first().value.toMap().value("locationCode").toString(), QStringLiteral("L1"));
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

// Sixty locations, each with stock 1 to 60, all above zero, must fit in a dialog inside the
// window. The list inside must scroll, create only the delegates near the view, and take keyboard
// choices.
void WifiPickersTest::aLongLocationChoiceScrollsAndTakesKeys()
{
    constexpr int count = 60;
    Json locations = Json::array();
    for (int i = 0; i < count; ++i)
        locations.push_back(location(QString::asprintf("L%02d", i).toUtf8().constData(), "ชั้น", 1 + i));
    m_pc->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::ok(Json::array({item("A1", "W1", 2)})));
    m_pc->reply(QStringLiteral("getActiveItemList"), FakeReply::ok(Json::array()));
    m_pc->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeReply::ok(locations));
    connect();

    WarningGuard warnings;
    QmlHost host(app().context());
    QQuickItem *root = host.load(QStringLiteral("WifiOrderProductPickerScreen"), {{"docType", "SALE"}});
    QVERIFY(root);
    auto *state = root->findChild<WifiOrderProductPickerScreenState *>();
    QTRY_VERIFY(!state->busy() && state->shownCount() == 1);
    state->pick(0);
    QTRY_VERIFY(state->choosingLocation());
    QVERIFY(transitionsEnded(&host.view()));
    QVERIFY(drawn(host.view()));

    // The dialog stays inside the window; its list scrolls and makes only the entries near the screen.
    QQuickItem *overlay = host.view().contentItem();
    QQuickItem *list = findItem(overlay, QStringLiteral("choiceList"));
    QVERIFY(list);
    const QRectF dialog = list->parentItem()->mapRectToScene(list->parentItem()->boundingRect());
    QVERIFY(dialog.top() >= 0 && dialog.bottom() <= host.view().height());
    // A content height greater than the list's height proves the list scrolls. Fewer than 60 entry
    // items proves it does not make every delegate.
    QVERIFY(list->property("contentHeight").toReal() > list->height());
    QVERIFY(itemsNamed(overlay, QStringLiteral("choiceEntry")).size() < count);
    QCOMPARE(coveredByScrollBar(list), QStringList()); // its bar lies over no figure

    // One Tab stop: the arrow keys move through the entries, Enter takes one.
    for (int tab = 0; tab < 4 && !list->hasActiveFocus(); ++tab)
        QVERIFY(pressKey(host.view(), Qt::Key_Tab));
    QVERIFY(list->hasActiveFocus());
    // Two Down presses from the first entry reach index 2, so Return takes L02.
    QVERIFY(pressKey(host.view(), Qt::Key_Down));
    QVERIFY(pressKey(host.view(), Qt::Key_Down));
    QVERIFY(pressKey(host.view(), Qt::Key_Return));
    QTRY_COMPARE(pops().size(), 1);
    QCOMPARE(pops().first().value.toMap().value("locationCode").toString(), QStringLiteral("L02"));
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

// Loads the QML location sheet directly, with arguments built by toMaps. It checks the subtitle,
// the no-match notice, and both cancel and tap results as pops.
void WifiPickersTest::locationSheetPageTapsAndCancels()
{
    std::vector<WifiStockCountLocationModel> locations(2);
    locations[0].locationCode = QStringLiteral("A-01");
    locations[1].locationCode = QStringLiteral("B-02");
    locations[1].locationName = QStringLiteral("ชั้นหลัง");
    WarningGuard warnings;
    QmlHost host(app().context());
    QQuickItem *root = host.load(QStringLiteral("WifiLocationPickerScreen"),
                                 {{"locations", WifiLocationPickerScreenState::toMaps(locations)}, {"subtitle", "สินค้า A1"}});
    QVERIFY(root);
    QCOMPARE(findItem(root, QStringLiteral("sheetSubtitle"))->property("text").toString(), QStringLiteral("สินค้า A1"));
    auto *field = findItem(root, QStringLiteral("searchField"));
    QVERIFY(field);
    QTRY_VERIFY(field->hasActiveFocus());
    // "z" matches neither code nor name, so the no-match notice shows. Backspace clears it again.
    QVERIFY(typeKeys(host.view(), QStringLiteral("z")));
    QVERIFY(findItem(root, QStringLiteral("noMatch"))->isVisible());
    QVERIFY(pressKey(host.view(), Qt::Key_Backspace));
    QVERIFY(!findItem(root, QStringLiteral("noMatch"))->isVisible());
    QVERIFY(drawn(host.view()));

    QVERIFY(click(host.view(), findItem(root, QStringLiteral("sheetCancel"))));
    QCOMPARE(pops().size(), 1);
    // Cancel pops an invalid value, which stands for no choice.
    QVERIFY(!pops().last().value.isValid());

    QQuickItem *entry = nullptr;
    // The test host does not remove the page on a pop, so the same page can still be tapped. The
    // second pop's value, read with fromMap, equals the first input location, A-01.
    QTRY_VERIFY((entry = findItem(root, QStringLiteral("locationEntry"))) != nullptr);
    QVERIFY(click(host.view(), entry));
    QCOMPARE(pops().size(), 2);
    QCOMPARE(WifiLocationPickerScreenState::fromMap(pops().last().value), std::optional(locations[0]));
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

// QTEST_MAIN creates the application object and runs each private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WifiPickersTest)
#include "tst_wifi_pickers.moc"
