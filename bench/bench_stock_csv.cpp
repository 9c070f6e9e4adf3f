// Building and encoding the stock list CSV file for large lists.
#include "module/stock_csv_export.h"

#include <benchmark/benchmark.h>

using namespace quelmar;

static std::vector<StockListRow> sampleRows(int count)
{
    std::vector<StockListRow> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        StockListRow &row = rows[size_t(i)];
        row.itemCode = QStringLiteral("885%1").arg(i, 7, 10, QLatin1Char('0'));
        row.itemName = i % 10 == 0 ? QStringLiteral("สินค้าตัวอย่าง %1, แพ็ค \"6\"").arg(i)
                                   : QStringLiteral("สินค้าตัวอย่าง %1").arg(i);
        row.groupName = QStringLiteral("เครื่องดื่ม");
        row.warehouseName = QStringLiteral("คลังหลัก");
        row.unitName = QStringLiteral("ชิ้น");
        row.onHand = (i % 97) - 3 + 0.125 * (i % 8);
        row.minimum = 5;
        row.maximum = 80;
    }
    return rows;
}

static void BM_BuildAndEncodeCsv(benchmark::State &state)
{
    const std::vector<StockListRow> rows = sampleRows(int(state.range(0)));
    for (auto _ : state) {
        QByteArray bytes = StockCsvExport::encode(StockCsvExport::buildCsv(rows));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndEncodeCsv)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
