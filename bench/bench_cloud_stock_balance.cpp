// Reading a 30,000-row "getStockBalanceSummary" answer: today's reader (decode, then records)
// beside the in-place reader, and end to end over loopback HTTP with its peak memory.
#include "fake_cloud_api.h"
#include "test_app.h"

#include "models/api_result_model.h"
#include "models/api_stock_balance_summary_model.h"
#include "models/json_rows.h"
#include "network/api_service.h"
#include "network/services/network_service.h"
#include "peer_process.h"
#include "same_run_floor.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>


using namespace quelmar;

namespace {

// Sets how many rows the answer holds, the row count the HTTP read must return, and the multiplier
// behind every rows_per_s counter.
constexpr int rowCount = 30000;

std::string text(const char16_t *pattern, int number)
{
    // Fills %1 with the number and returns UTF-8 for the Json values, so u"ITM-%1" with 100000
    // gives "ITM-100000".
    return QString::fromUtf16(pattern).arg(number).toStdString();
}

// Built as text row by row, so the baseline memory is the answer text alone.
QByteArray stockBalanceAnswer()
{
    // The envelope's opening and closing are raw text. The rows are serialized one at a time and
    // joined with commas, so the whole answer is never held as a Json tree.
    QByteArray answer = R"({"success":true,"message":"","data":[)";
    for (int i = 0; i < rowCount; ++i) {
        // Values cycle with the row number: 40 item groups, stock from 0 to 249, and a picture on
        // every third row, with a null date on the others.
        Json row{{"WhouseCode", "WH01"}, {"WhouseName", "คลังหลัก"}, {"ItemCode", text(u"ITM-%1", 100000 + i)},
                 {"Barcode", text(u"885%1", 1000000000 + i)},
                 {"ItemDescription1", text(u"สินค้าตัวอย่าง %1", i)}, {"ItemDescription2", nullptr},
                 {"UnitCode", "EA"}, {"UnitName", "ชิ้น"}, {"ItemGroupCode", text(u"G%1", i % 40)},
                 {"ItemGroupName", text(u"กลุ่ม %1", i % 40)}, {"CostUnit", 12.5 + i % 100},
                 {"PriceUnit", 19.0 + i % 100}, {"OnhandQty", i % 250}, {"MinStock", 10}, {"MaxStock", 200},
                 {"HasImage", i % 3 == 0}, {"ImageDate", i % 3 == 0 ? Json("2026-03-01T10:00:00") : Json(nullptr)}};
        if (i > 0)
            answer += ',';
        answer += dumpJson(row);
    }
    answer += "]}";
    return answer;
}

// The body as the HTTP client hands it over: with room after it for simdjson's padding, so the
// in-place reader parses it where it lies.
const QByteArray &answerText()
{
    static const QByteArray text = [] {
        QByteArray body = stockBalanceAnswer();
        // Reserving capacity leaves bytes allocated past the end without changing size(), so the
        // served body and the answer_MiB figure are still the answer alone. The static builds it
        // once for the benchmarks and the peer.
        body.reserve(body.size() + simdjson::SIMDJSON_PADDING);
        return body;
    }();
    return text;
}

// Set in main once the peer has started; read by the HTTP benchmark.
QString peerUrl;

std::vector<ApiStockBalanceSummaryModel> readAsToday(const QByteArray &text)
{
    // Two passes: the whole text becomes a Json tree, then the envelope's data array becomes
    // records. This assumes data is present.
    const ApiResultModel envelope = ApiResultModel::fromJson(parseJson(text));
    return ApiStockBalanceSummaryModel::fromJsonList(*envelope.data);
}

std::vector<ApiStockBalanceSummaryModel> readInPlace(const QByteArray &text)
{
    // The sink collects the records as the answer is read. fromAnswer's own result is dropped, and
    // rethrowFailure is called before the rows are moved out.
    RecordSink<ApiStockBalanceSummaryModel> rows;
    (void)ApiResultModel::fromAnswer(text, &rows);
    rows.rethrowFailure();
    return std::move(rows.rows);
}

} // namespace

static void BM_ReadStockBalanceAnswerAsToday(benchmark::State &state)
{
    const QByteArray &text = answerText();
    for (auto _ : state) {
        auto rows = readAsToday(text);
        benchmark::DoNotOptimize(rows);
    }
    // kIsRate divides by the elapsed time, so 10 iterations in 2 s give 30000 × 10 / 2 = 150,000
    // rows per second.
    state.counters["rows_per_s"] = benchmark::Counter(double(rowCount) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["answer_MiB"] = double(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadStockBalanceAnswerAsToday)->Unit(benchmark::kMillisecond);

static void BM_ReadStockBalanceAnswer(benchmark::State &state)
{
    const QByteArray &text = answerText();
    for (auto _ : state) {
        auto rows = readInPlace(text);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rowCount) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadStockBalanceAnswer)->Unit(benchmark::kMillisecond);

// The share of the JSON decoding alone.
static void BM_ParseStockBalanceAnswer(benchmark::State &state)
{
    const QByteArray &text = answerText();
    for (auto _ : state) {
        Json value = parseJson(text);
        benchmark::DoNotOptimize(value);
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rowCount) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseStockBalanceAnswer)->Unit(benchmark::kMillisecond);

static void BM_FetchStockBalanceOverHttp(benchmark::State &state)
{
    ApiService api;
    api.setBaseUrl(peerUrl);
    api.setCredentials(QStringLiteral("shop@example.com"), QStringLiteral("key"));
    for (auto _ : state) {
        // await waits for the whole request, including the fetch and the read. A fresh
        // NetworkService is built each iteration, and a wrong count reports the benchmark as an
        // error instead of timing it.
        auto rows = TestApp::await(NetworkService(api).getStockBalanceSummary());
        if (rows.size() != size_t(rowCount))
            state.SkipWithError("wrong row count");
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rowCount) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FetchStockBalanceOverHttp)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const bench::PeerProcess peer(argc, argv, [] {
        auto *fake = new FakeCloudApi;
        fake->listenLocal();
        // The peer answers with the prebuilt text and reports its byte count, which the memory
        // ratio below divides by.
        fake->reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::raw(200, answerText(), "application/json"));
        return std::pair{fake->baseUrl(), qint64(answerText().size())};
    });
    QCoreApplication app(argc, argv);
    peerUrl = peer.url();
    // First, in a process that has read nothing yet: the peak of one read over HTTP, rows kept.
    {
        ApiService api;
        api.setBaseUrl(peerUrl);
        api.setCredentials(QStringLiteral("shop@example.com"), QStringLiteral("key"));
        std::size_t count = 0;
        // The rows stay alive inside the measured call, so their memory counts toward the peak.
        // For example, a 30 MB answer that adds 75 MB gives 2.50x.
        const double added = bench::peakAddedBytes([&] {
            const auto rows = TestApp::await(NetworkService(api).getStockBalanceSummary());
            count = rows.size();
        });
        std::printf("one read over loopback HTTP: %zu rows, answer %.1f MB, peak resident memory added %.1f MB = %.2fx "
                    "the answer (goal: at most 3x)\n",
                    count, double(peer.answerBytes()) / 1e6, added / 1e6, added / double(peer.answerBytes()));
    }
    bench::printReaderRatios(rowCount, answerText(), readAsToday, readInPlace);
    std::fflush(stdout);
    // The benchmark library starts only after the figures above are printed. It then parses its
    // own command-line flags and runs the registered benchmarks that match them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
