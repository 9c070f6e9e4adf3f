/*
 * Turns one WifiOp and its JSON parameters into an HTTP request built from the operation's table
 * row. It sends that request on the HTTP client and reads the answer body into a WifiResultModel,
 * optionally streaming the data rows into a RowSink. A missing client, an empty body and any error
 * while reading the answer become exceptions. Errors from the client's own send pass through
 * unchanged.
 */
#include "wifi_rest_client.h"

#include "network/answer_decoding.h"
#include "network/http_client.h"

#include "models/json_rows.h"

#include <stdexcept>

namespace quelmar {

namespace {

// Made outside the coroutine: GCC 12 destroys a capturing lambda made inside one twice.
std::function<WifiResultModel(const QByteArray &)> envelopeReader(std::shared_ptr<RowSink> rows)
{
    return [rows = std::move(rows)](const QByteArray &body) { return WifiResultModel::fromAnswer(body, rows.get()); };
}

} // namespace

WifiRestClient::WifiRestClient(HttpClient *client, QString baseUrl)
    : m_client(client)
    , m_baseUrl(std::move(baseUrl))
{
}

// Strings go without JSON quotes and null becomes empty text; any other value, objects and arrays
// too, goes as its compact JSON text.
QString WifiRestClient::queryText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    if (value.is_null())
        return {};
    // nlohmann writes the shortest text that reads back to the same double, with ".0" for whole reals.
    return QString::fromStdString(value.dump());
}

QCoro::Task<WifiResultModel> WifiRestClient::send(WifiOp op, Json params, std::shared_ptr<RowSink> rows,
                                                QPointer<HttpCancelToken> cancel) const
{
    const WifiOperation &row = wifiOperation(op);
    HttpRequest request;
    request.cancelToken = cancel;
    request.method = row.method;
    request.path = m_baseUrl + QLatin1String(row.name);
    request.maxAnswerBytes = row.maxAnswerBytes;
    // Operations that change data are marked so the request is not repeated.
    request.sendOnce = changesData(op);
    switch (row.params) {
    case WifiParamsIn::body:
        request.body = std::move(params);
        break;
    case WifiParamsIn::query:
        // Keys go in the object's own iteration order, one query pair each.
        for (const auto &[key, value] : params.items())
            request.query.emplace_back(QString::fromStdString(key), queryText(value));
        break;
    case WifiParamsIn::nothing:
        break;
    }
    // The client is held through a QPointer, so a destroyed client is found here instead of being
    // used.
    const QPointer<HttpClient> client = m_client;
    if (!client)
        throw std::runtime_error("the HTTP client is gone");
    const HttpResponse response = co_await client->send(std::move(request));
    if (response.body.isEmpty())
        throw WifiUnreadableAnswer("the PC program answered without a body");
    // Any error while reading, of any type, becomes WifiUnreadableAnswer, keeping the original
    // message when there is one.
    try {
        co_return co_await readAnswer(response.body, envelopeReader(std::move(rows)));
    } catch (const std::exception &e) {
        throw WifiUnreadableAnswer(e.what());
    } catch (...) {
        throw WifiUnreadableAnswer("the answer does not read");
    }
}

} // namespace quelmar
