// The cloud stock list with 30,000 rows loaded from the fake cloud API over loopback: each
// keystroke's filter (what the search pause runs: the filter over every row and the first page
// of cards) must stay within one frame (16 ms). "slowest_ms" is the worst single keystroke.
#include "fake_cloud_api.h"
#include "test_app.h"

#include "network/api_service.h"
#include "providers/app_state.h"
#include "screens/cloud/stock/stock_balance_state.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace quelmar;

namespace {

constexpr int rowCount = 30'000;

Json answerRows()
{
    Json rows = Json::array();
    for (int i = 0; i < rowCount; ++i) {
        Json r = Json::object();
        r["WhouseCode"] = i % 3 == 0 ? "WH02" : "WH01";
        r["WhouseName"] = i % 3 == 0 ? "โกดังหลังร้าน" : "คลังหน้าร้าน";
        r["ItemCode"] = "ITM-" + std::to_string(100000 + i);
        r["ItemDescription1"] = "สินค้าตัวอย่าง รุ่น " + std::to_string(i) + " Sample Item";
        r["ItemDescription2"] = "885" + std::to_string(1000000000 + i);
        r["UnitName"] = "ชิ้น";
        r["ItemGroupCode"] = "G" + std::to_string(i % 40);
        r["ItemGroupName"] = "กลุ่ม " + std::to_string(i % 40);
        r["PriceUnit"] = 19.0 + i % 100;
        r["OnhandQty"] = double(i % 250) - 20;
        r["MinStock"] = 10;
        r["MaxStock"] = 200;
        r["HasImage"] = i % 3 == 0;
        rows.push_back(std::move(r));
    }
    return rows;
}

struct LoadedList {
    FakeCloudApi fake;
    TestApp app;
    std::unique_ptr<StockBalanceState> page;

    LoadedList()
    {
        fake.listenLocal();
        fake.reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::ok(answerRows()));
        app.context().api().setBaseUrl(fake.baseUrl());
        ApiCompanyModel company;
        company.email = QStringLiteral("shop@example.com");
        app.state().setRegisterCompany(company);
        ApiUserModel user;
        user.apiKey = QStringLiteral("KEY");
        app.state().setUserLogin(user);
        app.state().setWarehouse(ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหน้าร้าน")});
        page = std::make_unique<StockBalanceState>();
        app.navigator().replaceAll(QStringLiteral("TabsScreen"));
        app.navigator().showState(page.get());
        page->attach(&app.context());
        while (page->allRows().size() != size_t(rowCount))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};

LoadedList &loaded()
{
    static LoadedList list;
    return list;
}

/** Types @p word letter by letter, running the filter after each keystroke as the search pause does. */
void typeWord(benchmark::State &state, const QString &word, bool allWarehouses, bool includeZero)
{
    StockBalanceState &page = *loaded().page;
    page.setAllWarehouses(allWarehouses);
    page.setIncludeZero(includeZero);
    double slowest = 0;
    int shown = 0;
    for (auto _ : state) {
        for (int n = 1; n <= word.size(); ++n) {
            QElapsedTimer keystroke;
            keystroke.start();
            page.setSearchText(word.left(n));
            page._filterInventory();
            slowest = std::max(slowest, double(keystroke.nsecsElapsed()) / 1e6);
            shown = page.shownCount();
        }
        state.PauseTiming();
        page.clearSearch();
        state.ResumeTiming();
    }
    state.counters["keystrokes"] = double(word.size());
    state.counters["slowest_ms"] = slowest;
    state.counters["shown_at_end"] = shown;
}

} // namespace

static void BM_TypeThaiName(benchmark::State &state)
{
    typeWord(state, QStringLiteral("สินค้าตัวอย่าง รุ่น 2999"), true, true);
}
BENCHMARK(BM_TypeThaiName)->Unit(benchmark::kMillisecond);

static void BM_TypeItemCode(benchmark::State &state)
{
    typeWord(state, QStringLiteral("itm-12345"), false, false);
}
BENCHMARK(BM_TypeItemCode)->Unit(benchmark::kMillisecond);

// Nothing matches from the first letter on: later letters only narrow an empty result.
static void BM_TypeNoMatch(benchmark::State &state)
{
    typeWord(state, QStringLiteral("ไม่มีสินค้านี้เลย"), true, true);
}
BENCHMARK(BM_TypeNoMatch)->Unit(benchmark::kMillisecond);

static void BM_TogglePill(benchmark::State &state)
{
    StockBalanceState &page = *loaded().page;
    for (auto _ : state)
        page.setAllWarehouses(!page.allWarehouses());
}
BENCHMARK(BM_TogglePill)->Unit(benchmark::kMillisecond);

// A pill flipped while a search that matches nothing stands: every text of every row is read.
static void BM_TogglePillWhileSearching(benchmark::State &state)
{
    StockBalanceState &page = *loaded().page;
    page.setSearchText(QStringLiteral("ไม่มีสินค้านี้"));
    page._filterInventory();
    for (auto _ : state)
        page.setIncludeZero(!page.includeZero());
    page.clearSearch();
}
BENCHMARK(BM_TogglePillWhileSearching)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    loaded();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
