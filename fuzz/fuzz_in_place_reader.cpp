// libFuzzer target: the in-place reader against the decoded reader, on any bytes as an answer of
// either peer. Both must agree: the same envelope and records, or the same error for a value of
// the wrong type; a text that does not decode must fail the in-place reader as well.
#include "models/api_dashboard_model.h"
#include "models/api_result_model.h"
#include "models/api_stock_balance_model.h"
#include "models/json_rows.h"
#include "models/row_windows.h"
#include "models/wifi/wifi_inventory_model.h"
#include "models/wifi/wifi_quick_add_master_model.h"
#include "network/wifi/wifi_result_model.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using namespace quelmar;

namespace {

/** What a read came to: the error's text, "bad text", or nothing for success. */
using Outcome = std::optional<std::string>;

const std::string badText = "bad text";

template<class Read>
Outcome outcomeOf(Read read)
{
    try {
        read();
    } catch (const JsonTextError &) {
        return badText;
    } catch (const JsonReadError &e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void agree(const Outcome &decoded, const Outcome &inPlace)
{
    if (decoded != inPlace)
        __builtin_trap();
}

void wifi(const QByteArray &body)
{
    WifiResultModel decoded;
    std::vector<WifiInventoryModel> decodedRows;
    std::optional<WifiQuickAddMasterModel> decodedMaster;
    const Outcome envelope = outcomeOf([&] { decoded = WifiResultModel::fromJson(parseJson(body)); });
    const Outcome rows = envelope ? envelope : outcomeOf([&] { decodedRows = WifiInventoryModel::fromJsonList(decoded.dataList()); });

    RecordSink<WifiInventoryModel> sink;
    WifiResultModel inPlace;
    Outcome inPlaceRows = outcomeOf([&] {
        inPlace = WifiResultModel::fromAnswer(body, &sink);
        sink.rethrowFailure();
    });
    agree(rows, inPlaceRows);
    if (!rows && !(sink.rows == decodedRows && inPlace.resultCode == decoded.resultCode
                   && inPlace.message == decoded.message && inPlace.raw == decoded.raw))
        __builtin_trap();

    // Without rows: the data decoded as a value, then an object record from it.
    WifiResultModel whole;
    agree(envelope, outcomeOf([&] { whole = WifiResultModel::fromAnswer(body); }));
    if (!envelope && !(whole.data == decoded.data && whole.raw == decoded.raw))
        __builtin_trap();
}

void cloud(const QByteArray &body)
{
    ApiResultModel decoded;
    std::vector<ApiStockBalanceModel> decodedRows;
    const Outcome envelope = outcomeOf([&] { decoded = ApiResultModel::fromJson(parseJson(body)); });
    const Outcome rows = envelope ? envelope : outcomeOf([&] {
        if (decoded.data)
            decodedRows = ApiStockBalanceModel::fromJsonList(*decoded.data);
    });

    RecordSink<ApiStockBalanceModel> sink;
    ApiResultModel inPlace;
    const Outcome inPlaceRows = outcomeOf([&] {
        inPlace = ApiResultModel::fromAnswer(body, &sink);
        sink.rethrowFailure();
    });
    agree(rows, inPlaceRows);
    if (!rows && !(sink.rows == decodedRows && inPlace.success == decoded.success && inPlace.message == decoded.message
                   && sink.received == decoded.data.has_value()))
        __builtin_trap();

    ApiResultModel whole;
    agree(envelope, outcomeOf([&] { whole = ApiResultModel::fromAnswer(body); }));
    if (!envelope && !(whole == decoded))
        __builtin_trap();
    if (!envelope && decoded.data && decoded.data->is_object()) {
        // A one-object answer: it may be no dashboard (a read failure), but must not crash.
        (void)outcomeOf([&] { (void)ApiDashboardModel::fromJson(*decoded.data); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes as the HTTP client hands them over: one buffer, room after it for the padding.
    QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    body.reserve(body.size() + 64);
    wifi(body);
    cloud(body);
    // Again with the rows of the list in windows, as large answers are read: a window of one row
    // up to a few hundred bytes, chosen by the first byte.
    rowWindowing() = RowWindowing{0, size == 0 ? 1 : 1 + std::size_t(data[0]) * 2};
    wifi(body);
    cloud(body);
    rowWindowing() = RowWindowing{};
    return 0;
}
