// Reading records through the generic field table.
#include "models/wifi/wifi_user_model.h"

#include <benchmark/benchmark.h>

using namespace quelmar;

static void BM_ReadUserRecords(benchmark::State &state)
{
    // The record is parsed once, before the loop, so each iteration times only
    // WifiUserModel::fromJson.
    const Json user = parseJson(QByteArrayLiteral(
        R"({"UserCode":"U01","FirstName":"สมชาย","LastName":"ใจดี","UserGroupCode":"01","UserGroupName":"ผู้ดูแล","LineBotUserId":null})"));
    for (auto _ : state) {
        auto record = WifiUserModel::fromJson(user);
        // DoNotOptimize keeps the unused record from being optimised away.
        benchmark::DoNotOptimize(record);
    }
    // Reports records read per second alongside the time per iteration.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadUserRecords);

BENCHMARK_MAIN();
