#include "http_client.h"

#include <algorithm>
#include <cstring>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace quelmar {

using namespace std::chrono_literals;

void HttpCancelToken::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    Q_EMIT cancelled();
}

QUrl HttpRequest::url(const HttpOptions &options) const
{
    QByteArray address = path.toUtf8();
    const bool full = path.startsWith(u"http://", Qt::CaseInsensitive) || path.startsWith(u"https://", Qt::CaseInsensitive);
    if (!full)
        address = options.baseUrl.toUtf8() + address;
    if (!query.empty()) {
        address += address.contains('?') ? '&' : '?';
        bool first = true;
        for (const auto &[key, value] : query) {
            if (!first)
                address += '&';
            first = false;
            address += HttpClient::percentEncode(key) + '=' + HttpClient::percentEncode(value);
        }
    }
    return QUrl::fromEncoded(address);
}

std::chrono::milliseconds HttpRequest::receiveTimeoutUnder(const HttpOptions &options) const
{
    return receiveTimeout.value_or(options.receiveTimeout);
}

std::chrono::milliseconds HttpRequest::deadlineUnder(const HttpOptions &options) const
{
    if (deadline)
        return *deadline;
    if (options.deadline)
        return *options.deadline;
    return receiveTimeoutUnder(options) * deadlineInReceiveTimeouts;
}

HttpException::HttpException(Kind kind, HttpRequest request, QString detail, std::optional<HttpResponse> response)
    : m_kind(kind)
    , m_request(std::move(request))
    , m_detail(std::move(detail))
    , m_response(std::move(response))
{
    m_what = QByteArray("HTTP ") + kindName(kind);
    if (const auto code = status())
        m_what += ' ' + QByteArray::number(*code);
    if (!m_detail.isEmpty())
        m_what += ": " + m_detail.toUtf8();
}

std::optional<int> HttpException::status() const
{
    if (m_response && m_response->status > 0)
        return m_response->status;
    return std::nullopt;
}

const char *HttpException::kindName(Kind kind)
{
    switch (kind) {
    case Kind::connectionTimeout: return "connection time-out";
    case Kind::sendTimeout: return "send time-out";
    case Kind::receiveTimeout: return "receive time-out";
    case Kind::badCertificate: return "bad certificate";
    case Kind::badResponse: return "bad response";
    case Kind::cancelled: return "cancelled";
    case Kind::connectionError: return "connection error";
    case Kind::unknown: break;
    }
    return "unknown";
}

namespace {

using Kind = HttpException::Kind;

/** The network thread waits while this much of an answer is unread, so a large answer is held once. */
constexpr qint64 replyBufferBytes = 256 * 1024;

/** The phase time-outs and the deadline of one transfer; 0 for none. */
struct TransferTimes {
    std::chrono::milliseconds connect{0};
    std::chrono::milliseconds send{0};
    std::chrono::milliseconds receive{0};
    std::chrono::milliseconds deadline{0};
};

/**
 * Arms the three phase timers and the deadline on one reply and remembers which one (or the
 * cancel token) aborted it. Lives on the coroutine frame for the time of the transfer.
 *
 * The manager says when a new socket starts connecting but not when it is connected: the first
 * upload progress of a body, "request sent" of a request without one, or "encrypted" for HTTPS
 * come right after the connection, and end the connecting phase.
 *
 * It also takes the body as it arrives (bounded by the size limit) and vets redirects.
 */
class TransferWatch
{
public:
    TransferWatch(QNetworkReply *reply, bool hasBody, const TransferTimes &times, HttpCancelToken *cancelToken,
                  qint64 maxAnswerBytes)
        : m_reply(reply)
        , m_origin(reply->url())
        , m_hasBody(hasBody)
        , m_maxAnswerBytes(maxAnswerBytes)
    {
        arm(m_connect, times.connect, Kind::connectionTimeout);
        arm(m_send, times.send, Kind::sendTimeout);
        arm(m_receive, times.receive, Kind::receiveTimeout);
        // Never re-armed: it ends an answer that keeps the receive time-out at bay a byte at a time.
        m_deadline.setSingleShot(true);
        m_deadline.setInterval(times.deadline);
        QObject::connect(&m_deadline, &QTimer::timeout, &m_context, [this, times] {
            abort(Kind::receiveTimeout, QStringLiteral("no whole answer within %1 ms").arg(times.deadline.count()));
        });
        startTimer(m_deadline);
        limitReadBuffer();
        // A request with a body starts on the next pass of the event loop, and the network thread
        // heeds the limit only when told of it after the start: without that it reads the whole
        // answer ahead of us, however large, and a refused answer costs all its bytes.
        QMetaObject::invokeMethod(&m_context, [this] { limitReadBuffer(); }, Qt::QueuedConnection);
        // A kept-alive connection is reused without a connecting phase.
        startTimer(m_hasBody ? m_send : m_receive);

        QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &m_context, [this] { connecting(); });
        QObject::connect(reply, &QNetworkReply::encrypted, &m_context, [this] { connected(); });
        QObject::connect(reply, &QNetworkReply::redirected, &m_context, [this](const QUrl &target) { redirected(target); });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_context, [this] { sizeKnown(); });
        QObject::connect(reply, &QNetworkReply::readyRead, &m_context, [this] { take(); });
        // The manager says "request sent" after the first chunk of a body; only the upload
        // progress reaching the whole body tells that the body is out.
        QObject::connect(reply, &QNetworkReply::uploadProgress, &m_context, [this](qint64 sent, qint64 total) {
            if (sent <= 0 || m_bodySent)
                return;
            connected();
            if (total > 0 && sent >= total) {
                m_bodySent = true;
                m_send.stop();
                startTimer(m_receive);
            } else {
                startTimer(m_send);
            }
        });
        QObject::connect(reply, &QNetworkReply::requestSent, &m_context, [this] {
            connected();
            if (!m_hasBody) {
                m_headSent = true;
                startTimer(m_receive);
            }
        });
        const auto received = [this] {
            m_connecting = false;
            m_connect.stop();
            m_send.stop();
            startTimer(m_receive);
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_context, received);
        QObject::connect(reply, &QNetworkReply::readyRead, &m_context, received);
        QObject::connect(reply, &QNetworkReply::finished, &m_context, [this] { stopAll(); });
        if (cancelToken)
            QObject::connect(cancelToken, &HttpCancelToken::cancelled, &m_context, [this] { abort(Kind::cancelled); });
    }

    ~TransferWatch() { stopAll(); }

    std::optional<Kind> abortReason() const { return m_reason; }
    const QString &abortDetail() const { return m_detail; }
    /** The status of a refused redirect, 0 otherwise. */
    int redirectStatus() const { return m_status; }
    /** The whole request was written: the body, or the head of a request without one. */
    bool requestWentOut() const { return m_bodySent || m_headSent; }

    /** The whole body, with room after it for the in-place reader's padding. */
    QByteArray takeBody()
    {
        take();
        if (m_body.capacity() - m_body.size() < bodyPadding)
            m_body.reserve(m_body.size() + bodyPadding);
        return std::move(m_body);
    }

private:
    void limitReadBuffer()
    {
        if (m_reply && !m_reply->isFinished())
            m_reply->setReadBufferSize(replyBufferBytes);
    }

    void connecting()
    {
        m_connecting = true;
        m_send.stop();
        m_receive.stop();
        startTimer(m_connect);
    }

    static bool sameOrigin(const QUrl &a, const QUrl &b)
    {
        const QString scheme = a.scheme().toLower();
        const int defaultPort = scheme == u"https" ? 443 : 80;
        return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
               && a.port(defaultPort) == b.port(defaultPort);
    }

    void redirected(const QUrl &target)
    {
        if (sameOrigin(m_origin, target)) {
            Q_EMIT m_reply->redirectAllowed();
            return;
        }
        m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        abort(Kind::badResponse, QStringLiteral("redirect to another address refused"));
    }

    void sizeKnown()
    {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return;
        const qint64 bytes = length.toLongLong();
        if (bytes > m_maxAnswerBytes) {
            tooLarge();
            return;
        }
        if (bytes > m_body.capacity())
            m_body.reserve(bytes + bodyPadding);
    }

    void take()
    {
        if (m_reason)
            return;
        const qint64 available = m_reply->bytesAvailable();
        if (available <= 0)
            return;
        if (m_body.size() + available > m_maxAnswerBytes) {
            tooLarge();
            return;
        }
        const qsizetype at = m_body.size();
        m_body.resize(at + available);
        const qint64 read = m_reply->read(m_body.data() + at, available);
        m_body.resize(at + std::max<qint64>(read, 0));
    }

    void tooLarge()
    {
        abort(Kind::badResponse, QStringLiteral("the answer is larger than %1 bytes").arg(m_maxAnswerBytes));
        // What came so far is of no use: it goes now, not when the caller has heard of it.
        m_body = QByteArray();
    }


    void connected()
    {
        if (!m_connecting)
            return;
        m_connecting = false;
        m_connect.stop();
        startTimer(m_hasBody && !m_bodySent ? m_send : m_receive);
    }

    void arm(QTimer &timer, std::chrono::milliseconds timeout, Kind kind)
    {
        timer.setSingleShot(true);
        timer.setInterval(timeout);
        QObject::connect(&timer, &QTimer::timeout, &m_context, [this, kind] { abort(kind); });
    }

    static void startTimer(QTimer &timer)
    {
        if (timer.interval() > 0)
            timer.start();
    }

    void stopAll()
    {
        m_connect.stop();
        m_send.stop();
        m_receive.stop();
        m_deadline.stop();
    }

    void abort(Kind kind, QString detail = {})
    {
        // The reply goes with its manager when a client is destroyed with a request out.
        if (m_reason || !m_reply || m_reply->isFinished())
            return;
        m_reason = kind;
        m_detail = std::move(detail);
        stopAll();
        m_reply->abort();
    }

    QPointer<QNetworkReply> m_reply;
    const QUrl m_origin;
    bool m_hasBody;
    QObject m_context;
    QTimer m_connect;
    QTimer m_send;
    QTimer m_receive;
    QTimer m_deadline;
    static constexpr qsizetype bodyPadding = 64; // simdjson's SIMDJSON_PADDING
    qint64 m_maxAnswerBytes;
    QByteArray m_body;
    int m_status = 0;
    bool m_connecting = false;
    bool m_bodySent = false;
    bool m_headSent = false;
    std::optional<Kind> m_reason;
    QString m_detail;
};

Kind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ContentReSendError: // the connection closed under a request sent once only
        return Kind::connectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return Kind::connectionTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        return Kind::badCertificate;
    case QNetworkReply::OperationCanceledError:
        return Kind::cancelled;
    default:
        return Kind::unknown;
    }
}

HttpHeaders headersOf(const QNetworkReply *reply)
{
    HttpHeaders headers;
    for (const auto &pair : reply->rawHeaderPairs())
        headers.append(pair);
    return headers;
}

/**
 * A request body the network stack can read once only: it cannot be rewound, so a request that
 * needs to go again fails with ContentReSendError instead of being repeated.
 */
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray bytes, QObject *parent)
        : QIODevice(parent)
        , m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_at + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_at >= m_bytes.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_bytes.size() - m_at);
        std::memcpy(data, m_bytes.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

HttpClient::HttpClient(HttpOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setTransferTimeout(0);
}

HttpClient::~HttpClient() = default;

void HttpClient::addRequestInterceptor(RequestInterceptor interceptor)
{
    m_requestInterceptors.push_back(std::move(interceptor));
}

void HttpClient::addResponseInterceptor(ResponseInterceptor interceptor)
{
    m_responseInterceptors.push_back(std::move(interceptor));
}

void HttpClient::addErrorInterceptor(ErrorInterceptor interceptor)
{
    m_errorInterceptors.push_back(std::move(interceptor));
}

QByteArray HttpClient::percentEncode(const QString &text)
{
    return text.toUtf8().toPercentEncoding();
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    // Copies: an interceptor may add interceptors while it runs.
    const auto requestInterceptors = m_requestInterceptors;
    for (const auto &intercept : requestInterceptors)
        request = co_await intercept(std::move(request));

    std::optional<HttpException> failure;
    try {
        HttpResponse response = co_await transfer(request);
        const auto responseInterceptors = m_responseInterceptors;
        for (const auto &intercept : responseInterceptors)
            response = co_await intercept(std::move(response));
        co_return response;
    } catch (const HttpException &e) {
        failure = e;
    }

    const auto errorInterceptors = m_errorInterceptors;
    for (const auto &intercept : errorInterceptors) {
        std::optional<HttpResponse> answer = co_await intercept(*failure);
        if (answer)
            co_return std::move(*answer);
    }
    throw *failure;
}

QCoro::Task<HttpResponse> HttpClient::transfer(HttpRequest request)
{
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw HttpException(Kind::cancelled, request);

    QNetworkRequest networkRequest(request.url(m_options));
    networkRequest.setTransferTimeout(0);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    if (!m_options.contentType.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, m_options.contentType);
    for (const auto &[name, value] : m_options.headers)
        networkRequest.setRawHeader(name, value);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    QNetworkReply *rawReply = nullptr;
    const QByteArray body = request.body ? dumpJson(*request.body) : QByteArray();
    if (request.sendOnce) {
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *device = new OneShotBody(body, nullptr);
        rawReply = m_network->sendCustomRequest(networkRequest, request.method, device);
        device->setParent(rawReply);
    } else if (request.body) {
        rawReply = m_network->sendCustomRequest(networkRequest, request.method, body);
    } else if (request.method == "GET" || request.method == "HEAD" || request.method == "DELETE") {
        rawReply = m_network->sendCustomRequest(networkRequest, request.method);
    } else {
        // POST and the like without a body still say "Content-Length: 0"; sent without an
        // upload device, so that "request sent" tells the connected moment as for a GET.
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, 0);
        rawReply = m_network->sendCustomRequest(networkRequest, request.method);
    }
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(rawReply);
    TransferTimes times;
    times.connect = request.connectTimeout.value_or(m_options.connectTimeout);
    times.send = request.sendTimeout.value_or(m_options.sendTimeout);
    times.receive = request.receiveTimeoutUnder(m_options);
    times.deadline = request.deadlineUnder(m_options);
    TransferWatch watch(reply.get(), !body.isEmpty(), times, request.cancelToken.data(),
                        std::min(request.maxAnswerBytes.value_or(m_options.maxAnswerBytes), m_options.maxAnswerBytes));

    co_await qCoro(reply.get()).waitForFinished();

    if (const auto reason = watch.abortReason()) {
        std::optional<HttpResponse> refused;
        if (watch.redirectStatus() > 0) {
            refused.emplace();
            refused->request = request;
            refused->status = watch.redirectStatus();
        }
        HttpException failure(*reason, request, watch.abortDetail(), std::move(refused));
        failure.setRequestWentOut(watch.requestWentOut());
        throw failure;
    }

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    const bool httpAnswered = statusAttribute.isValid() && statusAttribute.toInt() > 0;

    if (httpAnswered) {
        HttpResponse response;
        response.request = request;
        response.status = statusAttribute.toInt();
        response.headers = headersOf(reply.get());
        response.body = watch.takeBody();
        if (response.status < 200 || response.status > 299) {
            const int status = response.status;
            throw HttpException(Kind::badResponse, request, QStringLiteral("status %1").arg(status), std::move(response));
        }
        if (error == QNetworkReply::NoError)
            co_return response;
    }
    HttpException failure(kindOf(error), request, reply->errorString());
    // An answer's head that came before the connection broke is proof enough that it went out.
    failure.setRequestWentOut(httpAnswered || watch.requestWentOut() || error == QNetworkReply::ContentReSendError);
    throw failure;
}

} // namespace quelmar
