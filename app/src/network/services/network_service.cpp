/*
 * Unwraps the cloud API's envelope for each operation. call sends through the ApiService's
 * interface and, on a failed status, turns an envelope that carries a message into
 * CloudApiException. list streams the "data" list into a RecordSink of the model; one reads a
 * single record from "data" through the model's fields. Each public method only picks the
 * operation, the helper and the model, passing its arguments in the row's order.
 */
#include "network_service.h"

#include "network/api_service.h"
#include "network/http_client.h"
#include "models/json_rows.h"
#include "network/services/api_service_interface.h"

namespace quelmar {

// what() carries the "Exception: " prefix, encoded by toStdString as UTF-8, while message() keeps
// the bare text that the blank check in cloudFailureText uses.
CloudApiException::CloudApiException(const QString &message)
    : std::runtime_error("Exception: " + message.toStdString())
    , m_message(message)
{
}

NetworkService::NetworkService(ApiService &api)
    : m_api(&api)
{
}

const Json &NetworkService::dataOf(const ApiResultModel &result)
{
    // "success" is checked before "data", so a refusal that still carries data fails as the
    // refusal.
    if (!result.success)
        throw CloudApiException(result.message);
    if (!result.data)
        throw JsonReadError("data", "is missing");
    return *result.data;
}

namespace {

// Error pages are small; a larger failed answer is not read for a message.
constexpr qsizetype refusalBodyLimit = 64 * 1024;

// A failed status whose answer is the envelope with a message is the cloud API saying no: its
// message is what the user reads, whatever the status.
void throwRefusalIn(const HttpException &failure)
{
    const auto &response = failure.response();
    // Only a bad response with an answer of at most 64 KiB is examined; any other kind, a missing
    // answer or a larger body returns, and the caller rethrows the original failure.
    if (failure.kind() != HttpException::Kind::badResponse || !response || response->body.size() > refusalBodyLimit)
        return;
    std::optional<ApiResultModel> envelope;
    try {
        envelope = ApiResultModel::fromAnswer(response->body);
    } catch (const JsonReadError &) {
        return; // an error page, not the envelope
    }
    // A refusal without a message, or an envelope saying success despite the failed status, leaves
    // the original HttpException to be rethrown.
    if (!envelope->success && !envelope->message.trimmed().isEmpty())
        throw CloudApiException(envelope->message);
}

} // namespace

QCoro::Task<ApiResultModel> NetworkService::call(ApiOp op, QStringList args, std::shared_ptr<RowSink> rows) const
{
    // Taken before the first await: a NetworkService is often a temporary.
    QPointer<ApiService> api = m_api;
    if (!api)
        throw std::logic_error("the cloud client is gone");
    try {
        // Only HttpException is examined here; the JsonReadError and logic errors of the interface
        // pass through unchanged.
        co_return co_await api->apiServiceInterface().send(op, std::move(args), std::move(rows));
    } catch (const HttpException &failure) {
        throwRefusalIn(failure);
        // Reached only when throwRefusalIn did not throw, so the original transport failure goes
        // on as it was.
        throw;
    }
}

template<class Model>
QCoro::Task<std::vector<Model>> NetworkService::list(ApiOp op, QStringList args) const
{
    // The rows are read straight from the answer text into records.
    auto rows = std::make_shared<RecordSink<Model>>();
    const ApiResultModel result = co_await call(op, std::move(args), rows);
    // The envelope's verdict comes first, so a refusal is reported ahead of any missing or
    // unreadable rows.
    if (!result.success)
        throw CloudApiException(result.message);
    // The sink never received a "data" list, so the answer had none.
    if (!rows->received)
        throw JsonReadError("data", "is missing");
    // Runs only after the envelope is known to be a success with a list, so a row failure cannot
    // hide a refusal.
    rows->rethrowFailure();
    co_return std::move(rows->rows);
}

template<class Model>
QCoro::Task<Model> NetworkService::one(ApiOp op, QStringList args) const
{
    // No sink here; dataOf throws on a refusal or a missing "data" before the model reads its
    // fields.
    const ApiResultModel result = co_await call(op, std::move(args));
    co_return Model::fields().read(dataOf(result));
}

QCoro::Task<ApiResultModel> NetworkService::login(QString email, QString userCode, QString password) const
{
    // The three arguments become the JSON body; a "success" false envelope is returned, but a
    // failed status carrying a refusal message still throws CloudApiException through call.
    return call(ApiOp::login, {email, userCode, password});
}

QCoro::Task<std::vector<ApiWarehouseModel>> NetworkService::getUserWarehouses() const
{
    return list<ApiWarehouseModel>(ApiOp::getUserWarehouses, {});
}

QCoro::Task<std::vector<ApiStockBalanceSummaryModel>> NetworkService::getStockBalanceSummary() const
{
    return list<ApiStockBalanceSummaryModel>(ApiOp::getStockBalanceSummary, {});
}

QCoro::Task<ApiDashboardModel> NetworkService::getDashboard(QString warehouseCode) const
{
    return one<ApiDashboardModel>(ApiOp::getDashboard, {warehouseCode});
}

QCoro::Task<std::vector<ApiMonthlySalesModel>> NetworkService::getMonthlySales(QString warehouseCode) const
{
    return list<ApiMonthlySalesModel>(ApiOp::getMonthlySales, {warehouseCode});
}

QCoro::Task<std::vector<ApiMinMaxModel>> NetworkService::getMaxStock(QString warehouseCode) const
{
    return list<ApiMinMaxModel>(ApiOp::getMaxStock, {warehouseCode});
}

QCoro::Task<std::vector<ApiMinMaxModel>> NetworkService::getMinStock(QString warehouseCode) const
{
    return list<ApiMinMaxModel>(ApiOp::getMinStock, {warehouseCode});
}

QCoro::Task<ApiStockBalanceSummaryModel> NetworkService::getStockBalanceByItem(QString warehouseCode, QString itemCode) const
{
    return one<ApiStockBalanceSummaryModel>(ApiOp::getStockBalanceByItem, {warehouseCode, itemCode});
}

QCoro::Task<std::vector<ApiStockBalanceModel>> NetworkService::getStockBalanceByItemLocation(QString warehouseCode,
                                                                                             QString itemCode) const
{
    return list<ApiStockBalanceModel>(ApiOp::getStockBalanceByItemLocation, {warehouseCode, itemCode});
}

QCoro::Task<std::vector<ApiItemMovementModel>> NetworkService::getItemMovement(QString warehouseCode, QString fromDate,
                                                                               QString toDate) const
{
    return list<ApiItemMovementModel>(ApiOp::getItemMovement, {warehouseCode, fromDate, toDate});
}

QCoro::Task<ApiReceiveHistoryCollectionModel> NetworkService::getReceiveHistory(QString warehouseCode, QString fromDate,
                                                                                QString toDate) const
{
    // The history collections are read with `one`: the whole "data" is a single record, not a
    // streamed list.
    return one<ApiReceiveHistoryCollectionModel>(ApiOp::getReceiveHistory, {warehouseCode, fromDate, toDate});
}

QCoro::Task<ApiIssueHistoryCollectionModel> NetworkService::getIssueHistory(QString warehouseCode, QString fromDate,
                                                                            QString toDate) const
{
    return one<ApiIssueHistoryCollectionModel>(ApiOp::getIssueHistory, {warehouseCode, fromDate, toDate});
}

QString NetworkService::failureTextOf(ApiOp op)
{
    // The row's text is stored as UTF-8 bytes.
    return QString::fromUtf8(apiOperation(op).failureText);
}

} // namespace quelmar
