// The count scan screen against a fake PC program that keeps its count document: lookups,
// the exact save and excess requests, refusals, failures, a double save, the stepper and the
// automatic quantity, counting by voice over the scripted recogniser, and a whole count with
// real key events on the real pages.
#include "running_app.h"
#include "test_app.h"
#include "transitions.h"
#include "scan_page_window.h"
#include "user_input.h"

#include "app/stack_navigator.h"
#include "config/wifi_config.h"
#include "core/barcode/barcode_settings.h"
#include "core/voice/voice_qty_settings.h"
#include "fake_shop_pc.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_service.h"
#include "main/main.h"
#include "plugins/unavailable_speech_recognition.h"
#include "scripted_speech_recognition.h"
#include "screens/wifi/stockcount/count_submission.h"
#include "screens/wifi/stockcount/wifi_stock_count_item_list_screen_state.h"
#include "screens/wifi/stockcount/wifi_stock_count_location_screen_state.h"
#include "screens/wifi/stockcount/wifi_stock_count_scan_screen_state.h"
#include "theme/app_tokens.h"
#include "wifi_sign_in.h"

#include <QQuickItem>
#include <QQuickView>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <map>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

// The operation names the fake PC program routes requests by. saves() adds the requests of saveOp
// and excessOp, so a test can count sends without knowing which kind went out.
const QString lookupOp = QStringLiteral("stockCountGetItemByBarcode");
const QString saveOp = QStringLiteral("stockCountSaveCount");
const QString excessOp = QStringLiteral("stockCountSaveExcess");

/** A count document on the fake PC program: it adds every saved quantity to the line, as the
 *  real program does, and takes an item it knows but the location lacks as an excess line. */
class CountDocument
{
public:
    // One document line, keyed by item code in m_lines. A running of 0 marks a line the document
    // does not hold: lineJson reports it as EXCESS, and locations() leaves it out of a location's
    // totals.
    struct Line {
        QString location;
        QString name;
        double onhand = 0;
        double counted = 0;
        bool countedYet = false;
        // Positive for the seeded lines (1 to 5). It is 0 for an excess line that apply() adds or
        // that the 8859999 lookup builds.
        qint64 running = 0;
    };

    // The handlers registered here capture this and read m_lines, unanswered, workTime and answer
    // on each request. A test that changes those members after construction therefore changes how
    // later requests are answered.
    explicit CountDocument(FakeShopPc &pc)
        : m_pc(&pc)
    {
        // Four lines at A-01 and one at B-02. That is why aWholeCount expects progress "0/4" for
        // A-01 at first and "0/1" for B-02.
        m_lines = {{QStringLiteral("8850001"), {QStringLiteral("A-01"), QStringLiteral("น้ำดื่ม"), 10, 0, false, 1}},
                   {QStringLiteral("8850002"), {QStringLiteral("A-01"), QStringLiteral("กาแฟกระป๋อง"), 5, 0, false, 2}},
                   {QStringLiteral("8850003"), {QStringLiteral("A-01"), QStringLiteral("โซดา"), 3, 0, false, 3}},
                   {QStringLiteral("8850004"), {QStringLiteral("A-01"), QStringLiteral("นมถั่วเหลือง"), 4, 0, false, 4}},
                   {QStringLiteral("8850005"), {QStringLiteral("B-02"), QStringLiteral("น้ำส้ม"), 2, 0, false, 5}}};
        // A fixed order list of one order, SC-001 in warehouse 01, the same values orderArg()
        // gives the screen directly.
        pc.reply(QStringLiteral("stockCountGetOrderList"),
                 FakeReply::ok(Json::array({Json{{"warehouseCode", "01"}, {"orderNumber", "SC-001"}, {"orderDate", "15/12/2026"}}})));
        // Computed anew on each request, so the location screen reads progress that includes every
        // save applied so far.
        pc.on(QStringLiteral("stockCountGetLocationList"), [this](const FakeRequest &) { return FakeReply::ok(locations()); });
        // Lines whose location equals the request's locationCode. std::map iterates in key order,
        // so the item list comes back sorted by code, with 8859999 after 8850004.
        pc.on(QStringLiteral("stockCountGetItemByLocation"), [this](const FakeRequest &request) {
            Json list = Json::array();
            for (const auto &[code, line] : m_lines) {
                if (line.location == request.queryValue(QStringLiteral("locationCode")))
                    list.push_back(lineJson(code, line));
            }
            return FakeReply::ok(list);
        });
        // A hit needs both the code and the location to match. 8850005, which sits at B-02, falls
        // through when scanned at A-01 and gets the empty answer, as does any unknown code such as
        // 123 or 125.
        pc.on(lookupOp, [this](const FakeRequest &request) {
            const QString code = request.queryValue(QStringLiteral("itemCode"));
            const QString location = request.queryValue(QStringLiteral("locationCode"));
            auto it = m_lines.find(code);
            if (it != m_lines.end() && it->second.location == location)
                return FakeReply::ok(lineJson(code, it->second));
            // The excess line is built for the reply only and is not stored. It enters m_lines
            // only when a save for it reaches apply().
            if (code == u"8859999") // known to the shop, not in this document
                return FakeReply::ok(lineJson(code, {location, QStringLiteral("ขนมปังกรอบ"), 0, 0, false, 0}));
            return FakeReply::ok(nullptr);
        });
        // One handler serves both the count and the excess operation, so an excess save is added
        // to the document the same way. With Unanswered::no the switch breaks and the save is
        // applied and answered with the updated line. Every other case returns at once without
        // reaching the end.
        const auto save = [this](const FakeRequest &request) {
            switch (unanswered) {
            case Unanswered::no:
                break;
            case Unanswered::appliedLater:
                // Held, not applied: the count lands only when the test calls applyHeldSaves(),
                // after the app has timed out.
                m_heldSaves.push_back(request);
                return answer;
            case Unanswered::appliedAfterAWhile:
                // The request is captured by value because the handler's reference does not
                // outlive the call. m_pc is the timer's context, so the apply is dropped if the
                // fake PC goes before workTime passes.
                QTimer::singleShot(workTime, m_pc, [this, request] { apply(request); });
                return answer;
            case Unanswered::appliedAtOnce:
                // The count goes in, but the reply is `answer` rather than the line. The screen
                // must find out from a later read that the count landed.
                apply(request);
                return answer;
            case Unanswered::neverApplied:
                return answer;
            case Unanswered::appliedThenDropped:
                // The count is applied before the failure reply is built, so any resend by the app
                // or the network stack would show in the document as a second addition.
                apply(request);
                return *FakeReply::failure(QStringLiteral("dropped"));
            }
            // Reached only with Unanswered::no. The reply carries the line after the addition,
            // e.g. counted 4 plus a save of 3.0 gives countedQty 7.
            const auto &[code, line] = apply(request);
            return FakeReply::ok(lineJson(code, line));
        };
        pc.on(saveOp, save);
        pc.on(excessOp, save);
    }

    /** Adds a save's count to its line (a new excess line for an item the location lacks). */
    std::pair<const QString, Line> &apply(const FakeRequest &request)
    {
        const QString code = request.queryValue(QStringLiteral("itemCode"));
        auto it = m_lines.find(code);
        // An unknown code gets a new line at the request's location, with onhand 0 and running 0.
        // Later lookups at that location then find it in the map, and lineJson marks it EXCESS.
        if (it == m_lines.end())
            it = m_lines.emplace(code, Line{request.queryValue(QStringLiteral("locationCode")), QStringLiteral("ขนมปังกรอบ"), 0, 0,
                                            false, 0}).first;
        // Counts are added, never replaced: 12 counted plus a save of -5.0 leaves 7. A countQty
        // that does not parse adds 0.
        it->second.counted += request.queryValue(QStringLiteral("countQty")).toDouble();
        it->second.countedYet = true;
        return *it;
    }

    /** How a save goes unanswered, as from a PC program busy beyond the app's time-out:
     *  appliedLater when the test says so, appliedAfterAWhile workTime after the request. */
    enum class Unanswered { no, appliedLater, appliedAfterAWhile, appliedAtOnce, neverApplied, appliedThenDropped };
    // Tests set a case before the save they want unanswered, and set it back to no before the
    // press that should go through.
    Unanswered unanswered = Unanswered::no;
    // Used only by appliedAfterAWhile. The tests set 550 ms against a 300 ms receive time-out, so
    // the count lands after the app has given up.
    std::chrono::milliseconds workTime{0};
    /** What such a save hears: nothing, or an answer that does not read (an HTML page, a 500). */
    FakeReply answer = FakeReply::noAnswer();

    /** Applies the saves kept unanswered, after the app gave up on them. */
    void applyHeldSaves()
    {
        // Applied in arrival order, then cleared, so a second call adds nothing.
        for (const FakeRequest &request : m_heldSaves)
            apply(request);
        m_heldSaves.clear();
    }

    // Only A-01 and B-02 are reported. totalLine counts the location's lines with running > 0, and
    // countedLine those of them saved at least once. After aWholeCount, A-01 reads 4/4 although
    // 8859999 was also saved there.
    Json locations() const
    {
        Json list = Json::array();
        for (const char *location : {"A-01", "B-02"}) {
            int total = 0;
            int counted = 0;
            for (const auto &[code, line] : m_lines) {
                if (line.location == QLatin1String(location) && line.running > 0) {
                    ++total;
                    counted += line.countedYet ? 1 : 0;
                }
            }
            // The name is the code after a fixed prefix, which matches locationArg()'s "ชั้น
            // A-01".
            list.push_back({{"locationCode", location}, {"locationName", std::string("ชั้น ") + location},
                            {"countedLine", counted}, {"totalLine", total}});
        }
        return list;
    }

    // diffQty is counted minus onhand: 4 counted of an onhand of 5 gives -1, the "ผลต่าง -1" the
    // item list shows. countedDate appears only once a save has been applied to the line.
    static Json lineJson(const QString &code, const Line &line)
    {
        Json json{{"itemCode", code.toStdString()}, {"itemDescription1", line.name.toStdString()}, {"unitName", "ชิ้น"},
                  {"priceUnit", 20}, {"onhandQty", line.onhand}, {"countedQty", line.counted},
                  {"diffQty", line.counted - line.onhand}, {"stockCountRunning", line.running},
                  {"status", line.running == 0 ? "EXCESS" : "PENDING"}};
        if (line.countedYet)
            json["countedDate"] = "2026-12-15 10:00:00";
        return json;
    }

    // Kept only as the timer context for appliedAfterAWhile.
    FakeShopPc *m_pc;
    // Public so tests can seed prior counts, copy the lines, and check the totals after a save.
    std::map<QString, Line> m_lines;
    std::vector<FakeRequest> m_heldSaves;
};

// The order values the screen receives; every lookup and save is expected to carry them as
// warehouseCode 01 and stockCountOrder SC-001.
QVariantMap orderArg()
{
    return {{QStringLiteral("orderNumber"), QStringLiteral("SC-001")}, {QStringLiteral("warehouseCode"), QStringLiteral("01")}};
}

// The A-01 location with a warehouse name. contextTexts shows that the warehouse code then falls
// back to the order's 01.
QVariantMap locationArg()
{
    return {{QStringLiteral("locationCode"), QStringLiteral("A-01")}, {QStringLiteral("locationName"), QStringLiteral("ชั้น A-01")},
            {QStringLiteral("warehouseName"), QStringLiteral("หน้าร้าน")}};
}

// The exact query keys of every save and excess request, in order. theSaveRequests compares the
// whole list, so a reordered or extra key fails it.
const QStringList saveKeys{QStringLiteral("warehouseCode"), QStringLiteral("stockCountOrder"), QStringLiteral("locationCode"),
                           QStringLiteral("itemCode"),      QStringLiteral("countQty"),        QStringLiteral("countBy"),
                           QStringLiteral("deviceId")};

using CountPage = ScanPageWindow<WifiStockCountScanScreenState>;

} // namespace

// Lets FakeReply be a QTest data column in the _data functions.
Q_DECLARE_METATYPE(quelmar::FakeReply)

class WifiStockCountScanTest : public QObject
{
    Q_OBJECT

private:
    // Created in init() and reset in cleanup(), so each test starts with a new app, fake PC,
    // document and speech services.
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeShopPc> m_pc;
    std::unique_ptr<CountDocument> m_document;
    // Registered under "speech_recognition". Tests drive it with say() and read rounds to see when
    // listening started.
    std::shared_ptr<ScriptedSpeechRecognition> m_recognizer;
    // Registered under "text_to_speech". Its log shows "speak …" entries when the repeat switch is
    // on, and "stop" when the page goes.
    std::shared_ptr<RecordingTextToSpeech> m_tts;
    TestApp &app() { return *m_app; }

    // Signs in against the fake PC as user U01; that code comes back as countBy in every save.
    void signIn()
    {
        signInWifi(app(), m_pc->baseUrl(), {.user = {.userCode = QStringLiteral("U01"), .firstName = QStringLiteral("สมชาย")}});
    }

    // Order and location are set before the state is attached to the app context, and it is shown
    // as the current state under the scan screen's name. The caller owns the state: resetting the
    // pointer closes the page, which the unsettled-save tests use.
    std::unique_ptr<WifiStockCountScanScreenState> openScreen()
    {
        signIn();
        auto page = std::make_unique<WifiStockCountScanScreenState>();
        page->setOrder(orderArg());
        page->setLocation(locationArg());
        app().navigator().replaceAll(QStringLiteral("WifiStockCountScanScreen"));
        app().navigator().showState(page.get());
        page->attach(&app().context());
        return page;
    }

    /** A screen with an item of the document scanned and waiting for its quantity. */
    std::unique_ptr<WifiStockCountScanScreenState> screenWithItem(const QString &code = QStringLiteral("8850001"))
    {
        // await runs the scan's lookup to its end, so the item is in place when this returns.
        auto page = openScreen();
        TestApp::await(page->_onScan(code));
        // Only a warning, because QVERIFY returns from the function and cannot be used in one that
        // returns a value. The caller's later checks fail instead.
        if (!page->hasItem())
            qWarning("the scan found no item");
        return page;
    }

    // Empty when no dialog was shown. Rows that expect "" for the first alert rely on this to mean
    // no alert.
    QString lastAlert() const { return m_app->dialogs().shown.isEmpty() ? QString() : m_app->dialogs().shown.last().message; }
    // Counts requests the fake PC received, whether or not they were applied or answered.
    size_t saves() const { return m_pc->requestsOf(saveOp).size() + m_pc->requestsOf(excessOp).size(); }
    /** The page in a real window with 8850001 scanned: its quantity field has the focus. */
    std::unique_ptr<CountPage> pageWithItem();

private Q_SLOTS:
    // The barcode and voice settings are static and shared by all tests, so each one starts from
    // auto quantity off, voice off, and a largest count of 999. That 999 is the figure in the
    // refusal message.
    void init()
    {
        BarcodeSettings::autoAddOneQty = false;
        BarcodeSettings::stockCountMaxQty = 999;
        VoiceQtySettings::enabled = false;
        VoiceQtySettings::repeatQty = false;
        VoiceQtySettings::autoSave = false;
        m_app = std::make_unique<TestApp>();
        m_pc = std::make_unique<FakeShopPc>();
        // The fake PC must be listening before the document registers its handlers and before
        // signIn() uses baseUrl().
        QVERIFY(m_pc->listenLocal());
        m_document = std::make_unique<CountDocument>(*m_pc);
        m_recognizer = std::make_shared<ScriptedSpeechRecognition>();
        m_tts = std::make_shared<RecordingTextToSpeech>();
        // These registrations replace the platform's speech services. withoutSpeechRecognition
        // registers another recogniser over this one.
        app().registry().registerService(QStringLiteral("speech_recognition"), m_recognizer);
        app().registry().registerService(QStringLiteral("text_to_speech"), m_tts);
    }
    // Tests turn the static switches on themselves, so they are put back here as well as in
    // init().
    void cleanup()
    {
        m_document.reset();
        m_pc.reset();
        m_app.reset();
        BarcodeSettings::autoAddOneQty = false;
        VoiceQtySettings::enabled = false;
        VoiceQtySettings::repeatQty = false;
        VoiceQtySettings::autoSave = false;
    }

    void contextTexts_data();
    void contextTexts();
    void aScanAsksForTheLineAtThisLocation();
    void lookupFailures_data();
    void lookupFailures();
    void theSaveRequests_data();
    void theSaveRequests();
    void refusals_data();
    void refusals();
    void saveFailuresKeepTheItem_data();
    void saveFailuresKeepTheItem();
    void aSaveWhileSavingIsIgnored();
    void anUnansweredSaveIsNotCountedTwice_data();
    void anUnansweredSaveIsNotCountedTwice();
    void aSaveAgainWaitsForTheFirstSave_data();
    void aSaveAgainWaitsForTheFirstSave();
    void aFigureTypedAfterAnUnsettledSaveIsNotDropped();
    void aSaveLeftUnsettledOnAClosedPageIsNotCountedTwice_data();
    void aSaveLeftUnsettledOnAClosedPageIsNotCountedTwice();
    void stepper_data();
    void stepper();
    void automaticQuantityOneSavesAtOnce();
    void spokenPhrasesReachTheField_data();
    void spokenPhrasesReachTheField();
    void speakBackOnlyWithItsSwitch_data();
    void speakBackOnlyWithItsSwitch();
    void saveAtOnceSavesOnce();
    void aSpokenNegativeCountIsSentUnchanged();
    void lateResultsChangeNothing_data();
    void lateResultsChangeNothing();
    void leavingStopsListening();
    void withoutSpeechRecognition();
    void voiceSwitchesAreStoredAtOnce();
    void thePageWithRealKeys();
    void nextScanWhileAnItemIsShownIsAScan();
    void minusAtOneLeavesTheQuantityFieldAsItWas();
    void aWholeCount();
    void anUnsettledSaveOnTheRealPagesAfterGoingBack();
};

// Three rows. A location with its own warehouse shows code and name. Without one, the order's code
// 01 is shown alone. Without a location code, the place reads "-".
void WifiStockCountScanTest::contextTexts_data()
{
    QTest::addColumn<QVariantMap>("location");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QString>("place");
    QTest::newRow("the location's own warehouse")
        << QVariantMap{{"warehouseCode", "02"}, {"warehouseName", "หลังร้าน"}, {"locationCode", "A-01"}, {"locationName", "ชั้น A"}}
        << "02 หลังร้าน" << "A-01 ชั้น A";
    QTest::newRow("the document's warehouse code") << QVariantMap{{"locationCode", "A-01"}} << "01" << "A-01";
    QTest::newRow("nothing named") << QVariantMap{} << "01" << "-";
}

// Only text getters are used, so the state is neither attached nor signed in.
void WifiStockCountScanTest::contextTexts()
{
    QFETCH(QVariantMap, location);
    QFETCH(QString, warehouse);
    QFETCH(QString, place);
    WifiStockCountScanScreenState page;
    page.setOrder(orderArg());
    page.setLocation(location);
    QCOMPARE(page.warehouseText(), warehouse);
    QCOMPARE(page.locationText(), place);
}

// The scanned code is padded with blanks, yet the request carries 8850002: the screen trims it.
// The lookup is a GET with exactly these four keys in this order.
void WifiStockCountScanTest::aScanAsksForTheLineAtThisLocation()
{
    auto page = openScreen();
    QSignalSpy focusQty(page.get(), &WifiStockCountScanScreenState::focusQtyRequested);
    TestApp::await(page->_onScan(QStringLiteral("  8850002 ")));
    const auto requests = m_pc->requestsOf(lookupOp);
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].method, QByteArray("GET"));
    QCOMPARE(requests[0].queryKeys(), (QStringList{"warehouseCode", "stockCountOrder", "locationCode", "itemCode"}));
    QCOMPARE(requests[0].queryValue(QStringLiteral("warehouseCode")), QStringLiteral("01"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("stockCountOrder")), QStringLiteral("SC-001"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("locationCode")), QStringLiteral("A-01"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("itemCode")), QStringLiteral("8850002"));

    QVERIFY(page->hasItem());
    QVERIFY(!page->excess());
    QCOMPARE(page->itemName(), QStringLiteral("กาแฟกระป๋อง"));
    QCOMPARE(page->onhandText(), QStringLiteral("5"));
    QCOMPARE(page->countedText(), QStringLiteral("0"));
    // Nothing counted yet on the line is shown in the danger colour.
    QCOMPARE(page->countedColor(), QColor::fromRgba(AppTokens::danger));
    // priceUnit 20 from lineJson shown with two decimals.
    QCOMPARE(page->priceText(), QStringLiteral("20.00"));
    QCOMPARE(page->qtyText(), QString());
    QCOMPARE(focusQty.size(), 1);

    // A second item replaces the first, unsaved, without a question.
    page->setQtyText(QStringLiteral("3"));
    // A new scan while an item waits drops the first item and its typed 3. Nothing is saved and no
    // question is asked.
    TestApp::await(page->_onScan(QStringLiteral("8859999")));
    QVERIFY(page->excess());
    QCOMPARE(page->itemCode(), QStringLiteral("8859999"));
    QCOMPARE(page->qtyText(), QString());
    QCOMPARE(saves(), size_t(0));
    QVERIFY(app().dialogs().shown.isEmpty());
}

// Three ways a lookup fails: no line, the PC program's own error text passed through, and a line
// whose fields have the wrong types.
void WifiStockCountScanTest::lookupFailures_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("no line") << FakeReply::ok(nullptr) << "ไม่พบสินค้ารหัสนี้ในระบบ";
    QTest::newRow("the PC's text") << FakeReply::envelope(QStringLiteral("500"), QStringLiteral("ฐานข้อมูลไม่พร้อม"))
                                   << "ฐานข้อมูลไม่พร้อม";
    QTest::newRow("unreadable line") << FakeReply::ok(Json{{"itemCode", 5}, {"onhandQty", "many"}})
                                     << "ไม่สามารถอ่านข้อมูลสินค้าได้";
}

// An item is scanned first, so the test also shows that a failed lookup drops the previous item
// and its typed quantity. The reply set afterwards replaces the document's lookup handler for the
// next scan only.
void WifiStockCountScanTest::lookupFailures()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, message);
    auto page = screenWithItem();
    page->setQtyText(QStringLiteral("4"));
    m_pc->reply(lookupOp, reply);
    QSignalSpy focusScan(page.get(), &WifiStockCountScanScreenState::scanFieldFocusRequested);
    TestApp::await(page->_onScan(QStringLiteral("123")));
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ตรวจสอบ"));
    QCOMPARE(lastAlert(), message);
    // Back to waiting for a scan.
    QVERIFY(!page->hasItem());
    QVERIFY(!page->busy());
    QCOMPARE(page->qtyText(), QString());
    QCOMPARE(focusScan.size(), 1);
}

// A count is sent with at least one decimal ("12" becomes "12.0", "2.5" stays) and shown with a
// plus sign ("+12"). 8859999, known to the shop but not to the document, goes to the excess
// operation.
void WifiStockCountScanTest::theSaveRequests_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("sentQty");
    QTest::addColumn<QString>("shownQty");
    QTest::newRow("a line of the document") << "8850001" << "12" << saveOp << "12.0" << "+12";
    QTest::newRow("a decimal count") << "8850002" << "2.5" << saveOp << "2.5" << "+2.5";
    QTest::newRow("a count of 0") << "8850003" << "0" << saveOp << "0.0" << "+0";
    QTest::newRow("the largest count") << "8850004" << "999" << saveOp << "999.0" << "+999";
    QTest::newRow("an item outside the document") << "8859999" << "3" << excessOp << "3.0" << "+3";
}

// Every value travels in the query of a POST with an empty body. deviceId is the one stored under
// WifiConfig::deviceIdKey and starts with "flt-".
void WifiStockCountScanTest::theSaveRequests()
{
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(QString, operation);
    QFETCH(QString, sentQty);
    QFETCH(QString, shownQty);
    auto page = screenWithItem(code);
    page->setQtyText(typed);
    TestApp::await(page->_save());

    QCOMPARE(saves(), size_t(1));
    const auto requests = m_pc->requestsOf(operation);
    QCOMPARE(requests.size(), size_t(1));
    const FakeRequest &sent = requests[0];
    QCOMPARE(sent.method, QByteArray("POST"));
    QVERIFY(sent.body.isEmpty());
    QCOMPARE(sent.queryKeys(), saveKeys);
    QCOMPARE(sent.queryValue(QStringLiteral("warehouseCode")), QStringLiteral("01"));
    QCOMPARE(sent.queryValue(QStringLiteral("stockCountOrder")), QStringLiteral("SC-001"));
    QCOMPARE(sent.queryValue(QStringLiteral("locationCode")), QStringLiteral("A-01"));
    QCOMPARE(sent.queryValue(QStringLiteral("itemCode")), code);
    QCOMPARE(sent.queryValue(QStringLiteral("countQty")), sentQty);
    QCOMPARE(sent.queryValue(QStringLiteral("countBy")), QStringLiteral("U01"));
    QCOMPARE(sent.queryValue(QStringLiteral("deviceId")), app().stored(WifiConfig::deviceIdKey).toString());
    QVERIFY(sent.queryValue(QStringLiteral("deviceId")).startsWith(u"flt-"));

    QVERIFY(app().dialogs().shown.isEmpty());
    // A successful save clears the item and moves it to the last-saved card, with the unit from
    // the PC's line.
    QVERIFY(!page->hasItem());
    QVERIFY(page->hasLastSaved());
    QCOMPARE(page->lastSavedCode(), code);
    QCOMPARE(page->lastSavedQty(), shownQty);
    QCOMPARE(page->lastSavedUnit(), QStringLiteral("ชิ้น"));
}

// With 999 as the largest count: 1000, 999.5 and 1,000 are refused as too many, so a comma between
// thousands is read as grouping. Any other comma, a second point, a lone point, or an empty or
// blank field is refused as invalid.
void WifiStockCountScanTest::refusals_data()
{
    QTest::addColumn<bool>("scanned");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString invalid = QStringLiteral("ป้อนจำนวนไม่ถูกต้อง");
    const QString tooMany = QStringLiteral("ป้อนจำนวนไม่ถูกต้อง\nจำนวนต้องไม่เกิน 999!");
    QTest::newRow("nothing scanned") << false << "5" << "กรุณาสแกนบาร์โค้ด";
    QTest::newRow("empty") << true << "" << invalid;
    QTest::newRow("blanks") << true << "  " << invalid;
    QTest::newRow("two points") << true << "1.2.3" << invalid;
    QTest::newRow("a lone point") << true << "." << invalid;
    QTest::newRow("one above the largest") << true << "1000" << tooMany;
    QTest::newRow("a half above the largest") << true << "999.5" << tooMany;
    QTest::newRow("grouped above the largest") << true << "1,000" << tooMany;
    // A comma anywhere but between thousands: a point mistyped, never counted as 15 or 125.
    QTest::newRow("a point typed as a comma") << true << "1,5" << invalid;
    QTest::newRow("decimal comma") << true << "12,5" << invalid;
    QTest::newRow("decimal comma below one") << true << "0,99" << invalid;
    QTest::newRow("commas between digits") << true << "1,2,3" << invalid;
    QTest::newRow("points as grouping") << true << "12.345,67" << invalid;
}

// In every row nothing is sent, and one alert with the check title is shown. With an item on
// screen, its text and the focus stay for a correction.
void WifiStockCountScanTest::refusals()
{
    QFETCH(bool, scanned);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    auto page = scanned ? screenWithItem() : openScreen();
    page->setQtyText(typed);
    QSignalSpy focusQty(page.get(), &WifiStockCountScanScreenState::focusQtyRequested);
    TestApp::await(page->_save());
    QCOMPARE(saves(), size_t(0));
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ตรวจสอบ"));
    QCOMPARE(lastAlert(), message);
    QVERIFY(!page->busy());
    QVERIFY(!page->hasLastSaved());
    if (scanned) {
        // The item and the text stay for a correction.
        QVERIFY(page->hasItem());
        QCOMPARE(page->qtyText(), typed);
        QCOMPARE(focusQty.size(), 1);
    }
}

// Refusals show the PC program's text as they are. Answers that do not read may come after the
// count went in, so they show CountSubmission's unreadable message built on the failure's own
// text.
void WifiStockCountScanTest::saveFailuresKeepTheItem_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("message");
    const FakeReply refused = FakeReply::envelope(QStringLiteral("500"), QStringLiteral("เอกสารถูกปิดแล้ว"));
    const FakeReply html = FakeReply::raw(500, QByteArrayLiteral("<html><body>Internal error</body></html>"));
    const FakeReply unreadable = FakeReply::ok(Json{{"itemCode", 5}});
    const FakeReply noEnvelope = FakeReply::json(Json::object());
    // The PC program's refusal: a plain failure.
    QTest::newRow("count: the PC's text") << "8850001" << refused << "เอกสารถูกปิดแล้ว";
    QTest::newRow("excess: the PC's text") << "8859999" << refused << "เอกสารถูกปิดแล้ว";
    // Answers that do not read may come after the count went in: the failure's text and the note
    // that it may be in. A success whose line cannot be read: the screen's own text.
    QTest::newRow("count: unreadable line") << "8850001" << unreadable
                                            << CountSubmission::unreadableMessage(QStringLiteral("บันทึกจำนวนที่นับไม่สำเร็จ"));
    QTest::newRow("excess: unreadable line") << "8859999" << unreadable
                                             << CountSubmission::unreadableMessage(QStringLiteral("บันทึกจำนวนที่นับไม่สำเร็จ"));
    // An answer that is no envelope: the operation's own text.
    QTest::newRow("count: no envelope") << "8850001" << noEnvelope
                                        << CountSubmission::unreadableMessage(QStringLiteral("บันทึกจำนวนที่นับไม่สำเร็จ"));
    QTest::newRow("excess: no envelope") << "8859999" << noEnvelope
                                         << CountSubmission::unreadableMessage(QStringLiteral("บันทึกของเกินไม่สำเร็จ"));
    QTest::newRow("count: an HTML error page")
        << "8850001" << html << CountSubmission::unreadableMessage(QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)"));
}

// Both operations get the same reply, so one row set covers count and excess saves.
void WifiStockCountScanTest::saveFailuresKeepTheItem()
{
    QFETCH(QString, code);
    QFETCH(FakeReply, reply);
    QFETCH(QString, message);
    auto page = screenWithItem(code);
    m_pc->reply(saveOp, reply);
    m_pc->reply(excessOp, reply);
    page->setQtyText(QStringLiteral("7"));
    QSignalSpy focusQty(page.get(), &WifiStockCountScanScreenState::focusQtyRequested);
    TestApp::await(page->_save());
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(lastAlert(), message);
    QVERIFY(!page->busy());
    QVERIFY(page->hasItem());
    QCOMPARE(page->itemCode(), code);
    QCOMPARE(page->qtyText(), QStringLiteral("7"));
    QVERIFY(!page->hasLastSaved());
    QCOMPARE(focusQty.size(), 1);
}

// The save handler answers after 200 ms, so the first save is still in flight when the second
// starts. The second returns without sending anything.
void WifiStockCountScanTest::aSaveWhileSavingIsIgnored()
{
    auto page = screenWithItem();
    page->setQtyText(QStringLiteral("4"));
    m_pc->on(saveOp, [](const FakeRequest &) { return FakeReply::ok(nullptr).after(200); });
    auto first = page->_save();
    QVERIFY(page->busy());
    // Enter again, or a spoken quantity saved at once, while the PC program still answers.
    TestApp::await(page->_save());
    TestApp::await(std::move(first));
    QCOMPARE(m_pc->requestsOf(saveOp).size(), size_t(1));
    // The answer held no line: the scanned item is the last saved one.
    QCOMPARE(page->lastSavedName(), QStringLiteral("น้ำดื่ม"));
    QCOMPARE(page->lastSavedQty(), QStringLiteral("+4"));
}

void WifiStockCountScanTest::anUnansweredSaveIsNotCountedTwice_data()
{
    using Unanswered = CountDocument::Unanswered;
    QTest::addColumn<int>("unanswered"); // how the first save goes unanswered; -1: the PC program is off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("firstAlert");
    QTest::addColumn<int>("savesReceived"); // by the PC program, once the worker pressed "บันทึก" again
    QTest::addColumn<QString>("answer");    // what the first save hears: "slow" (nothing) or an unreadable answer
    const QString maybeSaved = CountSubmission::unsettledMessage();
    // An applied-later save times out, so the app cannot tell whether it went in and shows the
    // unsettled message. The retry must find the count already in and send nothing.
    QTest::newRow("applied after the app gave up") << int(Unanswered::appliedLater) << "6" << maybeSaved << 1 << "slow";
    QTest::newRow("a spoken negative applied after the app gave up")
        << int(Unanswered::appliedLater) << "-2" << maybeSaved << 1 << "slow";
    QTest::newRow("applied at once, only the answer lost") << int(Unanswered::appliedAtOnce) << "6" << "" << 1 << "slow";
    // The only row where the first save never lands: the retry sends it again, and the total is
    // still 4 + 6.
    QTest::newRow("never applied: sent again") << int(Unanswered::neverApplied) << "6" << maybeSaved << 2 << "slow";
    // The network stack must not repeat the save on its own when the connection breaks.
    QTest::newRow("applied, then the connection broke") << int(Unanswered::appliedThenDropped) << "6" << "" << 1 << "slow";
    // With the PC program off, nothing reaches it and the connection message is shown. The fake PC
    // is replaced, so saves() counts only the retry on the new one, which is why 1 is expected.
    QTest::newRow("a refused connection: nothing went out")
        << -1 << "6" << "เชื่อมต่อเครื่องคอมพิวเตอร์ไม่ได้\nตรวจสอบว่าอยู่ในวง Wi-Fi เดียวกันและเปิดโปรแกรมบนคอมพิวเตอร์อยู่" << 1
        << "slow";
    // Counted, then an answer that does not read: the line read at once shows the count in.
    QTest::newRow("applied, then an HTML page") << int(Unanswered::appliedAtOnce) << "4" << "" << 1 << "html";
    QTest::newRow("applied, then status 500") << int(Unanswered::appliedAtOnce) << "4" << "" << 1 << "500";
    // The count shows only later: the failure's text, with the note that it may be in.
    QTest::newRow("an HTML page, counted later")
        << int(Unanswered::appliedLater) << "4" << CountSubmission::unreadableMessage(QStringLiteral("บันทึกจำนวนที่นับไม่สำเร็จ"))
        << 1 << "html";
    QTest::newRow("status 500, counted later")
        << int(Unanswered::appliedLater) << "4"
        << CountSubmission::unreadableMessage(QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)")) << 1 << "500";
    // An answer came, so nothing is still at work: the next press reads once and saves.
    QTest::newRow("status 500, never counted: saved again")
        << int(Unanswered::neverApplied) << "4"
        << CountSubmission::unreadableMessage(QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)")) << 2 << "500";
}

// Each row starts from a line counted 4 by another worker, then checks that the line ends at
// exactly 4 plus the typed figure however the first save went. For example 4 + 6 = 10, or 4 + (-2)
// = 2.
void WifiStockCountScanTest::anUnansweredSaveIsNotCountedTwice()
{
    QFETCH(int, unanswered);
    QFETCH(QString, typed);
    QFETCH(QString, firstAlert);
    QFETCH(int, savesReceived);
    QFETCH(QString, answer);
    const QString code = QStringLiteral("8850001");
    m_document->m_lines[code].counted = 4; // counted before by another worker
    m_document->m_lines[code].countedYet = true;
    auto page = screenWithItem(code);
    HttpClient &client = app().context().wifiApi().mainClient();
    // A 1 s receive time-out makes the unanswered saves give up quickly.
    client.options().receiveTimeout = 1s;
    const QString address = m_pc->baseUrl();
    // A copy of the lines, so a document rebuilt on a new fake PC starts where this one stood.
    const auto lines = m_document->m_lines;
    if (unanswered < 0) {
        m_document.reset();
        // The old fake PC goes with the reset, so the port it listened on refuses connections
        // until listenLocal is called again below.
        m_pc = std::make_unique<FakeShopPc>(); // that port refuses connections now
    } else {
        m_document->unanswered = CountDocument::Unanswered(unanswered);
        // The answer column picks the reply an unanswered save hears.
        m_document->answer = *FakeReply::failure(answer);
    }
    page->setQtyText(typed);
    TestApp::await(page->_save());
    QCOMPARE(lastAlert(), firstAlert);
    QVERIFY(!page->busy());
    // Rows with no first alert were settled by the first press itself, so no second press is made.
    if (!firstAlert.isEmpty()) {
        // The item and the quantity stay for another press.
        QVERIFY(page->hasItem());
        QCOMPARE(page->qtyText(), typed);
        QVERIFY(!page->hasLastSaved());

        // The PC program is itself again: a late save lands, or it is back on its port.
        if (unanswered < 0) {
            // The same port again, because the app keeps the address it signed in with.
            QVERIFY(m_pc->listenLocal(QUrl(address).port()));
            m_document = std::make_unique<CountDocument>(*m_pc);
            m_document->m_lines = lines;
        }
        m_document->unanswered = CountDocument::Unanswered::no;
        // Lands any held save before the retry, as the PC program finishing its work late.
        m_document->applyHeldSaves();
        // Back to the normal time-out, so the retry is not cut short.
        client.options().receiveTimeout = WifiApiService::mainReceiveTimeout;
        TestApp::await(page->_save());
        // Still the one alert of the first press: the retry raised none.
        QCOMPARE(app().dialogs().shown.size(), 1); // no alert this time
    }
    QCOMPARE(int(saves()), savesReceived);
    QCOMPARE(m_document->m_lines[code].counted, 4 + typed.toDouble());
    QVERIFY(!page->hasItem());
    QVERIFY(page->hasLastSaved());
    // The shown figure is the typed one with a plus sign in front, so -2 shows as "+-2".
    QCOMPARE(page->lastSavedQty(), u'+' + typed);
    QCOMPARE(page->lastSavedName(), QStringLiteral("น้ำดื่ม"));
}

// The rows differ in when the first save lands, relative to the app's second press and to the
// deadline of a whole request.
void WifiStockCountScanTest::aSaveAgainWaitsForTheFirstSave_data()
{
    // A PC program that takes longer over a save than the app waits for its answer (300 ms here
    // for 60 s), within the deadline of a whole request (three time-outs, as 180 s are).
    using Unanswered = CountDocument::Unanswered;
    QTest::addColumn<int>("unanswered"); // what the PC program does with the first save
    QTest::addColumn<int>("deadlineMs"); // of a whole request
    QTest::addColumn<int>("savesReceived");
    // With workTime 550 ms and a 300 ms receive time-out, the first save times out and then lands
    // while the second press is checking. The second press sends nothing.
    QTest::newRow("applied after the time-out, saved again at once") << int(Unanswered::appliedAfterAWhile) << 900 << 1;
    QTest::newRow("applied while the second save waits") << int(Unanswered::appliedLater) << 10'000 << 1;
    // The first save never lands. The second may be sent only after the 1,500 ms deadline has
    // passed since the first, when the first can no longer arrive.
    QTest::newRow("never applied: saved once the deadline passed") << int(Unanswered::neverApplied) << 1'500 << 2;
}

// A second press after an unsettled save must not send the count again while the first could still
// land. It waits, showing a note, until the line shows the count or the deadline has passed.
void WifiStockCountScanTest::aSaveAgainWaitsForTheFirstSave()
{
    using Unanswered = CountDocument::Unanswered;
    QFETCH(int, unanswered);
    QFETCH(int, deadlineMs);
    QFETCH(int, savesReceived);
    const QString code = QStringLiteral("8850001");
    auto page = screenWithItem(code);
    HttpClient &client = app().context().wifiApi().mainClient();
    client.options().receiveTimeout = 300ms;
    client.options().deadline = std::chrono::milliseconds(deadlineMs);
    // Short rechecks let the waiting save notice the count landing within the test's time.
    app().context().wifiApi().setRecheckInterval(20ms);
    m_document->unanswered = Unanswered(unanswered);
    m_document->workTime = 550ms;
    QElapsedTimer sinceFirstSave;
    sinceFirstSave.start();
    page->setQtyText(QStringLiteral("3"));
    TestApp::await(page->_save());
    QCOMPARE(lastAlert(), CountSubmission::unsettledMessage());
    // Right after the alert the count is still out: appliedAfterAWhile lands only at 550 ms.
    QCOMPARE(m_document->m_lines[code].counted, 0.0); // nothing counted yet

    // Saved again at once, the line holding nothing of it yet.
    if (Unanswered(unanswered) == Unanswered::neverApplied)
        m_document->unanswered = Unanswered::no;
    auto again = page->_save();
    if (Unanswered(unanswered) == Unanswered::appliedLater) {
        // While it waits, the screen shows CountSubmission's waiting note and a stop button. The
        // held save is applied only once that note is up.
        QTRY_COMPARE(page->busyNote(), CountSubmission::waitingNote);
        QCOMPARE(page->busyStopText(), QStringLiteral("หยุดรอ"));
        m_document->applyHeldSaves();
    }
    TestApp::await(std::move(again));
    QCOMPARE(int(saves()), savesReceived);
    if (Unanswered(unanswered) == Unanswered::neverApplied)
        QVERIFY2(sinceFirstSave.elapsed() >= deadlineMs, "saved again before the first save could have been applied");
    QCOMPARE(m_document->m_lines[code].counted, 3.0);
    QCOMPARE(app().dialogs().shown.size(), 1); // the time-out's alert only
    QVERIFY(!page->hasItem());
    QCOMPARE(page->lastSavedQty(), QStringLiteral("+3"));
    // The note is cleared once the save is settled.
    QVERIFY(page->busyNote().isEmpty());
}

void WifiStockCountScanTest::aFigureTypedAfterAnUnsettledSaveIsNotDropped()
{
    const QString code = QStringLiteral("8850001");
    m_document->m_lines[code].counted = 4;
    m_document->m_lines[code].countedYet = true;
    auto page = screenWithItem(code);
    app().context().wifiApi().mainClient().options().receiveTimeout = 300ms;
    m_document->unanswered = CountDocument::Unanswered::appliedLater;
    page->setQtyText(QStringLiteral("3"));
    TestApp::await(page->_save());
    QCOMPARE(lastAlert(), CountSubmission::unsettledMessage());

    // The PC program took the 3 meanwhile; the worker, told it may not have, types 5.
    m_document->unanswered = CountDocument::Unanswered::no;
    m_document->applyHeldSaves();
    page->setQtyText(QStringLiteral("5"));
    QSignalSpy focusQty(page.get(), &WifiStockCountScanScreenState::focusQtyRequested);
    TestApp::await(page->_save());
    QCOMPARE(int(saves()), 1);
    QCOMPARE(lastAlert(), QStringLiteral("ยอดนับ +3 ที่บันทึกครั้งก่อนถึงเครื่องคอมพิวเตอร์แล้ว\n"
                                         "จำนวน 5 ที่ป้อนใหม่ยังไม่ได้บันทึก กดบันทึกอีกครั้งหากต้องการบันทึกเพิ่ม"));
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ตรวจสอบ"));
    QCOMPARE(page->lastSavedQty(), QStringLiteral("+3"));
    // The item as the PC program holds it now, and the new figure for the next press.
    QVERIFY(page->hasItem());
    QCOMPARE(page->countedText(), QStringLiteral("7"));
    QCOMPARE(page->qtyText(), QStringLiteral("5"));
    QCOMPARE(focusQty.size(), 1);

    // The press after that sends the 5 as a new count: 4 + 3 + 5 = 12.
    TestApp::await(page->_save());
    QCOMPARE(int(saves()), 2);
    QCOMPARE(m_document->m_lines[code].counted, 12.0);
    QCOMPARE(page->lastSavedQty(), QStringLiteral("+5"));
    QVERIFY(!page->hasItem());
}

// Both rows reopen the page after the first one closed with 7 unsettled. The same 7 is taken as
// the earlier save. Another figure is kept for a new press.
void WifiStockCountScanTest::aSaveLeftUnsettledOnAClosedPageIsNotCountedTwice_data()
{
    QTest::addColumn<QString>("typed"); // on the page opened again
    QTest::newRow("the same figure saved again") << "7";
    QTest::newRow("another figure") << "5";
}

// The unsettled state outlives the closed page: the reopened page still waits for the first save
// rather than sending the typed figure at once.
void WifiStockCountScanTest::aSaveLeftUnsettledOnAClosedPageIsNotCountedTwice()
{
    QFETCH(QString, typed);
    const QString code = QStringLiteral("8850001");
    auto page = screenWithItem(code);
    // A PC program that takes longer over a save than the app waits for its answer (300 ms here
    // for 60 s), within the deadline of a whole request.
    HttpClient &client = app().context().wifiApi().mainClient();
    client.options().receiveTimeout = 300ms;
    client.options().deadline = 20s;
    app().context().wifiApi().setRecheckInterval(20ms);
    m_document->unanswered = CountDocument::Unanswered::appliedLater;
    page->setQtyText(QStringLiteral("7"));
    TestApp::await(page->_save());
    QCOMPARE(lastAlert(), CountSubmission::unsettledMessage());

    // Back to the location list, the location opened again, the item scanned: the PC program is
    // still at work on the 7, so the line shows nothing counted.
    page.reset();
    m_document->unanswered = CountDocument::Unanswered::no;
    auto again = screenWithItem(code);
    // The line was read before the held 7 landed, so it shows nothing counted.
    QCOMPARE(again->countedText(), QStringLiteral("0"));
    again->setQtyText(typed);
    auto save = again->_save();
    QTRY_COMPARE(again->busyNote(), CountSubmission::waitingNote);
    m_document->applyHeldSaves();
    TestApp::await(std::move(save));
    QCOMPARE(int(saves()), 1);
    QCOMPARE(m_document->m_lines[code].counted, 7.0);
    QCOMPARE(again->lastSavedQty(), QStringLiteral("+7"));
    if (typed == u"7") {
        QCOMPARE(app().dialogs().shown.size(), 1); // the time-out's alert only
        QVERIFY(!again->hasItem());
        // A fresh scan reads the line again, so the check below sees the PC program's 7.
        TestApp::await(again->_onScan(code));
    } else {
        // Another figure typed on the reopened page stays unsent, with the message built from the
        // landed 7 and the new 5.
        QCOMPARE(lastAlert(), WifiStockCountScanScreenState::newFigureNotSentMessage(7, 5));
        QCOMPARE(again->qtyText(), QStringLiteral("5"));
    }
    // The PC program's figure, not the one the page was opened with.
    QCOMPARE(again->countedText(), QStringLiteral("7"));
}

// Minus never takes the field below 1: empty, 1 and 1.5 stay as they are, and 3 goes to 2. Plus on
// empty or on text that is no number gives 1. "1,200" is read as grouped digits, giving 1201.
void WifiStockCountScanTest::stepper_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("after");
    QTest::newRow("minus on empty") << "" << -1 << "";
    QTest::newRow("minus on 1") << "1" << -1 << "1";
    QTest::newRow("minus on 1.5") << "1.5" << -1 << "1.5";
    QTest::newRow("minus on 3") << "3" << -1 << "2";
    QTest::newRow("plus on empty") << "" << 1 << "1";
    QTest::newRow("plus on 2.5") << "2.5" << 1 << "3.5";
    QTest::newRow("plus on text that is no number") << "1.2.3" << 1 << "1";
    QTest::newRow("plus on grouped digits") << "1,200" << 1 << "1201";
}

void WifiStockCountScanTest::stepper()
{
    QFETCH(QString, before);
    QFETCH(int, step);
    QFETCH(QString, after);
    auto page = screenWithItem();
    page->setQtyText(before);
    QSignalSpy focusQty(page.get(), &WifiStockCountScanScreenState::focusQtyRequested);
    page->stepQty(step);
    QCOMPARE(page->qtyText(), after);
    // The focus request is emitted only when the step changed the text.
    QCOMPARE(focusQty.size(), before == after ? 0 : 1);
}

// The automatic-quantity switch is stored at once and leaves the field empty. A scan then saves
// 1.0 by itself, and the field shows the 1 that was saved.
void WifiStockCountScanTest::automaticQuantityOneSavesAtOnce()
{
    VoiceQtySettings::enabled = true;
    auto page = openScreen();
    TestApp::await(page->_toggleAutoAddOne());
    QVERIFY(BarcodeSettings::autoAddOneQty);
    QCOMPARE(app().stored(BarcodeSettings::autoAddOneQtyKey).toBool(), true);
    // The tap leaves the field as it was.
    QCOMPARE(page->qtyText(), QString());

    TestApp::await(page->_onScan(QStringLiteral("8850003")));
    QTRY_VERIFY(!page->busy());
    QCOMPARE(m_pc->requestsOf(saveOp).size(), size_t(1));
    QCOMPARE(m_pc->requestsOf(saveOp).front().queryValue(QStringLiteral("countQty")), QStringLiteral("1.0"));
    QCOMPARE(page->lastSavedQty(), QStringLiteral("+1"));
    QVERIFY(!page->hasItem());
    QCOMPARE(page->qtyText(), QStringLiteral("1"));
    // No listening for a quantity that is already saved.
    QVERIFY(m_recognizer->rounds.isEmpty());
}

// Spoken Thai numbers, Thai digits, a spoken minus and grouped digits become plain figures in the
// field. The phrase with "เอ็ด" and words that are no number leave the field empty.
void WifiStockCountScanTest::spokenPhrasesReachTheField_data()
{
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("field");
    QTest::newRow("twelve in words") << "สิบสอง" << "12";
    QTest::newRow("Thai digits") << "๑๒" << "12";
    QTest::newRow("minus five") << "ลบห้า" << "-5";
    QTest::newRow("ten") << "สิบ" << "10";
    QTest::newRow("twenty-five") << "ยี่สิบห้า" << "25";
    QTest::newRow("a hundred") << "ร้อย" << "100";
    QTest::newRow("five hundred fifty") << "ห้าร้อยห้าสิบ" << "550";
    QTest::newRow("one hundred twenty-three") << "หนึ่งร้อยยี่สิบสาม" << "123";
    QTest::newRow("two thousand five hundred") << "สองพันห้าร้อย" << "2500";
    QTest::newRow("two thousand from a digit") << "2พัน" << "2000";
    QTest::newRow("grouped digits") << "1,000" << "1000";
    QTest::newRow("twenty-one with เอ็ด is no number") << "ยี่สิบเอ็ด" << "";
    QTest::newRow("words that are no number") << "สวัสดี" << "";
}

// Without the automatic-save switch, a heard figure only fills the field: nothing is saved and
// nothing is spoken back, even after a short settle.
void WifiStockCountScanTest::spokenPhrasesReachTheField()
{
    QFETCH(QString, said);
    QFETCH(QString, field);
    VoiceQtySettings::enabled = true;
    auto page = screenWithItem();
    // Listening starts by itself after the scan.
    QTRY_COMPARE(m_recognizer->rounds.size(), 1);
    QCOMPARE(page->voiceMessage(), QStringLiteral("กำลังฟัง... พูดจำนวนที่นับได้"));
    QVERIFY(page->listening());
    // The false flag marks a partial result, which must leave the field untouched.
    m_recognizer->say(said.left(2), false); // a partial result changes nothing
    QCOMPARE(page->qtyText(), QString());
    m_recognizer->say(said);
    QCOMPARE(page->voiceMessage(), QStringLiteral("ได้ยิน: ") + said);
    QCOMPARE(page->qtyText(), field);
    TestApp::settle(20);
    QCOMPARE(saves(), size_t(0));
    QVERIFY(m_tts->log->filter(QStringLiteral("speak")).isEmpty());
}

void WifiStockCountScanTest::speakBackOnlyWithItsSwitch_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::newRow("speak back on") << true;
    QTest::newRow("speak back off") << false;
}

// The heard figure is spoken back only when repeatQty is on, logged as "speak 12".
void WifiStockCountScanTest::speakBackOnlyWithItsSwitch()
{
    QFETCH(bool, repeat);
    VoiceQtySettings::enabled = true;
    VoiceQtySettings::repeatQty = repeat;
    auto page = screenWithItem();
    QTRY_COMPARE(m_recognizer->rounds.size(), 1);
    m_recognizer->say(QStringLiteral("สิบสอง"));
    QCOMPARE(page->qtyText(), QStringLiteral("12"));
    const QStringList spoken = m_tts->log->filter(QStringLiteral("speak"));
    QCOMPARE(spoken, repeat ? QStringList{QStringLiteral("speak 12")} : QStringList());
}

// With automatic saving on, a heard figure is saved at once. The recogniser delivers the same
// final result twice, and the test expects still one request.
void WifiStockCountScanTest::saveAtOnceSavesOnce()
{
    VoiceQtySettings::enabled = true;
    VoiceQtySettings::autoSave = true;
    auto page = screenWithItem(QStringLiteral("8850002"));
    QTRY_COMPARE(m_recognizer->rounds.size(), 1);
    m_recognizer->say(QStringLiteral("สิบสอง"));
    // The recogniser repeats its final result.
    m_recognizer->say(QStringLiteral("สิบสอง"), true, 0);
    QTRY_VERIFY(page->hasLastSaved());
    QTRY_VERIFY(!page->busy());
    TestApp::settle(50);
    const auto requests = m_pc->requestsOf(saveOp);
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].queryValue(QStringLiteral("itemCode")), QStringLiteral("8850002"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("countQty")), QStringLiteral("12.0"));
    QCOMPARE(page->lastSavedQty(), QStringLiteral("+12"));
    QVERIFY(!page->hasItem());
    // The voice line is cleared once the item is saved.
    QCOMPARE(page->voiceMessage(), QString());
}

// A spoken -5 is sent as "-5.0" and the PC program adds it: 12 - 5 = 7. The screen shows "+-5"
// without a refusal.
void WifiStockCountScanTest::aSpokenNegativeCountIsSentUnchanged()
{
    // The PC program adds each count: a spoken negative takes back an over-count.
    VoiceQtySettings::enabled = true;
    VoiceQtySettings::autoSave = true;
    m_document->m_lines[QStringLiteral("8850001")].counted = 12;
    auto page = screenWithItem();
    QTRY_COMPARE(m_recognizer->rounds.size(), 1);
    m_recognizer->say(QStringLiteral("ลบห้า"));
    QTRY_VERIFY(page->hasLastSaved());
    QVERIFY(app().dialogs().shown.isEmpty());
    QCOMPARE(m_pc->requestsOf(saveOp).size(), size_t(1));
    QCOMPARE(m_pc->requestsOf(saveOp).front().queryValue(QStringLiteral("countQty")), QStringLiteral("-5.0"));
    QCOMPARE(m_document->m_lines[QStringLiteral("8850001")].counted, 7.0);
    QCOMPARE(page->lastSavedQty(), QStringLiteral("+-5"));
    QVERIFY(!page->hasItem());
}

void WifiStockCountScanTest::lateResultsChangeNothing_data()
{
    QTest::addColumn<QString>("after");
    QTest::newRow("listening stopped") << "stop";
    QTest::newRow("a new item scanned while listening") << "scan";
    QTest::newRow("the item saved by hand") << "save";
}

// A final result from the first round arriving late must not touch the field, the item or the
// saves. This holds after listening stopped, after a new item started a second round, or after a
// save by hand.
void WifiStockCountScanTest::lateResultsChangeNothing()
{
    QFETCH(QString, after);
    VoiceQtySettings::enabled = true;
    VoiceQtySettings::autoSave = true;
    auto page = screenWithItem(QStringLiteral("8850001"));
    QTRY_COMPARE(m_recognizer->rounds.size(), 1);
    if (after == u"stop") {
        TestApp::await(page->_stopListening());
        QVERIFY(!page->listening());
    } else if (after == u"scan") {
        TestApp::await(page->_onScan(QStringLiteral("8850002")));
        QTRY_COMPARE(m_recognizer->rounds.size(), 2);
    } else {
        page->setQtyText(QStringLiteral("3"));
        TestApp::await(page->_save());
        QCOMPARE(saves(), size_t(1));
    }
    const QString fieldBefore = page->qtyText();
    const QString itemBefore = page->itemCode();
    const size_t savesBefore = saves();

    // The first round's final result arrives late.
    m_recognizer->say(QStringLiteral("สิบสอง"), true, 0);
    TestApp::settle(50);
    QCOMPARE(page->qtyText(), fieldBefore);
    QCOMPARE(page->itemCode(), itemBefore);
    QCOMPARE(saves(), savesBefore);
    // The late result must not even show as heard.
    QVERIFY(!page->voiceMessage().startsWith(u"ได้ยิน"));
}

// Replacing the pages removes the scan screen. Its recogniser stops and the speech output logs
// "stop". A result arriving afterwards saves nothing.
void WifiStockCountScanTest::leavingStopsListening()
{
    VoiceQtySettings::enabled = true;
    VoiceQtySettings::autoSave = true;
    auto page = screenWithItem();
    QTRY_VERIFY(m_recognizer->listening);
    app().navigator().replaceAll(QStringLiteral("WifiMainMenuScreen")); // the page goes
    QVERIFY(!m_recognizer->listening);
    QCOMPARE(m_tts->log->last(), QStringLiteral("stop"));
    // A result still on its way saves nothing for the page that went.
    m_recognizer->say(QStringLiteral("สิบสอง"), true, 0);
    TestApp::settle(20);
    QCOMPARE(saves(), size_t(0));
}

// Registered over the scripted recogniser, so this page gets the unavailable one. It shows the
// device message, does not listen, and typed counts still save.
void WifiStockCountScanTest::withoutSpeechRecognition()
{
    // The host's answer on this platform.
    app().registry().registerService(QStringLiteral("speech_recognition"), std::make_shared<UnavailableSpeechRecognition>());
    VoiceQtySettings::enabled = true;
    auto page = screenWithItem();
    QTRY_COMPARE(page->voiceMessage(), QStringLiteral("อุปกรณ์นี้ยังใช้สั่งด้วยเสียงไม่ได้"));
    QVERIFY(!page->listening());
    // Typing goes on as usual.
    page->setQtyText(QStringLiteral("2"));
    TestApp::await(page->_save());
    QCOMPARE(saves(), size_t(1));
}

// Each of the three voice setters emits settingsChanged once. The stored values are checked with
// QTRY because they may be written after the setter returns.
void WifiStockCountScanTest::voiceSwitchesAreStoredAtOnce()
{
    auto page = openScreen();
    QSignalSpy changed(page.get(), &WifiStockCountScanScreenState::settingsChanged);
    page->setVoiceEnabled(true);
    page->setVoiceRepeat(true);
    page->setVoiceAutoSave(true);
    QCOMPARE(changed.size(), 3);
    QVERIFY(page->voiceEnabled() && page->voiceRepeat() && page->voiceAutoSave());
    QTRY_COMPARE(app().stored(VoiceQtySettings::enabledKey).toBool(), true);
    QTRY_COMPARE(app().stored(VoiceQtySettings::repeatQtyKey).toBool(), true);
    QTRY_COMPARE(app().stored(VoiceQtySettings::autoSaveKey).toBool(), true);
    page->setVoiceEnabled(false);
    QTRY_COMPARE(app().stored(VoiceQtySettings::enabledKey).toBool(), false);

    // Voice entry off: a scan starts no listening.
    TestApp::await(page->_onScan(QStringLiteral("8850001")));
    QVERIFY(page->hasItem());
    QVERIFY(m_recognizer->rounds.isEmpty());
}

// The real QML page in a QmlHost, driven with key events and clicks. WarningGuard collects QML
// warnings, and the last check requires there were none.
void WifiStockCountScanTest::thePageWithRealKeys()
{
    signIn();
    VoiceQtySettings::enabled = false;
    WarningGuard warnings;
    QmlHost host(app().context(), {420, 900});
    QQuickItem *root = host.load(QStringLiteral("WifiStockCountScanScreen"),
                                 {{QStringLiteral("order"), orderArg()}, {QStringLiteral("location"), locationArg()}});
    QVERIFY(root);
    auto *state = root->findChild<WifiStockCountScanScreenState *>();
    QVERIFY(state);
    app().navigator().replaceAll(QStringLiteral("WifiStockCountScanScreen"));
    app().navigator().showState(state);
    host.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.view()));
    QTRY_VERIFY(findItem(root, QStringLiteral("emptyCard"))->isVisible());
    QCOMPARE(findItem(root, QStringLiteral("warehouseText"))->property("text").toString(), QStringLiteral("01 หน้าร้าน"));
    QVERIFY(!findItem(root, QStringLiteral("micRow"))->isVisible());

    // A wedge scan into the focused scan field.
    WedgeKeys keys(&host.view(), *state->detector());
    QVERIFY(host.find(QStringLiteral("scanField"))->hasActiveFocus());
    keys.scan(QStringLiteral("8850001"));
    QTRY_VERIFY(state->hasItem());
    QQuickItem *qtyField = findItem(root, QStringLiteral("qtyField"));
    QTRY_VERIFY(qtyField->hasActiveFocus());
    QVERIFY(findItem(root, QStringLiteral("productCard"))->isVisible());
    QCOMPARE(host.find(QStringLiteral("scanField"))->property("text").toString(), QString());

    // The field takes digits, the point and the comma only. A comma typed for a point is refused
    // with the page's alert, nothing is sent, and the field keeps it selected for the correction.
    keys.byHand(QStringLiteral("1,5"));
    QCOMPARE(state->qtyText(), QStringLiteral("1,5"));
    keys.enter();
    QTRY_COMPARE(lastAlert(), QStringLiteral("ป้อนจำนวนไม่ถูกต้อง"));
    QVERIFY(m_pc->requestsOf(saveOp).empty());
    QTRY_COMPARE(qtyField->property("selectedText").toString(), QStringLiteral("1,5"));
    // + steps from what was typed.
    keys.byHand(QStringLiteral("2a-.5"));
    QCOMPARE(state->qtyText(), QStringLiteral("2.5"));
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("plusButton"))));
    QCOMPARE(qtyField->property("text").toString(), QStringLiteral("3.5"));
    QTRY_VERIFY(qtyField->hasActiveFocus());

    // Enter twice, quicker than the PC program answers: one save.
    m_pc->on(saveOp, [this](const FakeRequest &request) {
        Json line = CountDocument::lineJson(QStringLiteral("8850001"), m_document->m_lines.at(QStringLiteral("8850001")));
        line["countedQty"] = request.queryValue(QStringLiteral("countQty")).toDouble();
        return FakeReply::ok(line).after(300);
    });
    keys.enter();
    QTRY_VERIFY(state->busy());
    keys.enter();
    QTRY_VERIFY(state->hasLastSaved());
    QTRY_VERIFY(!state->busy());
    TestApp::settle(100);
    QCOMPARE(m_pc->requestsOf(saveOp).size(), size_t(1));
    QCOMPARE(m_pc->requestsOf(saveOp).front().queryValue(QStringLiteral("countQty")), QStringLiteral("3.5"));
    QTRY_VERIFY(findItem(root, QStringLiteral("lastSavedCard"))->isVisible());
    QCOMPARE(findItem(root, QStringLiteral("lastSavedQty"))->property("text").toString(), QStringLiteral("+3.5"));
    QTRY_VERIFY(host.find(QStringLiteral("scanField"))->hasActiveFocus());

    // The voice settings from the title bar: a popup over the page, switches stored at once.
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("voiceSettingsButton"))));
    QQuickItem *enable = nullptr;
    QTRY_VERIFY((enable = findItem(host.view().contentItem(), QStringLiteral("voiceEnabledSwitch"))) && enable->isVisible());
    // While the voice settings popup is open, the scan state is not current.
    QVERIFY(!state->isCurrent());
    QVERIFY(transitionsEnded(&host.view()));
    QVERIFY(click(host.view(), enable));
    QTRY_VERIFY(state->voiceEnabled());
    QTRY_COMPARE(app().stored(VoiceQtySettings::enabledKey).toBool(), true);
    QVERIFY(click(host.view(), findItem(host.view().contentItem(), QStringLiteral("closeVoiceSettings"))));
    QTRY_VERIFY(state->isCurrent());

    // With voice on, the next item listens and shows the microphone row.
    keys.scan(QStringLiteral("8850002"));
    QTRY_VERIFY(state->hasItem());
    QTRY_COMPARE(m_recognizer->rounds.size(), 1);
    QTRY_VERIFY(findItem(root, QStringLiteral("micRow"))->isVisible());
    QCOMPARE(findItem(root, QStringLiteral("voiceLine"))->property("text").toString(), QStringLiteral("กำลังฟัง... พูดจำนวนที่นับได้"));
    m_recognizer->say(QStringLiteral("สิบสอง"));
    QTRY_COMPARE(qtyField->property("text").toString(), QStringLiteral("12"));
    QCOMPARE(findItem(root, QStringLiteral("voiceLine"))->property("text").toString(), QStringLiteral("ได้ยิน: สิบสอง"));

    // The microphone listens again on a tap, and a tap while listening stops it.
    QQuickItem *mic = findItem(root, QStringLiteral("micButton"));
    // The heard result ended the round, so the microphone is idle before the tap.
    QVERIFY(!state->listening());
    QVERIFY(click(host.view(), mic));
    QTRY_COMPARE(m_recognizer->rounds.size(), 2);
    QTRY_COMPARE(mic->property("color").value<QColor>(), QColor::fromRgba(0xFFC3F832));
    QVERIFY(click(host.view(), mic));
    QTRY_VERIFY(!state->listening());
    QCOMPARE(mic->property("color").value<QColor>(), QColor(Qt::white));
    // Stopping the microphone leaves the heard 12 in the field.
    QCOMPARE(qtyField->property("text").toString(), QStringLiteral("12"));

    // The item list of this location, from the title bar.
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("itemListButton"))));
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("WifiStockCountItemListScreen"));
    QCOMPARE(app().navigator().calls.last().args.value(QStringLiteral("location")).toMap(), locationArg());
    QCOMPARE(app().navigator().calls.last().args.value(QStringLiteral("order")).toMap(), orderArg());
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

// Returns nullptr instead of failing, because QVERIFY cannot be used in a function that returns a
// value. Callers verify the pointer.
std::unique_ptr<CountPage> WifiStockCountScanTest::pageWithItem()
{
    signIn();
    auto page = std::make_unique<CountPage>(app(), QStringLiteral("WifiStockCountScanScreen"),
                                            QVariantMap{{QStringLiteral("order"), orderArg()},
                                                        {QStringLiteral("location"), locationArg()}});
    if (!page->state)
        return nullptr;
    page->keys->scan(QStringLiteral("8850001"));
    QQuickItem *qtyField = page->find(QStringLiteral("qtyField"));
    // Ready only when the looked-up item is shown and the quantity field has the focus, as a
    // worker would find it.
    if (!QTest::qWaitFor([&] { return page->state->itemCode() == u"8850001" && qtyField->hasActiveFocus(); }))
        return nullptr;
    return page;
}

// Scanner input that arrives while the quantity field has the focus is still a scan. The detector
// passes it on as a code, so the next item is looked up and the shown item is not saved.
void WifiStockCountScanTest::nextScanWhileAnItemIsShownIsAScan()
{
    const std::unique_ptr<CountPage> shown = pageWithItem();
    QVERIFY(shown);
    CountPage &page = *shown;
    QQuickItem *qtyField = page.find(QStringLiteral("qtyField"));
    page.keys->byHand(QStringLiteral("4"));

    // The scanner types into the quantity field: the next item is looked up, nothing is saved.
    page.keys->scan(QStringLiteral("8850002"));
    QTRY_COMPARE(page.state->itemCode(), QStringLiteral("8850002"));
    QTRY_VERIFY(!page.state->busy());
    QCOMPARE(saves(), size_t(0));
    QVERIFY(app().dialogs().shown.isEmpty());
    QTRY_VERIFY(qtyField->hasActiveFocus());

    // A short code is a code too, never the count of the item on screen.
    page.keys->scan(QStringLiteral("125"));
    QTRY_COMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(lastAlert(), WifiStockCountScanScreenState::notFoundMessage);
    QCOMPARE(m_pc->requestsOf(lookupOp).back().queryValue(QStringLiteral("itemCode")), QStringLiteral("125"));
    QTRY_VERIFY(!page.state->hasItem());
    QCOMPARE(saves(), size_t(0));

    // A count typed by hand and Enter save.
    page.keys->scan(QStringLiteral("8850002"));
    QTRY_VERIFY(page.state->hasItem() && !page.state->busy());
    QTRY_VERIFY(qtyField->hasActiveFocus());
    // The same 125 typed by hand is a count: Enter sends it as 125.0 for 8850002.
    page.keys->byHand(QStringLiteral("125"));
    page.keys->enter();
    QTRY_COMPARE(saves(), size_t(1));
    QCOMPARE(m_pc->requestsOf(saveOp).front().queryValue(QStringLiteral("itemCode")), QStringLiteral("8850002"));
    QCOMPARE(m_pc->requestsOf(saveOp).front().queryValue(QStringLiteral("countQty")), QStringLiteral("125.0"));
}

// Minus at 1 leaves the field and its focus alone. The next digit typed is appended, so the count
// sent is 12.0 for the one item looked up.
void WifiStockCountScanTest::minusAtOneLeavesTheQuantityFieldAsItWas()
{
    const std::unique_ptr<CountPage> shown = pageWithItem();
    QVERIFY(shown);
    CountPage &page = *shown;
    QQuickItem *qtyField = page.find(QStringLiteral("qtyField"));
    page.keys->byHand(QStringLiteral("1"));

    QVERIFY(page.click(QStringLiteral("minusButton")));
    QCOMPARE(page.state->qtyText(), QStringLiteral("1"));
    QVERIFY(qtyField->hasActiveFocus());

    // The count goes on in the field and Enter saves it for the item on screen.
    page.keys->byHand(QStringLiteral("2"));
    page.keys->enter();
    QTRY_COMPARE(saves(), size_t(1));
    QCOMPARE(m_pc->requestsOf(saveOp).front().queryValue(QStringLiteral("countQty")), QStringLiteral("12.0"));
    QCOMPARE(m_pc->requestsOf(lookupOp).size(), size_t(1));
    QVERIFY(app().dialogs().shown.isEmpty());
}

// The whole app from main(), through the main menu, order and location screens to the scan screen,
// with real key events. The saves it sends are then checked against the item list and the
// locations' progress.
void WifiStockCountScanTest::aWholeCount()
{
    signIn();
    QQuickView window;
    window.resize(420, 900);
    AppContext *context = TestApp::await(quelmar::main(app().registry(), window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *nav = qobject_cast<StackNavigator *>(&context->navigator());
    // The pages change as the test goes, so these lambdas ask the navigator for the current page
    // each time.
    auto page = [nav] { return nav->currentPage(); };
    auto child = [&](const QString &name) { return findItem(page(), name); };
    auto opened = [&](const char *name) {
        QTRY_COMPARE(page()->objectName(), QString::fromLatin1(name));
        QVERIFY(transitionsEnded(window.rootObject()));
    };

    QTRY_COMPARE(page()->objectName(), QStringLiteral("WifiMainMenuScreen"));
    QTRY_VERIFY(child(QStringLiteral("menuTile05")));
    QVERIFY(click(window, child(QStringLiteral("menuTile05"))));
    opened("WifiStockCountOrderScreen");
    QTRY_VERIFY(child(QStringLiteral("orderCard")));
    QVERIFY(click(window, child(QStringLiteral("orderCard"))));
    opened("WifiStockCountLocationScreen");
    auto *locations = page()->findChild<WifiStockCountLocationScreenState *>();
    QVERIFY(locations);
    QTRY_COMPARE(locations->count(), 2);
    QCOMPARE(locations->rowAt(0).progress, QStringLiteral("0/4"));
    QTRY_VERIFY(child(QStringLiteral("locationCard")));
    QVERIFY(click(window, child(QStringLiteral("locationCard"))));
    opened("WifiStockCountScanScreen");
    auto *scan = page()->findChild<WifiStockCountScanScreenState *>();
    QVERIFY(scan);
    QCOMPARE(scan->locationText(), QStringLiteral("A-01 ชั้น A-01"));

    // Each item: the scanner types the code and Enter, the worker types the count and Enter.
    const auto count = [&](const QString &code, const QString &typed) {
        QVERIFY(scanKeys(window, code));
        QTRY_VERIFY(scan->itemCode() == code && !scan->busy());
        QTRY_VERIFY(child(QStringLiteral("qtyField"))->hasActiveFocus());
        QVERIFY(typeKeys(window, typed));
        QVERIFY(pressKey(window, Qt::Key_Return));
        QTRY_VERIFY(!scan->hasItem() && !scan->busy());
        QCOMPARE(scan->lastSavedCode(), code);
        QTRY_VERIFY(child(QStringLiteral("scanField"))->hasActiveFocus());
    };
    QTRY_VERIFY(child(QStringLiteral("scanField"))->hasActiveFocus());
    count(QStringLiteral("8850001"), QStringLiteral("10"));
    count(QStringLiteral("8850002"), QStringLiteral("4"));
    // The excess item goes through the same steps but is sent to the excess operation, so it is
    // missing from the counts checked below.
    count(QStringLiteral("8859999"), QStringLiteral("2"));
    // The next scan while an item waits for its count replaces it, though the quantity field
    // has the focus: nothing is saved for the item it replaced.
    QTRY_VERIFY(child(QStringLiteral("scanField"))->hasActiveFocus());
    // 8850003 is shown and left without a count. The scan of 8850004 in the next count() replaces
    // it, so 8850003 is not saved here.
    QVERIFY(scanKeys(window, QStringLiteral("8850003")));
    QTRY_VERIFY(scan->itemCode() == u"8850003" && !scan->busy());
    QTRY_VERIFY(child(QStringLiteral("qtyField"))->hasActiveFocus());
    count(QStringLiteral("8850004"), QStringLiteral("6"));
    QVERIFY(app().dialogs().shown.isEmpty());

    // Automatic quantity 1: the scan alone saves.
    QVERIFY(click(window, child(QStringLiteral("autoAddOnePill"))));
    QTRY_VERIFY(scan->autoAddOne());
    QTRY_VERIFY(child(QStringLiteral("scanField"))->hasActiveFocus());
    QVERIFY(scanKeys(window, QStringLiteral("8850003")));
    QTRY_COMPARE(scan->lastSavedCode(), QStringLiteral("8850003"));
    QTRY_VERIFY(!scan->busy());
    QCOMPARE(child(QStringLiteral("lastSavedQty"))->property("text").toString(), QStringLiteral("+1"));

    const auto counts = m_pc->requestsOf(saveOp);
    QCOMPARE(counts.size(), size_t(4));
    QStringList sent;
    for (const auto &request : counts)
        sent << request.queryValue(QStringLiteral("itemCode")) + u'=' + request.queryValue(QStringLiteral("countQty"));
    // The order in which the counts went out. 8850003 comes last, from the automatic quantity 1.
    QCOMPARE(sent, (QStringList{"8850001=10.0", "8850002=4.0", "8850004=6.0", "8850003=1.0"}));
    const auto excess = m_pc->requestsOf(excessOp);
    QCOMPARE(excess.size(), size_t(1));
    QCOMPARE(excess[0].method, QByteArray("POST"));
    QVERIFY(excess[0].body.isEmpty());
    // The device id varies per install, so only the query up to it is compared, key order
    // included.
    QCOMPARE(excess[0].rawQuery.left(excess[0].rawQuery.indexOf("&deviceId=")),
             QByteArray("warehouseCode=01&stockCountOrder=SC-001&locationCode=A-01&itemCode=8859999&countQty=2.0&countBy=U01"));

    // The item list shows them counted, with the PC program's differences.
    QVERIFY(click(window, child(QStringLiteral("itemListButton"))));
    opened("WifiStockCountItemListScreen");
    auto *items = page()->findChild<WifiStockCountItemListScreenState *>();
    QVERIFY(items);
    QTRY_COMPARE(items->shownCount(), 5);
    QStringList lines;
    for (int i = 0; i < items->shownCount(); ++i) {
        const StockCountItemRow &row = items->rowAt(i);
        lines << row.code + u' ' + row.qty + u' ' + row.diff;
    }
    // Counted over onhand, with the difference the PC program computed: 8850003 has 1 of 3, so -2.
    // The excess line has 2 of 0, so 2.
    QCOMPARE(lines, (QStringList{"8850001 10 / 10 ผลต่าง 0", "8850002 4 / 5 ผลต่าง -1", "8850003 1 / 3 ผลต่าง -2",
                                 "8850004 6 / 4 ผลต่าง 2", "8859999 2 / 0 ผลต่าง 2"}));

    // Back to the scan screen, then to the locations, which read the new progress.
    QVERIFY(click(window, child(QStringLiteral("backButton"))));
    opened("WifiStockCountScanScreen");
    QVERIFY(click(window, child(QStringLiteral("backButton"))));
    opened("WifiStockCountLocationScreen");
    // A-01 shows 4/4 and done, because the excess line saved there is not one of its document
    // lines. B-02 is still 0/1.
    QTRY_COMPARE(locations->rowAt(0).progress, QStringLiteral("4/4"));
    QCOMPARE(locations->rowAt(0).done, true);
    QCOMPARE(locations->rowAt(1).progress, QStringLiteral("0/1"));
}

// The unsettled-save case on the real pages. A save times out, the worker leaves the scan page and
// opens the location again, and the second Enter waits for the first save instead of sending the 7
// again.
void WifiStockCountScanTest::anUnsettledSaveOnTheRealPagesAfterGoingBack()
{
    RunningApp run;
    QVERIFY(run.startSignedIn(m_pc->baseUrl()));
    QQuickView &window = run.window;
    window.resize(420, 900); // the main menu's tiles all in view
    StackNavigator &nav = run.navigator();
    auto page = [&nav] { return nav.currentPage(); };
    auto child = [&](const QString &name) { return findItem(page(), name); };
    auto opened = [&](const char *name) {
        QTRY_COMPARE(page()->objectName(), QString::fromLatin1(name));
        QVERIFY(run.pageSettled());
    };
    const auto openLocation = [&] {
        QTRY_VERIFY(child(QStringLiteral("locationCard")));
        QVERIFY(click(window, child(QStringLiteral("locationCard"))));
        opened("WifiStockCountScanScreen");
        QTRY_VERIFY(child(QStringLiteral("scanField"))->hasActiveFocus());
    };
    const auto scanAndType = [&](const QString &typed) {
        QVERIFY(scanKeys(window, QStringLiteral("8850001")));
        QTRY_VERIFY(child(QStringLiteral("qtyField")) && child(QStringLiteral("qtyField"))->hasActiveFocus());
        QVERIFY(typeKeys(window, typed));
        QVERIFY(pressKey(window, Qt::Key_Return));
    };
    QTRY_COMPARE(page()->objectName(), QStringLiteral("WifiMainMenuScreen"));
    QTRY_VERIFY(child(QStringLiteral("menuTile05")));
    QVERIFY(click(window, child(QStringLiteral("menuTile05"))));
    opened("WifiStockCountOrderScreen");
    QTRY_VERIFY(child(QStringLiteral("orderCard")));
    QVERIFY(click(window, child(QStringLiteral("orderCard"))));
    opened("WifiStockCountLocationScreen");
    openLocation();

    // The PC program takes longer over the save than the app waits for its answer.
    HttpClient &client = run.context->wifiApi().mainClient();
    client.options().receiveTimeout = 300ms;
    client.options().deadline = 20s;
    run.context->wifiApi().setRecheckInterval(20ms);
    m_document->unanswered = CountDocument::Unanswered::appliedLater;
    scanAndType(QStringLiteral("7"));
    QTRY_VERIFY(run.openDialog());
    QVERIFY(run.dialogSettled());
    QCOMPARE(run.dialogChild(QStringLiteral("dialogMessage"))->property("text").toString(), CountSubmission::unsettledMessage());
    // The alert has to be dismissed before the page can be left.
    QVERIFY(run.click(run.dialogChild(QStringLiteral("okButton"))));
    QTRY_VERIFY(!run.openDialog());
    // A QPointer, so the check below can see the first scan state destroyed once the page is left.
    QPointer<WifiStockCountScanScreenState> first = page()->findChild<WifiStockCountScanScreenState *>();
    QTRY_VERIFY(!first->busy());

    // After the alert the worker goes back to the locations and opens the location again.
    QVERIFY(run.pageSettled());
    QVERIFY(click(window, child(QStringLiteral("backButton"))));
    opened("WifiStockCountLocationScreen");
    // The first page is gone before the location is opened again, so the waiting must rest on
    // something beyond that page.
    QTRY_VERIFY(!first);
    openLocation();
    auto *scan = page()->findChild<WifiStockCountScanScreenState *>();
    QVERIFY(scan);
    m_document->unanswered = CountDocument::Unanswered::no;
    scanAndType(QStringLiteral("7"));
    // The second Enter waits for the held save. The screen found the line counted 0, but the
    // earlier 7 may still land.
    QTRY_COMPARE(scan->busyNote(), CountSubmission::waitingNote);
    QCOMPARE(scan->countedText(), QStringLiteral("0")); // what the scan found: the 7 not in yet
    m_document->applyHeldSaves();
    QTRY_VERIFY(!scan->busy() && !scan->hasItem());
    QCOMPARE(int(saves()), 1);
    // One save received and the line at 7: the same figure was not sent twice.
    QCOMPARE(m_document->m_lines[QStringLiteral("8850001")].counted, 7.0);
    QVERIFY(!run.openDialog());
    QTRY_COMPARE(child(QStringLiteral("lastSavedQty"))->property("text").toString(), QStringLiteral("+7"));
    QTRY_VERIFY(child(QStringLiteral("scanField"))->hasActiveFocus());
    QVERIFY(scanKeys(window, QStringLiteral("8850001")));
    QTRY_VERIFY(scan->hasItem() && !scan->busy());
    // A fresh scan reads the line with the 7 in it.
    QCOMPARE(scan->countedText(), QStringLiteral("7"));
}

QTEST_MAIN(WifiStockCountScanTest)
#include "tst_wifi_stock_count_scan.moc"
