// Adding a new item from the device, against the fake PC program: the master data and the shop's
// permissions, scans, refusals of the form, the create request, the photo after it, failures.
#include "answers_taken_in.h"
#include "sample_jpeg.h"
#include "scan_page_window.h"
#include "test_app.h"
#include "transitions.h"
#include "user_input.h"

#include "app/page_locator.h"
#include "app/stack_navigator.h"
#include "main/main.h"
#include "config/wifi_config.h"
#include "core/barcode/barcode_input.h"
#include "fake_shop_pc.h"
#include "network/http_client.h"
#include "network/wifi/wifi_api_service.h"
#include "screens/wifi/quickadd/item_creation.h"
#include "screens/wifi/quickadd/wifi_quick_add_item_screen_state.h"
#include "theme/app_tokens.h"
#include "wifi_sign_in.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

// Operation names under which the fake PC program takes replies and records requests. shelfOn and
// createWith register the lookup and create handlers under the same names written out as literals,
// so a rename here has to be made there as well.
const QString masterOp = QStringLiteral("quickAddGetMasterData");
const QString createOp = QStringLiteral("quickAddCreateItem");
const QString lookupOp = QStringLiteral("getProductsByBarcode");
const QString uploadOp = QStringLiteral("updateProductImage");
// Expected alert whenever the PC program's port is closed: the "off" rows of
// masterDataLoadAndBlocking and failedCreateKeepsTheForm compare the page's message against it
// word for word.
const QString unreachable =
    QStringLiteral("เชื่อมต่อเครื่องคอมพิวเตอร์ไม่ได้\nตรวจสอบว่าอยู่ในวง Wi-Fi เดียวกันและเปิดโปรแกรมบนคอมพิวเตอร์อยู่");

// Builds one dropdown entry as the PC program sends it: the code under the given key (master uses
// "UnitCode" and "ItemGroupCode") and a Description that may be empty.
Json entry(const char *codeKey, const char *code, const char *description)
{
    Json e = Json::object();
    e[codeKey] = code;
    e["Description"] = description;
    return e;
}

// Master-data answer with everything allowed by default. The "BOX" unit has an empty description,
// which dropdownEntriesAndFirstChoices uses to check that the code is shown in its place.
// withUnits false sends an empty Units array, while ItemGroups always holds G01 then G02, so the
// page's first group choice is G01.
Json master(bool allowQuickAdd = true, bool allowSetPrice = true, bool withUnits = true)
{
    Json m = Json::object();
    m["AllowQuickAdd"] = allowQuickAdd;
    m["AllowSetPrice"] = allowSetPrice;
    m["Units"] = withUnits ? Json::array({entry("UnitCode", "PCS", "ชิ้น"), entry("UnitCode", "BOX", "")}) : Json::array();
    m["ItemGroups"] = Json::array({entry("ItemGroupCode", "G01", "เครื่องดื่ม"), entry("ItemGroupCode", "G02", "ขนม")});
    return m;
}

// Width in pixels of the sample JPEG. photoAfterCreate uses 1600, the same as the picker's
// maxWidth checked in photoPicker.
QByteArray jpeg(int width)
{
    return sampleJpeg(width);
}

/** The PC program's items as quick add makes them: a code is found by barcode once it is on the
 *  shelf, under the item code the PC program gives it ("A-" and the code). */
using Shelf = std::shared_ptr<QSet<QString>>;

// Installs a lookup handler that reads the shared set at answer time, so codes added later by a
// test or by createWith are found by the next lookup. Passing an existing shelf puts the handler
// back after another reply has taken the lookup operation over.
Shelf shelfOn(FakeShopPc &pc, Shelf shelf = std::make_shared<QSet<QString>>())
{
    pc.on(QStringLiteral("getProductsByBarcode"), [shelf](const FakeRequest &request) {
        // A request without a barcode reads as "", which is never on the shelf, so it is answered
        // as not found.
        const QString code = QString::fromStdString(request.json().value("barcode", ""));
        // A null payload is how every test in this file says "no product with this barcode".
        if (!shelf->contains(code))
            return FakeReply::ok(nullptr);
        Json product = Json::object();
        // Example: a create for "8850001" that lands on the shelf is later found as "A-8850001".
        // unsettledCreateMakesTheItemOnce expects that code in the success message and in the
        // photo upload.
        product["ItemCode"] = ("A-" + code).toStdString();
        product["ItemDescription1"] = "น้ำแร่ 1.5 ลิตร";
        return FakeReply::ok(product);
    });
    return shelf;
}

/** Creates answered with @p reply; the item goes on the shelf at once when @p madeAtOnce. Once a
 *  create is in, @p client's requests wait for answers as long as they usually do: only the
 *  create was to go unanswered, and the reads after it answer however slow the machine is. */
void createWith(FakeShopPc &pc, const Shelf &shelf, const FakeReply &reply, bool madeAtOnce, HttpClient *client = nullptr)
{
    // The set is filled before the reply is returned, so a lookup sent after a create that failed
    // or timed out already sees the item when madeAtOnce is true.
    pc.on(QStringLiteral("quickAddCreateItem"), [shelf, reply, madeAtOnce, client](const FakeRequest &request) {
        if (madeAtOnce)
            shelf->insert(QString::fromStdString(request.json().value("ItemCode", "")));
        // Tests lower the receive time-out to 300 ms so the create itself times out. Putting the
        // usual time-out back as soon as the create arrives keeps the lookups and upload after it
        // from failing on a slow machine.
        if (client)
            client->options().receiveTimeout = WifiApiService::mainReceiveTimeout;
        return reply;
    });
}

/** Answers the PC program gives when something goes wrong; "off" closes its port. */
void failWith(FakeShopPc &pc, const QString &operation, const QString &kind)
{
    // Nothing is registered when FakeReply::failure yields no reply for the kind. The "off" rows
    // close the port themselves by replacing m_pc. The text given is the one the "refused" rows
    // expect in their alerts.
    if (auto reply = FakeReply::failure(kind, QStringLiteral("รหัสสินค้านี้ถูกใช้แล้ว")))
        pc.reply(operation, std::move(*reply));
}

} // namespace

// Each test gets a new app and a new fake PC from init, and cleanup drops the fake PC before the
// app.
class WifiQuickAddTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for every test function by init, so settings, dialogs and unsettled creates do not
    // carry over between tests.
    std::unique_ptr<TestApp> m_app;
    // Some tests swap this for a new, non-listening instance in the middle of a run to act as a
    // switched-off PC. After that swap, the recorded requests start afresh.
    std::unique_ptr<FakeShopPc> m_pc;
    TestApp &app() { return *m_app; }
    // Precondition: at least one dialog has been shown, since QList::last on an empty list is
    // undefined.
    const ScriptedDialogs::Shown &lastDialog() { return app().dialogs().shown.last(); }

    /** Signed in on the shop's PC. */
    void signIn()
    {
        // The user code U01 stored here comes back in every master and create request body that
        // the tests compare.
        TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
        WifiUserModel user;
        user.userCode = QStringLiteral("U01");
        TestApp::await(WifiConfig::setUser(app().context(), user));
        // A short receive time-out makes unanswered requests fail within a test's waiting time.
        // createWith can put the usual value back once a create has arrived.
        app().context().wifiApi().mainClient().options().receiveTimeout = 300ms;
    }

    /** A signed-in page, shown on top, after its master data load has ended. */
    std::unique_ptr<WifiQuickAddItemScreenState> openPage()
    {
        // Master replies must be registered before this is called, because attaching the page
        // starts its master load at once.
        signIn();
        auto page = std::make_unique<WifiQuickAddItemScreenState>();
        // The page is made the top page before attach, so navigation-dependent behaviour, such as
        // the camera push, sees it shown.
        app().navigator().replaceAll(QStringLiteral("WifiQuickAddItemScreen"));
        app().navigator().showState(page.get());
        page->attach(&app().context());
        // Wrapped in a lambda because the QTRY macros return from the enclosing function on
        // failure, and openPage returns a value. blockMessage gets a value, possibly an empty
        // string, only once the load has ended.
        [&] { QTRY_VERIFY(page->blockMessage().has_value()); }();
        return page;
    }

    /** A page with a new code waiting and a name typed. */
    std::unique_ptr<WifiQuickAddItemScreenState> pageWithNewCode(Json masterAnswer = master())
    {
        // Lookups answer null, so the scan turns into a new code waiting on the form.
        m_pc->reply(masterOp, FakeReply::ok(std::move(masterAnswer)));
        m_pc->reply(lookupOp, FakeReply::ok(nullptr));
        auto page = openPage();
        // The padded scan is trimmed to "8850001" by the page. The name keeps its spaces in the
        // state, which later checks of name() expect, while the create body carries it trimmed.
        TestApp::await(page->_onScan(QStringLiteral(" 8850001 ")));
        page->setName(QStringLiteral("  น้ำแร่ 1.5 ลิตร "));
        return page;
    }

    // Read back from the app's config so expected request bodies can embed the same device id the
    // page sends.
    QString deviceId() { return TestApp::await(WifiConfig::getDeviceId(app().context())); }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_pc = std::make_unique<FakeShopPc>();
        // A fake PC that cannot listen would make every later request fail, so the test stops
        // here.
        QVERIFY(m_pc->listenLocal());
    }
    void cleanup()
    {
        m_pc.reset();
        m_app.reset();
    }

    void masterDataLoadAndBlocking_data();
    void masterDataLoadAndBlocking();
    void retryAfterAFailureKeepsTheOldMaster();
    void dropdownEntriesAndFirstChoices();
    void scanOutcomes_data();
    void scanOutcomes();
    void cameraCodeIsScanned();
    void secondScanWhileOneWaits();
    void scansWhileBusyAreDropped();
    void scansThroughTheThaiLayout_data();
    void scansThroughTheThaiLayout();
    void aDayOnTheThaiLayoutMakesTheScannedItem();
    void formRefusals_data();
    void formRefusals();
    void createRequestAndPrices_data();
    void createRequestAndPrices();
    void successClearsTheFormButKeepsTheChoices();
    void photoAfterCreate_data();
    void photoAfterCreate();
    void failedCreateKeepsTheForm_data();
    void failedCreateKeepsTheForm();
    void unsettledCreateMakesTheItemOnce_data();
    void unsettledCreateMakesTheItemOnce();
    void aSaveAgainWaitsForTheFirstCreate_data();
    void aSaveAgainWaitsForTheFirstCreate();
    void photoPicker();
    void viewShowsTheStates();
    void fromTheMenuTileToASavedItem();
};

// Columns: how the PC program answers the master request, and the block message the page should
// end with, where "" means the page is usable.
void WifiQuickAddTest::masterDataLoadAndBlocking_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("block");
    const QString notAllowed = WifiQuickAddItemScreenState::notAllowedMessage;
    QTest::newRow("allowed") << "ok" << "";
    QTest::newRow("quick add not allowed") << "denied" << notAllowed;
    QTest::newRow("answer without data") << "empty" << notAllowed;
    QTest::newRow("PC switched off") << "off" << unreachable;
    QTest::newRow("HTTP 500") << "500" << "เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)";
    QTest::newRow("HTML page") << "html" << "ไม่สามารถเตรียมข้อมูลเพิ่มสินค้าได้";
    QTest::newRow("refused with a message") << "refused" << "รหัสสินค้านี้ถูกใช้แล้ว";
}

void WifiQuickAddTest::masterDataLoadAndBlocking()
{
    QFETCH(QString, peer);
    QFETCH(QString, block);
    // "empty" answers with a null payload, which the page treats the same as quick add not
    // allowed. Every other kind goes through failWith.
    if (peer == u"ok")
        m_pc->reply(masterOp, FakeReply::ok(master()));
    else if (peer == u"denied")
        m_pc->reply(masterOp, FakeReply::ok(master(false)));
    else if (peer == u"empty")
        m_pc->reply(masterOp, FakeReply::ok(nullptr));
    else
        failWith(*m_pc, masterOp, peer);
    std::unique_ptr<WifiQuickAddItemScreenState> page;
    // openPage cannot be used here: signIn would point the app at the new, non-listening fake. The
    // old address is kept and set directly, so the request goes to the closed port.
    if (peer == u"off") {
        const QString address = m_pc->baseUrl();
        m_pc = std::make_unique<FakeShopPc>(); // that port is closed now
        TestApp::await(WifiConfig::setServerUrl(app().context(), address));
        page = std::make_unique<WifiQuickAddItemScreenState>();
        page->attach(&app().context());
        QTRY_VERIFY(page->blockMessage().has_value());
    } else {
        page = openPage();
    }
    // Whatever the outcome, the load ends with the overlay gone and the scanner enabled.
    QCOMPARE(*page->blockMessage(), block);
    QVERIFY(!page->busy());
    QVERIFY(page->detector()->isEnabled());
    if (peer == u"ok") {
        const auto requests = m_pc->requestsOf(masterOp);
        QCOMPARE(requests.size(), size_t(1));
        // Exact compact body, with key order included: device_id first, then user_code.
        const QByteArray expected = "{\"device_id\":\"" + deviceId().toUtf8() + "\",\"user_code\":\"U01\"}";
        QCOMPARE(dumpJson(requests.front().json()), expected);
        QVERIFY(page->allowSetPrice());
    } else if (peer == u"empty") {
        // A master that allows nothing, with nothing to choose.
        QVERIFY(!page->allowSetPrice());
        // With no units the unit choice is left empty rather than picking something.
        QVERIFY(page->unitOptions().empty());
        QVERIFY(!page->unitCode().has_value());
    }
}

// A failed reload keeps the previously loaded master and its permissions, and a slow reload keeps
// showing the old block message until its answer arrives.
void WifiQuickAddTest::retryAfterAFailureKeepsTheOldMaster()
{
    m_pc->reply(masterOp, FakeReply::ok(master(true, true)));
    auto page = openPage();
    QVERIFY(page->master().has_value());

    // The blocked view stays, under the overlay, until the new answer arrives.
    failWith(*m_pc, masterOp, QStringLiteral("refused"));
    TestApp::await(page->_loadMaster());
    QCOMPARE(page->blockMessageText(), QStringLiteral("รหัสสินค้านี้ถูกใช้แล้ว"));
    QVERIFY(page->master().has_value());
    QVERIFY(page->allowSetPrice());

    // The 200 ms delay keeps the load open long enough for the busy state to be observed.
    m_pc->reply(masterOp, FakeReply::ok(master(true, false)).after(200));
    // The non-awaited loadMaster sets busy before it returns, which the next line relies on.
    page->loadMaster();
    QVERIFY(page->busy());
    QCOMPARE(page->blockMessageText(), QStringLiteral("รหัสสินค้านี้ถูกใช้แล้ว"));
    QTRY_VERIFY(!page->busy());
    // The new master allows quick add but not prices, so the message clears and allowSetPrice
    // follows the new answer rather than the old one.
    QCOMPARE(page->blockMessageText(), QString());
    QVERIFY(!page->allowSetPrice());
}

// After the master load, the first unit and the first group are chosen, and each option's text is
// its description.
void WifiQuickAddTest::dropdownEntriesAndFirstChoices()
{
    m_pc->reply(masterOp, FakeReply::ok(master()));
    auto page = openPage();
    QCOMPARE(page->unitCode(), std::optional<QString>(QStringLiteral("PCS")));
    QCOMPARE(page->groupCode(), std::optional<QString>(QStringLiteral("G01")));
    const auto &units = page->unitOptions();
    QCOMPARE(units.size(), size_t(2));
    QCOMPARE(units[0].text, QStringLiteral("ชิ้น"));
    // An entry without a description shows its code.
    QCOMPARE(units[1].text, QStringLiteral("BOX"));
    // The value stays the code whatever text is shown.
    QCOMPARE(units[1].value, QStringLiteral("BOX"));
    QCOMPARE(page->groupOptions().size(), size_t(2));

    // A reload without units clears both the options and the earlier PCS choice.
    m_pc->reply(masterOp, FakeReply::ok(master(true, true, false)));
    TestApp::await(page->_loadMaster());
    QVERIFY(!page->unitCode().has_value());
    QVERIFY(page->unitOptions().empty());
}

// Columns: how the lookup is answered, the code expected to wait on the form ("" when no form
// opens), and the expected alert ("" when none).
void WifiQuickAddTest::scanOutcomes_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("new code") << "none" << "8850001" << "";
    QTest::newRow("code already in use") << "found" << "" << "บาร์โค้ดนี้มีสินค้าอยู่แล้ว\nA001 น้ำดื่มตราช้าง";
    // Both "found" rows answer with a product. Only "found" sets a name, so this row's alert ends
    // with the code and a space.
    QTest::newRow("in use, no name") << "found-nameless" << "" << "บาร์โค้ดนี้มีสินค้าอยู่แล้ว\nA001 ";
    // A failed lookup is no "not found": the shop may have the code, so no form opens.
    QTest::newRow("lookup fails: its reason, no form") << "500" << "" << "เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)";
    // A refused lookup shows failWith's text as it stands.
    QTest::newRow("lookup refused: the PC's text, no form") << "refused" << "" << "รหัสสินค้านี้ถูกใช้แล้ว";
    // An HTML answer has no reason of its own to show, so the page uses its own text for an
    // unreadable product.
    QTest::newRow("lookup answer unreadable: no form") << "html" << "" << "ไม่สามารถอ่านข้อมูลสินค้าได้";
}

void WifiQuickAddTest::scanOutcomes()
{
    QFETCH(QString, peer);
    QFETCH(QString, newCode);
    QFETCH(QString, message);
    m_pc->reply(masterOp, FakeReply::ok(master()));
    Json product = Json::object();
    product["ItemCode"] = "A001";
    if (peer == u"found")
        product["ItemDescription1"] = "น้ำดื่มตราช้าง";
    if (peer == u"none")
        m_pc->reply(lookupOp, FakeReply::ok(nullptr));
    else if (peer.startsWith(u"found"))
        m_pc->reply(lookupOp, FakeReply::ok(product));
    else
        failWith(*m_pc, lookupOp, peer);
    auto page = openPage();
    // Set beforehand so the test can check that any scan outcome turns manual typing off again.
    page->setManualTyping(true);
    QSignalSpy cleared(page.get(), &WifiQuickAddItemScreenState::scanFieldClearRequested);
    QSignalSpy focused(page.get(), &WifiQuickAddItemScreenState::scanFieldFocusRequested);
    // Leading and trailing spaces are trimmed before the lookup, as the next check shows.
    TestApp::await(page->_onScan(QStringLiteral("  8850001 ")));

    QCOMPARE(dumpJson(m_pc->requestsOf(lookupOp).front().json()), QByteArray(R"({"barcode":"8850001"})"));
    QCOMPARE(page->newItemCode(), newCode);
    QVERIFY(!page->manualTyping());
    QVERIFY(!page->busy());
    QVERIFY(page->detector()->isEnabled());
    // The scan field is cleared exactly once in every row. Focus is requested only together with
    // an alert.
    QCOMPARE(cleared.count(), 1);
    if (message.isEmpty()) {
        QVERIFY(app().dialogs().shown.isEmpty());
    } else {
        QCOMPARE(lastDialog().message, message);
        QCOMPARE(lastDialog().title, QStringLiteral("ตรวจสอบ"));
        QCOMPARE(focused.count(), 1);
    }

    // A scan that is blank after trimming sends no lookup, so the count stays at one.
    TestApp::await(page->_onScan(QStringLiteral("   ")));
    QCOMPARE(m_pc->requestsOf(lookupOp).size(), size_t(1));
}

// A code from the camera page goes through the same scan path as a typed one, and closing it
// without a code does nothing.
void WifiQuickAddTest::cameraCodeIsScanned()
{
    m_pc->reply(masterOp, FakeReply::ok(master()));
    m_pc->reply(lookupOp, FakeReply::ok(nullptr));
    auto page = openPage();
    page->openCamera();
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("ScannerCameraScreen"));
    // Popping with an empty string acts as closing the camera without a result. The short settle
    // gives any lookup time to go out before the check.
    app().navigator().pop(QString()); // closed without a code
    TestApp::settle(20);
    QVERIFY(m_pc->requestsOf(lookupOp).empty());

    page->openCamera();
    app().navigator().pop(QStringLiteral("4901234567894"));
    // QTRY because the lookup for the popped code runs after the pop returns.
    QTRY_COMPARE(page->newItemCode(), QStringLiteral("4901234567894"));
}

// While a new code waits, another scan is turned away with a snack bar and no lookup, and the
// typed name stays as it was.
void WifiQuickAddTest::secondScanWhileOneWaits()
{
    auto page = pageWithNewCode();
    QSignalSpy cleared(page.get(), &WifiQuickAddItemScreenState::scanFieldClearRequested);
    TestApp::await(page->_onScan(QStringLiteral("999")));
    // Still only the lookup made by pageWithNewCode.
    QCOMPARE(m_pc->requestsOf(lookupOp).size(), size_t(1));
    QCOMPARE(page->newItemCode(), QStringLiteral("8850001"));
    QCOMPARE(page->name(), QStringLiteral("  น้ำแร่ 1.5 ลิตร "));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(lastDialog().kind, QStringLiteral("snackBar"));
    QCOMPARE(lastDialog().message, QStringLiteral("บันทึกหรือล้างสินค้าตัวนี้ก่อน แล้วค่อยสแกนตัวถัดไป"));
    // The snack bar passes this value through its title field, and the test checks it as given.
    QCOMPARE(lastDialog().title, QStringLiteral("4000"));

    // The scan field's clear button drops the code; what was typed stays for the next one.
    page->dropNewItemCode();
    QCOMPARE(page->newItemCode(), QString());
    QCOMPARE(page->name(), QStringLiteral("  น้ำแร่ 1.5 ลิตร "));
}

// Each lookup and create is answered 150 ms late to keep the page busy. Scans that arrive
// meanwhile are dropped rather than queued.
void WifiQuickAddTest::scansWhileBusyAreDropped()
{
    m_pc->reply(masterOp, FakeReply::ok(master()));
    m_pc->reply(lookupOp, FakeReply::ok(nullptr).after(150));
    m_pc->reply(createOp, FakeReply::ok(nullptr).after(150));
    auto page = openPage();
    page->detector()->feedCameraResult(QStringLiteral("111"));
    QVERIFY(page->busy());
    // The detector is disabled for the whole busy period, which is why the second camera result
    // does nothing.
    QVERIFY(!page->detector()->isEnabled());
    page->detector()->feedCameraResult(QStringLiteral("222"));
    QTRY_VERIFY(!page->busy());
    QCOMPARE(m_pc->requestsOf(lookupOp).size(), size_t(1));
    // Only the first code, "111", was looked up and kept.
    QCOMPARE(page->newItemCode(), QStringLiteral("111"));

    page->setName(QStringLiteral("ชา"));
    // The non-awaited save sets busy at once, so the check right after it holds.
    page->save();
    QVERIFY(page->busy());
    page->detector()->feedCameraResult(QStringLiteral("333"));
    QTRY_VERIFY(!page->busy());
    QTRY_COMPARE(page->newItemCode(), QString());
    QCOMPARE(m_pc->requestsOf(lookupOp).size(), size_t(1));
    // The one dialog is the create's success. The dropped scan produced neither an alert nor a
    // lookup.
    QVERIFY(app().dialogs().shown.size() == 1 && lastDialog().title == QStringLiteral("เพิ่มสินค้าสำเร็จ"));
}

void WifiQuickAddTest::scansThroughTheThaiLayout_data()
{
    QTest::addColumn<QString>("usKeys");   // typed on the US layout, before the Thai keys
    QTest::addColumn<QString>("thaiKeys"); // the US keys the scanner pressed through the Thai layout
    QTest::addColumn<bool>("known");       // the shop has the code already
    QTest::addColumn<QString>("lookedUp"); // "" when nothing is asked
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("newCode");
    // Alert text for a code the shop already has, with the product the lookup answers.
    const QString exists = QStringLiteral("บาร์โค้ดนี้มีสินค้าอยู่แล้ว\nA001 น้ำดื่มตราช้าง");
    // Alert shown when a burst typed through the Thai layout cannot be read back as the scanner
    // meant.
    const QString unread = WifiQuickAddItemScreenState::uncertainScanMessage;
    // Without key positions the Kedmanee table reads the burst back: the code as scanned.
    QTest::newRow("a code the shop has") << "" << "8850000000006" << true << "8850000000006" << exists << "";
    QTest::newRow("a new code") << "" << "8850000000007" << false << "8850000000007" << "" << "8850000000007";
    // A burst the table cannot read as the scanner meant is no new item, nor a lookup.
    QTest::newRow("keys both layouts type alike") << "" << "2323232323" << false << "" << unread << "";
    // Five digits on the US layout, then the rest on the Thai layout, including a key both layouts
    // type alike.
    QTest::newRow("switched half-way, with a key both layouts type")
        << "88500" << "00000102" << false << "" << unread << "";
}

void WifiQuickAddTest::scansThroughTheThaiLayout()
{
    QFETCH(QString, usKeys);
    QFETCH(QString, thaiKeys);
    QFETCH(bool, known);
    QFETCH(QString, lookedUp);
    QFETCH(QString, message);
    QFETCH(QString, newCode);
    m_pc->reply(masterOp, FakeReply::ok(master()));
    Json product = Json::object();
    product["ItemCode"] = "A001";
    product["ItemDescription1"] = "น้ำดื่มตราช้าง";
    m_pc->reply(lookupOp, known ? FakeReply::ok(product) : FakeReply::ok(nullptr));
    signIn();
    // Hosts the page in a real window, with keys fed into its focused scan field, after signIn has
    // pointed the app at the fake PC.
    ScanPageWindow<WifiQuickAddItemScreenState> page(app(), QStringLiteral("WifiQuickAddItemScreen"));
    // Waits for an allowed master (empty block message) and a focused scan field, so the bursts
    // land in the field.
    QVERIFY(page.state);
    QTRY_VERIFY(page.state->blockMessage() == std::optional<QString>(QString())
                && page.state->detector()->scanField()->hasActiveFocus());

    page.keys->advance(300);
    page.keys->burst(usKeys);
    // Keys from here on are typed as the Thai layout would produce them.
    page.keys->setLayout(WedgeKeys::Layout::thai);
    page.keys->burst(thaiKeys);
    // Enter comes after the scanner's usual gap, so the keys before it count as one scan.
    page.keys->enter(WedgeKeys::scannerGapMs);
    // Waits for the alert first, so the checks below see the scan fully handled.
    if (!message.isEmpty())
        QTRY_COMPARE(app().dialogs().shown.size(), 1);
    QTRY_VERIFY(!page.state->busy());
    const auto requests = m_pc->requestsOf(lookupOp);
    // Rows that cannot be read back make no lookup. The others make exactly one, with the code as
    // scanned.
    QCOMPARE(requests.size(), size_t(lookedUp.isEmpty() ? 0 : 1));
    if (!lookedUp.isEmpty())
        QCOMPARE(QString::fromStdString(requests.front().json()["barcode"].get<std::string>()), lookedUp);
    QCOMPARE(page.state->newItemCode(), newCode);
    if (message.isEmpty())
        QVERIFY(app().dialogs().shown.isEmpty());
    else
        QCOMPARE(lastDialog().message, message);
    // The field is emptied in every row, whether the scan was read or not.
    QTRY_COMPARE(page.state->detector()->scanField()->property("text").toString(), QString());
    // No row reaches the create.
    QVERIFY(m_pc->requestsOf(createOp).empty());
}

void WifiQuickAddTest::aDayOnTheThaiLayoutMakesTheScannedItem()
{
    // The worker switches to Thai to type the name, saves, and scans the next item.
    m_pc->reply(masterOp, FakeReply::ok(master(true, true)));
    // Every lookup answers null, so both codes become new items.
    m_pc->reply(lookupOp, FakeReply::ok(nullptr));
    m_pc->reply(createOp, FakeReply::ok(nullptr));
    signIn();
    ScanPageWindow<WifiQuickAddItemScreenState> page(app(), QStringLiteral("WifiQuickAddItemScreen"));
    QVERIFY(page.state);
    QTRY_VERIFY(page.state->blockMessage() == std::optional<QString>(QString())
                && page.state->detector()->scanField()->hasActiveFocus());
    page.keys->setLayout(WedgeKeys::Layout::thai);
    for (const QString &code : {QStringLiteral("8850000000008"), QStringLiteral("8850000000009")}) {
        // With the Thai layout on, the scanner's keys still read back as the code, as the next
        // check requires.
        page.keys->scan(code);
        QTRY_COMPARE(page.state->newItemCode(), code);
        QTRY_VERIFY(!page.state->busy());
        // "น้ำ" and a price of 15.5 typed by hand, the price on the digit row. (Keys 2 and 3 type
        // "/" and "-", which only a key position tells from a slash and a minus.)
        QVERIFY(click(page.host.view(), findItem(page.find(QStringLiteral("nameField")), QStringLiteral("input"))));
        // The key presses "ohe" on the Thai layout type the name the next line expects.
        page.keys->byHand(QStringLiteral("ohe"));
        QCOMPARE(page.state->name(), QStringLiteral("น้ำ"));
        QVERIFY(click(page.host.view(), findItem(page.find(QStringLiteral("salePriceField")), QStringLiteral("input"))));
        // Digits and the point type the same on both layouts, so the price reads as 15.5.
        page.keys->byHand(QStringLiteral("15.5"));
        QCOMPARE(page.state->salePrice(), QStringLiteral("15.5"));
        // The button is enabled only once the form can be saved, so the test waits for it instead
        // of clicking at once.
        QTRY_VERIFY(page.find(QStringLiteral("saveButton"))->isEnabled());
        QVERIFY(page.click(QStringLiteral("saveButton")));
        // A cleared code with the page not busy marks the end of this save.
        QTRY_VERIFY(page.state->newItemCode().isEmpty() && !page.state->busy());
        // Focus must return to the scan field before the next iteration, or the next scan would
        // type into the price field.
        QTRY_VERIFY(page.state->detector()->scanField()->hasActiveFocus());
    }
    const auto created = m_pc->requestsOf(createOp);
    // One create for each scanned code, in scan order, with the same name and a numeric price.
    QCOMPARE(created.size(), size_t(2));
    for (size_t i = 0; i < created.size(); ++i) {
        const Json body = created[i].json();
        QCOMPARE(body["ItemCode"], Json(i == 0 ? "8850000000008" : "8850000000009"));
        QCOMPARE(body["ItemName"], Json("น้ำ"));
        QCOMPARE(body["Price"], Json(15.5));
    }
}

// Columns: which part of the form is missing, and the alert the save should show.
void WifiQuickAddTest::formRefusals_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    QTest::newRow("no scanned code") << "code" << "กรุณาสแกนบาร์โค้ดสินค้าก่อน";
    QTest::newRow("blank name") << "name" << "กรุณาป้อนชื่อสินค้า";
    QTest::newRow("shop has no units") << "units" << "กรุณาเลือกหน่วยนับ";
    QTest::newRow("empty unit chosen") << "unit" << "กรุณาเลือกหน่วยนับ";
    QTest::newRow("no group chosen") << "group" << "กรุณาเลือกกลุ่มสินค้า";
}

// Each missing part is caught before any request goes out, and the page ends not busy.
void WifiQuickAddTest::formRefusals()
{
    QFETCH(QString, missing);
    QFETCH(QString, message);
    // Only the "units" row gets a master without units, so there is no unit to choose.
    auto page = pageWithNewCode(master(true, true, missing != u"units"));
    if (missing == u"code")
        page->dropNewItemCode();
    else if (missing == u"name")
        page->setName(QStringLiteral(" \t "));
    else if (missing == u"unit")
        page->chooseUnit(QString());
    else if (missing == u"group")
        page->chooseGroup(QString());
    TestApp::await(page->_save());
    QCOMPARE(lastDialog().message, message);
    QCOMPARE(lastDialog().title, QStringLiteral("ตรวจสอบ"));
    QVERIFY(m_pc->requestsOf(createOp).empty());
    QVERIFY(!page->busy());
}

// Columns: whether the shop allows prices, the typed sale price and cost, the members expected in
// the body, and the expected refusal.
void WifiQuickAddTest::createRequestAndPrices_data()
{
    QTest::addColumn<bool>("allowPrices");
    QTest::addColumn<QString>("salePrice");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QByteArray>("sent"); // the Price and CostUnit members as sent; "" when refused
    QTest::addColumn<QString>("refusal");
    const QString badPrice = WifiQuickAddItemScreenState::badPriceMessage;
    const QString badCost = WifiQuickAddItemScreenState::badCostMessage;
    // Example: " 12.50 " is trimmed and sent as 12.5, and "8" as 8.0. Numbers are always sent as
    // doubles, so dumpJson writes them with a decimal point.
    QTest::newRow("plain numbers") << true << " 12.50 " << "8" << QByteArray(R"("Price":12.5,"CostUnit":8.0)") << "";
    // Empty fields are sent as zero rather than refused.
    QTest::newRow("empty fields") << true << "" << "" << QByteArray(R"("Price":0.0,"CostUnit":0.0)") << "";
    // Commas between groups of three are dropped: "1,250" becomes 1250.0 and "1,000.5" becomes
    // 1000.5.
    QTest::newRow("thousands separator") << true << "1,250" << "1,000.5" << QByteArray(R"("Price":1250.0,"CostUnit":1000.5)") << "";
    QTest::newRow("grouped price, empty cost") << true << " 1,200 " << " " << QByteArray(R"("Price":1200.0,"CostUnit":0.0)") << "";
    QTest::newRow("negative price") << true << "-3" << "1" << QByteArray() << badPrice;
    QTest::newRow("negative cost") << true << "3" << "-0.25" << QByteArray() << badCost;
    QTest::newRow("letters") << true << "abc" << "1" << QByteArray() << badPrice;
    QTest::newRow("not a number") << true << "10" << "nan" << QByteArray() << badCost;
    QTest::newRow("infinite") << true << "inf" << "" << QByteArray() << badPrice;
    // When prices are not allowed, both values are sent as 0.0 and the typed "-50" is never
    // checked.
    QTest::newRow("prices not allowed") << false << "99" << "-50" << QByteArray(R"("Price":0.0,"CostUnit":0.0)") << "";
    // A comma anywhere but between thousands is no price: never 125, 99 or 12.34567.
    QTest::newRow("decimal comma") << true << "12,5" << "" << QByteArray() << badPrice;
    QTest::newRow("decimal comma below one") << true << "0,99" << "" << QByteArray() << badPrice;
    QTest::newRow("commas between digits") << true << "1,2,3" << "" << QByteArray() << badPrice;
    QTest::newRow("points as grouping") << true << "12.345,67" << "" << QByteArray() << badPrice;
    QTest::newRow("decimal comma in the cost") << true << "10" << "1,5" << QByteArray() << badCost;
    // Example: "12,345.678" is a valid grouped number with decimals and goes out as 12345.678.
    QTest::newRow("grouped with decimals") << true << "12,345.678" << "1,200" << QByteArray(R"("Price":12345.678,"CostUnit":1200.0)") << "";
}

void WifiQuickAddTest::createRequestAndPrices()
{
    QFETCH(bool, allowPrices);
    QFETCH(QString, salePrice);
    QFETCH(QString, cost);
    QFETCH(QByteArray, sent);
    QFETCH(QString, refusal);
    Json created = Json::object();
    created["ItemCode"] = "8850001";
    // The create is answered with an item code, but no photo was taken, so no upload may follow.
    m_pc->reply(createOp, FakeReply::ok(created));
    auto page = pageWithNewCode(master(true, allowPrices));
    QCOMPARE(page->allowSetPrice(), allowPrices);
    // The description is sent trimmed as ItemDescription2.
    page->setDescription(QStringLiteral("  ขวดพลาสติก "));
    page->chooseUnit(QStringLiteral("BOX"));
    // Prices are set as text, just as the fields would hand them to the state.
    page->setSalePrice(salePrice);
    page->setCost(cost);
    TestApp::await(page->_save());

    const auto requests = m_pc->requestsOf(createOp);
    if (!refusal.isEmpty()) {
        // Refused before anything is sent, with an alert naming the field; the form stays.
        QVERIFY(requests.empty());
        // The alert names the first invalid field: a bad price is reported before the cost is
        // looked at.
        QCOMPARE(lastDialog().message, refusal);
        QCOMPARE(lastDialog().title, QStringLiteral("ตรวจสอบ"));
        QCOMPARE(page->salePrice(), salePrice);
        QCOMPARE(page->newItemCode(), QStringLiteral("8850001"));
        return;
    }
    QCOMPARE(requests.size(), size_t(1));
    // Exact body and key order: DeviceId, UserCode, ItemCode, ItemName (trimmed),
    // ItemDescription2, an empty ItemDescription3, UnitCode, ItemGroupCode, then the price
    // members.
    const QByteArray expected = "{\"DeviceId\":\"" + deviceId().toUtf8()
                                + "\",\"UserCode\":\"U01\",\"ItemCode\":\"8850001\","
                                  "\"ItemName\":\"น้ำแร่ 1.5 ลิตร\",\"ItemDescription2\":\"ขวดพลาสติก\","
                                  "\"ItemDescription3\":\"\",\"UnitCode\":\"BOX\",\"ItemGroupCode\":\"G01\","
                                + sent + "}";
    QCOMPARE(dumpJson(requests.front().json()), expected);
    QVERIFY(m_pc->requestsOf(uploadOp).empty());
}

// After a successful save, every typed field and the photo are cleared, while the unit and group
// choices stay for the next item.
void WifiQuickAddTest::successClearsTheFormButKeepsTheChoices()
{
    // With no code in the reply, the success message falls back to the scanned code "8850001".
    m_pc->reply(createOp, FakeReply::ok(nullptr)); // no code back: the one sent is the item's
    auto page = pageWithNewCode();
    page->chooseGroup(QStringLiteral("G02"));
    page->setDescription(QStringLiteral("x"));
    page->setSalePrice(QStringLiteral("10"));
    page->setCost(QStringLiteral("7"));
    // The photo goes through the picker stub, so the save has to upload it before it can clear.
    app().imagePicker().next = jpeg(200);
    TestApp::await(page->_takePhoto());
    // Registered after the photo is taken, but before the save that sends the upload.
    m_pc->reply(uploadOp, FakeReply::ok(nullptr));
    QSignalSpy cleared(page.get(), &WifiQuickAddItemScreenState::scanFieldClearRequested);
    QSignalSpy focused(page.get(), &WifiQuickAddItemScreenState::scanFieldFocusRequested);
    TestApp::await(page->_save());

    QCOMPARE(lastDialog().title, QStringLiteral("เพิ่มสินค้าสำเร็จ"));
    // The message is the item code and the trimmed name on two lines.
    QCOMPARE(lastDialog().message, QStringLiteral("8850001\nน้ำแร่ 1.5 ลิตร"));
    QCOMPARE(lastDialog().color, QColor::fromRgba(AppTokens::success));
    QCOMPARE(lastDialog().icon, QStringLiteral("check_circle"));
    QCOMPARE(page->newItemCode(), QString());
    QCOMPARE(page->name(), QString());
    QCOMPARE(page->description(), QString());
    QCOMPARE(page->salePrice(), QString());
    QCOMPARE(page->cost(), QString());
    QVERIFY(!page->hasPhoto());
    // PCS is still the first choice made after the master load, and G02 is the test's own choice.
    // Neither is reset.
    QCOMPARE(page->unitCodeText(), QStringLiteral("PCS"));
    QCOMPARE(page->groupCodeText(), QStringLiteral("G02"));
    // One clear and one focus request, so the scan field is ready for the next item.
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(focused.count(), 1);
    QVERIFY(!page->busy());
}

// Columns: how the photo upload goes, and the note expected after the success message ("" when
// none).
void WifiQuickAddTest::photoAfterCreate_data()
{
    QTest::addColumn<QString>("upload");
    QTest::addColumn<QString>("note");
    const QString failed = QStringLiteral("\n(อัพโหลดรูปไม่สำเร็จ)");
    QTest::newRow("uploaded") << "ok" << "";
    QTest::newRow("upload refused") << "refused" << failed;
    QTest::newRow("upload HTTP 500") << "500" << failed;
    QTest::newRow("photo cannot be read") << "unreadable" << failed;
}

// The photo is uploaded only after the create, under the code the PC program returned, and an
// upload failure still counts as a successful save.
void WifiQuickAddTest::photoAfterCreate()
{
    QFETCH(QString, upload);
    QFETCH(QString, note);
    Json created = Json::object();
    created["ItemCode"] = "NEW-0001";
    m_pc->reply(createOp, FakeReply::ok(created));
    if (upload == u"ok")
        m_pc->reply(uploadOp, FakeReply::ok(nullptr));
    else
        failWith(*m_pc, uploadOp, upload);
    auto page = pageWithNewCode();
    // "unreadable" hands the picker bytes that are not an image. The page still holds them as a
    // photo, but they cannot be sent.
    app().imagePicker().next = upload == u"unreadable" ? QByteArrayLiteral("not a picture") : jpeg(1600);
    TestApp::await(page->_takePhoto());
    QVERIFY(page->hasPhoto());
    TestApp::await(page->_save());

    // For unreadable bytes the create is the last request, so no upload was attempted. In the
    // other rows the upload is last.
    QCOMPARE(m_pc->requests().back().operation, upload == u"unreadable" ? createOp : uploadOp);
    if (upload != u"unreadable") {
        const Json body = m_pc->requestsOf(uploadOp).front().json();
        QCOMPARE(body["ItemCode"], Json("NEW-0001")); // the code the PC program gave
        QImage sent;
        // The upload carries the photo as base64, and it must decode back to a JPEG.
        QVERIFY(sent.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(body["ImageBase64"].get<std::string>())),
                                  "JPEG"));
    }
    // The item exists either way: success, and the form is cleared.
    QCOMPARE(lastDialog().title, QStringLiteral("เพิ่มสินค้าสำเร็จ"));
    // Example: "NEW-0001\n" plus the name, with the failure note added on its own line when the
    // upload did not go through.
    QCOMPARE(lastDialog().message, QStringLiteral("NEW-0001\nน้ำแร่ 1.5 ลิตร") + note);
    QVERIFY(!page->hasPhoto());
    QCOMPARE(page->newItemCode(), QString());
}

// Columns: how the create fails, the alert expected, and whether the create is recorded as
// unsettled.
void WifiQuickAddTest::failedCreateKeepsTheForm_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("unsettled"); // the PC program may have made the item
    QTest::newRow("PC switched off") << "off" << unreachable << false;
    QTest::newRow("HTTP 500, no item found")
        << "500" << ItemCreation::unreadableMessage(QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)")) << true;
    QTest::newRow("HTML page, no item found")
        << "html" << ItemCreation::unreadableMessage(QStringLiteral("เพิ่มสินค้าไม่สำเร็จ")) << true;
    // A refusal with a message is a clear answer: the item was not made, so nothing is left
    // unsettled.
    QTest::newRow("refused with a message") << "refused" << "รหัสสินค้านี้ถูกใช้แล้ว" << false;
}

// A failed create leaves the whole form, the photo and the scanner as they were, ready to save
// again.
void WifiQuickAddTest::failedCreateKeepsTheForm()
{
    QFETCH(QString, peer);
    QFETCH(QString, message);
    QFETCH(bool, unsettled);
    // Registered before the page opens, since the create handler stays in place through the scan.
    failWith(*m_pc, createOp, peer);
    auto page = pageWithNewCode();
    page->setSalePrice(QStringLiteral("25"));
    app().imagePicker().next = jpeg(300);
    TestApp::await(page->_takePhoto());
    if (peer == u"off") {
        const QString address = m_pc->baseUrl();
        // The create now goes to a closed port.
        m_pc = std::make_unique<FakeShopPc>(); // the page's address now leads nowhere
        // The connection the PC program closed is given up before the save, which then finds
        // no PC program rather than a connection broken under it.
        answersTakenIn(app().context().wifiApi().mainClient(), address + QStringLiteral("probe"));
    }
    TestApp::await(page->_save());

    QCOMPARE(lastDialog().message, message);
    QCOMPARE(lastDialog().title, QStringLiteral("ตรวจสอบ"));
    QVERIFY(!page->busy());
    QVERIFY(page->detector()->isEnabled());
    // The code, the untrimmed name, the price, the unit and the photo are all kept.
    QCOMPARE(page->newItemCode(), QStringLiteral("8850001"));
    QCOMPARE(page->name(), QStringLiteral("  น้ำแร่ 1.5 ลิตร "));
    QCOMPARE(page->salePrice(), QStringLiteral("25"));
    QCOMPARE(page->unitCodeText(), QStringLiteral("PCS"));
    QVERIFY(page->hasPhoto());
    // With the PC program off, m_pc is a new fake with no recorded requests, so the check would
    // say nothing.
    if (peer != u"off")
        QVERIFY(m_pc->requestsOf(uploadOp).empty());
    // A refusal or a create that never went out leaves nothing to look for.
    QCOMPARE(app().context().state().unsettledItemCreates().contains(QStringLiteral("8850001")), unsettled);
    // Nothing, not even a lookup, follows a refused create.
    if (peer == u"refused")
        QCOMPARE(m_pc->requests().back().operation, createOp);
}

void WifiQuickAddTest::unsettledCreateMakesTheItemOnce_data()
{
    // The PC program makes the item, or not, and its answer does not tell.
    QTest::addColumn<QString>("answer");  // "slow" (answered past the time-out), "html" (status 200) or "500"
    // "at once": the handler puts the item on the shelf before it answers. "later": the test puts
    // it there only before the second save. "never": it is never put there.
    QTest::addColumn<QString>("pc");      // "at once": the item is found at once; "later": only by the next save; "never"
    QTest::addColumn<QString>("message"); // the alert after the first save; "" for the success
    QTest::addColumn<int>("creates");     // at the PC program once all is saved
    // Alert for a create that got no usable answer in time.
    const QString mayHaveIt = ItemCreation::unsettledMessage();
    const QString page500 = ItemCreation::unreadableMessage(QStringLiteral("เครื่องคอมพิวเตอร์ตอบกลับผิดพลาด (500)"));
    const QString pageHtml = ItemCreation::unreadableMessage(QStringLiteral("เพิ่มสินค้าไม่สำเร็จ"));
    QTest::newRow("answered late, the item made") << "slow" << "at once" << "" << 1;
    QTest::newRow("answered late, the item made after the app gave up") << "slow" << "later" << mayHaveIt << 1;
    QTest::newRow("HTML page with 200, the item made") << "html" << "at once" << "" << 1;
    QTest::newRow("HTML page with 200, the item found later") << "html" << "later" << pageHtml << 1;
    QTest::newRow("status 500, the item made") << "500" << "at once" << "" << 1;
    QTest::newRow("status 500, the item found later") << "500" << "later" << page500 << 1;
    // After the second save's lookup finds nothing, a second create is sent, so the PC program
    // sees two.
    QTest::newRow("answered late, never made: made again once the PC cannot be at it") << "slow" << "never" << mayHaveIt << 2;
    QTest::newRow("status 500, never made: made again") << "500" << "never" << page500 << 2;
}

// After a create whose answer does not tell, the page looks the code up before doing anything
// else. It finishes with one item, one upload and nothing left unsettled.
void WifiQuickAddTest::unsettledCreateMakesTheItemOnce()
{
    QFETCH(QString, answer);
    QFETCH(QString, pc);
    QFETCH(QString, message);
    QFETCH(int, creates);
    auto page = pageWithNewCode();
    // Installed after pageWithNewCode's scan, which found nothing. From here on, lookups read the
    // shelf.
    const Shelf shelf = shelfOn(*m_pc);
    HttpClient &client = app().context().wifiApi().mainClient();
    // The optional is dereferenced, so failure must give a reply for each of "slow", "html" and
    // "500".
    createWith(*m_pc, shelf, *FakeReply::failure(answer), pc == u"at once", &client);
    m_pc->reply(uploadOp, FakeReply::ok(nullptr));
    // A 300 ms receive time-out with a 900 ms deadline keeps a "slow" create within the test's
    // waiting time. The 20 ms recheck interval makes the lookups that follow quick.
    client.options().receiveTimeout = 300ms;
    client.options().deadline = 900ms;
    app().context().wifiApi().setRecheckInterval(20ms);
    app().imagePicker().next = jpeg(300);
    TestApp::await(page->_takePhoto());
    TestApp::await(page->_save());

    // In the "at once" rows the first save already ended in success, because the lookup after the
    // failed create found "A-8850001".
    if (!message.isEmpty()) {
        QCOMPARE(lastDialog().message, message);
        QCOMPARE(lastDialog().title, QStringLiteral("ตรวจสอบ"));
        // The form and the photo stay, with no upload yet and the code listed as unsettled.
        QCOMPARE(page->newItemCode(), QStringLiteral("8850001"));
        QVERIFY(page->hasPhoto());
        QVERIFY(m_pc->requestsOf(uploadOp).empty());
        QVERIFY(app().context().state().unsettledItemCreates().contains(QStringLiteral("8850001")));

        // Saved again: the code is read first; an item found there is the one made.
        if (pc == u"later")
            shelf->insert(QStringLiteral("8850001"));
        // Used only in the "never" rows: the second create is answered, and the item is placed on
        // the shelf.
        Json created = Json::object();
        created["ItemCode"] = "A-8850001";
        createWith(*m_pc, shelf, FakeReply::ok(created), true);
        // In the "later" rows the lookup finds the item and no create goes out. In the "never"
        // rows the lookup finds nothing, so the create is sent again.
        TestApp::await(page->_save());
    }
    // Either one create or two, as the row says.
    QCOMPARE(int(m_pc->requestsOf(createOp).size()), creates);
    QCOMPARE(lastDialog().title, QStringLiteral("เพิ่มสินค้าสำเร็จ"));
    QCOMPARE(lastDialog().message, QStringLiteral("A-8850001\nน้ำแร่ 1.5 ลิตร"));
    // The photo went once, to the item as the PC program holds it.
    const auto uploads = m_pc->requestsOf(uploadOp);
    QCOMPARE(uploads.size(), size_t(1));
    // The upload goes under the PC program's code, not the scanned one.
    QCOMPARE(uploads.front().json()["ItemCode"], Json("A-8850001"));
    QCOMPARE(page->newItemCode(), QString());
    // The unsettled set is empty once the item has been found or made.
    QVERIFY(app().context().state().unsettledItemCreates().isEmpty());
}

// Column: what happens while the second save is still waiting to learn whether the first create
// made the item.
void WifiQuickAddTest::aSaveAgainWaitsForTheFirstCreate_data()
{
    // The first create went unanswered and the PC program may still be at work on it.
    QTest::addColumn<QString>("then"); // while the next save waits
    QTest::newRow("the item is made meanwhile") << "made";
    QTest::newRow("the worker stops waiting") << "stop";
    QTest::newRow("the page closes") << "close";
    QTest::newRow("saved from the page opened anew, the item made meanwhile") << "new page";
}

// A second save after an unanswered create never sends another create while it waits. It stops
// with success once the item turns up, or silently when stopped or closed.
void WifiQuickAddTest::aSaveAgainWaitsForTheFirstCreate()
{
    QFETCH(QString, then);
    auto page = pageWithNewCode();
    const Shelf shelf = shelfOn(*m_pc);
    HttpClient &client = app().context().wifiApi().mainClient();
    // The create is never answered and is not put on the shelf, so the first save times out.
    createWith(*m_pc, shelf, FakeReply::noAnswer(), false, &client);
    client.options().receiveTimeout = 300ms;
    // The 10 s deadline leaves the second save waiting long enough for each row's action to happen
    // during it.
    client.options().deadline = 10s;
    app().context().wifiApi().setRecheckInterval(20ms);
    TestApp::await(page->_save());
    // The first save ends with the alert for an unsettled create.
    QCOMPARE(lastDialog().message, ItemCreation::unsettledMessage());

    if (then == u"new page") {
        // Another page of the run: the scan finds nothing yet, and its save looks first too.
        page = pageWithNewCode();
        // pageWithNewCode has just made lookups answer null, so the new page's scan finds nothing.
        // The shelf handler is put back so the save's lookups see the shelf.
        shelfOn(*m_pc, shelf);
        // Gives the main client its usual receive time-out for the new page's reads.
        client.options().receiveTimeout = WifiApiService::mainReceiveTimeout;
    }
    // Dialog count before the second save, used to show that "stop" and "close" add none.
    const int shown = int(app().dialogs().shown.size());
    // Not awaited, so the test can act while the save waits.
    auto saving = page->_save();
    // The waiting note and the stop button's text show while the page keeps checking the shelf.
    QTRY_COMPARE(page->busyNote(), ItemCreation::waitingNote);
    QCOMPARE(page->busyStopText(), QStringLiteral("หยุดรอ"));
    QVERIFY(page->busy());
    // Stopping the wait, leaving the page, or putting the item on the shelf each end the waiting
    // save.
    if (then == u"stop")
        page->stopWaiting();
    else if (then == u"close")
        app().navigator().replaceAll(QStringLiteral("WifiMainMenuScreen"));
    else
        shelf->insert(QStringLiteral("8850001"));
    TestApp::await(std::move(saving));
    // One create in all four rows: the second save never sent its own.
    QCOMPARE(m_pc->requestsOf(createOp).size(), size_t(1));
    QVERIFY(!page->busy());
    QVERIFY(page->busyNote().isEmpty());
    // Found on the shelf, so the save succeeds, the form clears, and the code leaves the unsettled
    // set.
    if (then == u"made" || then == u"new page") {
        QCOMPARE(lastDialog().title, QStringLiteral("เพิ่มสินค้าสำเร็จ"));
        QCOMPARE(page->newItemCode(), QString());
        QVERIFY(app().context().state().unsettledItemCreates().isEmpty());
        return;
    }
    // Nothing went and nothing is told; the form stays for the next save, which looks again.
    QCOMPARE(int(app().dialogs().shown.size()), shown);
    // The code stays unsettled, so the next save will look for the item again.
    QCOMPARE(page->newItemCode(), QStringLiteral("8850001"));
    QCOMPARE(page->name(), QStringLiteral("  น้ำแร่ 1.5 ลิตร "));
    QVERIFY(app().context().state().unsettledItemCreates().contains(QStringLiteral("8850001")));
}

// The picker is asked for a camera photo at 1600 wide and quality 90. A cancel is silent, a
// failure shows an alert, and a success can be shown and removed.
void WifiQuickAddTest::photoPicker()
{
    auto page = pageWithNewCode();
    // Resetting next makes the picker stub act as cancelled.
    app().imagePicker().next.reset(); // cancelled
    TestApp::await(page->_takePhoto());
    QVERIFY(!page->hasPhoto());
    QVERIFY(app().dialogs().shown.isEmpty());
    QCOMPARE(app().imagePicker().calls.size(), 1);
    QVERIFY(app().imagePicker().calls[0].source == ImagePicker::Source::camera);
    QCOMPARE(app().imagePicker().calls[0].maxWidth, 1600);
    QCOMPARE(app().imagePicker().calls[0].quality, 90);

    // With fail set, the picker errors and the page shows its own alert instead of keeping a
    // photo.
    app().imagePicker().fail = true;
    TestApp::await(page->_takePhoto());
    QCOMPARE(lastDialog().message, QStringLiteral("เปิดกล้องไม่สำเร็จ"));
    QVERIFY(!page->hasPhoto());

    app().imagePicker().fail = false;
    app().imagePicker().next = jpeg(100);
    TestApp::await(page->_takePhoto());
    // The photo is shown from a base64 data URL built from the JPEG bytes.
    QVERIFY(page->photoSource().startsWith(QStringLiteral("data:image/jpeg;base64,")));
    page->removePhoto();
    QVERIFY(!page->hasPhoto());
    QCOMPARE(page->photoSource(), QString());
}

void WifiQuickAddTest::viewShowsTheStates()
{
    // The main menu tile opens the page by this name.
    QVERIFY(!PageLocator::urlOf(QStringLiteral("WifiQuickAddItemScreen")).isEmpty());

    // Only the server URL is set here, with no user.
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    m_pc->reply(masterOp, FakeReply::ok(master(false)));
    m_pc->reply(lookupOp, FakeReply::ok(nullptr));
    // Collects QML warnings over the whole test, checked at its end.
    WarningGuard warnings;
    QmlHost host(app().context());
    QQuickItem *root = host.load(QStringLiteral("WifiQuickAddItemScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    // The page's state object is a child of the loaded QML root.
    auto *page = root->findChild<WifiQuickAddItemScreenState *>();
    QVERIFY(page);
    QTRY_VERIFY(page->blockMessage().has_value());
    QTRY_VERIFY(host.find("blockedView")->isVisible());
    // The blocked view shows the page's not-allowed text, and the list is hidden.
    QCOMPARE(host.find("blockMessage")->property("text").toString(), WifiQuickAddItemScreenState::notAllowedMessage);
    QVERIFY(!host.find("quickAddList")->isVisible());

    // Retry: now the shop allows it, without prices.
    m_pc->reply(masterOp, FakeReply::ok(master(true, false)));
    // Clicking retry reloads the master, and the new answer allows quick add without prices.
    QVERIFY(click(host.view(), host.find("retryButton")));
    QTRY_VERIFY(host.find("quickAddList")->isVisible());
    // Before any scan, the empty state shows and the form card stays hidden.
    QVERIFY(host.find("emptyState")->isVisible());
    QVERIFY(!host.find("formCard")->isVisible());

    TestApp::await(page->_onScan(QStringLiteral("8850001")));
    QTRY_VERIFY(host.find("formCard")->isVisible());
    QVERIFY(host.find("saveButton")->isVisible());
    // The price row is hidden because the master does not allow prices.
    QVERIFY(!host.find("priceRow")->isVisible());
    QCOMPARE(host.find("newItemCode")->property("text").toString(), QStringLiteral("รหัสสินค้า 8850001"));
    QQuickItem *units = host.find("unitDropdown");
    // The dropdown shows the unit's description, or the code when the description is empty, as for
    // BOX.
    QCOMPARE(units->property("shownText").toString(), QStringLiteral("ชิ้น"));
    page->chooseUnit(QStringLiteral("BOX"));
    QCOMPARE(units->property("shownText").toString(), QStringLiteral("BOX"));

    // Typing reaches the state; clearing the state empties the field.
    auto *nameInput = host.find("nameField")->findChild<QQuickItem *>(QStringLiteral("input"));
    // Typing into the field's inner input updates the state, and clearing the state empties the
    // field.
    QVERIFY(nameInput);
    nameInput->forceActiveFocus();
    QVERIFY(typeKeys(host.view(), QStringLiteral("tea")));
    QCOMPARE(page->name(), QStringLiteral("tea"));
    page->_clearForm();
    QCOMPARE(nameInput->property("text").toString(), QString());
    QVERIFY(!host.find("formCard")->isVisible());
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

void WifiQuickAddTest::fromTheMenuTileToASavedItem()
{
    // Signed in already: the run starts at the Wi-Fi main menu.
    signInWifi(app(), m_pc->baseUrl(), {.user = {.userCode = QStringLiteral("U01"), .firstName = QStringLiteral("สมชาย")}});
    // Replies are registered after signInWifi, so master, lookup and create all answer from this
    // test's setup.
    m_pc->reply(masterOp, FakeReply::ok(master(true, true)));
    m_pc->reply(lookupOp, FakeReply::ok(nullptr));
    Json created = Json::object();
    created["ItemCode"] = "TEA-01";
    m_pc->reply(createOp, FakeReply::ok(created));

    QQuickView window;
    window.resize(420, 900);
    // Starts the app as the real entry point does, inside this window, and returns its context.
    AppContext *context = TestApp::await(quelmar::main(app().registry(), window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Cast to the stack navigator so the current page can be read as a QML item.
    auto *nav = qobject_cast<StackNavigator *>(&context->navigator());
    auto page = [nav] { return nav->currentPage(); };
    auto child = [&](const QString &name) { return findItem(page(), name); };

    // The run begins at the Wi-Fi main menu because the user is already signed in.
    QTRY_COMPARE(page()->objectName(), QStringLiteral("WifiMainMenuScreen"));
    QTRY_VERIFY(child(QStringLiteral("menuTile09")));
    // This tile opens the quick-add page.
    QVERIFY(click(window, child(QStringLiteral("menuTile09"))));
    QTRY_COMPARE(page()->objectName(), QStringLiteral("WifiQuickAddItemScreen"));
    QQuickItem *stack = window.rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator"));
    // Waits for the push transition to end, so later clicks reach the settled page.
    QTRY_VERIFY(!stack->property("busy").toBool()); // the push transition ended
    auto *state = page()->findChild<WifiQuickAddItemScreenState *>();
    QVERIFY(state);
    // An empty block message means the master allows quick add.
    QTRY_COMPARE(state->blockMessage(), std::optional<QString>(QString()));

    // A keyboard-wedge scanner types into the focused scan field and presses Enter.
    QVERIFY(scanKeys(window, QStringLiteral("8850777")));
    // The scanner's keys and Enter lead to a lookup that finds nothing, so the code waits on the
    // form.
    QTRY_COMPARE(state->newItemCode(), QStringLiteral("8850777"));
    QTRY_VERIFY(child(QStringLiteral("formCard"))->isVisible());

    QVERIFY(click(window, child(QStringLiteral("nameField"))->findChild<QQuickItem *>(QStringLiteral("input"))));
    QVERIFY(typeKeys(window, QStringLiteral("Green tea")));
    QVERIFY(click(window, child(QStringLiteral("salePriceField"))->findChild<QQuickItem *>(QStringLiteral("input"))));
    QVERIFY(typeKeys(window, QStringLiteral("35.5")));
    QCOMPARE(state->name(), QStringLiteral("Green tea"));
    // On a loaded machine the form may still be settling: press only a ready, visible button.
    QTRY_VERIFY(!state->busy() && child(QStringLiteral("saveButton"))->isVisible()
                && child(QStringLiteral("saveButton"))->isEnabled());
    // No transition may still be running, so the click lands on the save button where it is drawn.
    QVERIFY(transitionsEnded(window.rootObject()));
    QVERIFY(click(window, child(QStringLiteral("saveButton"))));
    // Allows up to 10 s for the create on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(m_pc->requestsOf(createOp).size(), size_t(1), 10000);
    const Json body = m_pc->requestsOf(createOp).front().json();
    QCOMPARE(body["ItemName"], Json("Green tea"));
    // The typed "35.5" is sent as a number.
    QCOMPARE(body["Price"], Json(35.5));

    // The success dialog, then an empty form and the scan field ready again.
    QQuickItem *message = nullptr;
    // The success dialog shows the code the PC program returned, then the typed name.
    QTRY_VERIFY((message = findItem(window.contentItem(), QStringLiteral("dialogMessage"))) && message->isVisible());
    QCOMPARE(message->property("text").toString(), QStringLiteral("TEA-01\nGreen tea"));
    // The form clears, and focus returns to the scan field after the dialog is closed.
    QVERIFY(click(window, findItem(window.contentItem(), QStringLiteral("okButton"))));
    QTRY_COMPARE(state->name(), QString());
    QTRY_VERIFY(!child(QStringLiteral("formCard"))->isVisible());
    QTRY_VERIFY(child(QStringLiteral("scanField"))->hasActiveFocus());
}

// The class is declared in this .cpp with Q_OBJECT, so its moc output has to be included here.
QTEST_MAIN(WifiQuickAddTest)
#include "tst_wifi_quick_add.moc"
