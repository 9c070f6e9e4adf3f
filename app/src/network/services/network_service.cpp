#include "network_service.h"

#include "network/api_service.h"
#include "models/json_rows.h"
#include "network/services/api_service_interface.h"

namespace quelmar {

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
    if (!result.success)
        throw CloudApiException(result.message);
    if (!result.data)
        throw JsonReadError("data", "is missing");
    return *result.data;
}

QCoro::Task<ApiResultModel> NetworkService::call(ApiOp op, QStringList args, std::shared_ptr<RowSink> rows) const
{
    // Taken before the first await: a NetworkService is often a temporary.
    QPointer<ApiService> api = m_api;
    if (!api)
        throw std::logic_error("the cloud client is gone");
    co_return co_await api->apiServiceInterface().send(op, std::move(args), std::move(rows));
}

template<class Model>
QCoro::Task<std::vector<Model>> NetworkService::list(ApiOp op, QStringList args) const
{
    // The rows are read straight from the answer text into records.
    auto rows = std::make_shared<RecordSink<Model>>();
    const ApiResultModel result = co_await call(op, std::move(args), rows);
    if (!result.success)
        throw CloudApiException(result.message);
    if (!rows->received)
        throw JsonReadError("data", "is missing");
    rows->rethrowFailure();
    co_return std::move(rows->rows);
}

template<class Model>
QCoro::Task<Model> NetworkService::one(ApiOp op, QStringList args) const
{
    const ApiResultModel result = co_await call(op, std::move(args));
    co_return Model::fields().read(dataOf(result));
}

QCoro::Task<ApiResultModel> NetworkService::login(QString email, QString userCode, QString password) const
{
    QPointer<ApiService> api = m_api;
    if (!api)
        throw std::logic_error("the cloud client is gone");
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["userCode"] = userCode.toStdString();
    body["password"] = password.toStdString();
    co_return co_await api->apiServiceInterface().login(std::move(body));
}

QCoro::Task<std::vector<ApiWarehouseModel>> NetworkService::getUserWarehouses(QString email, QString apiKey) const
{
    return list<ApiWarehouseModel>(ApiOp::getUserWarehouses, {email, apiKey});
}

QCoro::Task<std::vector<ApiStockBalanceSummaryModel>> NetworkService::getStockBalanceSummary(QString email, QString apiKey) const
{
    return list<ApiStockBalanceSummaryModel>(ApiOp::getStockBalanceSummary, {email, apiKey});
}

QCoro::Task<ApiDashboardModel> NetworkService::getDashboard(QString email, QString apiKey, QString warehouseCode) const
{
    return one<ApiDashboardModel>(ApiOp::getDashboard, {email, apiKey, warehouseCode});
}

QCoro::Task<std::vector<ApiMonthlySalesModel>> NetworkService::getMonthlySales(QString email, QString apiKey,
                                                                              QString warehouseCode) const
{
    return list<ApiMonthlySalesModel>(ApiOp::getMonthlySales, {email, apiKey, warehouseCode});
}

QCoro::Task<std::vector<ApiMinMaxModel>> NetworkService::getMaxStock(QString email, QString apiKey, QString warehouseCode) const
{
    return list<ApiMinMaxModel>(ApiOp::getMaxStock, {email, apiKey, warehouseCode});
}

QCoro::Task<std::vector<ApiMinMaxModel>> NetworkService::getMinStock(QString email, QString apiKey, QString warehouseCode) const
{
    return list<ApiMinMaxModel>(ApiOp::getMinStock, {email, apiKey, warehouseCode});
}

QCoro::Task<ApiStockBalanceSummaryModel> NetworkService::getStockBalanceByItem(QString email, QString apiKey,
                                                                               QString warehouseCode, QString itemCode) const
{
    return one<ApiStockBalanceSummaryModel>(ApiOp::getStockBalanceByItem, {email, apiKey, warehouseCode, itemCode});
}

QCoro::Task<std::vector<ApiStockBalanceModel>> NetworkService::getStockBalanceByItemLocation(QString email, QString apiKey,
                                                                                             QString warehouseCode,
                                                                                             QString itemCode) const
{
    return list<ApiStockBalanceModel>(ApiOp::getStockBalanceByItemLocation, {email, apiKey, warehouseCode, itemCode});
}

QCoro::Task<std::vector<ApiItemMovementModel>> NetworkService::getItemMovement(QString email, QString apiKey,
                                                                               QString warehouseCode, QString fromDate,
                                                                               QString toDate) const
{
    return list<ApiItemMovementModel>(ApiOp::getItemMovement, {email, apiKey, warehouseCode, fromDate, toDate});
}

QCoro::Task<ApiReceiveHistoryCollectionModel> NetworkService::getReceiveHistory(QString email, QString apiKey,
                                                                                QString warehouseCode, QString fromDate,
                                                                                QString toDate) const
{
    return one<ApiReceiveHistoryCollectionModel>(ApiOp::getReceiveHistory, {email, apiKey, warehouseCode, fromDate, toDate});
}

QCoro::Task<ApiIssueHistoryCollectionModel> NetworkService::getIssueHistory(QString email, QString apiKey,
                                                                            QString warehouseCode, QString fromDate,
                                                                            QString toDate) const
{
    return one<ApiIssueHistoryCollectionModel>(ApiOp::getIssueHistory, {email, apiKey, warehouseCode, fromDate, toDate});
}

} // namespace quelmar
