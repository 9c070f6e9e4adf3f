#include "api_service.h"

#include "network/services/api_service_interface.h"
#include "network/stored_setting.h"

#include <stdexcept>

namespace quelmar {

namespace {

// The headers that sign a request without a bearer token, in this order.
const QString emailHeader = QStringLiteral("X-Api-Email");
const QString apiKeyHeader = QStringLiteral("X-Api-Key");

// Marks the one repeat of a rejected bearer request: it goes with the two headers, whatever
// token another answer may have brought meanwhile, and it is never repeated again.
const QString repeatExtra = QStringLiteral("qmRepeat");

// The sign-in a request was sent under.
const QString signInExtra = QStringLiteral("qmSignIn");

const QByteArray authorizationHeader = QByteArrayLiteral("Authorization");

std::optional<QByteArray> headerValue(const HttpHeaders &headers, const QByteArray &name)
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

void removeHeader(HttpHeaders &headers, const QByteArray &name)
{
    headers.removeIf([&name](const auto &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// An empty value still goes out as an empty header; a null one would drop the header.
QByteArray headerText(const QVariant &value)
{
    const QByteArray text = value.toString().toUtf8();
    return text.isNull() ? QByteArray("") : text;
}

void addHeaders(HttpRequest &request, const QVariantMap &headers)
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.headers.append({it.key().toUtf8(), headerText(it.value())});
}

HttpOptions cloudOptions()
{
    HttpOptions options;
    options.contentType = QByteArrayLiteral("application/json");
    options.connectTimeout = ApiService::defaultTimeout;
    options.sendTimeout = ApiService::defaultTimeout;
    options.receiveTimeout = ApiService::defaultTimeout;
    return options;
}

} // namespace

ApiService::ApiService(QObject *parent)
    : QObject(parent)
    , m_http(new HttpClient(cloudOptions(), this))
{
    // The member coroutines run on this object, which owns the client: it outlives every call.
    m_http->addRequestInterceptor([this](HttpRequest request) { return interceptRequest(std::move(request)); });
    m_http->addResponseInterceptor([this](HttpResponse response) { return interceptResponse(std::move(response)); });
    m_http->addErrorInterceptor([this](HttpException failure) { return interceptError(std::move(failure)); });
}

ApiService::~ApiService() = default;

void ApiService::setBaseUrl(const QString &url)
{
    if (m_bound)
        throw std::logic_error("the cloud client is already bound to an endpoint");
    m_baseUrl = url;
    m_interface = std::make_unique<ApiServiceInterface>(m_http, url);
    m_bound = true;
}

void ApiService::setTimeout(std::chrono::milliseconds timeout)
{
    HttpOptions &options = m_http->options();
    options.connectTimeout = timeout;
    options.sendTimeout = timeout;
    options.receiveTimeout = timeout;
}

void ApiService::applyTimeoutSetting(const std::optional<QString> &seconds)
{
    const auto value = storedWholeNumber(seconds, maxStoredSeconds);
    setTimeout(value ? std::chrono::seconds(*value) : defaultTimeout);
}

void ApiService::applyDeadlineSetting(const std::optional<QString> &seconds)
{
    const auto value = storedWholeNumber(seconds, maxStoredSeconds);
    if (value)
        m_http->options().deadline = std::chrono::seconds(*value);
    else
        m_http->options().deadline.reset();
}

ApiServiceInterface &ApiService::apiServiceInterface() const
{
    if (!m_interface)
        throw std::logic_error("the cloud client has no endpoint yet");
    return *m_interface;
}

QCoro::Task<HttpRequest> ApiService::interceptRequest(HttpRequest request)
{
    if (!request.extra.contains(signInExtra))
        request.extra.insert(signInExtra, m_signIn);
    // The repeat of a rejected bearer request already carries the headers it was kept with.
    if (request.extra.contains(repeatExtra))
        co_return request;
    // A login proves itself with its body; every other request carries the sign-in held now.
    const bool isLogin = request.url(m_http->options()).path().toLower().endsWith(u"/login");
    if (isLogin)
        co_return request;
    QVariantMap creds;
    creds.insert(emailHeader, m_email);
    creds.insert(apiKeyHeader, m_apiKey);
    if (m_authToken && !m_authToken->isEmpty()) {
        removeHeader(request.headers, authorizationHeader);
        request.headers.append({authorizationHeader, "Bearer " + m_authToken->toUtf8()});
        request.extra.insert(fallbackCredsExtra, creds);
    } else {
        addHeaders(request, creds);
    }
    co_return request;
}

QCoro::Task<HttpResponse> ApiService::interceptResponse(HttpResponse response)
{
    const auto refreshed = headerValue(response.headers, QByteArrayLiteral("x-api-refreshed-token"));
    // A token for a user who has signed out since the request went out is not this user's.
    const bool sameSignIn = response.request.extra.value(signInExtra).toLongLong() == m_signIn;
    if (refreshed && !refreshed->isEmpty() && sameSignIn) {
        const QString token = QString::fromUtf8(*refreshed);
        m_authToken = token;
        if (m_onTokenRefreshed)
            m_onTokenRefreshed(token);
    }
    co_return response;
}

QCoro::Task<std::optional<HttpResponse>> ApiService::interceptError(HttpException failure)
{
    const auto status = failure.response() ? headerValue(failure.response()->headers, QByteArrayLiteral("x-api-token-status"))
                                           : std::nullopt;
    HttpRequest request = failure.request();
    const QVariant kept = request.extra.value(fallbackCredsExtra);
    if (status != QByteArrayLiteral("invalid") || kept.typeId() != QMetaType::QVariantMap || kept.toMap().isEmpty())
        co_return std::nullopt;
    // The kept headers are the sign-in of the request's time: once another user (or nobody) has
    // signed in since, they are not sent again.
    if (request.extra.value(signInExtra).toLongLong() != m_signIn)
        co_return std::nullopt;

    // Drop the rejected token only: an answer in between may already have brought a fresh one.
    const auto sentWith = headerValue(request.headers, authorizationHeader);
    if (m_authToken && sentWith == "Bearer " + m_authToken->toUtf8())
        m_authToken.reset();

    removeHeader(request.headers, authorizationHeader);
    addHeaders(request, kept.toMap());
    request.extra.remove(fallbackCredsExtra);
    request.extra.insert(repeatExtra, true);

    try {
        HttpResponse repeated = co_await m_http->send(std::move(request));
        co_return repeated;
    } catch (const std::exception &) {
        // The caller sees the first failure, not the repeat's.
    }
    co_return std::nullopt;
}

} // namespace quelmar
