// The receive and issue histories and the item movement against the fake cloud API: the dates
// sent and picked, the search, the totals and the administrator's rules, failures, and the
// stale-answer guard (a slow first answer arriving after a fast second one).
#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "frames.h"
#include "item_geometry.h"
#include "manual_clock.h"
#include "scroll_bar_room.h"
#include "user_input.h"

#include "answers_taken_in.h"
#include "network/api_service.h"
#include "screens/cloud/history/issue_history_screen_state.h"
#include "screens/cloud/history/item_movement_screen_state.h"
#include "screens/cloud/history/receive_history_screen_state.h"
#include "theme/app_tokens.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace quelmar;

namespace {

// The fixed time every page opens at: its day is the default from and to date of every first
// request, and its afternoon time is why picking that same day still counts as a change once.
const QDateTime openedAt(QDate(2026, 1, 14), QTime(15, 30));

// Builds one answer row carrying every field the three pages read; the spaces around the unit,
// date, supplier and operation let the tests check trimming, and a group name of brackets only is
// shown as no group.
Json line(const std::string &code, const std::string &name, double qty)
{
    Json r = Json::object();
    r["ItemCode"] = code;
    r["ItemDescription1"] = name;
    r["ItemGroupCode"] = "G1";
    r["ItemGroupName"] = "( )";
    r["UnitCode"] = " BTL ";
    r["ActualQty"] = qty;
    r["ActualDate"] = " 14/01/2026 ";
    r["OrderNumber"] = "RC-ABC-001";
    r["TotalCost"] = 1500;
    r["CostUnit"] = 12.5;
    r["TotalPrice"] = 2000;
    r["PriceUnit"] = 20;
    r["Supplier"] = " บริษัท ส่งของ ";
    r["Customer"] = "ลูกค้าทั่วไป";
    r["OperationName"] = " รับเข้า ";
    r["BalanceQty"] = 10;
    return r;
}

// Three rows: a quantity large enough for digit grouping, an empty name (the title falls back to
// the code), and a negative fractional quantity with a Thai name.
Json lines()
{
    return Json::array({line("abc-1", "Water", 1234), line("X2", "", 0), line("X3", "ชาเขียว", -2.5)});
}

// Wraps rows in a receive answer with its range text and total cost; std::nullopt leaves the data
// key out entirely, which the pages treat as no data, unlike an empty array, which is data with
// zero lines.
Json receiveCollection(std::optional<Json> data)
{
    Json c = Json::object();
    c["daterangetext"] = "14/01/2026 - 14/01/2026";
    c["totalcost"] = 1234567.891;
    if (data)
        c["data"] = *data;
    return c;
}

// Wraps rows in an issue answer with its totals; totalgrand is the figure the issue page shows,
// and removing any of these keys can make the whole answer unreadable, as the failed-load test
// does with totaldiscount.
Json issueCollection(std::optional<Json> data)
{
    Json c = Json::object();
    c["daterangetext"] = "14/01/2026 - 14/01/2026";
    c["actualqty"] = 3;
    c["totalprice"] = 10;
    c["totaldiscount"] = 0;
    c["totalgrand"] = 99.5;
    if (data)
        c["data"] = *data;
    return c;
}

// Reads one role of every row as text, with roles counted from Qt::UserRole, so role 0 is
// Qt::UserRole itself; a page with no rows gives an empty list.
template<class State>
QStringList column(State &page, int role)
{
    QStringList values;
    auto *rows = page.rows();
    for (int i = 0; i < rows->rowCount(); ++i)
        values << rows->data(rows->index(i), Qt::UserRole + role).toString();
    return values;
}

} // namespace

// Each test gets a fresh app and a fresh fake server from init, both dropped in cleanup, so
// replies and recorded requests never carry over between tests or data rows.
class CloudHistoriesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeCloudApi> m_fake;
    TestApp &app() { return *m_app; }

    /** The three pages' operations answer @p rows (the receive and issue ones in their collections). */
    void answerEveryPageWith(const Json &rows)
    {
        // The receive and issue operations answer a collection object while the movement operation
        // answers the bare array of rows.
        m_fake->reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::ok(receiveCollection(rows)));
        m_fake->reply(QStringLiteral("getIssueHistory"), FakeCloudReply::ok(issueCollection(rows)));
        m_fake->reply(QStringLiteral("getItemMovement"), FakeCloudReply::ok(rows));
    }

    // Signs in with the given user group, installs the manual clock, shows the state on the tabs
    // screen and attaches it; one request is recorded right after this returns, so attaching
    // starts the first load, and the clock must be in place before it.
    template<class State>
    std::unique_ptr<State> openPage(const QString &group = QStringLiteral("01"))
    {
        // Group 01 is the default here, and the tests treat it as the administrator's group.
        signInCloud(app(), *m_fake, {.userGroup = group});
        ManualClock::installInto(app().context(), openedAt);
        auto state = std::make_unique<State>();
        app().navigator().replaceAll(QStringLiteral("TabsScreen"));
        app().navigator().showState(state.get());
        state->attach(&app().context());
        // A load that never ends only warns, so the test carries on and its own checks report the
        // failure.
        if (!QTest::qWaitFor([&] { return !state->busy(); }, 5000))
            qWarning("the load did not end");
        return state;
    }

private Q_SLOTS:
    // Every test starts with the three operations answering the three default lines; a test that
    // needs another answer replaces the reply before opening its page.
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_fake = std::make_unique<FakeCloudApi>();
        // Without a listening local server no request could reach the fake, so the test stops
        // here.
        QVERIFY(m_fake->listenLocal());
        answerEveryPageWith(lines());
    }
    void cleanup()
    {
        // An answered dialog closes on a later turn; it finishes before the run goes.
        if (m_app)
            QTRY_VERIFY(!m_app->dialogs().isClosing());
        m_fake.reset();
        m_app.reset();
    }

    // Each _data function feeds QtTest the rows of the test of the same name.
    void openingAsksForTodayInEveryPage_data();
    void openingAsksForTodayInEveryPage();
    void receiveCardsAndTheAdministratorsRules_data();
    void receiveCardsAndTheAdministratorsRules();
    void issueShowsMoneyToEveryone();
    void movementFigures();
    void noDataAndEmptyData();
    void search_data();
    void search();
    void datePickers();
    void failedLoadKeepsWhatWasShown();
    void failedDateChangeKeepsTheRangeOfTheLinesShown_data();
    void failedDateChangeKeepsTheRangeOfTheLinesShown();
    void slowFirstAnswerAfterAFastSecondIsDropped_data();
    void slowFirstAnswerAfterAFastSecondIsDropped();
    void pagesShowCardsAndSummary_data();
    void pagesShowCardsAndSummary();
    void failedFirstLoadSaysSo_data();
    void failedFirstLoadSaysSo();
    void hugeFiguresStayInsideTheirCards();
    void longListsLeaveTheirScrollBarRoom_data();
    void longListsLeaveTheirScrollBarRoom();
    void endAndHomeShowTheLastAndFirstLineWhole_data();
    void endAndHomeShowTheLastAndFirstLineWhole();
};

void CloudHistoriesTest::openingAsksForTodayInEveryPage_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("receive") << "getReceiveHistory";
    QTest::newRow("issue") << "getIssueHistory";
    QTest::newRow("movement") << "getItemMovement";
}

// Each page's first request carries exactly three query keys in this order, both dates set to the
// opening day in dd/MM/yyyy form, the warehouse of the signed-in user, and the user's email
// header.
void CloudHistoriesTest::openingAsksForTodayInEveryPage()
{
    QFETCH(QString, operation);
    // Held through the shared base class so the same checks apply to all three page types.
    std::unique_ptr<HistoryScreenState> page;
    if (operation == u"getReceiveHistory")
        page = openPage<ReceiveHistoryScreenState>();
    else if (operation == u"getIssueHistory")
        page = openPage<IssueHistoryScreenState>();
    else
        page = openPage<ItemMovementScreenState>();
    const auto calls = m_fake->requestsOf(operation);
    QCOMPARE(calls.size(), size_t(1));
    // QStringList comparison is ordered, so the keys must also go out in this order.
    QCOMPARE(calls.front().queryKeys(), (QStringList{"warehouseCode", "fromDate", "toDate"}));
    QCOMPARE(calls.front().queryValue(QStringLiteral("fromDate")), std::optional<QString>(QStringLiteral("14/01/2026")));
    QCOMPARE(calls.front().queryValue(QStringLiteral("toDate")), std::optional<QString>(QStringLiteral("14/01/2026")));
    QCOMPARE(calls.front().queryValue(QStringLiteral("warehouseCode")), std::optional<QString>(QStringLiteral("WH01")));
    QCOMPARE(calls.front().header("X-Api-Email"), std::optional<QByteArray>("shop@example.com"));
    QCOMPARE(page->fromText(), QStringLiteral("14/01/2026"));
}

void CloudHistoriesTest::receiveCardsAndTheAdministratorsRules_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("admin");
    QTest::newRow("administrator") << "01" << true;
    QTest::newRow("other group") << "02" << false;
    QTest::newRow("no group") << "" << false;
}

// Only the two visibility flags follow the group: caption, figure and range text are worked out
// for everyone and compared in every row.
void CloudHistoriesTest::receiveCardsAndTheAdministratorsRules()
{
    QFETCH(QString, group);
    QFETCH(bool, admin);
    auto page = openPage<ReceiveHistoryScreenState>(group);
    QCOMPARE(page->showSummary(), admin);
    QCOMPARE(page->showValues(), admin);
    QCOMPARE(page->summaryCaption(), QStringLiteral("ยอดรับรวม (บาท)"));
    // The total 1234567.891 shows grouped and rounded to two decimals.
    QCOMPARE(page->summaryFigure(), QStringLiteral("1,234,567.89"));
    QCOMPARE(page->summaryRange(), QStringLiteral("วันที่ (14/01/2026 - 14/01/2026)"));
    QCOMPARE(column(*page, 0), (QStringList{"Water", "X2", "ชาเขียว"}));
    QCOMPARE(column(*page, 1), (QStringList{"abc-1", "X2", "X3"})); // a group of brackets only is no group
    // Quantities keep only the decimals they have: 1234 gains grouping, 0 stays 0 and -2.5 keeps
    // its one decimal, unlike money, which always shows two.
    QCOMPARE(column(*page, 2), (QStringList{"1,234", "0", "-2.5"}));
    QCOMPARE(column(*page, 3).front(), QStringLiteral("BTL"));
    // The value chip of a receive line is its TotalCost of 1500 with two decimals; the unit chip
    // below is CostUnit 12.5 shown as 12.50.
    QCOMPARE(column(*page, 4).front(), QStringLiteral("มูลค่า ฿ 1,500.00"));
    QCOMPARE(column(*page, 5).front(), QStringLiteral("฿ 12.50 /หน่วย"));
    QCOMPARE(column(*page, 6).front(), QStringLiteral("14/01/2026"));
    // The party of a receive line is the supplier, trimmed of its spaces.
    QCOMPARE(column(*page, 7).front(), QStringLiteral("บริษัท ส่งของ"));
}

// The issue page shows money to a non-administrator group and reads the price fields and the
// customer where the receive page reads the cost fields and the supplier.
void CloudHistoriesTest::issueShowsMoneyToEveryone()
{
    auto page = openPage<IssueHistoryScreenState>(QStringLiteral("02"));
    QVERIFY(page->showSummary());
    QVERIFY(page->showValues());
    QCOMPARE(page->summaryCaption(), QStringLiteral("ยอดรวม (บาท)"));
    // The summary is totalgrand, 99.5 shown as 99.50, not totalprice.
    QCOMPARE(page->summaryFigure(), QStringLiteral("99.50"));
    QCOMPARE(column(*page, 4).front(), QStringLiteral("มูลค่า ฿ 2,000.00"));
    QCOMPARE(column(*page, 5).front(), QStringLiteral("฿ 20.00 /หน่วย"));
    QCOMPARE(column(*page, 7).front(), QStringLiteral("ลูกค้าทั่วไป"));
}

// A bare row with only a code and a zero quantity shows what the movement page falls back to when
// fields are absent.
void CloudHistoriesTest::movementFigures()
{
    Json bare = Json::object();
    bare["ItemCode"] = "B1";
    bare["ActualQty"] = 0;
    m_fake->reply(QStringLiteral("getItemMovement"), FakeCloudReply::ok(Json::array({lines()[0], lines()[2], bare})));
    auto page = openPage<ItemMovementScreenState>();
    // Movement quantities are signed: positive and zero gain a plus, so zero shows as +0 and takes
    // the success colour, and only a negative one takes the danger colour.
    QCOMPARE(column(*page, 2), (QStringList{"+1,234", "-2.5", "+0"}));
    auto *rows = page->rows();
    QCOMPARE(rows->data(rows->index(0), Qt::UserRole + 3).value<QColor>(), QColor::fromRgba(AppTokens::success));
    QCOMPARE(rows->data(rows->index(1), Qt::UserRole + 3).value<QColor>(), QColor::fromRgba(AppTokens::danger));
    QCOMPARE(rows->data(rows->index(2), Qt::UserRole + 3).value<QColor>(), QColor::fromRgba(AppTokens::success));
    // The balance text comes from BalanceQty, which the bare row lacks, so it shows 0.
    QCOMPARE(column(*page, 4), (QStringList{"คงเหลือ 10", "คงเหลือ 10", "คงเหลือ 0"}));
    QCOMPARE(column(*page, 5), (QStringList{"รับเข้า", "รับเข้า", ""})); // no badge without an operation
    QCOMPARE(column(*page, 6).back(), QString());
}

// An answer without a data key is no data, and searching does not change that; an answer with an
// empty array is data with zero lines.
void CloudHistoriesTest::noDataAndEmptyData()
{
    m_fake->reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::ok(receiveCollection(std::nullopt)));
    auto page = openPage<ReceiveHistoryScreenState>();
    QVERIFY(!page->hasData());
    QCOMPARE(page->count(), 0);
    page->setSearchText(QStringLiteral("a"));
    QVERIFY(!page->hasData());
    m_fake->reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::ok(receiveCollection(Json::array())));
    // _load returns something TestApp::await can wait on, so the reload has finished before the
    // next check.
    TestApp::await(page->_load());
    QVERIFY(page->hasData());
    QCOMPARE(page->count(), 0);
}

void CloudHistoriesTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    // Search ignores case, matches the item code and the group code, and matches part of a Thai
    // name; order number and supplier are not searched, and the text is not trimmed, so a leading
    // space matches nothing.
    QTest::newRow("capitals find small letters") << "ABC" << QStringList{"Water"};
    QTest::newRow("group code") << "g1" << QStringList{"Water", "X2", "ชาเขียว"};
    QTest::newRow("Thai name") << "ชา" << QStringList{"ชาเขียว"};
    QTest::newRow("order number is not searched") << "RC-" << QStringList{};
    QTest::newRow("supplier is not searched") << "ส่งของ" << QStringList{};
    QTest::newRow("not trimmed") << " x2" << QStringList{};
    QTest::newRow("empty shows all") << "" << QStringList{"Water", "X2", "ชาเขียว"};
}

void CloudHistoriesTest::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    auto page = openPage<ReceiveHistoryScreenState>();
    // Setting another text first makes the tested text a real change, including the empty one, so
    // no row relies on the initial value of the search text.
    page->setSearchText(QStringLiteral("zz"));
    page->setSearchText(text);
    QCOMPARE(column(*page, 0), titles);
    // A reload empties the search and shows every line of the new answer.
    TestApp::await(page->_load());
    QCOMPARE(page->searchText(), QString());
    QCOMPARE(page->count(), 3);
}

void CloudHistoriesTest::datePickers()
{
    auto page = openPage<ItemMovementScreenState>();
    // From: the first day of the previous month (December in January), to five years ahead.
    page->pickDate(true);
    QVERIFY(page->pickerOpen());
    QCOMPARE(page->pickerFirst(), QDate(2025, 12, 1));
    // 1825 days is five years of 365 days, counted from the opening time.
    QCOMPARE(page->pickerLast(), openedAt.addDays(1825).date());
    QCOMPARE(page->pickerInitial(), QDate(2026, 1, 14));
    // An invalid QDate stands for a cancelled picker: no request goes out.
    page->closeDatePicker(QDate()); // cancelled
    QCOMPARE(m_fake->requestsOf(QStringLiteral("getItemMovement")).size(), size_t(1));
    // Today's date still reloads: the date held carries the time of opening.
    page->pickDate(true);
    page->closeDatePicker(QDate(2026, 1, 14));
    // The reload runs asynchronously, so the count is polled until the second request arrives.
    QTRY_COMPARE(m_fake->requestsOf(QStringLiteral("getItemMovement")).size(), size_t(2));
    QTRY_VERIFY(!page->busy());
    QCOMPARE(page->fromDate(), QDate(2026, 1, 14));
    // The same date again changes nothing.
    page->pickDate(true);
    page->closeDatePicker(QDate(2026, 1, 14));
    TestApp::settle(50); // a check that no request goes
    QCOMPARE(m_fake->requestsOf(QStringLiteral("getItemMovement")).size(), size_t(2));
    // To: five years back; a to date before the from date goes out as picked.
    page->pickDate(false);
    // Unlike the from picker, the to picker starts five years before the opening day.
    QCOMPARE(page->pickerFirst(), openedAt.addDays(-1825).date());
    // An earlier to date than the from date is not corrected or refused; both go out as they
    // stand.
    page->closeDatePicker(QDate(2026, 1, 2));
    QTRY_COMPARE(m_fake->requestsOf(QStringLiteral("getItemMovement")).size(), size_t(3));
    const auto last = m_fake->requestsOf(QStringLiteral("getItemMovement")).back();
    QCOMPARE(last.queryValue(QStringLiteral("fromDate")), std::optional<QString>(QStringLiteral("14/01/2026")));
    QCOMPARE(last.queryValue(QStringLiteral("toDate")), std::optional<QString>(QStringLiteral("02/01/2026")));
    // A date before the first selectable one is refused.
    page->pickDate(true);
    // This is one day before the from picker's first selectable day, the first day of the previous
    // month, so it is refused.
    page->closeDatePicker(QDate(2025, 11, 30));
    TestApp::settle(50); // a check that no request goes
    QCOMPARE(m_fake->requestsOf(QStringLiteral("getItemMovement")).size(), size_t(3));
}

void CloudHistoriesTest::failedLoadKeepsWhatWasShown()
{
    // The first load succeeds with the three default lines, giving the failure something to keep.
    auto page = openPage<ReceiveHistoryScreenState>();
    m_fake->reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::failure(QStringLiteral("ช่วงวันที่ไม่ถูกต้อง")));
    TestApp::await(page->_load());
    QCOMPARE(page->count(), 3);
    QCOMPARE(page->summaryFigure(), QStringLiteral("1,234,567.89"));
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.front().title, QStringLiteral("ผิดพลาด!"));
    // A failure reply reaches the error dialog with its text after an Exception: prefix.
    QCOMPARE(app().dialogs().shown.front().message, QStringLiteral("Exception: ช่วงวันที่ไม่ถูกต้อง"));
    QVERIFY(page->loadFailed());
    // An issue answer without its required totals fails to read: a failed load, not an answer
    // without lines ("No data available").
    Json broken = issueCollection(lines());
    broken.erase("totaldiscount");
    m_fake->reply(QStringLiteral("getIssueHistory"), FakeCloudReply::ok(broken));
    // openPage signs in again on the same app, so the dialog list still holds the first dialog.
    auto issues = openPage<IssueHistoryScreenState>();
    // The page counts as having data yet flagged as failed, so the screen can say the load failed
    // instead of showing the no-data text.
    QVERIFY(issues->hasData());
    QVERIFY(issues->loadFailed());
    QCOMPARE(issues->count(), 0);
    QCOMPARE(app().dialogs().shown.size(), 2);
    QCOMPARE(app().dialogs().shown.back().message, QStringLiteral("รูปแบบข้อมูลจากระบบคลาวด์ไม่ถูกต้อง"));
    // The next answer shows as usual.
    m_fake->reply(QStringLiteral("getIssueHistory"), FakeCloudReply::ok(issueCollection(lines())));
    TestApp::await(issues->_load());
    // A good answer after a failed one clears the failure flag and shows its lines.
    QVERIFY(!issues->loadFailed());
    QCOMPARE(issues->count(), 3);
}

void CloudHistoriesTest::failedDateChangeKeepsTheRangeOfTheLinesShown_data()
{
    QTest::addColumn<bool>("from");
    QTest::newRow("from date") << true;
    QTest::newRow("to date") << false;
}

void CloudHistoriesTest::failedDateChangeKeepsTheRangeOfTheLinesShown()
{
    QFETCH(bool, from);
    // The first load succeeds; only the pick after it meets the server error.
    auto page = openPage<ReceiveHistoryScreenState>();
    QSignalSpy ranges(page.get(), &HistoryScreenState::rangeChanged);
    // A 500 status with an HTML body is a failure that is not a cloud answer at all.
    m_fake->reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::raw(500, "<html>down</html>", "text/html"));
    page->pickDate(from);
    page->closeDatePicker(QDate(2026, 1, 5));
    QTRY_COMPARE(app().dialogs().shown.size(), 1);
    QTRY_VERIFY(!page->busy());
    // The chips, the total and the lines still belong together: those of the 14th.
    QCOMPARE(page->fromText(), QStringLiteral("14/01/2026"));
    QCOMPARE(page->toText(), QStringLiteral("14/01/2026"));
    QCOMPARE(page->count(), 3);
    QCOMPARE(page->summaryRange(), QStringLiteral("วันที่ (14/01/2026 - 14/01/2026)"));
    // rangeChanged fires once when the pick is taken and once when the failed load puts the old
    // range back.
    QCOMPARE(ranges.size(), 2); // the pick, then back
    // The failed request did carry the picked day, so the range was sent and then restored, not
    // skipped.
    QCOMPARE(m_fake->requestsOf(QStringLiteral("getReceiveHistory")).back().queryValue(from ? QStringLiteral("fromDate")
                                                                                            : QStringLiteral("toDate")),
             std::optional<QString>(QStringLiteral("05/01/2026")));
    // A later pick that loads keeps its range.
    m_fake->reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::ok(receiveCollection(Json::array({line("N1", "ใหม่", 1)}))));
    page->pickDate(from);
    page->closeDatePicker(QDate(2026, 1, 5));
    QTRY_COMPARE(page->count(), 1);
    QCOMPARE(from ? page->fromText() : page->toText(), QStringLiteral("05/01/2026"));
    QVERIFY(!page->loadFailed());
}

void CloudHistoriesTest::slowFirstAnswerAfterAFastSecondIsDropped_data()
{
    QTest::addColumn<bool>("firstFails");
    QTest::newRow("slow answer") << false;
    QTest::newRow("slow failure") << true;
}

void CloudHistoriesTest::slowFirstAnswerAfterAFastSecondIsDropped()
{
    QFETCH(bool, firstFails);
    // The first load is answered by the default reply before the handler below replaces it.
    auto page = openPage<ReceiveHistoryScreenState>();
    // The load of 14/01 is slow; the user picks 02/01 meanwhile, whose answer comes first.
    m_fake->on(QStringLiteral("getReceiveHistory"), [firstFails](const FakeCloudRequest &request) {
        if (request.queryValue(QStringLiteral("toDate")) == QStringLiteral("14/01/2026")) {
            FakeCloudReply slow = firstFails ? FakeCloudReply::failure(QStringLiteral("หมดเวลา"))
                                             : FakeCloudReply::ok(receiveCollection(Json::array({line("OLD", "ของเก่า", 1)})));
            return slow.held();
        }
        return FakeCloudReply::ok(receiveCollection(Json::array({line("NEW", "ของใหม่", 2)})));
    });
    // A second load for the opening day, whose answer the handler holds.
    page->load();
    QTRY_COMPARE(m_fake->heldCount(), 1);
    QVERIFY(page->busy());
    page->pickDate(false);
    page->closeDatePicker(QDate(2026, 1, 2));
    // The later pick's answer shows first and ends the busy state while the older answer is still
    // held.
    QTRY_COMPARE(column(*page, 0), (QStringList{"ของใหม่"}));
    QVERIFY(!page->busy());
    // The held answer, success or failure, is now delivered after the newer one.
    m_fake->releaseHeld();
    // A probe through the page's own HTTP client, then a short settle, before checking that the
    // late answer left the lines, the to date, the busy flag and the dialogs as they were.
    answersTakenIn(app().context().api().http(), m_fake->baseUrl() + QStringLiteral("probe"));
    TestApp::settle(100); // a check that the late answer changes nothing
    QCOMPARE(column(*page, 0), (QStringList{"ของใหม่"}));
    QCOMPARE(page->toText(), QStringLiteral("02/01/2026"));
    QVERIFY(!page->busy());
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudHistoriesTest::pagesShowCardsAndSummary_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("group");
    // True where the summary figure and the value chips must be visible: the receive page for the
    // administrator, the issue page for any group, and never the movement page.
    QTest::addColumn<bool>("money"); // the total and the value chips
    QTest::newRow("receive, administrator") << "ReceiveHistoryScreen" << "01" << true;
    QTest::newRow("receive, other group") << "ReceiveHistoryScreen" << "02" << false;
    QTest::newRow("issue, other group") << "IssueHistoryScreen" << "02" << true;
    QTest::newRow("movement") << "ItemMovementScreen" << "01" << false;
}

void CloudHistoriesTest::pagesShowCardsAndSummary()
{
    QFETCH(QString, view);
    QFETCH(QString, group);
    QFETCH(bool, money);
    signInCloud(app(), *m_fake, {.userGroup = group});
    // Any warning raised while the page loads, draws or is clicked fails the test at its end.
    WarningGuard guard;
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(view);
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = showLoadedPage<HistoryScreenState>(app(), root);
    QVERIFY(state);
    QTRY_VERIFY(!state->busy());
    // Each view's line card has its own object name, so the check waits for the card of the view
    // under test.
    const char *card = view == u"ItemMovementScreen" ? "movementItem"
                       : view == u"IssueHistoryScreen" ? "issueHistoryItem"
                                                        : "receiveHistoryItem";
    QTRY_VERIFY(findItem(root, QString::fromLatin1(card)));
    QVERIFY(drawn(host.view()));
    QQuickItem *summary = findItem(root, QStringLiteral("summaryFigure"));
    // A summary figure that is missing counts as not shown.
    QCOMPARE(summary != nullptr && summary->isVisible(), money);
    // A view with no value chip skips this check instead of failing it.
    if (QQuickItem *valueChip = findItem(root, QStringLiteral("valueChip")))
        QCOMPARE(valueChip->isVisible(), money);
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("toChip"))));
    QTRY_VERIFY(state->pickerOpen());
    // Closing with an invalid date cancels, so no second request follows the click.
    state->closeDatePicker(QDate());
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CloudHistoriesTest::failedFirstLoadSaysSo_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("operation");
    QTest::newRow("receive") << "ReceiveHistoryScreen" << "getReceiveHistory";
    QTest::newRow("issue") << "IssueHistoryScreen" << "getIssueHistory";
    QTest::newRow("movement") << "ItemMovementScreen" << "getItemMovement";
}

// Not "No data available" (nor an empty page) where the load failed.
void CloudHistoriesTest::failedFirstLoadSaysSo()
{
    QFETCH(QString, view);
    QFETCH(QString, operation);
    // A 503 HTML reply makes the very first load fail, before any line was ever shown.
    m_fake->reply(operation, FakeCloudReply::raw(503, "<html>down</html>", "text/html"));
    signInCloud(app(), *m_fake);
    WarningGuard guard;
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(view);
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = showLoadedPage<HistoryScreenState>(app(), root);
    QVERIFY(state);
    QTRY_VERIFY(state->loadFailed());
    QTRY_VERIFY(!state->busy());
    QQuickItem *empty = findItem(root, QStringLiteral("emptyText"));
    QVERIFY(empty);
    // The empty-list text shows the load-failed message, not the no-data one.
    QCOMPARE(empty->property("text").toString(), QStringLiteral("โหลดข้อมูลไม่สำเร็จ"));
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

// Figures near the largest number held are cut with an ellipsis: the line's quantity and value
// in its card, the range's total in the date card.
void CloudHistoriesTest::hugeFiguresStayInsideTheirCards()
{
    // The largest finite double, used for the quantity and, negated, for the line's cost and the
    // range's total.
    const double huge = 1.7976931348623157e308;
    Json big = line("H1", "น้ำดื่ม", huge);
    big["TotalCost"] = -huge;
    Json collection = receiveCollection(Json::array({big}));
    collection["totalcost"] = -huge;
    m_fake->reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::ok(collection));
    signInCloud(app(), *m_fake);
    WarningGuard guard;
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(QStringLiteral("ReceiveHistoryScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = showLoadedPage<HistoryScreenState>(app(), root);
    QVERIFY(state);
    QTRY_VERIFY(findItem(root, QStringLiteral("receiveHistoryItem")));
    QTRY_VERIFY(!state->busy());
    QVERIFY(drawn(host.view()));
    QQuickItem *card = findItem(root, QStringLiteral("receiveHistoryItem"));
    QQuickItem *surface = findItem(card, QStringLiteral("cleanListCardSurface"));
    // Each long figure must stay within the width of its card's surface; the summary must stay
    // within the date bar.
    QVERIFY(withinWidthOf(findItem(card, QStringLiteral("cardFigure")), surface));
    for (QQuickItem *chip : itemsNamed(card, QStringLiteral("valueChip")))
        QVERIFY(withinWidthOf(chip, surface));
    QVERIFY(withinWidthOf(findItem(root, QStringLiteral("summaryFigure")), findItem(root, QStringLiteral("dateRangeBar"))));
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CloudHistoriesTest::longListsLeaveTheirScrollBarRoom_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("receive") << "ReceiveHistoryScreen";
    QTest::newRow("issue") << "IssueHistoryScreen";
    QTest::newRow("movement") << "ItemMovementScreen";
}

// A range of many lines: the list's scroll bar lies over no card and no figure, at the top and
// at the end.
void CloudHistoriesTest::longListsLeaveTheirScrollBarRoom()
{
    QFETCH(QString, view);
    Json many = Json::array();
    // Forty lines with a long name and seven-digit quantities, so the list scrolls and its scroll
    // bar shows.
    for (int i = 0; i < 40; ++i)
        many.push_back(line("L" + std::to_string(i), "น้ำดื่มบรรจุขวดขนาดใหญ่พิเศษสำหรับร้านค้า", 1234567.25 + i));
    // Replaces the default three-line answers of all three operations before the page loads.
    answerEveryPageWith(many);
    signInCloud(app(), *m_fake);
    WarningGuard guard;
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(view);
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = showLoadedPage<HistoryScreenState>(app(), root);
    QVERIFY(state);
    QTRY_VERIFY(!state->busy());
    QTRY_COMPARE(findItem(root, QStringLiteral("list"))->property("count").toInt(), 40);
    QVERIFY(drawn(host.view()));
    QQuickItem *list = findItem(root, QStringLiteral("list"));
    QVERIFY(findItem(list, QStringLiteral("scrollBar"))->isVisible());
    // At the top of the list the scroll bar overlaps no card and no figure.
    QCOMPARE(coveredByScrollBar(list), QStringList());
    // The bar lies over the cards' own clear margin first: a card gives up only what it covers beyond.
    QCOMPARE(rightOf(findItem(list, QStringLiteral("cleanListCardSurface"))),
             leftOf(findItem(list, QStringLiteral("scrollBar"))));
    // Turns the wheel until the list reports its end, giving up after 200 turns so a list that
    // never reaches it fails instead of looping.
    for (int turns = 0; !list->property("atYEnd").toBool(); ++turns) {
        QVERIFY2(turns < 200, "the wheel does not reach the end of the list");
        QVERIFY(turnWheel(host.view(), list, -10));
    }
    QVERIFY(drawn(host.view()));
    QCOMPARE(coveredByScrollBar(list), QStringList());
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CloudHistoriesTest::endAndHomeShowTheLastAndFirstLineWhole_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("count");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Three views, each with 20 and 5000 lines without modifiers and 20 lines with Ctrl held, nine
    // rows in all.
    for (const char *view : {"ReceiveHistoryScreen", "IssueHistoryScreen", "ItemMovementScreen"}) {
        for (int count : {20, 5000}) {
            QTest::addRow("%s, %d lines", view, count) << QString::fromLatin1(view) << count
                                                       << Qt::KeyboardModifiers();
        }
        QTest::addRow("%s, with Ctrl", view) << QString::fromLatin1(view) << 20
                                             << Qt::KeyboardModifiers(Qt::ControlModifier);
    }
}

// End shows the last line whole inside the list, Home the first; the rows made on the way take
// their height only as the window lays them out, and lines of two heights (a long name on two
// lines) keep the list's own estimate of its length wrong until then.
void CloudHistoriesTest::endAndHomeShowTheLastAndFirstLineWhole()
{
    QFETCH(QString, view);
    QFETCH(int, count);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Json many = Json::array();
    for (int i = 0; i < count; ++i)
        many.push_back(line("L" + std::to_string(i),
                            i % 3 ? "น้ำดื่ม" : "น้ำดื่มบรรจุขวดขนาดใหญ่พิเศษสำหรับร้านค้าและร้านอาหารทั่วไป",
                            100 + i));
    answerEveryPageWith(many);
    signInCloud(app(), *m_fake);
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(view);
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = showLoadedPage<HistoryScreenState>(app(), root);
    QVERIFY(state);
    QTRY_VERIFY(!state->busy());
    QQuickItem *list = findItem(root, QStringLiteral("list"));
    QTRY_COMPARE(list->property("count").toInt(), count);
    // The keyboard into the list, past the date bar and the search field.
    for (int stop = 0; stop < 12 && !list->hasActiveFocus(); ++stop)
        QVERIFY(pressKey(host.view(), Qt::Key_Tab));
    QVERIFY(list->hasActiveFocus());

    // Returns an empty string when the row at the index exists, is visible and lies within the
    // list in scene coordinates with half a pixel of slack, or a message naming the row and both
    // spans.
    const auto wholeInside = [&](int index) {
        QQuickItem *row = nullptr;
        // itemAtIndex gives null for a row the list has not created.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
        if (!row || !row->isVisible())
            return QStringLiteral("line %1 is not made").arg(index);
        const QRectF place = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        const QRectF inside = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        if (place.top() < inside.top() - 0.5 || place.bottom() > inside.bottom() + 0.5)
            return QStringLiteral("line %1 from %2 to %3, the list from %4 to %5")
                .arg(index).arg(place.top()).arg(place.bottom()).arg(inside.top()).arg(inside.bottom());
        return QString();
    };
    // Two rounds show that End and Home still land whole after the rows on the way have taken
    // their real heights.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(pressKey(host.view(), Qt::Key_End, modifiers));
        // Two frames are drawn before the check, so the rows the jump created have been laid out.
        QVERIFY(drawn(host.view()));
        QVERIFY(drawn(host.view()));
        QCOMPARE(wholeInside(count - 1), QString());
        QVERIFY(list->property("atYEnd").toBool());
        QVERIFY(pressKey(host.view(), Qt::Key_Home, modifiers));
        QVERIFY(drawn(host.view()));
        QCOMPARE(wholeInside(0), QString());
        QVERIFY(list->property("atYBeginning").toBool());
    }
}

// Creates the application and runs every private slot in declaration order, with init and cleanup
// around each test.
QTEST_MAIN(CloudHistoriesTest)
#include "tst_cloud_histories.moc"
