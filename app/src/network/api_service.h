#pragma once

#include "network/http_client.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quelmar {

class ApiServiceInterface;

/**
 * @brief The cloud HTTP client: one per run, bound once to the cloud API endpoint.
 *
 * It holds the sign-in (the company e-mail, the user's API key and bearer token) and decides how
 * a request proves who sends it: every request but a login goes with the headers "X-Api-Email"
 * and "X-Api-Key", or, while a bearer token is held, with "Authorization: Bearer <token>" alone,
 * the two headers kept on the request. When the cloud API answers a bearer request with
 * "x-api-token-status: invalid", the token is dropped and the request goes once more with the two
 * headers. Refreshed tokens from "x-api-refreshed-token" replace the held one and go to the
 * token-refreshed callback. The secrets never travel in a request's address.
 */
class ApiService : public QObject
{
    Q_OBJECT

public:
    using TokenCallback = std::function<void(const QString &)>;

    /** Setting (whole seconds) for the time-out of each phase of a cloud request. */
    static inline const QString timeoutSettingKey = QStringLiteral("cloud_api_timeout_seconds");
    /** Connect, send and receive time-out when the setting is absent; receive re-arms on every chunk. */
    static constexpr std::chrono::seconds defaultTimeout{30};
    /** Setting (whole seconds) for the deadline of a whole cloud request, however its bytes trickle in. */
    static inline const QString deadlineSettingKey = QStringLiteral("cloud_api_deadline_seconds");

    explicit ApiService(QObject *parent = nullptr);
    ~ApiService() override;

    /** Binds the endpoint and creates the operations' client; a second call fails (std::logic_error). */
    void setBaseUrl(const QString &url);
    const QString &baseUrl() const { return m_baseUrl; }
    bool isBound() const { return m_bound; }

    /** The bearer token; none or "" means the two headers are sent instead. */
    const std::optional<QString> &authToken() const { return m_authToken; }
    /** A new sign-in (or a sign-out): answers to requests sent before it bring no token any more. */
    void setAuthToken(std::optional<QString> token)
    {
        m_authToken = std::move(token);
        ++m_signIn;
    }

    /** The company e-mail and the user's API key that sign the requests; empty when signed out. */
    const QString &email() const { return m_email; }
    const QString &apiKey() const { return m_apiKey; }
    void setCredentials(QString email, QString apiKey)
    {
        m_email = std::move(email);
        m_apiKey = std::move(apiKey);
    }

    /** Run with every refreshed token, not awaited. */
    const TokenCallback &onTokenRefreshed() const { return m_onTokenRefreshed; }
    void setOnTokenRefreshed(TokenCallback callback) { m_onTokenRefreshed = std::move(callback); }

    /** Time-out of each phase (connect, send, receive) of every later request; 0 for none. */
    void setTimeout(std::chrono::milliseconds timeout);
    /**
     * Applies the stored text of timeoutSettingKey: whole seconds above 0; anything else
     * (absent, not a number, 0 or less) keeps the default, so a request can never hang for ever.
     */
    void applyTimeoutSetting(const std::optional<QString> &seconds);
    std::chrono::milliseconds timeout() const { return m_http->options().receiveTimeout; }
    /**
     * Applies the stored text of deadlineSettingKey: whole seconds above 0; anything else leaves
     * the deadline at deadlineInReceiveTimeouts times the time-out (90 s by default).
     */
    void applyDeadlineSetting(const std::optional<QString> &seconds);
    /** The deadline of every later request. */
    std::chrono::milliseconds deadline() const { return HttpRequest().deadlineUnder(m_http->options()); }

    HttpClient &http() const { return *m_http; }
    /** The operations' client; fails (std::logic_error) before setBaseUrl. */
    ApiServiceInterface &apiServiceInterface() const;

    /** Names of the extra that carries the headers a bearer request would fall back to. */
    static inline const QString fallbackCredsExtra = QStringLiteral("qmFallbackCreds");

private:
    QCoro::Task<HttpRequest> interceptRequest(HttpRequest request);
    QCoro::Task<HttpResponse> interceptResponse(HttpResponse response);
    QCoro::Task<std::optional<HttpResponse>> interceptError(HttpException failure);

    HttpClient *m_http;
    std::unique_ptr<ApiServiceInterface> m_interface;
    QString m_baseUrl;
    bool m_bound = false;
    QString m_email;
    QString m_apiKey;
    std::optional<QString> m_authToken;
    /** Counts the sign-ins; a request carries the one it was sent under. */
    qint64 m_signIn = 0;
    TokenCallback m_onTokenRefreshed;
};

} // namespace quelmar
