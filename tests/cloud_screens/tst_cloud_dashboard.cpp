// The dashboard against the fake cloud API: who sees which figures, sections that load and
// fail on their own, loads overtaken by later ones or by a sign-out; the table and chart
// rules; and the real dashboard page offscreen.
#include "test_app.h"
#include "answers_taken_in.h"
#include "cloud_shell.h"
#include "frames.h"
#include "min_max_rows.h"
#include "user_input.h"

#include "config/config.h"
#include "fake_cloud_api.h"
#include "network/api_service.h"
#include "providers/app_state.h"
#include "screens/cloud/dashboard_widget_state.h"
#include "screens/cloud/sales_chart_item.h"
#include "screens/cloud/stock_limit_rules.h"
#include "screens/cloud/dashboard/stock_item_card.h"
#include "screens/cloud/stock/stock_balance_state.h"
#include "screens/cloud/tabs_screen_state.h"
#include "theme/app_tokens.h"
#include "widgets/focus/desktop_scroll.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using namespace quelmar;

namespace {

// Only the quantity varies between calls, so the first card (for example "111.00" against
// "222.00") tells which answer was applied. The other cards are fixed: "1,200.00", "2,500.50" and
// "300.00", with profit 80.25.
Json figures(double quantity)
{
    return Json{{"TotalInventQuantity", quantity}, {"TotalSaleValue", 2500.5}, {"TotalCost", 1200.0},
                {"TotalSaleToday", 300.0},         {"TotalDiscount", 0.0},    {"TotalGrossProfit", 80.25}};
}

// Months "M1", "M2" and so on, with sales of 1000 times their number. Three months sum to 6,000,
// which the page shows as its sales total.
Json months(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"month", "M" + std::to_string(i + 1)}, {"sales", 1000.0 * (i + 1)}});
    return list;
}

/** A failed answer by its kind: "html500" (an error page), "empty502" (no body), "refused" (no success). */
FakeCloudReply failedReply(const QString &kind)
{
    // An HTML page with status 500, which the client cannot read as an envelope.
    if (kind == u"html500")
        return FakeCloudReply::raw(500, "<html><body><h1>Internal Server Error</h1></body></html>", "text/html");
    if (kind == u"empty502")
        return FakeCloudReply::raw(502, QByteArray());
    // Any other kind gives a refusal envelope with a message.
    return FakeCloudReply::failure(QStringLiteral("ไม่พบข้อมูล"));
}

/** Rows of the stock balance, enough to scroll its list. */
Json stockRows(int count)
{
    // Codes run from P1000 upward, and quantities cycle from 1 to 9, so every row has stock.
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        rows.push_back(Json{{"WhouseCode", "WH01"}, {"WhouseName", "คลังหลัก"}, {"ItemCode", "P" + std::to_string(1000 + i)},
                            {"ItemDescription1", "สินค้า " + std::to_string(i)}, {"UnitName", "ชิ้น"}, {"OnhandQty", 1.0 + i % 9}});
    }
    return rows;
}

// One item of a minimum or maximum list. A1 (4 against a minimum of 10) is short by 6. B1 (50
// against a maximum of 40) is over by 10.
Json item(const char *code, double quantity, double minStock, double maxStock)
{
    return Json{{"ItemCode", code}, {"ItemDescription", std::string("สินค้า ") + code}, {"Quantity", quantity},
                {"MinStock", minStock}, {"MaxStock", maxStock}, {"ItemGroupName", "เครื่องดื่ม"}};
}

// Gives an empty list when no summary has been written.
QStringList cardValues(const AppState &state)
{
    QStringList values;
    for (const DashboardSummaryCardModel &card : state.dashboard().dashboardSummary().value_or(DashboardCards()))
        values << card.value;
    return values;
}

/** The drawn items named @p name under @p root (view delegates included), top first. */
QList<QQuickItem *> shownItems(QQuickItem *root, const QString &name)
{
    // An invisible item is skipped along with everything under it, so rows inside a hidden layout
    // are not counted.
    QList<QQuickItem *> found;
    // The visitor is held in a std::function so that the lambda can call itself.
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (item->objectName() == name)
            found << item;
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(root);
    // The items are sorted by the top of each in the window, which gives the on-screen order
    // whatever the item tree's order is.
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

/** Where @p item stands, in the coordinates of @p frame. */
QRectF boxIn(const QQuickItem *frame, const QQuickItem *item)
{
    return frame->mapRectFromItem(item, QRectF(0, 0, item->width(), item->height()));
}

/** The items of a minimum or maximum list; none loaded counts as empty. */
size_t countOf(const std::optional<MinMaxList> &items)
{
    // None loaded counts as zero items.
    return items ? items->size() : 0;
}

/** What the dashboard shows, section by section: the key figures, the sales total and chart, and
 *  each table's count line, its empty text and the codes of its rows on screen. */
QStringList shownSections(QQuickItem *root)
{
    // Gives twelve entries: four card entries written as "value / title", the total, the chart (or
    // its notice), and then, for each table, its count line, its empty text or "<rows>", and the
    // codes of its rows.
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        QQuickItem *card = findItem(root, QStringLiteral("kpiCard%1").arg(i));
        // A card that is missing or hidden is written as "<no card>", so its absence shows up in
        // the comparison.
        shown << (card && card->isVisible() ? findItem(card, QStringLiteral("kpiValue"))->property("text").toString() + QStringLiteral(" / ")
                                                  + findItem(card, QStringLiteral("kpiTitle"))->property("text").toString()
                                            : QStringLiteral("<no card>"));
    }
    QQuickItem *total = findItem(root, QStringLiteral("salesTotal"));
    shown << (total->isVisible() ? total->property("text").toString() : QStringLiteral("<no total>"));
    QQuickItem *chart = findItem(root, QStringLiteral("salesChart"));
    // A hidden chart is described by the notice text shown in its place.
    shown << (chart->isVisible() ? QStringLiteral("chart of %1 months").arg(chart->property("months").toList().size())
                                 : findItem(root, QStringLiteral("chartNotice"))->property("text").toString());
    for (const char *name : {"minTable", "maxTable"}) {
        QQuickItem *table = findItem(root, QString::fromLatin1(name));
        QQuickItem *empty = findItem(table, QStringLiteral("emptyText"));
        shown << findItem(table, QStringLiteral("itemCount"))->property("text").toString()
              << (empty->isVisible() ? empty->property("text").toString() : QStringLiteral("<rows>"));
        QStringList codes;
        for (QQuickItem *row : shownItems(table, QStringLiteral("tableRow")))
            codes << row->property("code").toString();
        shown << codes.join(u' ');
    }
    return shown;
}

/** The page the cloud shell shows in its body. */
QQuickItem *shellPage(QQuickItem *shell)
{
    // The page is the item of the shell's loader. It is null until the loader has made one.
    QQuickItem *loader = findItem(shell, QStringLiteral("pageLoader"));
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

/** How far @p notches of the wheel over @p flickable move it, once it rests. */
qreal wheelMoves(QQuickWindow &window, QQuickItem *flickable, int notches)
{
    // Gives NaN in place of a distance when the wheel could not be turned, no frame was drawn, or
    // the list did not come to rest.
    const qreal before = flickable->property("contentY").toReal();
    if (!turnWheel(window, flickable, notches) || !drawn(window) || !atRest(flickable))
        return qQNaN();
    const qreal after = flickable->property("contentY").toReal();
    TestApp::settle(100); // a check that nothing moves on after the notches
    // A list still moving 100 ms after coming to rest also gives NaN. This catches a flick that
    // runs on past the notches.
    return flickable->property("contentY").toReal() == after ? after - before : qQNaN();
}

/** Why the sales card's total does not stand clear of its title, or nothing when it does. */
QString totalOverTitle(QQuickItem *root)
{
    QQuickItem *card = findItem(root, QStringLiteral("stockChart"));
    // The inner area is the card less 20 on each side. The figures must lie wholly inside it.
    const QRectF inside = boxIn(card, card).adjusted(20, 20, -20, -20);
    QString problems;
    for (const char *figureName : {"salesTotalCaption", "salesTotal"}) {
        QQuickItem *figure = findItem(card, QString::fromLatin1(figureName));
        const QRectF painted = boxIn(card, figure);
        // The problems are collected as text, so the failure message names every overlap at once.
        // An empty result means the layout is as expected.
        if (!figure->isVisible() || !inside.contains(painted))
            problems += QStringLiteral("%1 not shown inside the card; ").arg(QString::fromLatin1(figureName));
        for (const char *titleName : {"chartTitle", "chartSubtitle"}) {
            QQuickItem *title = findItem(card, QString::fromLatin1(titleName));
            // Both the caption and the total must keep clear of the chart's title and of its
            // subtitle.
            if (boxIn(card, title).intersects(painted))
                problems += QStringLiteral("%1 over %2; ").arg(QString::fromLatin1(figureName), QString::fromLatin1(titleName));
        }
    }
    return problems;
}

} // namespace

class CloudDashboardTest : public QObject
{
    Q_OBJECT

private:
    // A fresh app and fake are made for each test function by init. cleanup destroys the fake
    // first.
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeCloudApi> m_cloud;
    TestApp &app() { return *m_app; }

    // Signs in through the Config calls, each awaited. It stores the company email, user u1 with
    // the given group and key, and warehouse WH01 "คลังหลัก". The tests later expect these on the
    // requests and as the page title.
    void signIn(const char *group)
    {
        ApiCompanyModel company;
        company.email = QStringLiteral("shop@example.com");
        TestApp::await(Config::setCompanyRegister(app().context(), company));
        ApiUserModel user;
        user.userCode = QStringLiteral("u1");
        user.userGroupCode = QString::fromLatin1(group);
        user.apiKey = QStringLiteral("key-1");
        TestApp::await(Config::setUserSignedIn(app().context(), user));
        TestApp::await(Config::setWarehouseActive(app().context(), ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหลัก")}));
    }
    // Good answers for all four dashboard operations. Tests override single operations after
    // calling this.
    void answerEverything()
    {
        m_cloud->reply(QStringLiteral("getDashboard"), FakeCloudReply::ok(figures(150)));
        m_cloud->reply(QStringLiteral("getMonthlySales"), FakeCloudReply::ok(months(3)));
        m_cloud->reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(Json::array({item("A1", 4, 10, 0)})));
        m_cloud->reply(QStringLiteral("getMaxStock"), FakeCloudReply::ok(Json::array({item("B1", 50, 0, 40)})));
    }
    /** The dashboard page on top of the shell, as the shell opens it. */
    std::unique_ptr<DashboardWidgetState> openDashboard()
    {
        // The page is shown on the shell before it is attached, so it counts as shown when it
        // starts loading.
        auto page = std::make_unique<DashboardWidgetState>();
        app().navigator().replaceAll(QStringLiteral("TabsScreen"));
        app().navigator().showState(page.get());
        page->attach(&app().context());
        return page;
    }
    /** The dashboard page of a @p size window with its minimum and maximum lists loaded. */
    DashboardWidgetState *loadTables(QmlHost &host, Json low, Json high)
    {
        m_cloud->reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(std::move(low)));
        m_cloud->reply(QStringLiteral("getMaxStock"), FakeCloudReply::ok(std::move(high)));
        // Marking the dashboard loaded keeps a page that is shown from starting every section by
        // itself; only loadMinMax below runs.
        app().state().dashboard().setDashboardLoaded(true); // the lists alone
        QQuickItem *root = host.load(QStringLiteral("MainScreen"));
        if (!root)
            return nullptr;
        // The dashboard state is looked up inside the loaded MainScreen page and shown as the
        // shell's body before its lists are asked for.
        auto *state = root->findChild<DashboardWidgetState *>();
        app().navigator().replaceAll(QStringLiteral("TabsScreen"));
        app().navigator().showState(state);
        state->loadMinMax();
        return state;
    }
    /** The dashboard page of @p root shown, then each section loaded by its own button's call. */
    DashboardWidgetState *loadEverySection(QQuickItem *page)
    {
        auto *state = page ? page->findChild<DashboardWidgetState *>() : nullptr;
        if (!state)
            return nullptr;
        app().navigator().showState(state);
        // Each section's own load is called, as its button would, instead of relying on the page's
        // first load.
        state->loadSummary();
        state->loadChart();
        state->loadMinMax();
        return state;
    }
    /** The cloud shell in @p host with its dashboard shown and every section loaded; null when
     *  it did not come (the reason in the host's errors, or a section still loading). */
    QQuickItem *shellWithLoadedDashboard(QmlHost &host)
    {
        app().state().dashboard().setDashboardLoaded(true); // loaded here, once the page is shown
        QQuickItem *root = loadShownShell(app(), host);
        // Waits up to qWaitFor's default time for the loader to hold a page that contains the
        // dashboard state.
        const bool shown = root && QTest::qWaitFor([root] {
            return shellPage(root) && shellPage(root)->findChild<DashboardWidgetState *>();
        });
        DashboardWidgetState *state = shown ? loadEverySection(shellPage(root)) : nullptr;
        const bool loaded = state && QTest::qWaitFor([state] {
            // Waits until every section has loaded and none is still loading. A section that
            // failed keeps this false.
            return state->summaryLoaded() && state->chartLoaded() && state->minMaxLoaded() && allSettled(*state);
        });
        // A window that could not be drawn also gives null.
        return loaded && drawn(host.view()) ? root : nullptr;
    }
    /** The shell's stock balance page, shown and loading; null when it did not come. */
    QQuickItem *showStockBalance(QQuickItem *root)
    {
        // Switches the shell's tab and waits for the loader to hold the StockBalance page.
        root->findChild<TabsScreenState *>()->select(QStringLiteral("StockBalance"));
        if (!QTest::qWaitFor([root] { return shellPage(root) && shellPage(root)->objectName() == u"StockBalance"; }))
            return nullptr;
        // showLoadedPage shows the page's state as the body and calls its load() again.
        return showLoadedPage<StockBalanceState>(app(), shellPage(root)) ? shellPage(root) : nullptr;
    }
    static bool allSettled(const DashboardWidgetState &page)
    {
        // True only when none of the three sections is loading.
        return !page.loadingSummary() && !page.loadingChart() && !page.loadingMinMax();
    }

private Q_SLOTS:
    void init()
    {
        // The base URL is set once here. The credentials the requests carry come from signIn.
        m_app = std::make_unique<TestApp>();
        m_cloud = std::make_unique<FakeCloudApi>();
        QVERIFY(m_cloud->listenLocal());
        app().context().api().setBaseUrl(m_cloud->baseUrl());
    }
    void cleanup()
    {
        // The fake is destroyed before the app that holds the client.
        m_cloud.reset();
        m_app.reset();
    }

    void administratorSeesEveryFigure();
    void otherUsersSeeNoMoneyFigures();
    void secondOpeningInTheSameSignInCallsNothing();
    void aFailingSectionShowsItsOwnFailure_data();
    void aFailingSectionShowsItsOwnFailure();
    void failedMaximumKeepsTheMinimumList();
    void slowFirstLoadOvertakenByARefreshIsDropped();
    void loadsRunningAtSignOutWriteNothing();
    void reloadRefreshesOnlyLoadedSections();

    void stockLimitRows_data();
    void stockLimitRows();
    void chartScale_data();
    void chartScale();
    void monthLabels_data();
    void monthLabels();
    void compactAxisTexts_data();
    void compactAxisTexts();

    void axisLabelsNameTheirGridLine_data();
    void axisLabelsNameTheirGridLine();
    void monthLabelsNeverOverlap_data();
    void monthLabelsNeverOverlap();

    void realPageShowsTheSections();
    void failedRefreshKeepsWhatWasShown_data();
    void failedRefreshKeepsWhatWasShown();
    void tablesTellLoadingFromAnEmptyList();
    void longListReloads_data();
    void longListReloads();
    void wheelMovesAsOnTheStockBalance();
    void salesTotalStandsBesideItsTitleAfterEveryLoad();
    void longListsMakeOnlyTheRowsOnScreen_data();
    void longListsMakeOnlyTheRowsOnScreen();
    void longTextsStayInsideTheCard_data();
    void longTextsStayInsideTheCard();
    void monthLabelsStayInsideTheChart_data();
    void monthLabelsStayInsideTheChart();
};

void CloudDashboardTest::administratorSeesEveryFigure()
{
    signIn("01");
    answerEverything();
    auto page = openDashboard();
    // QTRY polls until all three sections report loaded, and then until none is still loading.
    QTRY_VERIFY(page->summaryLoaded() && page->chartLoaded() && page->minMaxLoaded());
    QTRY_VERIFY(allSettled(*page));
    QVERIFY(app().dialogs().shown.isEmpty());
    QVERIFY(app().state().dashboard().isDashboardLoaded());
    // Card order: quantity, cost, total sale value, today's sales. 150 comes from figures(150),
    // and TotalCost 1200 comes before TotalSaleValue 2500.5.
    QCOMPARE(cardValues(app().state()), (QStringList{"150.00", "1,200.00", "2,500.50", "300.00"}));
    QCOMPARE(app().state().dashboard().dashboardSummary()->back().title, QStringLiteral("เบิก/ขายวันนี้ \nกำไร : 80.25"));
    QCOMPARE(app().state().dashboard().monthlySales().size(), 3);
    // The minimum list is kept in dashboardMix and the maximum list in dashboardMax.
    QCOMPARE(app().state().dashboard().dashboardMix()->front().itemCode, std::optional<QString>(QStringLiteral("A1")));
    QCOMPARE(app().state().dashboard().dashboardMax()->front().quantity, 50.0);
    // The page hands the lists to its view as rows already worked out.
    QCOMPARE(page->minLines().front().code, QStringLiteral("A1"));
    // Quantities in the page's rows are written as whole numbers, so 50.0 becomes "50".
    QCOMPARE(page->maxLines().front().quantityText, QStringLiteral("50"));
    QCOMPARE(page->summaryCards()->rowCount(), 4);
    // Each of the four operations is called exactly once, with the active warehouse and the
    // signed-in credentials.
    for (const char *op : {"getDashboard", "getMonthlySales", "getMinStock", "getMaxStock"}) {
        const auto sent = m_cloud->requestsOf(QString::fromLatin1(op));
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent.front().queryValue(QStringLiteral("warehouseCode")), std::optional<QString>(QStringLiteral("WH01")));
        QCOMPARE(sent.front().header("X-Api-Email"), std::optional<QByteArray>("shop@example.com"));
        QCOMPARE(sent.front().header("X-Api-Key"), std::optional<QByteArray>("key-1"));
    }
    // The page's title is the active warehouse's name.
    QCOMPARE(page->title(), QStringLiteral("คลังหลัก"));
    QVERIFY(page->isAdmin());
}

void CloudDashboardTest::otherUsersSeeNoMoneyFigures()
{
    // Group "02" is not the administrator.
    signIn("02");
    answerEverything();
    auto page = openDashboard();
    QTRY_VERIFY(page->summaryLoaded() && page->chartLoaded() && page->minMaxLoaded());
    // For this user the money sections are never asked for, yet they count as loaded. Only the
    // minimum and maximum lists are fetched.
    QVERIFY(m_cloud->requestsOf(QStringLiteral("getDashboard")).empty());
    QVERIFY(m_cloud->requestsOf(QStringLiteral("getMonthlySales")).empty());
    QCOMPARE(cardValues(app().state()), (QStringList{"--", "--", "--", "--"}));
    // No sales are stored, so there is nothing for a chart.
    QVERIFY(app().state().dashboard().monthlySales().isEmpty());
    QCOMPARE(countOf(app().state().dashboard().dashboardMix()), size_t(1));
    QCOMPARE(countOf(app().state().dashboard().dashboardMax()), size_t(1));
    QVERIFY(!page->isAdmin());
}

void CloudDashboardTest::secondOpeningInTheSameSignInCallsNothing()
{
    // The first opening loads everything and marks the dashboard loaded for this sign-in.
    signIn("01");
    answerEverything();
    {
        // The inner scope destroys the first page before the second one opens.
        auto first = openDashboard();
        QTRY_VERIFY(first->minMaxLoaded() && allSettled(*first));
    }
    // The log is cleared so that the checks below see only what the second opening sends.
    m_cloud->clearLog();
    auto again = openDashboard();
    TestApp::settle(100); // the first frame has passed: nothing may start
    QVERIFY(m_cloud->requests().empty());
    // The new page has loaded none of its own sections, though the figures are still held in the
    // state from before.
    QVERIFY(!again->summaryLoaded() && !again->chartLoaded() && !again->minMaxLoaded());
    // A reload with nothing loaded completes at once.
    TestApp::await(again->_reloadLoaded());
    QVERIFY(m_cloud->requests().empty());
    // The reload that had nothing to do leaves no reloading flag set.
    QVERIFY(!again->reloading());
}

void CloudDashboardTest::aFailingSectionShowsItsOwnFailure_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("failedSection");
    // Sections are numbered 0 for the key figures, 1 for sales and 2 for the minimum and maximum
    // lists. Each row fails one operation and expects that section's message.
    QTest::newRow("key figures") << "getDashboard" << DashboardWidgetState::summaryFailedMessage << 0;
    QTest::newRow("sales") << "getMonthlySales" << DashboardWidgetState::chartFailedMessage << 1;
    QTest::newRow("minimum") << "getMinStock" << DashboardWidgetState::minMaxFailedMessage << 2;
}

void CloudDashboardTest::aFailingSectionShowsItsOwnFailure()
{
    QFETCH(QString, operation);
    QFETCH(QString, message);
    QFETCH(int, failedSection);
    signIn("01");
    answerEverything();
    // Only this operation fails, with an HTML 500. The other three answer normally.
    m_cloud->reply(operation, FakeCloudReply::raw(500, "<html>oops</html>", "text/html"));
    auto page = openDashboard();
    QTRY_VERIFY(allSettled(*page) && app().state().dashboard().isDashboardLoaded() && !app().dialogs().shown.isEmpty());
    QTRY_VERIFY(allSettled(*page));
    // One failure gives exactly one dialog, titled "ล้มเหลว", with the failed section's own
    // message.
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.first().title, QStringLiteral("ล้มเหลว"));
    QCOMPARE(app().dialogs().shown.first().message, message);
    const bool loaded[] = {page->summaryLoaded(), page->chartLoaded(), page->minMaxLoaded()};
    // Only the failed section is left unloaded; the other two load on their own.
    for (int section = 0; section < 3; ++section)
        QCOMPARE(loaded[section], section != failedSection);
}

void CloudDashboardTest::failedMaximumKeepsTheMinimumList()
{
    signIn("02");
    answerEverything();
    // The maximum list is refused after the minimum list has answered.
    m_cloud->reply(QStringLiteral("getMaxStock"), FakeCloudReply::failure(QStringLiteral("no")));
    auto page = openDashboard();
    QTRY_VERIFY(!app().dialogs().shown.isEmpty() && allSettled(*page));
    // The section counts as not loaded, but the minimum list already received is kept. The maximum
    // list stays empty or none, both of which count as zero.
    QVERIFY(!page->minMaxLoaded());
    QCOMPARE(countOf(app().state().dashboard().dashboardMix()), size_t(1));
    QCOMPARE(countOf(app().state().dashboard().dashboardMax()), size_t(0));
    QCOMPARE(app().dialogs().shown.first().message, DashboardWidgetState::minMaxFailedMessage);
}

void CloudDashboardTest::slowFirstLoadOvertakenByARefreshIsDropped()
{
    signIn("01");
    answerEverything();
    // The first request is held and answers with old figures; the next answers at once.
    int calls = 0;
    // The handler counts calls. The first answer (111) is held back, and every later one (222)
    // answers at once.
    m_cloud->on(QStringLiteral("getDashboard"), [&calls](const FakeCloudRequest &) {
        return ++calls == 1 ? FakeCloudReply::ok(figures(111)).held() : FakeCloudReply::ok(figures(222));
    });
    auto page = openDashboard();
    // This waits until the first request is held, with the page still loading its summary.
    QTRY_COMPARE(m_cloud->heldCount(), 1);
    QVERIFY(page->loadingSummary());
    // A second load of the summary is awaited directly. It answers at once and writes 222.
    TestApp::await(page->_loadSummary());
    QCOMPARE(cardValues(app().state()).first(), QStringLiteral("222.00"));
    QVERIFY(page->summaryLoaded());
    // The summary is no longer loading even though the first request has not answered yet.
    QVERIFY(!page->loadingSummary());

    // Now the old answer with 111 is let through.
    m_cloud->releaseHeld();
    QTRY_COMPARE(m_cloud->heldCount(), 0);
    answersTakenIn(app().context().api().http(), m_cloud->baseUrl() + QStringLiteral("probe"));
    TestApp::settle(100); // the late answer has arrived: a check that it changes nothing
    // The late answer is dropped: the first card stays at 222 and no dialog appears.
    QCOMPARE(cardValues(app().state()).first(), QStringLiteral("222.00"));
    QVERIFY(!page->loadingSummary());
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudDashboardTest::loadsRunningAtSignOutWriteNothing()
{
    signIn("01");
    answerEverything();
    // The minimum list and the sales are held back. The key figures answer at once, and the
    // maximum list is asked for only after the minimum list answers.
    m_cloud->reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(Json::array({item("A1", 4, 10, 0)})).held());
    m_cloud->reply(QStringLiteral("getMonthlySales"), FakeCloudReply::ok(months(3)).held());
    auto page = openDashboard();
    // Two held requests: minimum stock and monthly sales.
    QTRY_COMPARE(m_cloud->heldCount(), 2);
    // Sign-out and the next user's sign-in while the answers are on their way.
    resetDashboard(app().state());
    // The next user is not an administrator, so a late sales answer would be out of place for them
    // as well.
    signIn("02");
    m_cloud->releaseHeld();
    QTRY_COMPARE(m_cloud->heldCount(), 0);
    answersTakenIn(app().context().api().http(), m_cloud->baseUrl() + QStringLiteral("probe"));
    TestApp::settle(100); // a check that the late answers write nothing
    // The late minimum list and sales are not written for the new user.
    QCOMPARE(countOf(app().state().dashboard().dashboardMix()), size_t(0));
    QVERIFY(app().state().dashboard().monthlySales().isEmpty());
    // The maximum list is never asked for, because the minimum answer it waits on came after the
    // sign-out.
    QVERIFY(m_cloud->requestsOf(QStringLiteral("getMaxStock")).empty());
    QVERIFY(app().dialogs().shown.isEmpty());
}

void CloudDashboardTest::reloadRefreshesOnlyLoadedSections()
{
    signIn("01");
    answerEverything();
    // Sales are refused on the first opening, so the chart section stays unloaded.
    m_cloud->reply(QStringLiteral("getMonthlySales"), FakeCloudReply::failure(QStringLiteral("no")));
    auto page = openDashboard();
    QTRY_VERIFY(!app().dialogs().shown.isEmpty() && allSettled(*page) && page->minMaxLoaded());
    m_cloud->clearLog();
    // A new quantity of 333 shows whether the reload's figures were applied.
    m_cloud->reply(QStringLiteral("getDashboard"), FakeCloudReply::ok(figures(333)));
    // The reload asks again only for the sections that had loaded: the key figures and the lists.
    // The failed sales section is left out.
    TestApp::await(page->_reloadLoaded());
    QVERIFY(m_cloud->requestsOf(QStringLiteral("getMonthlySales")).empty());
    QCOMPARE(m_cloud->requestsOf(QStringLiteral("getDashboard")).size(), size_t(1));
    // The maximum list is asked for once, after the minimum list.
    QCOMPARE(m_cloud->requestsOf(QStringLiteral("getMaxStock")).size(), size_t(1));
    QCOMPARE(cardValues(app().state()).first(), QStringLiteral("333.00"));
    QVERIFY(!page->reloading());
}

void CloudDashboardTest::stockLimitRows_data()
{
    QTest::addColumn<bool>("isMin");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("minStock");
    QTest::addColumn<double>("maxStock");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("severity");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QString>("threshold");
    // Severity is the shortage as a share of the minimum: 10 - 4 = 6 and 6 / 10 = 0.6.
    QTest::newRow("min short by 6") << true << 4.0 << 10.0 << 0.0 << "StockStatus.low" << 0.6 << "ขาด 6" << "min 10";
    QTest::newRow("min reached") << true << 10.0 << 10.0 << 0.0 << "StockStatus.low" << 0.0 << "ถึงจุดสั่งซื้อ" << "min 10";
    // A minimum of 0 with nothing left counts as low with full severity. With some stock it is
    // normal.
    QTest::newRow("min 0, nothing left") << true << 0.0 << 0.0 << 0.0 << "StockStatus.low" << 1.0 << "ถึงจุดสั่งซื้อ" << "min 0";
    QTest::newRow("min 0, some left") << true << 3.0 << 0.0 << 0.0 << "StockStatus.normal" << 0.0 << "ถึงจุดสั่งซื้อ" << "min 0";
    // With -5 in stock the shortage is 15, but severity is capped at 1.
    QTest::newRow("below zero") << true << -5.0 << 10.0 << 0.0 << "StockStatus.low" << 1.0 << "ขาด 15" << "min 10";
    // A stock of 7.3 is short by 2.7, giving severity 0.27. The text drops the fraction and says
    // 2.
    QTest::newRow("fraction dropped") << true << 7.3 << 10.0 << 0.0 << "StockStatus.low" << 0.27 << "ขาด 2" << "min 10";
    // Over-stock is a share of the maximum: 10 / 40 = 0.25. At 100 the excess of 60 gives 1.5,
    // which is capped at 1.
    QTest::newRow("max over by 10") << false << 50.0 << 0.0 << 40.0 << "StockStatus.over" << 0.25 << "เกิน 10" << "max 40";
    QTest::newRow("max far over") << false << 100.0 << 0.0 << 40.0 << "StockStatus.over" << 1.0 << "เกิน 60" << "max 40";
    QTest::newRow("max reached") << false << 40.0 << 0.0 << 40.0 << "StockStatus.over" << 0.0 << "ถึงเพดาน" << "max 40";
    QTest::newRow("under max") << false << 30.0 << 0.0 << 40.0 << "StockStatus.normal" << 0.0 << "ถึงเพดาน" << "max 40";
    // A maximum of 0 or below: over for any quantity from it up, with an empty bar.
    QTest::newRow("max 0, some in stock") << false << 25.0 << 0.0 << 0.0 << "StockStatus.over" << 0.0 << "เกิน 25" << "max 0";
    // With a maximum of 0, no stock still counts as over, but stock below zero is normal.
    QTest::newRow("max 0, none in stock") << false << 0.0 << 0.0 << 0.0 << "StockStatus.over" << 0.0 << "ถึงเพดาน" << "max 0";
    QTest::newRow("max 0, below zero") << false << -3.0 << 0.0 << 0.0 << "StockStatus.normal" << 0.0 << "ถึงเพดาน" << "max 0";
    // With a maximum of -5 and no stock, the quantity is over by 5.
    QTest::newRow("max below zero") << false << 0.0 << 0.0 << -5.0 << "StockStatus.over" << 0.0 << "เกิน 5" << "max -5";
}

void CloudDashboardTest::stockLimitRows()
{
    QFETCH(bool, isMin);
    QFETCH(double, quantity);
    QFETCH(double, minStock);
    QFETCH(double, maxStock);
    QFETCH(QString, status);
    QFETCH(double, severity);
    QFETCH(QString, delta);
    QFETCH(QString, threshold);
    ApiMinMaxModel model;
    model.quantity = quantity;
    model.minStock = minStock;
    model.maxStock = maxStock;
    // describe works out a row's status, severity, texts and bar colour from the quantity and the
    // limit that isMin selects.
    const StockLimitRow row = StockLimitRules::describe(model, isMin);
    QCOMPARE(toString(row.status), status);
    // Severity is compared within 1e-9 because values such as 2.7 / 10 are not exact in floating
    // point.
    QVERIFY2(qAbs(row.severity - severity) < 1e-9, qPrintable(QString::number(row.severity)));
    QCOMPARE(row.deltaText, delta);
    QCOMPARE(row.thresholdText, threshold);
    if (isMin) {
        // A minimum row's bar colour follows shortageColor of its severity. Maximum rows always
        // use one fixed colour, the same one shortageColor gives at 0.
        QCOMPARE(row.barColor, StockLimitRules::shortageColor(severity));
    } else {
        QCOMPARE(row.barColor, QRgb(0xFFF59E0B));
    }
    QCOMPARE(StockLimitRules::shortageColor(0), QRgb(0xFFF59E0B));
    QCOMPARE(StockLimitRules::shortageColor(1), QRgb(0xFFDC2626));
    // wholeNumber drops the fraction toward zero: 4.9 becomes "4" and -2.7 becomes "-2".
    QCOMPARE(StockLimitRules::wholeNumber(4.9), QStringLiteral("4"));
    QCOMPARE(StockLimitRules::wholeNumber(-2.7), QStringLiteral("-2"));
    // Past what a 64-bit integer holds the figure is written out, not wrapped round.
    QCOMPARE(StockLimitRules::wholeNumber(1e20), QStringLiteral("100000000000000000000"));
    // The largest negative double is written out digit by digit, so only its leading digits are
    // checked.
    QVERIFY(StockLimitRules::wholeNumber(-1.7976931348623157e308).startsWith(QStringLiteral("-17976931348623157")));
}

void CloudDashboardTest::chartScale_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("axisMax");
    QTest::addColumn<double>("interval");
    // As the rows work out, the axis maximum is 1.2 times the top, rounded up to a whole number
    // and at least 1. For example, 101 gives 121.2 and so 122. The grid interval is a quarter of
    // that, 30.5.
    QTest::newRow("100") << 100.0 << 120.0 << 30.0;
    QTest::newRow("101") << 101.0 << 122.0 << 30.5;
    QTest::newRow("half") << 0.5 << 1.0 << 0.25;
    QTest::newRow("3") << 3.0 << 4.0 << 1.0;
    // Zero and negative tops both fall back to an axis of 1 with lines every 0.25.
    QTest::newRow("zero") << 0.0 << 1.0 << 0.25;
    QTest::newRow("below zero") << -50.0 << 1.0 << 0.25;
}

void CloudDashboardTest::chartScale()
{
    QFETCH(double, top);
    QFETCH(double, axisMax);
    QFETCH(double, interval);
    QCOMPARE(SalesChartScale::axisMaximum(top), axisMax);
    QCOMPARE(SalesChartScale::gridInterval(axisMax), interval);
}

void CloudDashboardTest::monthLabels_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QList<int>>("shown");
    // On mobile, 12 or fewer months label every second month plus the last: 12 gives 0, 2, ...,
    // 10, 11. Thirteen months label every third, 0 to 12. A wide window labels every month.
    QTest::newRow("7 on mobile") << 7 << true << QList<int>{0, 2, 4, 6};
    QTest::newRow("12 on mobile") << 12 << true << QList<int>{0, 2, 4, 6, 8, 10, 11};
    QTest::newRow("13 on mobile") << 13 << true << QList<int>{0, 3, 6, 9, 12};
    QTest::newRow("7 wide") << 7 << false << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("one month") << 1 << true << QList<int>{0};
}

void CloudDashboardTest::monthLabels()
{
    QFETCH(int, months);
    QFETCH(bool, mobile);
    QFETCH(QList<int>, shown);
    SalesChartItem chart;
    QVariantList list;
    // Months are named m0, m1 and so on, with sales equal to their index.
    for (int i = 0; i < months; ++i)
        list.append(QVariantMap{{QStringLiteral("month"), QStringLiteral("m%1").arg(i)}, {QStringLiteral("sales"), i}});
    chart.setMobileWindow(mobile);
    chart.setMonths(list);
    // bottomLabels has one entry per month, and a month left unlabelled has an empty text. Only
    // the labelled positions are compared.
    const QStringList labels = chart.bottomLabels();
    QList<int> indices;
    for (int i = 0; i < labels.size(); ++i) {
        if (!labels[i].isEmpty())
            indices << i;
    }
    QCOMPARE(indices, shown);
}

void CloudDashboardTest::compactAxisTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("quarter") << 0.25 << "0.25";
    // 1,200 becomes "1.2K". The next row expects 30,500 as "30K", the half going to the even
    // figure.
    QTest::newRow("thousands") << 1200.0 << "1.2K";
    QTest::newRow("tens of thousands, halves to even") << 30500.0 << "30K";
    QTest::newRow("millions") << 3000000.0 << "3M";
}

void CloudDashboardTest::compactAxisTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SalesChartScale::compactText(value), text);
}

void CloudDashboardTest::realPageShowsTheSections()
{
    signIn("01");
    // All four answers are held back to show when each request is made.
    m_cloud->reply(QStringLiteral("getDashboard"), FakeCloudReply::ok(figures(150)).held());
    m_cloud->reply(QStringLiteral("getMonthlySales"), FakeCloudReply::ok(months(3)).held());
    m_cloud->reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(Json::array({item("A1", 4, 10, 0)})).held());
    m_cloud->reply(QStringLiteral("getMaxStock"), FakeCloudReply::ok(Json::array({item("B1", 50, 0, 40)})).held());
    // WarningGuard collects the warnings raised while the page runs. Each layout test ends by
    // requiring that there were none.
    WarningGuard warnings;
    QmlHost host(app().context(), {1400, 1000});
    QQuickItem *root = host.load(QStringLiteral("MainScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = root->findChild<DashboardWidgetState *>();
    QVERIFY(state);
    app().navigator().replaceAll(QStringLiteral("TabsScreen"));
    app().navigator().showState(state);
    // The answers wait until the page is tied to the shell on top.
    QTRY_COMPARE(m_cloud->heldCount(), 3);
    // Releasing the first three lets the minimum list answer, and only then is the maximum list
    // asked for. That request is held in turn.
    m_cloud->releaseHeld();
    QTRY_COMPARE(m_cloud->heldCount(), 1);
    m_cloud->releaseHeld();
    QTRY_VERIFY(state->summaryLoaded() && state->chartLoaded() && state->minMaxLoaded());
    QTRY_VERIFY(findItem(root, QStringLiteral("kpiCard0")) && findItem(root, QStringLiteral("kpiCard0"))->isVisible());
    QVERIFY(drawn(host.view()));
    QQuickItem *firstCard = findItem(root, QStringLiteral("kpiCard0"));
    QCOMPARE(findItem(firstCard, QStringLiteral("kpiValue"))->property("text").toString(), QStringLiteral("150.00"));
    // The sales total 1000 + 2000 + 3000 is shown as a whole number with grouping.
    QCOMPARE(findItem(root, QStringLiteral("salesTotal"))->property("text").toString(), QStringLiteral("6,000"));
    QQuickItem *chart = findItem(root, QStringLiteral("salesChart"));
    QVERIFY(chart->isVisible());
    QVERIFY(!findItem(root, QStringLiteral("chartNotice"))->isVisible());
    QQuickItem *minTable = findItem(root, QStringLiteral("minTable"));
    QQuickItem *maxTable = findItem(root, QStringLiteral("maxTable"));
    // Side by side on a desktop window; a page of 1,400 gives each card 666, enough for the table.
    QCOMPARE(minTable->y(), maxTable->y());
    // The expected width of 666 belongs to a 1,400-wide window.
    QCOMPARE(minTable->width(), 666.0);
    QVERIFY(findItem(minTable, QStringLiteral("tableLayout"))->isVisible());
    QCOMPARE(findItem(minTable, QStringLiteral("itemCount"))->property("text").toString(), QStringLiteral("1 รายการ"));
    QCOMPARE(shownItems(maxTable, QStringLiteral("tableRow")).size(), 1);
    QQuickItem *maxRow = shownItems(maxTable, QStringLiteral("tableRow")).front();
    // B1 holds 50 against a maximum of 40, so its row reads as over by 10.
    QCOMPARE(maxRow->property("deltaText").toString(), QStringLiteral("เกิน 10"));
    QQuickItem *minRow = shownItems(minTable, QStringLiteral("tableRow")).front();
    QCOMPARE(minRow->property("tableName").toString(), QStringLiteral("สินค้า A1"));
    // The summary's load card is hidden once the key figures have loaded.
    QVERIFY(!findItem(root, QStringLiteral("summaryLoadCard"))->isVisible());
    // The row under the pointer is shaded; the row beside it stays white.
    const QPoint blankOfMin = minRow->mapToScene(QPointF(3, minRow->height() / 2)).toPoint();
    // Points 3 in from each row's left edge, halfway down, fall on blank row background, so the
    // grabbed colour is the row's shade.
    const QPoint blankOfMax = maxRow->mapToScene(QPointF(3, maxRow->height() / 2)).toPoint();
    QCOMPARE(host.view().grabWindow().pixelColor(blankOfMin), QColor(Qt::white));
    QVERIFY(hover(host.view(), minRow));
    QTRY_VERIFY(minRow->property("hovered").toBool());
    // The shading follows the hover a frame later, so the pixel is polled until it matches the
    // page colour.
    QTRY_COMPARE(host.view().grabWindow().pixelColor(blankOfMin), QColor::fromRgba(AppTokens::page));
    QCOMPARE(host.view().grabWindow().pixelColor(blankOfMax), QColor(Qt::white));

    // A narrow window lists the same items as cards.
    host.view().resize(500, 1000);
    // At width 500 the tables switch to card lists while keeping the same count line.
    QTRY_VERIFY(findItem(minTable, QStringLiteral("cardLayout")) && findItem(minTable, QStringLiteral("cardLayout"))->isVisible());
    QVERIFY(!findItem(minTable, QStringLiteral("tableLayout"))->isVisible());
    QVERIFY(drawn(host.view()));
    QCOMPARE(findItem(minTable, QStringLiteral("itemCount"))->property("text").toString(), QStringLiteral("1 รายการ"));
    QTRY_COMPARE(shownItems(minTable, QStringLiteral("itemCard")).size(), 1);
    QQuickItem *minCard = shownItems(minTable, QStringLiteral("itemCard")).front();
    QQuickItem *maxCard = shownItems(maxTable, QStringLiteral("itemCard")).front();
    QCOMPARE(minCard->property("cardName").toString(), QStringLiteral("สินค้า A1"));
    // The status words for a minimum row that is short and a maximum row that is over.
    QCOMPARE(minCard->property("statusWord").toString(), QStringLiteral("ใกล้หมด"));
    QCOMPARE(maxCard->property("statusWord").toString(), QStringLiteral("เกิน"));
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

void CloudDashboardTest::failedRefreshKeepsWhatWasShown_data()
{
    QTest::addColumn<QStringList>("failing"); // operation:kind
    QTest::addColumn<QStringList>("alerts");
    // Each entry is "operation:kind", and the kind is one of those failedReply knows.
    QTest::newRow("key figures 500 with a page, maximum 502 with no body")
        << QStringList{"getDashboard:html500", "getMaxStock:empty502"}
        << QStringList{DashboardWidgetState::summaryFailedMessage, DashboardWidgetState::minMaxFailedMessage};
    QTest::newRow("sales 500, minimum refused")
        << QStringList{"getMonthlySales:html500", "getMinStock:refused"}
        << QStringList{DashboardWidgetState::chartFailedMessage, DashboardWidgetState::minMaxFailedMessage};
    QTest::newRow("every section refused")
        << QStringList{"getDashboard:refused", "getMonthlySales:refused", "getMinStock:refused"}
        << QStringList{DashboardWidgetState::summaryFailedMessage, DashboardWidgetState::chartFailedMessage,
                       DashboardWidgetState::minMaxFailedMessage};
}

// A refresh that fails leaves every section as it was: the figures, the chart and the rows shown
// before, while it runs and after its alerts, never zeros or an empty table from the failure.
void CloudDashboardTest::failedRefreshKeepsWhatWasShown()
{
    QFETCH(QStringList, failing);
    QFETCH(QStringList, alerts);
    signIn("01");
    answerEverything();
    app().state().dashboard().setDashboardLoaded(true); // loaded below, once the page is shown
    WarningGuard warnings;
    QmlHost host(app().context(), {1400, 1000});
    QQuickItem *root = host.load(QStringLiteral("MainScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    app().navigator().replaceAll(QStringLiteral("TabsScreen"));
    // The page is shown, then each section is loaded by its own call, instead of by the page's
    // first load.
    DashboardWidgetState *state = loadEverySection(root);
    QVERIFY(state);
    QTRY_VERIFY(state->summaryLoaded() && state->chartLoaded() && state->minMaxLoaded() && allSettled(*state));
    QVERIFY(drawn(host.view()));
    const QStringList before = shownSections(root);
    QCOMPARE(before, (QStringList{"150.00 / จำนวนสินค้า", "1,200.00 / ต้นทุน", "2,500.50 / มูลค่ารวม",
                                  "300.00 / เบิก/ขายวันนี้ \nกำไร : 80.25", "6,000", "chart of 3 months",
                                  "1 รายการ", "<rows>", "A1", "1 รายการ", "<rows>", "B1"}));

    // A full set of good answers, matching answerEverything, which the failing entries then
    // override by operation name.
    std::map<QString, FakeCloudReply> replies{{QStringLiteral("getDashboard"), FakeCloudReply::ok(figures(150))},
                                              {QStringLiteral("getMonthlySales"), FakeCloudReply::ok(months(3))},
                                              {QStringLiteral("getMinStock"), FakeCloudReply::ok(Json::array({item("A1", 4, 10, 0)}))},
                                              {QStringLiteral("getMaxStock"), FakeCloudReply::ok(Json::array({item("B1", 50, 0, 40)}))}};
    for (const QString &entry : failing)
        replies[entry.section(u':', 0, 0)] = failedReply(entry.section(u':', 1));
    for (auto &[operation, reply] : replies)
        m_cloud->reply(operation, reply.held());
    QVERIFY(click(host.view(), findItem(root, QStringLiteral("dashboardRefresh"))));
    // Three requests are held; the maximum list waits for the minimum list's answer.
    QTRY_COMPARE(m_cloud->heldCount(), 3);
    QVERIFY(drawn(host.view()));
    // During the refresh every section still shows its old content, and both tables show their
    // loading mark.
    QCOMPARE(shownSections(root), before);
    for (const char *table : {"minTable", "maxTable"})
        QVERIFY(findItem(findItem(root, QString::fromLatin1(table)), QStringLiteral("tableLoading"))->isVisible());

    // The maximum is asked for once the minimum has answered.
    QVERIFY(QTest::qWaitFor([&] {
        // Held answers are released on every poll, so the maximum list's later request is let
        // through as well.
        m_cloud->releaseHeld();
        return allSettled(*state) && !state->reloading();
    }));
    QStringList shownAlerts;
    for (const auto &dialog : app().dialogs().shown)
        shownAlerts << dialog.message;
    // Both lists are sorted because the order in which the sections fail and raise their alerts is
    // not fixed.
    shownAlerts.sort();
    alerts.sort();
    QCOMPARE(shownAlerts, alerts);
    QVERIFY(drawn(host.view()));
    // After the alerts, every section still shows what it showed before the refresh, with no zeros
    // or empty tables.
    QCOMPARE(shownSections(root), before);
    for (const char *table : {"minTable", "maxTable"})
        QVERIFY(!findItem(findItem(root, QString::fromLatin1(table)), QStringLiteral("tableLoading"))->isVisible());
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

// While the lists load again a table says so, also in place of its empty text; "ไม่มีรายการ" is
// shown only for a list that a readable answer left empty.
void CloudDashboardTest::tablesTellLoadingFromAnEmptyList()
{
    signIn("02");
    WarningGuard warnings;
    QmlHost host(app().context(), {1400, 1000});
    // The minimum list is empty and the maximum list has one item, so each table starts in a
    // different state.
    DashboardWidgetState *state = loadTables(host, Json::array(), Json::array({item("B1", 50, 0, 40)}));
    QVERIFY2(state, qPrintable(host.errors().join(u'\n')));
    QTRY_VERIFY(state->minMaxLoaded() && allSettled(*state));
    QVERIFY(drawn(host.view()));
    QQuickItem *root = host.view().rootObject();
    const auto table = [root](const char *name) { return findItem(root, QString::fromLatin1(name)); };
    const auto emptyPlace = [](QQuickItem *table) {
        QQuickItem *empty = findItem(table, QStringLiteral("emptyText"));
        return empty->isVisible() ? empty->property("text").toString() : QStringLiteral("<rows>");
    };
    const auto loadingShown = [](QQuickItem *table) { return findItem(table, QStringLiteral("tableLoading"))->isVisible(); };
    // An empty list from a readable answer shows "ไม่มีรายการ", while a table with rows shows
    // them.
    QCOMPARE(emptyPlace(table("minTable")), QStringLiteral("ไม่มีรายการ"));
    QCOMPARE(emptyPlace(table("maxTable")), QStringLiteral("<rows>"));

    m_cloud->reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(Json::array()).held());
    m_cloud->reply(QStringLiteral("getMaxStock"), FakeCloudReply::ok(Json::array()).held());
    // The refresh button of the lists' section reloads only the minimum and maximum lists.
    QVERIFY(click(host.view(), findItem(findItem(root, QStringLiteral("minMaxRefresh")), QStringLiteral("refreshButton"))));
    // Only the minimum request is held so far; the maximum request comes after it.
    QTRY_COMPARE(m_cloud->heldCount(), 1);
    QVERIFY(drawn(host.view()));
    // While loading, the empty minimum table shows the loading text in place of its empty text.
    // The maximum table keeps its row.
    QCOMPARE(emptyPlace(table("minTable")), QStringLiteral("กำลังโหลด..."));
    QCOMPARE(emptyPlace(table("maxTable")), QStringLiteral("<rows>"));
    QVERIFY(loadingShown(table("minTable")) && loadingShown(table("maxTable")));

    m_cloud->releaseHeld();
    // After the minimum list answers, the maximum request arrives and is held in turn.
    QTRY_COMPARE(m_cloud->heldCount(), 1);
    m_cloud->releaseHeld();
    QTRY_VERIFY(allSettled(*state));
    QVERIFY(drawn(host.view()));
    for (const char *name : {"minTable", "maxTable"}) {
        QCOMPARE(emptyPlace(table(name)), QStringLiteral("ไม่มีรายการ"));
        // Both readable but empty answers give the empty text and "0 รายการ".
        QCOMPARE(findItem(table(name), QStringLiteral("itemCount"))->property("text").toString(), QStringLiteral("0 รายการ"));
        QVERIFY(!loadingShown(table(name)));
    }
    QVERIFY(app().dialogs().shown.isEmpty());
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

void CloudDashboardTest::longListReloads_data()
{
    QTest::addColumn<int>("status"); // of the reload's minimum list; 0 for a readable one
    QTest::addColumn<QString>("prefix"); // of the readable list's codes
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstShown");
    QTest::addColumn<int>("rowsShown");
    // Codes are numbered from 10000, as the expected first row shows. A reload with the same rows
    // keeps 3000.
    QTest::newRow("the same rows") << 0 << "MIN-" << 3000 << "MIN-10000" << 3000;
    QTest::newRow("other rows") << 0 << "LOW-" << 2500 << "LOW-10000" << 2500;
    QTest::newRow("a short list") << 0 << "LOW-" << 100 << "LOW-10000" << 100;
    // A 502 with no body leaves the earlier 3000 rows in place and raises a single dialog.
    QTest::newRow("502 with no body") << 502 << "" << 0 << "MIN-10000" << 3000;
}

// A list of thousands of rows is made off the UI thread: a reload shows the new answer's rows, and
// a failed one, or one of the same rows, leaves those shown.
void CloudDashboardTest::longListReloads()
{
    QFETCH(int, status);
    QFETCH(QString, prefix);
    QFETCH(int, count);
    QFETCH(QString, firstShown);
    QFETCH(int, rowsShown);
    signIn("02");
    WarningGuard warnings;
    QmlHost host(app().context(), {1900, 900});
    // The first load gives 3,000 minimum rows and an empty maximum list.
    DashboardWidgetState *state = loadTables(host, minMaxRows("MIN-", 3000, true), Json::array());
    QVERIFY2(state, qPrintable(host.errors().join(u'\n')));
    QQuickItem *minTable = findItem(host.view().rootObject(), QStringLiteral("minTable"));
    QTRY_VERIFY(allSettled(*state) && minTable->property("rowCount").toInt() == 3000);
    // A status of 0 means a readable list with the row's prefix and count. Any other status means
    // a bare failure with no body.
    m_cloud->reply(QStringLiteral("getMinStock"), status ? FakeCloudReply::raw(status, QByteArray())
                                                         : FakeCloudReply::ok(minMaxRows(prefix.toLatin1().constData(), count, true)));
    state->loadMinMax();
    QTRY_VERIFY(allSettled(*state));
    QTRY_COMPARE(minTable->property("rowCount").toInt(), rowsShown);
    QVERIFY(drawn(host.view()));
    // The page's first row and the first drawn row both show the new answer's first code, or the
    // old one after a failure.
    QCOMPARE(state->minLines().front().code, firstShown);
    QCOMPARE(findItem(minTable, QStringLiteral("itemCount"))->property("text").toString(), QStringLiteral("%1 รายการ").arg(rowsShown));
    const QList<QQuickItem *> rows = shownItems(minTable, QStringLiteral("tableRow"));
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.front()->property("code").toString(), firstShown);
    // Only the failed reload raises a dialog.
    QCOMPARE(app().dialogs().shown.size(), status ? 1 : 0);
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

// The dashboard scrolls under the wheel as the stock balance's list does: a notch the desktop's
// lines at once, quick notches as many times that, never a flick that runs on.
void CloudDashboardTest::wheelMovesAsOnTheStockBalance()
{
    signIn("01");
    answerEverything();
    // Sixty minimum rows make the dashboard long enough to scroll.
    m_cloud->reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(minMaxRows("MIN-", 60, true)));
    m_cloud->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(stockRows(50)));
    WarningGuard warnings;
    QmlHost host(app().context(), {1280, 800});
    QQuickItem *root = shellWithLoadedDashboard(host);
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    QQuickItem *scroller = findItem(root, QStringLiteral("dashboardScroller"));
    // Two distances are measured: one notch, then three quick notches.
    const qreal dashboardNotch = wheelMoves(host.view(), scroller, -1);
    const qreal dashboardThree = wheelMoves(host.view(), scroller, -3);
    // The page keys are the page's while the pointer is over it.
    QVERIFY(pressKey(host.view(), Qt::Key_Home));
    // Home brings the dashboard back to its top before the tab is switched.
    QTRY_COMPARE(scroller->property("contentY").toReal(), 0.0);

    QQuickItem *stock = showStockBalance(root);
    QVERIFY(stock);
    QQuickItem *list = findItem(stock, QStringLiteral("list"));
    QTRY_COMPARE(list->property("count").toInt(), 50);
    QVERIFY(drawn(host.view()));
    const qreal stockNotch = wheelMoves(host.view(), list, -1);
    const qreal stockThree = wheelMoves(host.view(), list, -3);

    // Both lists move by the desktop's notch distance per notch, and three notches move three
    // times as far.
    QCOMPARE(stockNotch, DesktopScroll::notchDistance());
    QCOMPARE(stockThree, 3 * DesktopScroll::notchDistance());
    QCOMPARE(dashboardNotch, stockNotch);
    QCOMPARE(dashboardThree, stockThree);
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

// The sales card's total stands right of its title whichever way the chart came: the first load,
// its own refresh, the load card of a dashboard opened again (the figures kept from before) and
// the page's refresh.
void CloudDashboardTest::salesTotalStandsBesideItsTitleAfterEveryLoad()
{
    signIn("01");
    answerEverything();
    // Twelve months of 49,041 each sum to 588,492, the total expected below.
    Json list = months(12);
    for (Json &month : list)
        month["sales"] = 49041.0;
    m_cloud->reply(QStringLiteral("getMonthlySales"), FakeCloudReply::ok(list));
    m_cloud->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(stockRows(3)));
    WarningGuard warnings;
    QmlHost host(app().context(), {1280, 900});
    QQuickItem *root = shellWithLoadedDashboard(host);
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    auto *state = shellPage(root)->findChild<DashboardWidgetState *>();
    QCOMPARE(findItem(root, QStringLiteral("salesTotal"))->property("text").toString(), QStringLiteral("588,492"));
    QVERIFY2(totalOverTitle(root).isEmpty(), qPrintable(QStringLiteral("first load: ") + totalOverTitle(root)));

    QVERIFY(click(host.view(), findItem(findItem(root, QStringLiteral("chartRefresh")), QStringLiteral("refreshButton"))));
    // The chart refresh is seen to start and then finish, before the layout is checked again.
    QTRY_VERIFY(state->loadingChart());
    QTRY_VERIFY(!state->loadingChart());
    QVERIFY(drawn(host.view()));
    QVERIFY2(totalOverTitle(root).isEmpty(), qPrintable(QStringLiteral("its refresh: ") + totalOverTitle(root)));

    // Away and back: the new page shows the load cards over the figures kept for the run.
    QQuickItem *first = shellPage(root);
    // Switching to the stock balance and back gives a new dashboard page.
    QVERIFY(showStockBalance(root));
    QVERIFY(drawn(host.view()));
    root->findChild<TabsScreenState *>()->select(QStringLiteral("Main"));
    // The page shown after coming back is a different item from the first one.
    QTRY_VERIFY(shellPage(root) && shellPage(root) != first && shellPage(root)->objectName() == u"MainScreen");
    QQuickItem *again = shellPage(root);
    state = again->findChild<DashboardWidgetState *>();
    QVERIFY(state);
    app().navigator().showState(state);
    // The new page has not loaded its chart, so it shows the chart's load card over the figures
    // kept for the run.
    QVERIFY(QTest::qWaitFor([&] { return findItem(again, QStringLiteral("chartLoadCard"))->isVisible(); }));
    QVERIFY(click(host.view(), findItem(findItem(again, QStringLiteral("chartLoadCard")), QStringLiteral("loadButton"))));
    QTRY_VERIFY(state->chartLoaded() && !state->loadingChart());
    QVERIFY(drawn(host.view()));
    QVERIFY2(totalOverTitle(again).isEmpty(), qPrintable(QStringLiteral("load card after coming back: ") + totalOverTitle(again)));

    QVERIFY(click(host.view(), findItem(again, QStringLiteral("dashboardRefresh"))));
    // The page's refresh reloads the chart among the other loaded sections.
    QTRY_VERIFY(state->loadingChart());
    QTRY_VERIFY(!state->loadingChart() && !state->reloading());
    QVERIFY(drawn(host.view()));
    QVERIFY2(totalOverTitle(again).isEmpty(), qPrintable(QStringLiteral("the page's refresh: ") + totalOverTitle(again)));
    QVERIFY(app().dialogs().shown.isEmpty());
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

void CloudDashboardTest::monthLabelsStayInsideTheChart_data()
{
    QTest::addColumn<QString>("last"); // the last month's label
    QTest::newRow("Thai month") << QStringLiteral("ธ.ค.");
    QTest::newRow("month and year") << QStringLiteral("ธ.ค. 2569");
}

// In the shell of a 1,280 window the last label stands under the plot's right end; it is moved
// in rather than cut by the chart's edge.
void CloudDashboardTest::monthLabelsStayInsideTheChart()
{
    QFETCH(QString, last);
    signIn("01");
    Json list = months(12);
    // The first month carries a year, so the labels differ in width.
    list[0]["month"] = "ม.ค. 2569";
    list[11]["month"] = last.toStdString();
    // answerEverything replaces the sales answer with three months, so the 12-month list is set
    // again after it.
    m_cloud->reply(QStringLiteral("getMonthlySales"), FakeCloudReply::ok(list));
    answerEverything();
    m_cloud->reply(QStringLiteral("getMonthlySales"), FakeCloudReply::ok(list));
    app().state().dashboard().setDashboardLoaded(true); // this test loads the chart alone
    WarningGuard warnings;
    QmlHost host(app().context(), {1280, 900});
    QQuickItem *root = host.load(QStringLiteral("TabsScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    // Each screen state under the shell is shown so that the shell counts as shown and makes its
    // dashboard page.
    for (auto *shell : root->findChildren<ScreenState *>())
        app().navigator().showState(shell);
    QTRY_VERIFY(root->findChild<DashboardWidgetState *>());
    auto *state = root->findChild<DashboardWidgetState *>();
    app().navigator().showState(state);
    state->loadChart();
    QTRY_VERIFY(state->chartLoaded() && !state->loadingChart());
    QVERIFY(drawn(host.view()));
    auto *chart = qobject_cast<SalesChartItem *>(findItem(root, QStringLiteral("salesChart")));
    QVERIFY(chart && chart->isVisible());
    const QStringList labels = chart->bottomLabels();
    QCOMPARE(labels.size(), 12);
    for (int i = 0; i < labels.size(); ++i) {
        QVERIFY(!labels[i].isEmpty()); // every month labelled on a wide window
        // labelBox is in the chart's own coordinates, and the whole box must lie between 0 and the
        // chart's width.
        const QRectF box = chart->labelBox(i);
        QVERIFY2(box.left() >= 0 && box.right() <= chart->width(), qPrintable(labels[i]));
    }
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

void CloudDashboardTest::axisLabelsNameTheirGridLine_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<double>>("points");
    QTest::addColumn<QString>("text");
    // As the rows work out, a line is named by its shortest form (1.35M gives "1.4M") unless a
    // data point lies between the line and that form. In that case more digits are used.
    QTest::newRow("the form's own with no point near") << 1350000.0 << QList<double>{500000, 1700000} << "1.4M";
    QTest::newRow("a point between the line and 1.4M") << 1350000.0 << QList<double>{1375250, 1400000} << "1.35M";
    // A point equal to the rounded form, here exactly 1.4M, also rules that form out.
    QTest::newRow("a point at 1.4M above a line at 1.35M") << 1350000.0 << QList<double>{1400000} << "1.35M";
    QTest::newRow("11,700 under a point at 11,800") << 11700.0 << QList<double>{11800} << "11.7K";
    // The point at 11,650 lies below the line and so does not stand between 11,700 and 12K; the
    // short "12K" is kept.
    QTest::newRow("a point under both 11,700 and 12K") << 11700.0 << QList<double>{11650, 14000} << "12K";
    QTest::newRow("a point on the line is named exactly") << 11700.0 << QList<double>{11700} << "11.7K";
    // 1.2M and 1.23M both leave the point 1,234,000 between them and the line. 1.235M does not, so
    // three decimals are used.
    QTest::newRow("as many digits as it takes") << 1234567.0 << QList<double>{1234000} << "1.235M";
    QTest::newRow("a fraction") << 2.25 << QList<double>{2.24} << "2.25";
    QTest::newRow("zero") << 0.0 << QList<double>{-5, 10} << "0";
}

void CloudDashboardTest::axisLabelsNameTheirGridLine()
{
    QFETCH(double, value);
    QFETCH(QList<double>, points);
    QFETCH(QString, text);
    // The points are handed over as a std::vector.
    QCOMPARE(SalesChartScale::axisText(value, std::vector<double>(points.begin(), points.end())), text);
}

void CloudDashboardTest::monthLabelsNeverOverlap_data()
{
    QTest::addColumn<double>("width"); // the chart's own
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<int>("months");
    // The widths are the chart's own. As the row names pair them, windows under 700 are mobile and
    // 700 is not.
    QTest::newRow("phone, 12 months") << 340.0 << true << 12;
    QTest::newRow("window 600, 12 months") << 520.0 << true << 12;
    QTest::newRow("window 699, 12 months") << 610.0 << true << 12;
    QTest::newRow("window 700, every month chosen") << 620.0 << false << 12;
    QTest::newRow("window 700, 24 months") << 620.0 << false << 24;
    QTest::newRow("very narrow, two months") << 90.0 << false << 2;
}

// Thai months with the year take most of a slot: the chart leaves out what would not fit,
// keeping the last month's label and the Part's choice of the others.
void CloudDashboardTest::monthLabelsNeverOverlap()
{
    QFETCH(double, width);
    QFETCH(bool, mobile);
    QFETCH(int, months);
    const char *const names[] = {"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.", "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.", "พ.ย.", "ธ.ค."};
    QVariantList list;
    for (int i = 0; i < months; ++i) {
        // Labels start at the seventh name of the list with year 67, and the year goes up by one
        // after the twelfth name. For example, i = 6 gives the first name with 68.
        const QString label = QString::fromUtf8(names[(i + 6) % 12]) + QStringLiteral(" %1").arg(67 + (i + 6) / 12);
        list.append(QVariantMap{{QStringLiteral("month"), label}, {QStringLiteral("sales"), 1000.0 * i}});
    }
    SalesChartItem chart;
    chart.setSize(QSizeF(width, 240));
    chart.setMobileWindow(mobile);
    chart.setMonths(list);
    const QStringList chosen = chart.bottomLabels();
    // drawnLabels holds what is actually painted. It can leave out chosen labels that would not
    // fit, but never the last.
    const QStringList drawnLabels = chart.drawnLabels();
    QCOMPARE(drawnLabels.size(), months);
    QCOMPARE(drawnLabels.back(), chosen.back());
    QRectF previous;
    for (int i = 0; i < months; ++i) {
        if (drawnLabels[i].isEmpty())
            continue;
        // Any label that is drawn is the one chosen for that month.
        QCOMPARE(drawnLabels[i], chosen[i]);
        const QRectF box = chart.labelBox(i);
        QVERIFY2(box.left() >= 0 && box.right() <= width, qPrintable(drawnLabels[i]));
        // Each drawn label must start at or after the right edge of the one before it.
        QVERIFY2(previous.isNull() || box.left() >= previous.right(),
                 qPrintable(QStringLiteral("%1 runs into the label before it").arg(drawnLabels[i])));
        previous = box;
    }
}

void CloudDashboardTest::longListsMakeOnlyTheRowsOnScreen_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<QString>("row");
    QTest::newRow("tables side by side") << 1900 << "tableRow";
    QTest::newRow("card lists, stacked") << 500 << "itemCard";
}

// 3,000 items in each list: a screenful of rows and one either side exist at any time, every
// row is reached by scrolling, in the answer's order, and the keys scroll the page.
void CloudDashboardTest::longListsMakeOnlyTheRowsOnScreen()
{
    QFETCH(int, windowWidth);
    QFETCH(QString, row);
    // Each list gets 3,000 items, so the rows must be made lazily to stay within the bound below.
    constexpr int count = 3000;
    signIn("02");
    WarningGuard warnings;
    QmlHost host(app().context(), {windowWidth, 900});
    DashboardWidgetState *state = loadTables(host, minMaxRows("MIN-", count, true), minMaxRows("MAX-", count, false));
    QVERIFY2(state, qPrintable(host.errors().join(u'\n')));
    QQuickItem *root = host.view().rootObject();
    QQuickItem *minTable = findItem(root, QStringLiteral("minTable"));
    QQuickItem *maxTable = findItem(root, QStringLiteral("maxTable"));
    QTRY_COMPARE(minTable->property("rowCount").toInt(), count);
    QTRY_COMPARE(maxTable->property("rowCount").toInt(), count);
    QCOMPARE(findItem(minTable, QStringLiteral("itemCount"))->property("text").toString(), QStringLiteral("3000 รายการ"));
    QVERIFY(drawn(host.view()));

    // Three screenfuls at most, whatever the length of the list.
    QQuickItem *scroller = findItem(root, QStringLiteral("dashboardScroller"));
    const auto madeRowsOf = [&](QQuickItem *table) { return shownItems(table, row); };
    const auto rowsOf = [&](QQuickItem *table) {
        QList<QQuickItem *> onScreen;
        for (QQuickItem *item : madeRowsOf(table)) {
            const QRectF box = boxIn(scroller, item);
            if (box.bottom() > 0 && box.top() < scroller->height())
                onScreen << item;
        }
        return onScreen;
    };
    const auto codesOf = [](const QList<QQuickItem *> &rows) {
        QStringList codes;
        for (QQuickItem *item : rows)
            codes << item->property("code").toString();
        return codes;
    };
    // A screenful is the number of rows that fit in the scroller's height, plus 2 for partly shown
    // rows.
    const int screenful = int(scroller->height() / minTable->property("rowHeight").toReal()) + 2;
    QVERIFY(!rowsOf(minTable).isEmpty());
    for (QQuickItem *table : {minTable, maxTable})
        QVERIFY2(madeRowsOf(table).size() <= 3 * screenful, qPrintable(QString::number(madeRowsOf(table).size())));
    QCOMPARE(codesOf(rowsOf(minTable)).front(), QStringLiteral("MIN-10000"));

    // Keys scroll the page once it has been clicked.
    QVERIFY(clickAt(host.view(), QPoint(windowWidth - 30, 12)));
    QVERIFY(pressKey(host.view(), Qt::Key_End));
    QVERIFY(drawn(host.view()));
    // End scrolls to the very bottom, where the content's top plus the view height equals the
    // content height.
    QCOMPARE(scroller->property("contentY").toReal() + scroller->height(), scroller->property("contentHeight").toReal());
    const QList<QQuickItem *> atEnd = rowsOf(maxTable);
    QVERIFY(!atEnd.isEmpty() && atEnd.size() <= screenful);
    // The last maximum row is MAX-12999, that is 10000 + 2999, and it is drawn fully inside the
    // scroller.
    QCOMPARE(codesOf(atEnd).back(), QStringLiteral("MAX-12999"));
    QVERIFY(boxIn(scroller, atEnd.back()).bottom() <= scroller->height());
    // In order, one after another.
    const QStringList codes = codesOf(atEnd);
    for (int i = 1; i < codes.size(); ++i)
        QCOMPARE(codes[i].mid(4).toInt(), codes[i - 1].mid(4).toInt() + 1);

    QVERIFY(pressKey(host.view(), Qt::Key_PageUp));
    QVERIFY(drawn(host.view()));
    // After PageUp the last visible code is earlier. The codes have equal length, so comparing
    // them as text follows their numbers.
    QVERIFY(codesOf(rowsOf(maxTable)).back() < QStringLiteral("MAX-12999"));
    QVERIFY(pressKey(host.view(), Qt::Key_Home));
    QVERIFY(drawn(host.view()));
    QCOMPARE(scroller->property("contentY").toReal(), 0.0);
    QVERIFY(findItem(root, QStringLiteral("dashboardScrollBar"))->isVisible());
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

void CloudDashboardTest::longTextsStayInsideTheCard_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("quantity");
    QTest::newRow("a 60-character code") << QString(60, u'X') << QStringLiteral("น้ำดื่ม") << 4.0;
    QTest::newRow("a long name and code") << QStringLiteral("ITEM-CODE-").repeated(8)
                                          << QStringLiteral("ชื่อสินค้ายาวมาก ").repeated(12) << 4.0;
    QTest::newRow("a large quantity") << QStringLiteral("ITM-1") << QStringLiteral("น้ำดื่ม") << 123456789012.0;
}

// The narrow list's card: the name and the code give way; the limit, the quantity, the status
// and the level row keep their place inside the card.
void CloudDashboardTest::longTextsStayInsideTheCard()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(double, quantity);
    signIn("01");
    // A single minimum item: 4 in stock against a minimum of 10, with the row's long code, name or
    // quantity.
    Json low = Json::array({Json{{"ItemCode", code.toStdString()}, {"ItemDescription", name.toStdString()},
                                 {"Quantity", quantity}, {"MinStock", 10.0}, {"MaxStock", 0.0}}});
    WarningGuard warnings;
    // A 420-wide window shows the lists as cards.
    QmlHost host(app().context(), {420, 900});
    DashboardWidgetState *state = loadTables(host, low, Json::array());
    QVERIFY2(state, qPrintable(host.errors().join(u'\n')));
    QQuickItem *minTable = findItem(host.view().rootObject(), QStringLiteral("minTable"));
    QTRY_COMPARE(shownItems(minTable, QStringLiteral("itemCard")).size(), 1);
    QVERIFY(drawn(host.view()));
    auto *card = qobject_cast<StockItemCard *>(shownItems(minTable, QStringLiteral("itemCard")).front());
    QVERIFY(card);
    // The card's own rectangle, which every part must lie inside.
    const QRectF inside(0, 0, card->width(), card->height());
    const StockItemCard::Parts parts = card->parts();
    const std::pair<const char *, QRectF> boxes[] = {{"name", parts.name},         {"code", parts.code},   {"threshold", parts.threshold},
                                                     {"quantity", parts.quantity}, {"badge", parts.badge}, {"level", parts.level}};
    for (const auto &[part, box] : boxes)
        QVERIFY2(inside.contains(box), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(QString::fromLatin1(part))
                                                      .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    // The limit keeps its whole width; the name and code give way, and nothing lies over another part.
    QCOMPARE(card->thresholdText(), QStringLiteral("min 10"));
    // The limit keeps at least the width of "  min 10", two leading spaces included, in the
    // caption font.
    QVERIFY(parts.threshold.width() >= QFontMetricsF(AppTokens::font(AppTokens::caption)).horizontalAdvance(QStringLiteral("  min 10")));
    QVERIFY(!parts.code.intersects(parts.threshold));
    // The name and the limit both end before whichever of the quantity and the badge starts
    // further left.
    QVERIFY(parts.name.right() <= std::min(parts.quantity.left(), parts.badge.left()));
    QVERIFY(parts.threshold.right() <= std::min(parts.quantity.left(), parts.badge.left()));
    // The card's quantity uses the same whole-number text as the rules, including for
    // 123,456,789,012.
    QCOMPARE(card->quantityText(), StockLimitRules::wholeNumber(quantity));
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
}

QTEST_MAIN(CloudDashboardTest)
#include "tst_cloud_dashboard.moc"
