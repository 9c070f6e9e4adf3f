#pragma once

#include "models/api_result_model.h"
#include "network/services/api_operation.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

#include <qcoro/qcorotask.h>

namespace quelmar {

class HttpClient;
class RowSink;

/** @brief The cloud API's operations over the cloud HTTP client and one base address. */
class ApiServiceInterface
{
public:
    ApiServiceInterface(HttpClient *client, QString baseUrl);

    const QString &baseUrl() const { return m_baseUrl; }

    /**
     * @brief Sends one operation with its arguments in the row's order and reads the envelope.
     *
     * A body that is missing, not JSON, not an object or not an envelope fails with JsonReadError;
     * transport failures are the client's HttpException. With `rows`, the list under "data"
     * goes into it as records (ApiResultModel::fromAnswer).
     */
    QCoro::Task<ApiResultModel> send(ApiOp op, QStringList args, std::shared_ptr<RowSink> rows = {}) const;
    /** "Login" with its body as one map. */
    QCoro::Task<ApiResultModel> login(Json body) const;

    /** The address of an operation: the base address followed by the row's path. */
    QString addressOf(ApiOp op) const;

private:
    QCoro::Task<ApiResultModel> post(ApiOp op, std::vector<std::pair<QString, QString>> query, std::optional<Json> body,
                                     std::shared_ptr<RowSink> rows) const;

    QPointer<HttpClient> m_client;
    QString m_baseUrl;
};

} // namespace quelmar
