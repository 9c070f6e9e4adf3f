/*
 * Turns a cloud API operation and its text arguments into one POST through the HTTP client and
 * reads the envelope of its answer. send checks the argument count against the operation's row,
 * then either builds a JSON body and goes through login, or builds an ordered query; both paths
 * end in post. post sets the address, the operation's answer cap and the body, awaits the client,
 * and hands the body to readAnswer with a reader that can also feed the "data" list into a row
 * sink.
 */
#include "api_service_interface.h"

#include "network/answer_decoding.h"
#include "network/http_client.h"

#include "models/json_rows.h"

#include <stdexcept>

namespace quelmar {

namespace {

// Made outside the coroutine: GCC 12 destroys a capturing lambda made inside one twice.
std::function<ApiResultModel(const QByteArray &)> envelopeReader(std::shared_ptr<RowSink> rows)
{
    // The reader holds its own share of the sink, so the sink stays alive for as long as
    // readAnswer keeps the reader, past the end of this function.
    return [rows = std::move(rows)](const QByteArray &body) { return ApiResultModel::fromAnswer(body, rows.get()); };
}

} // namespace

ApiServiceInterface::ApiServiceInterface(HttpClient *client, QString baseUrl)
    : m_client(client)
    , m_baseUrl(std::move(baseUrl))
{
}

QString ApiServiceInterface::addressOf(ApiOp op) const
{
    const QString path = QString::fromLatin1(apiOperation(op).path);
    const QString base = m_baseUrl.trimmed();
    if (base.isEmpty())
        return path; // the client's own base address, if any
    return base.endsWith(u'/') ? base + path : base + u'/' + path;
}

QCoro::Task<ApiResultModel> ApiServiceInterface::send(ApiOp op, QStringList args, std::shared_ptr<RowSink> rows) const
{
    const ApiOperation &row = apiOperation(op);
    // A wrong count throws before anything is sent; getDashboard, for example, takes exactly one
    // argument.
    if (std::size_t(args.size()) != row.paramCount)
        throw std::invalid_argument(std::string("wrong number of arguments for ") + row.path);
    // A row that sends a body puts each argument under its parameter name, e.g. {"email",
    // "userCode", "password"}, and goes out as login whatever `op` is; `rows` is not used on this
    // path.
    if (row.sendsBody) {
        Json body = Json::object();
        for (std::size_t i = 0; i < row.paramCount; ++i)
            body[row.params[i]] = args[qsizetype(i)].toStdString();
        co_return co_await login(std::move(body));
    }
    // Every other row sends its arguments as query pairs in the row's parameter order, with no
    // body.
    std::vector<std::pair<QString, QString>> query;
    for (std::size_t i = 0; i < row.paramCount; ++i)
        query.emplace_back(QString::fromLatin1(row.params[i]), args[qsizetype(i)]);
    co_return co_await post(op, std::move(query), std::nullopt, std::move(rows));
}

QCoro::Task<ApiResultModel> ApiServiceInterface::login(Json body) const
{
    co_return co_await post(ApiOp::login, {}, std::move(body), {});
}

QCoro::Task<ApiResultModel> ApiServiceInterface::post(ApiOp op, std::vector<std::pair<QString, QString>> query,
                                                      std::optional<Json> body, std::shared_ptr<RowSink> rows) const
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = addressOf(op);
    // The operation's own cap; the client still applies its own cap on top of this one.
    request.maxAnswerBytes = apiOperation(op).maxAnswerBytes;
    request.query = std::move(query);
    request.body = std::move(body);

    QPointer<HttpClient> client = m_client;
    // A client that has already been destroyed fails here as a logic error, before any request is
    // built into a send.
    if (!client)
        throw std::logic_error("the cloud HTTP client is gone");
    const HttpResponse response = co_await client->send(std::move(request));
    // An empty or whitespace-only body fails as JsonReadError here, so the envelope reader only
    // ever receives some text.
    if (response.body.trimmed().isEmpty())
        throw JsonReadError({}, "the answer has no body");
    co_return co_await readAnswer(response.body, envelopeReader(std::move(rows)));
}

} // namespace quelmar
