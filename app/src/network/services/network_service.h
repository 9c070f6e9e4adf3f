#pragma once

#include "models/api_dashboard_model.h"
#include "models/api_issue_history_collection_model.h"
#include "models/api_item_movement_model.h"
#include "models/api_min_max_model.h"
#include "models/api_monthly_sales_model.h"
#include "models/api_receive_history_collection_model.h"
#include "models/api_result_model.h"
#include "models/api_stock_balance_model.h"
#include "models/api_stock_balance_summary_model.h"
#include "models/api_warehouse_model.h"
#include "network/services/api_operation.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace quelmar {

class ApiService;
class RowSink;

/** @brief The cloud API said no ("success" false); what() reads "Exception: " and its message. */
class CloudApiException : public std::runtime_error
{
public:
    explicit CloudApiException(const QString &message);
    /** The cloud API's own message, without the prefix. */
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

/**
 * @brief What the cloud screens call: one operation per cloud endpoint, the envelope unwrapped.
 *
 * Stateless; make one per call. The cloud client signs each call with the sign-in it holds.
 * "success" false, or a failed status whose answer is the envelope with a message, fails with
 * CloudApiException; a "data" of the wrong shape (or missing) fails with JsonReadError; other
 * transport failures are HttpException. Every argument is a text, empty where the screen has
 * no value.
 */
class NetworkService
{
public:
    explicit NetworkService(ApiService &api);

    /** The envelope as it came, whatever its "success". */
    QCoro::Task<ApiResultModel> login(QString email, QString userCode, QString password) const;
    QCoro::Task<std::vector<ApiWarehouseModel>> getUserWarehouses() const;
    QCoro::Task<std::vector<ApiStockBalanceSummaryModel>> getStockBalanceSummary() const;
    QCoro::Task<ApiDashboardModel> getDashboard(QString warehouseCode) const;
    QCoro::Task<std::vector<ApiMonthlySalesModel>> getMonthlySales(QString warehouseCode) const;
    /** Items over their maximum. */
    QCoro::Task<std::vector<ApiMinMaxModel>> getMaxStock(QString warehouseCode) const;
    /** Items under their minimum. */
    QCoro::Task<std::vector<ApiMinMaxModel>> getMinStock(QString warehouseCode) const;
    QCoro::Task<ApiStockBalanceSummaryModel> getStockBalanceByItem(QString warehouseCode, QString itemCode) const;
    QCoro::Task<std::vector<ApiStockBalanceModel>> getStockBalanceByItemLocation(QString warehouseCode,
                                                                                 QString itemCode) const;
    QCoro::Task<std::vector<ApiItemMovementModel>> getItemMovement(QString warehouseCode, QString fromDate,
                                                                   QString toDate) const;
    QCoro::Task<ApiReceiveHistoryCollectionModel> getReceiveHistory(QString warehouseCode, QString fromDate,
                                                                    QString toDate) const;
    QCoro::Task<ApiIssueHistoryCollectionModel> getIssueHistory(QString warehouseCode, QString fromDate,
                                                                QString toDate) const;

    /** The operation's own failure text, shown when neither the cloud API nor the transport gives one. */
    static QString failureTextOf(ApiOp op);

    /** The "data" of a successful envelope; CloudApiException for "success" false, JsonReadError without data. */
    static const Json &dataOf(const ApiResultModel &result);

private:
    QCoro::Task<ApiResultModel> call(ApiOp op, QStringList args, std::shared_ptr<RowSink> rows = {}) const;
    template<class Model>
    QCoro::Task<std::vector<Model>> list(ApiOp op, QStringList args) const;
    template<class Model>
    QCoro::Task<Model> one(ApiOp op, QStringList args) const;

    QPointer<ApiService> m_api;
};

} // namespace quelmar
