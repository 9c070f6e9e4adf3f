// Reading a 30,000-row "getStockBalanceSummary" answer: from text, and end to end over loopback HTTP.
#include "fake_cloud_api.h"
#include "test_app.h"

#include "models/api_result_model.h"
#include "models/api_stock_balance_summary_model.h"
#include "network/api_service.h"
#include "network/services/network_service.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <sys/resource.h>

using namespace quelmar;

namespace {

constexpr int rowCount = 30000;

std::string text(const char16_t *pattern, int number)
{
    return QString::fromUtf16(pattern).arg(number).toStdString();
}

// Built as text row by row, so the baseline memory is the answer text alone.
QByteArray stockBalanceAnswer()
{
    QByteArray answer = R"({"success":true,"message":"","data":[)";
    for (int i = 0; i < rowCount; ++i) {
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

const QByteArray &answerText()
{
    static const QByteArray text = stockBalanceAnswer();
    return text;
}

double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

static void BM_ReadStockBalanceAnswer(benchmark::State &state)
{
    const QByteArray &text = answerText();
    for (auto _ : state) {
        const ApiResultModel envelope = ApiResultModel::fromJson(parseJson(text));
        auto rows = ApiStockBalanceSummaryModel::fromJsonList(*envelope.data);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rowCount) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["answer_MiB"] = double(text.size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = peakRssMiB();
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
    FakeCloudApi fake;
    fake.listenLocal();
    fake.reply(QStringLiteral("getStockBalanceSummary"), FakeCloudReply::raw(200, answerText(), "application/json"));
    ApiService api;
    api.setBaseUrl(fake.baseUrl());
    for (auto _ : state) {
        auto rows = TestApp::await(NetworkService(api).getStockBalanceSummary(QStringLiteral("shop@example.com"),
                                                                              QStringLiteral("key")));
        if (rows.size() != size_t(rowCount))
            state.SkipWithError("wrong row count");
        fake.clearLog();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rowCount) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_FetchStockBalanceOverHttp)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Peak memory of one read, before the benchmarks repeat it: the answer text is the baseline.
    const double baseline = (answerText(), peakRssMiB());
    {
        const ApiResultModel envelope = ApiResultModel::fromJson(parseJson(answerText()));
        auto rows = ApiStockBalanceSummaryModel::fromJsonList(*envelope.data);
        benchmark::DoNotOptimize(rows);
    }
    std::printf("one read of %d rows: peak RSS %.1f MiB, %.1f MiB above the answer text\n", rowCount, peakRssMiB(),
                peakRssMiB() - baseline);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
