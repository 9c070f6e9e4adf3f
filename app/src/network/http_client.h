#pragma once

#include "models/json_model.h"
#include "network/answer_caps.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace quelmar {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

/** The largest answer body a client takes unless told otherwise, far above the largest stock list. */
inline constexpr qint64 defaultMaxAnswerBytes = listAnswerBytes;

/** Without a deadline of its own, a request must be whole within this many receive time-outs. */
inline constexpr int deadlineInReceiveTimeouts = 3;

/** @brief Options every request of one client starts from. A time-out of 0 means none. */
struct HttpOptions {
    QByteArray contentType = QByteArrayLiteral("application/json");
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
    /** Prefixed to a request path that is not a full address; empty for none. */
    QString baseUrl;
    HttpHeaders headers;
    /**
     * A longer answer body fails as a bad response as soon as that is known, unread. No request
     * takes more, whatever its own cap.
     */
    qint64 maxAnswerBytes = defaultMaxAnswerBytes;
    /**
     * The whole request, from sending to the answer's last byte, however steadily bytes trickle
     * in (the receive time-out measures silence only). It fails as a receive time-out. Unset:
     * deadlineInReceiveTimeouts times the receive time-out; 0 for none.
     */
    std::optional<std::chrono::milliseconds> deadline;
};

/** @brief Lets the caller give up a request in flight; the request then fails as cancelled. */
class HttpCancelToken : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void cancel();
    bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

/** @brief One request: method, address, ordered query, optional JSON body and its own options. */
struct HttpRequest {
    QByteArray method = QByteArrayLiteral("GET");
    /** A full address, or a path appended to the base address of the client. */
    QString path;
    /** Sent in this order; keys and values are percent-encoded by the client. */
    std::vector<std::pair<QString, QString>> query;
    std::optional<Json> body;
    HttpHeaders headers;
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> sendTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    std::optional<std::chrono::milliseconds> deadline;
    /** The largest answer body this request takes (what its operation can need), within the client's. */
    std::optional<qint64> maxAnswerBytes;
    /**
     * Never sent a second time by the network stack. It would otherwise repeat a request whose
     * connection closed before any answer, and a request that changes data (an order, a count)
     * would be carried out twice; such a failure is a connection error whose request went out.
     */
    bool sendOnce = false;
    /** Free values that travel with the request to the interceptors (e.g. "this is a retry"). */
    QVariantMap extra;
    QPointer<HttpCancelToken> cancelToken;

    /** The address as sent: base address + path + "?" + encoded query. */
    QUrl url(const HttpOptions &options) const;
    /** The receive time-out of this request under the client's options. */
    std::chrono::milliseconds receiveTimeoutUnder(const HttpOptions &options) const;
    /** The deadline of this request under the client's options; 0 for none. */
    std::chrono::milliseconds deadlineUnder(const HttpOptions &options) const;
};

/** @brief An answer with a status of 200 to 299. */
struct HttpResponse {
    HttpRequest request;
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    /** The body decoded as JSON; an undecodable body raises JsonReadError. */
    Json json() const { return parseJson(body); }
};

/** @brief Every failure of a request, with the kind the callers map to their texts. */
class HttpException : public std::exception
{
public:
    enum class Kind {
        connectionTimeout,
        sendTimeout,
        receiveTimeout,
        badCertificate,
        badResponse,
        cancelled,
        connectionError,
        unknown,
    };

    HttpException(Kind kind, HttpRequest request, QString detail = {}, std::optional<HttpResponse> response = {});

    Kind kind() const { return m_kind; }
    const HttpRequest &request() const { return m_request; }
    /** The answer of a bad response (status outside 200 to 299). */
    const std::optional<HttpResponse> &response() const { return m_response; }
    std::optional<int> status() const;
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return m_what.constData(); }
    /**
     * The whole request had gone out when it failed (its body sent, or its head for a request
     * without one): the peer may have acted on it although no answer came.
     */
    bool requestWentOut() const { return m_requestWentOut; }
    void setRequestWentOut(bool wentOut) { m_requestWentOut = wentOut; }

    static const char *kindName(Kind kind);

private:
    Kind m_kind;
    HttpRequest m_request;
    QString m_detail;
    std::optional<HttpResponse> m_response;
    QByteArray m_what;
    bool m_requestWentOut = false;
};

/**
 * @brief The one HTTP client of the app, over one QNetworkAccessManager on the UI thread.
 *
 * Connect, send and receive time-outs are timers of our own, because the manager has a single
 * transfer time-out: connect runs until the first body bytes or the whole request are out, send
 * from the first body bytes until the request is out (re-armed on progress), receive from then
 * until the answer is complete (re-armed on every chunk). A deadline over the whole request ends a
 * peer that trickles its answer a byte at a time; it fails as a receive time-out, so callers show
 * the same text. The timer that fires is remembered, so the failure carries its own kind rather
 * than "cancelled".
 *
 * A redirect is followed only to the same origin (scheme, host and port), so the body and the
 * credential headers never go to another address; any other redirect fails as a bad response.
 * The answer body is read as it arrives, into one buffer with room for the in-place JSON reader.
 * An answer beyond the size cap is refused the moment that is known (its declared length, or
 * the bytes so far): reading stops and what was read is dropped at once.
 *
 * Interceptors run in the order added: request interceptors may rewrite the request; response
 * interceptors may rewrite the answer; an error interceptor may answer the call instead of the
 * failure (for example by sending the request again through send()), throw another failure, or
 * give nullopt to pass the failure on.
 */
class HttpClient : public QObject
{
    Q_OBJECT

public:
    using RequestInterceptor = std::function<QCoro::Task<HttpRequest>(HttpRequest)>;
    using ResponseInterceptor = std::function<QCoro::Task<HttpResponse>(HttpResponse)>;
    using ErrorInterceptor = std::function<QCoro::Task<std::optional<HttpResponse>>(HttpException)>;

    explicit HttpClient(HttpOptions options, QObject *parent = nullptr);
    ~HttpClient() override;

    const HttpOptions &options() const { return m_options; }
    HttpOptions &options() { return m_options; }

    void addRequestInterceptor(RequestInterceptor interceptor);
    void addResponseInterceptor(ResponseInterceptor interceptor);
    void addErrorInterceptor(ErrorInterceptor interceptor);

    /** Sends through the interceptors; fails with HttpException. */
    QCoro::Task<HttpResponse> send(HttpRequest request);

    /** Percent-encodes everything but letters, digits and - . _ ~ ("A+B" goes as "A%2BB"). */
    static QByteArray percentEncode(const QString &text);

private:
    QCoro::Task<HttpResponse> transfer(HttpRequest request);

    HttpOptions m_options;
    QNetworkAccessManager *m_network;
    std::vector<RequestInterceptor> m_requestInterceptors;
    std::vector<ResponseInterceptor> m_responseInterceptors;
    std::vector<ErrorInterceptor> m_errorInterceptors;
};

} // namespace quelmar
