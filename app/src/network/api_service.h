#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace quelmar {

/** @brief The cloud HTTP client: one per run, bound once to the cloud API endpoint. */
class ApiService : public QObject
{
    Q_OBJECT

public:
    using TokenCallback = std::function<void(const QString &)>;

    explicit ApiService(QObject *parent = nullptr);
    ~ApiService() override;

    /** Binds the endpoint; a second call fails (std::logic_error). */
    void setBaseUrl(const QString &url);
    const QString &baseUrl() const { return m_baseUrl; }
    bool isBound() const { return m_bound; }

    /** The bearer token; none or "" means the two headers are sent instead. */
    const std::optional<QString> &authToken() const { return m_authToken; }
    void setAuthToken(std::optional<QString> token) { m_authToken = std::move(token); }

    /** Run with every refreshed token, not awaited. */
    const TokenCallback &onTokenRefreshed() const { return m_onTokenRefreshed; }
    void setOnTokenRefreshed(TokenCallback callback) { m_onTokenRefreshed = std::move(callback); }

private:
    QString m_baseUrl;
    bool m_bound = false;
    std::optional<QString> m_authToken;
    TokenCallback m_onTokenRefreshed;
};

} // namespace quelmar
