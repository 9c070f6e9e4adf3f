// Reading a getStockBalanceSummary answer of 50,000 rows (about 30 MB, Thai texts) into stock
// rows: today's reader (decode, then records) beside the in-place reader and a bare simdjson
// parse of the same bytes, and the whole road over loopback HTTP with its peak memory.
#include "fake_shop_pc.h"
#include "models/json_rows.h"
#include "models/row_windows.h"
#include "models/wifi/wifi_inventory_model.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "network/wifi/wifi_result_model.h"
#include "peer_process.h"
#include "same_run_floor.h"
#include "test_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace quelmar;

namespace {

constexpr int rowCount = 50'000;

// Each row has every field of a stock answer. ImageDate is a string on every seventh row and null
// on the others, and IsDefaultLocation is true on every third row. Because of this the readers
// meet both the value and the null form, and both booleans.
QByteArray stockAnswer()
{
    Json rows = Json::array();
    for (int i = 0; i < rowCount; ++i) {
        const std::string code = std::string("P").append(std::to_string(100000 + i));
        rows.push_back({{"InventId", i + 1},
                        {"WhouseCode", i % 2 ? "WH02" : "WH01"},
                        {"WhouseName", i % 2 ? "คลังหลังร้าน" : "คลังหน้าร้าน"},
                        {"LocationCode", "WH01-A" + std::to_string(i % 9)},
                        {"LocationName", "ชั้นวางสินค้า A" + std::to_string(i % 9)},
                        {"OnhandQty", double(i % 250) + 0.5},
                        {"ItemCode", code},
                        {"ItemDescription1", "สินค้าตัวอย่าง รหัส " + code + " ขนาดกลาง"},
                        {"ItemDescription2", "885" + std::to_string(1000000000 + i)},
                        {"UnitCode", "PCS"},
                        {"UnitName", "ชิ้น"},
                        {"ItemGroupCode", "G0" + std::to_string(i % 5)},
                        {"ItemGroupName", "หมวดสินค้าทั่วไป"},
                        {"CostUnit", 12.25},
                        {"PriceUnit", 19.0},
                        {"MinStock", 5.0},
                        {"MaxStock", 120.0},
                        {"IsActive", true},
                        {"IsDefaultLocation", i % 3 == 0},
                        {"HasImage", i % 7 == 0},
                        {"ImageDate", i % 7 == 0 ? Json("2026-12-01 09:00:00") : Json(nullptr)}});
    }
    Json answer = {{"result_code", "100"}, {"message", ""}, {"data", std::move(rows)}};
    // The rows are moved into the envelope, so the fifty thousand records are not copied a second
    // time.
    return dumpJson(answer);
}

// The body as the HTTP client hands it over: with room after it for simdjson's padding, so the
// in-place reader parses it where it lies.
const QByteArray &answer()
{
    // The body is built once per process. Reserving the padding adds room past the end without
    // changing the size, so every reader sees the same bytes.
    static const QByteArray body = [] {
        QByteArray text = stockAnswer();
        text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
        return text;
    }();
    return body;
}

QString peerUrl;

// Today's reader: the whole answer decoded, then the envelope and the records from the decoded form.
std::vector<WifiInventoryModel> readAsToday(const QByteArray &body)
{
    // The whole body is first parsed into a Json tree. The envelope is read from that tree, and
    // its data list is moved out to be turned into records.
    WifiResultModel envelope = WifiResultModel::fromJson(parseJson(body));
    return WifiInventoryModel::fromJsonList(std::move(envelope).dataList());
}

// The reader the app uses: the rows read in place into records.
std::vector<WifiInventoryModel> readInPlace(const QByteArray &body)
{
    RecordSink<WifiInventoryModel> rows;
    (void)WifiResultModel::fromAnswer(body, &rows);
    rows.rethrowFailure();
    return std::move(rows.rows);
}

// Bytes to records: the records are dropped outside the clock.
template<class Read>
void readRows(benchmark::State &state, Read read)
{
    const QByteArray &body = answer();
    for (auto _ : state) {
        auto rows = read(body);
        benchmark::DoNotOptimize(rows);
        // The row count check and the freeing of the records happen with the clock paused, so the
        // figure covers bytes to records only.
        state.PauseTiming();
        if (rows.size() != size_t(rowCount))
            state.SkipWithError("wrong row count");
        rows = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
    // The body size is counted per iteration, so every reader is reported in bytes per second over
    // the same input.
    state.SetBytesProcessed(state.iterations() * body.size());
}

void BM_ReadStockRowsAsToday(benchmark::State &state)
{
    readRows(state, readAsToday);
}
BENCHMARK(BM_ReadStockRowsAsToday)->Unit(benchmark::kMillisecond);

void BM_ReadStockRows(benchmark::State &state)
{
    readRows(state, readInPlace);
}
BENCHMARK(BM_ReadStockRows)->Unit(benchmark::kMillisecond);

void BM_BareSimdjsonParse(benchmark::State &state)
{
    // The padded copy is made once, outside the loop, so only the parse is timed.
    const simdjson::padded_string text(answer().constData(), size_t(answer().size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::bareParse(text));
    state.SetBytesProcessed(state.iterations() * answer().size());
}
BENCHMARK(BM_BareSimdjsonParse)->Unit(benchmark::kMillisecond);

// The quick pass that finds the rows' windows, alone.
void BM_FindRowWindows(benchmark::State &state)
{
    const QByteArray &body = answer();
    for (auto _ : state) {
        // The window size is the one that rowWindowing() returns, so this pass uses the same
        // setting as the in-place reader.
        auto windows = findRowWindows(body.constData(), body.constData() + body.size(), rowWindowing().windowBytes);
        benchmark::DoNotOptimize(windows);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_FindRowWindows)->Unit(benchmark::kMillisecond);

void BM_DecodeOnly(benchmark::State &state)
{
    const QByteArray &body = answer();
    for (auto _ : state) {
        Json decoded = parseJson(body);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

void BM_RecordsOnly(benchmark::State &state)
{
    // The body is parsed into Json once, before the loop. Each iteration only turns the Json into
    // records.
    const Json rows = parseJson(answer())["data"];
    for (auto _ : state) {
        auto records = WifiInventoryModel::fromJsonList(rows);
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_RecordsOnly)->Unit(benchmark::kMillisecond);

void BM_StockRowsOverLoopbackHttp(benchmark::State &state)
{
    WifiApiService api;
    api.setBaseUrl(peerUrl);
    for (auto _ : state) {
        // Each iteration makes a new service on the same API object and times the whole round: the
        // request, the 30 MB over loopback, and the read.
        auto rows = TestApp::await(WifiNetworkService(api).getStockBalanceSummary());
        benchmark::DoNotOptimize(rows);
        if (rows.size() != size_t(rowCount))
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_StockRowsOverLoopbackHttp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The peer returns the same bytes for every request as a raw 200 answer. The size it passes
    // back is what peer.answerBytes() reports later.
    const bench::PeerProcess peer(argc, argv, [] {
        auto *pc = new FakeShopPc;
        pc->listenLocal();
        pc->reply(QStringLiteral("getStockBalanceSummary"), FakeReply::raw(200, answer(), QByteArrayLiteral("application/json")));
        return std::pair{pc->baseUrl(), qint64(answer().size())};
    });
    QCoreApplication app(argc, argv);
    peerUrl = peer.url();

    // First, in a process that has read nothing yet: the peak of one read over HTTP, rows kept.
    {
        WifiApiService api;
        api.setBaseUrl(peerUrl);
        std::size_t count = 0;
        // The rows are kept until the lambda returns, so the peak includes both the answer and the
        // records. For example, 60 MB added for a 30 MB answer prints as 2.00x.
        const double added = bench::peakAddedBytes([&] {
            const auto rows = TestApp::await(WifiNetworkService(api).getStockBalanceSummary());
            count = rows.size();
        });
        std::printf("one read over loopback HTTP: %zu rows, answer %.1f MB, peak resident memory added %.1f MB = %.2fx "
                    "the answer (goal: at most 3x)\n",
                    count, double(peer.answerBytes()) / 1e6, added / 1e6, added / double(peer.answerBytes()));
    }
    // Both readers get the same body and row count, each paired with the goal text printed after
    // its ratio.
    bench::printReaderRatios(rowCount, answer(), readAsToday, readInPlace,
                             {"  (goal: at least 6x)", "  (goal: at most 8x)"});
    std::fflush(stdout);

    // Google Benchmark runs after the figures are printed and flushed, so its output comes after
    // them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
