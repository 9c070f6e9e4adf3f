// Building and encoding the stock list CSV file for large lists.
#include "stock/stock_csv_export.h"
#include "same_run_floor.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace quelmar;

// The rows are built from the index alone, so the file and the floor read the same input. An item
// code is 885 followed by the index padded to seven digits, so row 42 gets 8850000042. Every tenth
// name carries a comma and double quotes, so only a tenth of the rows go through the file's
// quoting path.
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
        // On hand runs from below zero to above the maximum, in steps of eighths: row 2 gives 2 -
        // 3 + 0.25 = -0.75, and row 5 gives 5 - 3 + 0.625 = 2.625.
        row.onHand = (i % 97) - 3 + 0.125 * (i % 8);
        row.minimum = 5;
        row.maximum = 80;
    }
    return rows;
}

static void BM_BuildAndEncodeCsv(benchmark::State &state)
{
    // The rows are made outside the loop, so each iteration times only buildCsv and encode.
    const std::vector<StockListRow> rows = sampleRows(int(state.range(0)));
    for (auto _ : state) {
        QByteArray bytes = StockCsvExport::encode(StockCsvExport::buildCsv(rows));
        benchmark::DoNotOptimize(bytes.data());
    }
    // Counting rows as items makes the report show rows per second for both list sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndEncodeCsv)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

namespace {

// The floor: the same rows' texts and plain numbers joined by commas and line ends, then UTF-8:
// a file of the same size without the quoting, the formula guard, the number pattern or the status.
QByteArray plainJoin(const std::vector<StockListRow> &rows)
{
    QString out;
    // About 96 characters are reserved per row up front, so most of the floor's time goes to
    // appending and not to growing the string.
    out.reserve(qsizetype(64 + rows.size() * 96));
    for (const StockListRow &row : rows) {
        for (const auto *text : {&row.itemCode, &row.itemName, &row.groupName, &row.warehouseName, &row.unitName}) {
            // A text a row lacks adds nothing but its comma, so the column count stays the same.
            out += text->value_or(QString());
            out += u',';
        }
        out += QString::number(row.onHand);
        out += u',';
        out += QString::number(row.minimum);
        out += u',';
        out += QString::number(row.maximum);
        out += u'\n';
    }
    return out.toUtf8();
}

void printRatio(int rowCount)
{
    const std::vector<StockListRow> rows = sampleRows(rowCount);
    // Both sides are timed by the same helper with the same count, so the ratio compares like with
    // like.
    const double csv = bench::medianMs(11, [&] { return StockCsvExport::encode(StockCsvExport::buildCsv(rows)); });
    const double floor = bench::medianMs(11, [&] { return plainJoin(rows); });
    std::printf("the stock list CSV of %d rows, median wall time in this run:\n", rowCount);
    std::printf("  build and encode the file                %8.1f ms\n", csv);
    std::printf("  floor: the same texts joined, in UTF-8   %8.1f ms\n", floor);
    std::printf("  the file / the floor                     %8.2fx\n", csv / floor);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // The ratio is printed before Google Benchmark parses its arguments, so it appears on every
    // run, whatever filter is given.
    printRatio(50000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
