// Reading a getStockBalanceSummary answer of 50,000 rows (about 20 MB) into stock rows:
// decoding, the envelope and the records, and the whole road over loopback HTTP.
#include "fake_shop_pc.h"
#include "models/wifi/wifi_inventory_model.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "network/wifi/wifi_result_model.h"
#include "test_app.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace quelmar;

namespace {

constexpr int rowCount = 50'000;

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
    return dumpJson(answer);
}

const QByteArray &answer()
{
    static const QByteArray body = stockAnswer();
    return body;
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void BM_ReadStockRows(benchmark::State &state)
{
    const QByteArray &body = answer();
    for (auto _ : state) {
        WifiResultModel envelope = WifiResultModel::fromJson(parseJson(body));
        auto rows = WifiInventoryModel::fromJsonList(std::move(envelope).dataList());
        benchmark::DoNotOptimize(rows);
        if (rows.size() != size_t(rowCount))
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
    state.SetBytesProcessed(state.iterations() * body.size());
    state.counters["answer_MB"] = double(body.size()) / (1024 * 1024);
    state.counters["peak_RSS_MB"] = double(peakMegabytes());
}
BENCHMARK(BM_ReadStockRows)->Unit(benchmark::kMillisecond);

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
    FakeShopPc pc;
    pc.listenLocal();
    pc.reply(QStringLiteral("getStockBalanceSummary"), FakeReply::raw(200, answer(), QByteArrayLiteral("application/json")));
    WifiApiService api;
    api.setBaseUrl(pc.baseUrl());
    for (auto _ : state) {
        auto rows = TestApp::await(WifiNetworkService(api).getStockBalanceSummary());
        benchmark::DoNotOptimize(rows);
        if (rows.size() != size_t(rowCount))
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
    state.counters["peak_RSS_MB"] = double(peakMegabytes());
}
BENCHMARK(BM_StockRowsOverLoopbackHttp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
