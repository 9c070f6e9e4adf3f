// libFuzzer target: every cloud record reader over arbitrary bytes.
// A reader may refuse its input with JsonReadError; anything else (another exception, a crash,
// a sanitizer report) is a fault.
#include "models/api_company_model.h"
#include "models/api_dashboard_model.h"
#include "models/api_issue_history_collection_model.h"
#include "models/api_item_movement_model.h"
#include "models/api_min_max_model.h"
#include "models/api_monthly_sales_model.h"
#include "models/api_receive_history_collection_model.h"
#include "models/api_result_model.h"
#include "models/api_stock_balance_model.h"
#include "models/api_stock_balance_summary_model.h"
#include "models/api_user_model.h"
#include "models/api_warehouse_model.h"
#include "models/json_rows.h"

#include <cstddef>
#include <cstdint>

using namespace quelmar;

namespace {

template<class Model>
void readOne(const Json &value)
{
    try {
        const Model record = Model::fromJson(value);
        // What was read must write and read back without failing.
        (void)Model::fromJson(parseJson(dumpJson(record.toJson())));
    } catch (const JsonReadError &) {
    }
}

template<class Model>
void readList(const Json &value)
{
    try {
        (void)Model::fromJsonList(value);
    } catch (const JsonReadError &) {
    }
}

void readAll(const Json &value)
{
    readOne<ApiResultModel>(value);
    readOne<ApiUserModel>(value);
    readOne<ApiCompanyModel>(value);
    readOne<ApiDashboardModel>(value);
    readOne<ApiReceiveHistoryCollectionModel>(value);
    readOne<ApiIssueHistoryCollectionModel>(value);
    readOne<ApiStockBalanceSummaryModel>(value);
    readList<ApiWarehouseModel>(value);
    readList<ApiMonthlySalesModel>(value);
    readList<ApiMinMaxModel>(value);
    readList<ApiStockBalanceSummaryModel>(value);
    readList<ApiStockBalanceModel>(value);
    readList<ApiItemMovementModel>(value);
}

} // namespace

template<class Model>
void readRowsInPlace(const QByteArray &body)
{
    // As the list operations do: the envelope read in place, its "data" rows straight into records.
    try {
        RecordSink<Model> rows;
        (void)ApiResultModel::fromAnswer(body, &rows);
        rows.rethrowFailure();
    } catch (const JsonReadError &) {
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    readRowsInPlace<ApiStockBalanceSummaryModel>(body);
    readRowsInPlace<ApiWarehouseModel>(body);
    readRowsInPlace<ApiItemMovementModel>(body);
    // One-object operations: the envelope read in place with its data decoded, then the record.
    ApiResultModel envelope;
    try {
        envelope = ApiResultModel::fromAnswer(body);
    } catch (const JsonReadError &) {
        return 0;
    }
    if (envelope.data)
        readAll(*envelope.data);
    // The decoded form of the whole answer, as stored records are read.
    try {
        readAll(parseJson(body));
    } catch (const JsonReadError &) {
    }
    return 0;
}
