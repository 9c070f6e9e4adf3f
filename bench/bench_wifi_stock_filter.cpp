// Filtering a stock summary of 50,000 rows as the stock list does on every keystroke and pill
// change, and indexing the rows once after a load.
#include "models/wifi/wifi_inventory_model.h"
#include "screens/wifi/wifi_stock_filter.h"
#include "screens/wifi/wifi_stock_row_list_model.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace quelmar;

namespace {

constexpr int rowCount = 50'000;

// Item codes run from P100000 up. Warehouses alternate by parity, so a filter on WH01 keeps half
// the rows. On hand is i % 250 - 10, which ranges from -10 to 239: row 10 gives 0 and row 3 gives
// -7, so zero and negative rows are present among the minimum of 20 and the maximum of 120.
std::vector<WifiInventoryModel> sampleRows()
{
    std::vector<WifiInventoryModel> rows;
    rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        WifiInventoryModel row;
        const QString code = QStringLiteral("P%1").arg(100000 + i);
        row.whouseCode = i % 2 ? QStringLiteral("WH02") : QStringLiteral("WH01");
        row.whouseName = i % 2 ? QStringLiteral("คลังหลังร้าน") : QStringLiteral("คลังหน้าร้าน");
        row.itemCode = code;
        row.itemDescription1 = QStringLiteral("สินค้าตัวอย่าง รหัส %1 ขนาดกลาง Sample Item").arg(code);
        row.itemDescription2 = QStringLiteral("885%1").arg(1000000000 + i);
        row.unitName = QStringLiteral("ชิ้น");
        row.itemGroupCode = QStringLiteral("G0%1").arg(i % 5);
        row.itemGroupName = QStringLiteral("หมวดสินค้าทั่วไป");
        row.onhandQty = double(i % 250) - 10;
        row.minStock = 20;
        row.maxStock = 120;
        rows.push_back(std::move(row));
    }
    return rows;
}

const WifiStockFilter &sampleFilter()
{
    // The filter is built once, on first use, and shared by every filter benchmark, so their times
    // do not include indexing.
    static const WifiStockFilter filter(sampleRows());
    return filter;
}

void BM_IndexRows(benchmark::State &state)
{
    const std::vector<WifiInventoryModel> rows = sampleRows();
    for (auto _ : state) {
        // Only the constructor is timed. The rows themselves are made once, before the loop.
        WifiStockFilter filter(rows);
        benchmark::DoNotOptimize(filter.rows().data());
    }
}

void filterWith(benchmark::State &state, const WifiStockFilterOptions &options)
{
    const WifiStockFilter &filter = sampleFilter();
    // The counter keeps the size of the last result, so the output shows how many rows each set of
    // options lets through.
    size_t shown = 0;
    for (auto _ : state) {
        std::vector<int> rows = filter.apply(options);
        shown = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["shown"] = double(shown);
}

void BM_FilterNoSearch(benchmark::State &state)
{
    filterWith(state, {QString(), QStringLiteral("WH01"), false, false, false, false});
}

void BM_FilterAllWarehousesIncludeZero(benchmark::State &state)
{
    // The options here are the same as in the run above except for the first two flags, so the two
    // times differ only by what those flags change.
    filterWith(state, {QString(), QStringLiteral("WH01"), true, true, false, false});
}

// A search that matches nothing reads every text of every row: the slowest keystroke.
void BM_FilterSearchNoMatch(benchmark::State &state)
{
    // The search text keeps its leading and trailing spaces as given.
    filterWith(state, {QStringLiteral("  ไม่มีคำนี้ "), QStringLiteral("WH01"), true, true, false, false});
}

void BM_FilterSearchOneLetter(benchmark::State &state)
{
    filterWith(state, {QStringLiteral("s"), QStringLiteral("WH01"), true, true, false, false});
}

void BM_FilterSearchThaiAllWarehouses(benchmark::State &state)
{
    // With no warehouse code and a different set of flags, this search runs over rows of both
    // warehouses.
    filterWith(state, {QStringLiteral("หลังร้าน"), QString(), true, false, false, true});
}

// The list model takes the shown indexes: one removal and one insertion.
void BM_ModelReplaceRows(benchmark::State &state)
{
    // The filter is built once and held by a shared pointer to const. Each iteration times apply
    // and setRows together.
    auto source = std::make_shared<const WifiStockFilter>(sampleRows());
    WifiStockRowListModel model;
    const WifiStockFilterOptions options{QString(), QString(), true, true, false, false};
    for (auto _ : state)
        model.setRows(source, source->apply(options));
}

} // namespace

BENCHMARK(BM_IndexRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterNoSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterAllWarehousesIncludeZero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterSearchNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterSearchOneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterSearchThaiAllWarehouses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelReplaceRows)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // A Qt application object exists for the whole run, before any benchmark builds the list
    // model.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
