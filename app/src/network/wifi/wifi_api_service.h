#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace quelmar {

class HttpClient;
class WifiRestClient;

/**
 * @brief The LAN link to the shop's PC program: one per run, bound to the stored base address.
 *
 * Two HTTP clients made at first use and kept: the main one for the operations and a probe
 * with shorter time-outs for the connection test. Each request must also be whole within a
 * deadline: three receive time-outs (180 s, and 24 s for the probe) unless the setting says
 * otherwise, so a PC program that trickles its answer cannot hold a screen busy. Binding a different address replaces the pair
 * of REST clients; a request keeps the REST client it took when it started.
 */
class WifiApiService : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds mainConnectTimeout{12'000};
    static constexpr std::chrono::milliseconds mainReceiveTimeout{60'000};
    static constexpr std::chrono::milliseconds probeConnectTimeout{5'000};
    static constexpr std::chrono::milliseconds probeReceiveTimeout{8'000};
    static constexpr std::chrono::milliseconds sendTimeout{180'000};
    /** Setting (whole seconds) for the deadline of a whole request; the probe keeps its own if shorter. */
    static inline const QString deadlineSettingKey = QStringLiteral("wifi_api_deadline_seconds");
    /** Between two reads of the PC program while it may still be working on an unanswered request. */
    static constexpr std::chrono::milliseconds defaultRecheckInterval{3'000};

    explicit WifiApiService(QObject *parent = nullptr);
    ~WifiApiService() override;

    /** Trimmed; "" when nothing is left; otherwise ending in "/". */
    static QString normalizeUrl(const QString &url);

    /** Binds the clients to the normalised address; the same address again changes nothing. */
    void setBaseUrl(const QString &url);
    const QString &baseUrl() const { return m_baseUrl; }
    /** Whether an address was ever bound (the REST clients exist). */
    bool isBound() const { return m_bound; }
    /** Counts rebinding; the same address again keeps the clients. */
    int bindCount() const { return m_bindCount; }

    /** The REST client of the operations; null until an address is bound. */
    std::shared_ptr<const WifiRestClient> api() const { return m_api; }
    /** The REST client of the connection test; null until an address is bound. */
    std::shared_ptr<const WifiRestClient> probeApi() const { return m_probeApi; }

    HttpClient &mainClient();
    HttpClient &probeClient();

    /**
     * Applies the stored text of deadlineSettingKey: whole seconds above 0 (at most a day);
     * anything else keeps the default deadlines.
     */
    void applyDeadlineSetting(const std::optional<QString> &seconds);

    /**
     * How long the PC program may still be working on an operation that went out and was never
     * answered: the deadline of a whole request on the main client, the longest the app itself
     * would have waited for that answer; 0 when requests have no deadline.
     */
    std::chrono::milliseconds workWindow();
    std::chrono::milliseconds recheckInterval() const { return m_recheckInterval; }
    void setRecheckInterval(std::chrono::milliseconds interval) { m_recheckInterval = interval; }

private:
    HttpClient *buildClient(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds receiveTimeout);
    void applyDeadline(HttpClient &client) const;

    QString m_baseUrl;
    bool m_bound = false;
    int m_bindCount = 0;
    /** The stored deadline; none for the default. */
    std::optional<std::chrono::milliseconds> m_deadline;
    std::chrono::milliseconds m_recheckInterval = defaultRecheckInterval;
    HttpClient *m_mainClient = nullptr;
    HttpClient *m_probeClient = nullptr;
    std::shared_ptr<const WifiRestClient> m_api;
    std::shared_ptr<const WifiRestClient> m_probeApi;
};

} // namespace quelmar
