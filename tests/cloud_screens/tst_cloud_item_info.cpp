// The cloud item check against the fake cloud API: the two lookups, the health verdicts, the
// failures, a second code during a lookup, scans during a slow one, the camera, and the page itself.
#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "frames.h"
#include "item_geometry.h"
#include "scan_page_window.h"
#include "user_input.h"

#include "screens/cloud/iteminfo/item_info_screen_state.h"
#include "screens/cloud/tabs_screen_state.h"
#include "theme/app_tokens.h"

#include <QQuickItem>
#include <functional>
#include <QSignalSpy>
#include <QtTest>

using namespace quelmar;

namespace {

// Builds one item answer; its price of 1234.5 is the first detail line, shown as 1,234.50, and its
// minimum stock defaults to 0.
Json item(const std::string &code, double qty, double min = 0)
{
    Json r = Json::object();
    r["ItemCode"] = code;
    r["ItemDescription1"] = "สินค้า " + code;
    r["UnitName"] = "ขวด";
    r["ItemGroupName"] = "เครื่องดื่ม";
    r["WhouseName"] = "คลังหน้าร้าน";
    r["PriceUnit"] = 1234.5;
    r["OnhandQty"] = qty;
    r["MinStock"] = min;
    return r;
}

// Builds one location row with a unit code and no unit name, so the page shows the code.
Json location(const std::string &code, const std::string &name, double qty)
{
    Json r = Json::object();
    r["ItemCode"] = code;
    r["WhouseName"] = "คลังหน้าร้าน";
    r["LocationName"] = name;
    r["OnhandQty"] = qty;
    r["UnitCode"] = "BTL";
    return r;
}

/** Answers each item by its code, with one location named after it. */
FakeCloudReply byCode(const FakeCloudRequest &request)
{
    // The code sent is trimmed before it goes into the answer, so a code typed with spaces comes
    // back bare; a request without the key answers an empty code.
    const std::string code = request.queryValue(QStringLiteral("itemCode")).value_or(QString()).trimmed().toStdString();
    return FakeCloudReply::ok(item(code, 7));
}

/** Answers a lookup by its code, holding the answer while @p slow is set. */
FakeCloudApi::Handler heldWhile(const bool &slow)
{
    // The flag is read by reference when each request arrives, so a test can turn holding off
    // before releasing the held answer and let later lookups answer at once.
    return [&slow](const FakeCloudRequest &request) {
        FakeCloudReply reply = byCode(request);
        if (slow)
            reply.held();
        return reply;
    };
}

} // namespace

class CloudItemInfoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeCloudApi> m_fake;
    TestApp &app() { return *m_app; }

    // Signs in with the default group, then shows the page state through the shared helper.
    std::unique_ptr<ItemInfoScreenState> openPage()
    {
        signInCloud(app(), *m_fake);
        return openShown<ItemInfoScreenState>(app());
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_fake = std::make_unique<FakeCloudApi>();
        QVERIFY(m_fake->listenLocal());
        // By default each item answers its code with an on-hand quantity of 7, and two locations
        // follow it.
        m_fake->on(QStringLiteral("getStockBalanceByItem"), byCode);
        m_fake->on(QStringLiteral("getStockBalanceByItemLocation"), [](const FakeCloudRequest &request) {
            // The location handler uses the code untrimmed; the page trims it before this second
            // call.
            const std::string code = request.queryValue(QStringLiteral("itemCode")).value_or(QString()).toStdString();
            // One location below zero and one at zero, so both location colours appear in one
            // answer.
            return FakeCloudReply::ok(Json::array({location(code, "ชั้น " + code, -2), location(code, "หลังร้าน", 0)}));
        });
    }
    void cleanup()
    {
        // An answered dialog closes on a later turn; it finishes before the run goes.
        if (m_app)
            QTRY_VERIFY(!m_app->dialogs().isClosing());
        m_fake.reset();
        m_app.reset();
    }

    void lookupSendsTheCodeAsTypedAndShowsItemAndLocations();
    void health_data();
    void health();
    void blankCodeClearsWithoutACall();
    void failedItemStepAlertsThenEmptiesAndFocuses_data();
    void failedItemStepAlertsThenEmptiesAndFocuses();
    void failedLocationStepAlertsThenEmptiesAndFocuses();
    void secondScanDuringALookupNeverMixesItems();
    void scansDuringASlowLookupWaitAndTheLatestIsLookedUp();
    void aBurstAcrossTheAnswerIsTheLatestScan_data();
    void aBurstAcrossTheAnswerIsTheLatestScan();
    void cameraCodeLooksUpAndCancelChangesNothing();
    void answerAfterClosingShowsNothing();
    void pageShowsEmptyStateThenTheItem();
    void everyLocationOfALongListIsReachedByScrolling();
    void aScanAsTheShellShowsThePageIsLookedUp();
};

void CloudItemInfoTest::lookupSendsTheCodeAsTypedAndShowsItemAndLocations()
{
    auto page = openPage();
    page->setCode(QStringLiteral(" 885001 "));
    TestApp::await(page->apiItemInfo());
    const auto first = m_fake->requestsOf(QStringLiteral("getStockBalanceByItem"));
    QCOMPARE(first.size(), size_t(1));
    // The item request carries the code exactly as typed, spaces included, while the location
    // request below carries it trimmed.
    QCOMPARE(first.front().queryValue(QStringLiteral("itemCode")), std::optional<QString>(QStringLiteral(" 885001 ")));
    QCOMPARE(first.front().queryValue(QStringLiteral("warehouseCode")), std::optional<QString>(QStringLiteral("WH01")));
    const auto second = m_fake->requestsOf(QStringLiteral("getStockBalanceByItemLocation"));
    QCOMPARE(second.size(), size_t(1));
    QCOMPARE(second.front().queryValue(QStringLiteral("itemCode")), std::optional<QString>(QStringLiteral("885001")));
    QVERIFY(page->hasProduct());
    QCOMPARE(page->itemCode(), QStringLiteral("885001"));
    QCOMPARE(page->qtyText(), QStringLiteral("7"));
    QCOMPARE(page->details().at(0).value, QStringLiteral("1,234.50"));
    QCOMPARE(page->details().at(1).value, QStringLiteral("ขวด"));
    QCOMPARE(page->locationCount(), 2);
    auto *rows = page->locations();
    QCOMPARE(rows->data(rows->index(0), Qt::UserRole + 2).toString(), QStringLiteral("-2"));
    // A negative location quantity takes the danger colour and a zero one the success colour.
    QCOMPARE(rows->data(rows->index(0), Qt::UserRole + 3).value<QColor>(), QColor::fromRgba(AppTokens::danger));
    QCOMPARE(rows->data(rows->index(1), Qt::UserRole + 3).value<QColor>(), QColor::fromRgba(AppTokens::success));
    QCOMPARE(rows->data(rows->index(0), Qt::UserRole + 4).toString(), QStringLiteral("BTL")); // no unit name: the code
    QVERIFY(!page->busy());
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudItemInfoTest::health_data()
{
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("min");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("icon");
    // Below zero is its own verdict; zero with a minimum is empty, between zero and the minimum is
    // low, and with no minimum a positive quantity has no label.
    QTest::newRow("empty") << 0.0 << 5.0 << AppTokens::danger << "หมด" << "error";
    QTest::newRow("low") << 3.0 << 5.0 << AppTokens::warning << "ใกล้หมด" << "warning";
    QTest::newRow("no minimum") << 3.0 << 0.0 << AppTokens::success << "" << "check_circle";
    QTest::newRow("negative") << -1.0 << 0.0 << AppTokens::danger << "ติดลบ" << "error";
}

void CloudItemInfoTest::health()
{
    QFETCH(double, qty);
    QFETCH(double, min);
    QFETCH(QRgb, colour);
    QFETCH(QString, label);
    QFETCH(QString, icon);
    m_fake->reply(QStringLiteral("getStockBalanceByItem"), FakeCloudReply::ok(item("H1", qty, min)));
    auto page = openPage();
    page->setCode(QStringLiteral("H1"));
    TestApp::await(page->apiItemInfo());
    QCOMPARE(page->healthColor(), QColor::fromRgba(colour));
    QCOMPARE(page->healthLabel(), label);
    QCOMPARE(page->healthIcon(), icon);
}

void CloudItemInfoTest::blankCodeClearsWithoutACall()
{
    auto page = openPage();
    page->setCode(QStringLiteral("A1"));
    TestApp::await(page->apiItemInfo());
    QVERIFY(page->hasProduct());
    QSignalSpy focus(page.get(), &ItemInfoScreenState::scanFieldFocusRequested);
    // Clearing the log makes the empty check below count only what the blank code sent.
    m_fake->clearLog();
    // A code of spaces only is blank: no request, the item and its locations are cleared, the
    // field empties and the scan field asks for focus once.
    page->setCode(QStringLiteral("   "));
    TestApp::await(page->apiItemInfo());
    QVERIFY(m_fake->requests().empty());
    QVERIFY(!page->hasProduct());
    QCOMPARE(page->locationCount(), 0);
    QCOMPARE(page->code(), QString());
    QCOMPARE(focus.size(), 1);
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudItemInfoTest::failedItemStepAlertsThenEmptiesAndFocuses_data()
{
    QTest::addColumn<FakeCloudReply>("reply");
    QTest::addColumn<QString>("message");
    // A refused call shows its own message, a success without data shows the format message, and a
    // 502 HTML reply shows a message carrying its status code.
    QTest::newRow("refused") << FakeCloudReply::failure(QStringLiteral("ไม่พบสินค้า")) << QStringLiteral("ไม่พบสินค้า");
    QTest::newRow("no data") << FakeCloudReply::json(Json{{"success", true}, {"message", ""}})
                             << QStringLiteral("รูปแบบข้อมูลจากระบบคลาวด์ไม่ถูกต้อง");
    QTest::newRow("server error") << FakeCloudReply::raw(502, "<html>bad gateway</html>", "text/html")
                                  << QStringLiteral("ระบบคลาวด์ตอบกลับผิดพลาด (502)");
}

void CloudItemInfoTest::failedItemStepAlertsThenEmptiesAndFocuses()
{
    QFETCH(FakeCloudReply, reply);
    QFETCH(QString, message);
    auto page = openPage();
    page->setCode(QStringLiteral("A1"));
    // A first successful lookup leaves a product on the page for the failure to clear.
    TestApp::await(page->apiItemInfo());
    m_fake->reply(QStringLiteral("getStockBalanceByItem"), reply);
    QSignalSpy focus(page.get(), &ItemInfoScreenState::scanFieldFocusRequested);
    page->setCode(QStringLiteral("ZZ"));
    TestApp::await(page->apiItemInfo());
    QCOMPARE(app().dialogs().shown.size(), 1);
    const auto &alert = app().dialogs().shown.front();
    QCOMPARE(alert.title, QStringLiteral("ตรวจสอบ!"));
    QCOMPARE(alert.color, QColor::fromRgba(AppTokens::danger));
    QVERIFY2(alert.message.contains(message), qPrintable(alert.message));
    // Unlike the history pages, the item check shows the failure text without an Exception:
    // prefix.
    QVERIFY(!alert.message.startsWith(QStringLiteral("Exception:")));
    QVERIFY(!page->hasProduct());
    QCOMPARE(page->code(), QString());
    QCOMPARE(focus.size(), 1);
}

void CloudItemInfoTest::failedLocationStepAlertsThenEmptiesAndFocuses()
{
    // The item step succeeds and only the location step fails, yet the whole product is cleared.
    m_fake->reply(QStringLiteral("getStockBalanceByItemLocation"), FakeCloudReply::failure(QStringLiteral("ระบบที่จัดเก็บขัดข้อง")));
    auto page = openPage();
    QSignalSpy focus(page.get(), &ItemInfoScreenState::scanFieldFocusRequested);
    page->setCode(QStringLiteral("A1"));
    TestApp::await(page->apiItemInfo());
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.front().title, QStringLiteral("ตรวจสอบ!"));
    QCOMPARE(app().dialogs().shown.front().message, QStringLiteral("ระบบที่จัดเก็บขัดข้อง"));
    // The failed call established nothing about the item's locations: no card is left to say so.
    QVERIFY(!page->hasProduct());
    QCOMPARE(page->locationCount(), 0);
    QCOMPARE(page->code(), QString());
    QCOMPARE(focus.size(), 1);
}

void CloudItemInfoTest::secondScanDuringALookupNeverMixesItems()
{
    auto page = openPage();
    // The first item's answer is slow; the second scan's answers come first.
    m_fake->on(QStringLiteral("getStockBalanceByItem"), [](const FakeCloudRequest &request) {
        FakeCloudReply reply = byCode(request);
        if (request.queryValue(QStringLiteral("itemCode")) == QStringLiteral("FIRST"))
            reply.held();
        return reply;
    });
    // lookup starts the lookup without waiting, so the FIRST answer stays held while the second
    // code is looked up.
    page->setCode(QStringLiteral("FIRST"));
    page->lookup();
    QTRY_COMPARE(m_fake->heldCount(), 1);
    page->setCode(QStringLiteral("SECOND"));
    TestApp::await(page->apiItemInfo());
    QCOMPARE(page->itemCode(), QStringLiteral("SECOND"));
    m_fake->releaseHeld();
    TestApp::settle(200);
    QCOMPARE(page->itemCode(), QStringLiteral("SECOND"));
    // The locations shown belong to SECOND, though two location calls are counted by the end.
    QCOMPARE(page->locationRows().front().location, QStringLiteral("ชั้น SECOND"));
    QCOMPARE(m_fake->requestsOf(QStringLiteral("getStockBalanceByItemLocation")).size(), size_t(2));
    QVERIFY(!page->busy());
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudItemInfoTest::scansDuringASlowLookupWaitAndTheLatestIsLookedUp()
{
    signInCloud(app(), *m_fake);
    const QString lookup = QStringLiteral("getStockBalanceByItem");
    bool slow = true;
    m_fake->on(lookup, heldWhile(slow));
    // Hosts the item page in its own window with a simulated scanner on its keys.
    ScanPageWindow<ItemInfoScreenState> page(app(), QStringLiteral("ItemInfoScreen"));
    QVERIFY(page.state);
    QQuickItem *field = page.find(QStringLiteral("codeField"));
    QTRY_VERIFY(field->hasActiveFocus());

    // Two more scans while the cloud takes its time: neither touches the field.
    page.keys->scan(QStringLiteral("A00050"));
    QTRY_COMPARE(m_fake->heldCount(), 1);
    QVERIFY(page.state->busy());
    page.keys->scan(QStringLiteral("A00051"));
    page.keys->scan(QStringLiteral("A00052"));
    // Scans arriving while busy neither change the field nor send a request.
    QCOMPARE(field->property("text").toString(), QStringLiteral("A00050"));
    QCOMPARE(m_fake->requestsOf(lookup).size(), size_t(1));

    // The first answer is shown, then the latest scan alone is looked up.
    QStringList shown;
    // Records each item shown, so the check below can see that the skipped middle scan never
    // appeared.
    connect(page.state, &ItemInfoScreenState::productChanged, this, [&] {
        if (page.state->hasProduct())
            shown << page.state->itemCode();
    });
    slow = false;
    m_fake->releaseHeld();
    QTRY_COMPARE(m_fake->requestsOf(lookup).size(), size_t(2));
    // After the first answer only the last of the waiting scans, A00052, is looked up; A00051 is
    // dropped.
    QCOMPARE(m_fake->requestsOf(lookup).back().queryValue(QStringLiteral("itemCode")),
             std::optional<QString>(QStringLiteral("A00052")));
    QTRY_VERIFY(!page.state->busy());
    QCOMPARE(shown, (QStringList{QStringLiteral("A00050"), QStringLiteral("A00052")}));
    QCOMPARE(field->property("text").toString(), QStringLiteral("A00052"));
    TestApp::settle(100);
    // The short settle shows that no further lookup follows.
    QCOMPARE(m_fake->requestsOf(lookup).size(), size_t(2));
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudItemInfoTest::aBurstAcrossTheAnswerIsTheLatestScan_data()
{
    // 2, 80 and 200 milliseconds between the burst's last key and the scanner's Enter.
    QTest::addColumn<int>("enterAfterMs"); // the scanner's Enter after the burst's last key
    for (const int ms : {2, 80, 200})
        QTest::addRow("Enter %d ms after the burst", ms) << ms;
}

void CloudItemInfoTest::aBurstAcrossTheAnswerIsTheLatestScan()
{
    QFETCH(int, enterAfterMs);
    signInCloud(app(), *m_fake);
    const QString lookup = QStringLiteral("getStockBalanceByItem");
    bool slow = true;
    m_fake->on(lookup, heldWhile(slow));
    ScanPageWindow<ItemInfoScreenState> page(app(), QStringLiteral("ItemInfoScreen"));
    QVERIFY(page.state);
    QQuickItem *field = page.find(QStringLiteral("codeField"));
    QTRY_VERIFY(field->hasActiveFocus());
    QStringList shown;
    connect(page.state, &ItemInfoScreenState::productChanged, this, [&] {
        if (page.state->hasProduct())
            shown << page.state->itemCode();
    });

    page.keys->scan(QStringLiteral("A00050"));
    QTRY_COMPARE(m_fake->heldCount(), 1);
    // The next scan begins while the cloud still works and ends once its answer is shown.
    page.keys->burst(QStringLiteral("A00"));
    slow = false;
    m_fake->releaseHeld();
    QTRY_COMPARE(shown, QStringList{QStringLiteral("A00050")});
    // The rest of the code comes after the first answer is shown; with the earlier keys it forms
    // one code, A00051, looked up on Enter.
    page.keys->burst(QStringLiteral("051"));
    page.keys->enter(enterAfterMs);
    QTRY_COMPARE(m_fake->requestsOf(lookup).size(), size_t(2));
    QCOMPARE(m_fake->requestsOf(lookup).back().queryValue(QStringLiteral("itemCode")),
             std::optional<QString>(QStringLiteral("A00051")));
    QTRY_COMPARE(shown, (QStringList{QStringLiteral("A00050"), QStringLiteral("A00051")}));
    QCOMPARE(field->property("text").toString(), QStringLiteral("A00051"));
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudItemInfoTest::cameraCodeLooksUpAndCancelChangesNothing()
{
    auto page = openPage();
    page->setCode(QStringLiteral("KEEP"));
    // Opening the scanner pushes the camera screen over the tabs.
    page->openScanner();
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("ScannerCameraScreen"));
    // Popping without a value is a closed camera: the typed code stays and no request goes out.
    app().navigator().pop(); // closed without a code
    QTRY_COMPARE(app().navigator().currentPage(), QStringLiteral("TabsScreen"));
    TestApp::settle(50);
    QCOMPARE(page->code(), QStringLiteral("KEEP"));
    QVERIFY(m_fake->requests().empty());
    page->openScanner();
    // Popping with a value makes it the code and looks it up.
    app().navigator().pop(QStringLiteral("885555"));
    QTRY_VERIFY(page->hasProduct());
    QCOMPARE(page->code(), QStringLiteral("885555"));
    QCOMPARE(page->itemCode(), QStringLiteral("885555"));
}

void CloudItemInfoTest::answerAfterClosingShowsNothing()
{
    // A failure whose answer is held until the page has been left.
    m_fake->reply(QStringLiteral("getStockBalanceByItem"), FakeCloudReply::failure(QStringLiteral("x")).held());
    auto page = openPage();
    page->setCode(QStringLiteral("A1"));
    page->lookup();
    QTRY_COMPARE(m_fake->heldCount(), 1);
    // Leaving for the login screen before the answer arrives.
    app().navigator().replaceAll(QStringLiteral("LoginScreen"));
    m_fake->releaseHeld();
    TestApp::settle(200);
    QVERIFY(app().dialogs().shown.isEmpty());
    // No alert is shown and the code is not emptied as a failure would otherwise do.
    QCOMPARE(page->code(), QStringLiteral("A1"));
}

void CloudItemInfoTest::pageShowsEmptyStateThenTheItem()
{
    signInCloud(app(), *m_fake);
    WarningGuard guard;
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(QStringLiteral("ItemInfoScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = showLoadedPage<ItemInfoScreenState>(app(), root);
    host.settle(100);
    QVERIFY(findItem(root, QStringLiteral("itemInfoEmpty"))->isVisible());
    // A scanner typing into the page as it opens reaches the field.
    QQuickItem *field = findItem(root, QStringLiteral("codeField"));
    QTRY_VERIFY(field->hasActiveFocus());
    // The scanner keys are typed as the page opens, and the focused field takes them.
    QVERIFY(scanKeys(host.view(), QStringLiteral("B7")));
    QTRY_VERIFY(state->hasProduct());
    host.settle(100);
    // The field keeps the focus with the code selected: the next scan replaces it.
    QVERIFY(field->hasActiveFocus());
    // After the lookup the field keeps the focus with its code selected, so the next scan's keys
    // replace it instead of adding to it.
    QCOMPARE(field->property("selectedText").toString(), QStringLiteral("B7"));
    QVERIFY(scanKeys(host.view(), QStringLiteral("C8")));
    QTRY_COMPARE(state->itemCode(), QStringLiteral("C8"));
    const auto lookups = m_fake->requestsOf(QStringLiteral("getStockBalanceByItem"));
    QCOMPARE(lookups.size(), size_t(2));
    QCOMPARE(lookups.back().queryValue(QStringLiteral("itemCode")), std::optional<QString>(QStringLiteral("C8")));
    QTRY_COMPARE(field->property("selectedText").toString(), QStringLiteral("C8"));
    host.settle(100);
    QVERIFY(findItem(root, QStringLiteral("productCard"))->isVisible());
    QCOMPARE(findItem(root, QStringLiteral("productQty"))->property("text").toString(), QStringLiteral("7"));
    // The detail lines in their order, each from its own role.
    QStringList details;
    // A std::function lets the lambda call itself; it walks children in their order, so the list
    // follows the order of the detail lines on the page.
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->objectName() == u"detailValue")
            details << item->property("text").toString();
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(root);
    // Price, unit, group and warehouse, in that order.
    QCOMPARE(details, (QStringList{"1,234.50", "ขวด", "เครื่องดื่ม", "คลังหน้าร้าน"}));
    QVERIFY(findItem(root, QStringLiteral("locationRow")));
    // The clear button empties both the field and the product.
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("clearCode"))));
    QTRY_VERIFY(!state->hasProduct());
    QCOMPARE(field->property("text").toString(), QString());
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CloudItemInfoTest::everyLocationOfALongListIsReachedByScrolling()
{
    // Three hundred locations, each named after its index and holding that index as its quantity.
    constexpr int count = 300;
    m_fake->on(QStringLiteral("getStockBalanceByItemLocation"), [](const FakeCloudRequest &request) {
        const std::string code = request.queryValue(QStringLiteral("itemCode")).value_or(QString()).toStdString();
        Json rows = Json::array();
        for (int i = 0; i < count; ++i)
            rows.push_back(location(code, "ชั้น " + std::to_string(i), i));
        return FakeCloudReply::ok(rows);
    });
    signInCloud(app(), *m_fake);
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(QStringLiteral("ItemInfoScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = showLoadedPage<ItemInfoScreenState>(app(), root);
    state->setCode(QStringLiteral("B7"));
    state->lookup();
    QTRY_VERIFY(state->hasProduct() && !state->busy());
    auto *scroller = findItem(root, QStringLiteral("itemInfoScroller"));
    QVERIFY(drawn(host.view()));
    // The card holds the room of every row; only the rows near the screen are made.
    const auto shownLocation = [&](int i) {
        // Finds the made name label with the wanted text and asks whether it shows inside the
        // scroller; a row that was never made counts as not shown.
        for (QQuickItem *name : itemsNamed(root, QStringLiteral("locationName"))) {
            if (name->property("text").toString() == QStringLiteral("ชั้น %1").arg(i))
                return shownIn(name, QStringLiteral("locationName"), scroller) != nullptr;
        }
        return false;
    };
    QVERIFY(shownLocation(0));
    // Fewer than a quarter of the rows exist at the top, and the checks below keep that true in
    // the middle and at the end.
    QVERIFY(itemsNamed(root, QStringLiteral("locationRow")).size() < count / 4);
    // The largest contentY, at which the scroller's bottom meets the end of its content.
    const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
    for (const qreal y : {end / 2, end}) {
        scroller->setProperty("contentY", y);
        QVERIFY(drawn(host.view()));
        QVERIFY(itemsNamed(root, QStringLiteral("locationRow")).size() < count / 4);
    }
    QVERIFY(shownLocation(count - 1));
    // The last row closes the card as a short list's does: its bottom stands above the card's.
    QQuickItem *section = findItem(root, QStringLiteral("locationSection"));
    QQuickItem *last = nullptr;
    // The last row is the made row lying lowest in the section.
    for (QQuickItem *row : itemsNamed(root, QStringLiteral("locationRow"))) {
        if (!last || row->mapToItem(section, QPointF()).y() > last->mapToItem(section, QPointF()).y())
            last = row;
    }
    // The last row's bottom stands exactly 16 above the section's bottom.
    QCOMPARE(section->height() - last->mapToItem(section, QPointF(0, last->height())).y(), 16.0);
}

void CloudItemInfoTest::aScanAsTheShellShowsThePageIsLookedUp()
{
    signInCloud(app(), *m_fake);
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *shell = host.load(QStringLiteral("TabsScreen"));
    QVERIFY2(shell, qPrintable(host.errors().join(u'\n')));
    // The navigator shows the tabs screen the host loaded, and the window must be exposed before
    // keys can reach it.
    app().navigator().replaceAll(QStringLiteral("TabsScreen"));
    host.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.view()));
    auto *tabs = shell->findChild<TabsScreenState *>();
    QVERIFY(tabs);
    // Choosing the item tab makes its page and moves the focus into its code field.
    tabs->select(QStringLiteral("ItemInfo"));
    QQuickItem *field = nullptr;
    // The field is looked up again on each try, since the tab's page may not exist yet at the
    // first one.
    QTRY_VERIFY((field = findItem(shell, QStringLiteral("codeField"))) && field->hasActiveFocus());
    QVERIFY(scanKeys(host.view(), QStringLiteral("K9")));
    // Exactly one lookup goes out, carrying the scanned code.
    QTRY_COMPARE(m_fake->requestsOf(QStringLiteral("getStockBalanceByItem")).size(), size_t(1));
    QCOMPARE(m_fake->requestsOf(QStringLiteral("getStockBalanceByItem")).front().queryValue(QStringLiteral("itemCode")),
             std::optional<QString>(QStringLiteral("K9")));
}

QTEST_MAIN(CloudItemInfoTest)
#include "tst_cloud_item_info.moc"
