#pragma once

#include "models/json_model.h"
#include "network/wifi/wifi_operation.h"
#include "network/wifi/wifi_result_model.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <stdexcept>

#include <qcoro/qcorotask.h>

namespace quelmar {

class HttpClient;
class HttpCancelToken;
class RowSink;

/** @brief The PC program answered, but without a body or with a body that does not read. */
class WifiUnreadableAnswer : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** @brief The PC program's operations on one HTTP client and one base address. */
class WifiRestClient
{
public:
    WifiRestClient(HttpClient *client, QString baseUrl);

    const QString &baseUrl() const { return m_baseUrl; }
    HttpClient *client() const { return m_client; }

    /**
     * @brief Sends one operation: params (a JSON object, keys in order) go as the body or as the
     * query as the row says. The answer body is read into the envelope; an answer without a body
     * or with a body that is no JSON fails with WifiUnreadableAnswer. With `rows`,
     * the rows of the data go into it as records (WifiResultModel::fromAnswer). A @p cancel
     * token lets the caller give the request up.
     */
    QCoro::Task<WifiResultModel> send(WifiOp op, Json params = Json::object(), std::shared_ptr<RowSink> rows = {},
                                      QPointer<HttpCancelToken> cancel = {}) const;

    /** @brief Query text of a parameter: texts as they are, whole numbers in decimal, reals as 5.0. */
    static QString queryText(const Json &value);

private:
    QPointer<HttpClient> m_client;
    QString m_baseUrl;
};

} // namespace quelmar
