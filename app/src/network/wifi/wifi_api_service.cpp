/*
 * Holds the LAN link's two HTTP clients and the REST clients bound over them. mainClient and
 * probeClient each build their HttpClient on first use, as a child of this object, and apply the
 * stored deadline to it straight away. applyDeadlineSetting edits the options of whichever clients
 * already exist in place. setBaseUrl builds both REST clients over those same HttpClient objects,
 * so binding also creates the HTTP clients.
 */
#include "wifi_api_service.h"

#include "network/http_client.h"
#include "network/stored_setting.h"
#include "network/wifi/wifi_rest_client.h"

namespace quelmar {

WifiApiService::WifiApiService(QObject *parent)
    : QObject(parent)
{
}

WifiApiService::~WifiApiService() = default;

QString WifiApiService::normalizeUrl(const QString &url)
{
    const QString trimmed = url.trimmed();
    // Blank input stays "" rather than becoming "/".
    if (trimmed.isEmpty())
        return {};
    return trimmed.endsWith(u'/') ? trimmed : trimmed + u'/';
}

void WifiApiService::setBaseUrl(const QString &url)
{
    const QString normalized = normalizeUrl(url);
    if (m_bound && normalized == m_baseUrl)
        return;
    m_baseUrl = normalized;
    // These are new shared pointers, so a request still holding the previous REST client keeps it
    // alive.
    m_api = std::make_shared<const WifiRestClient>(&mainClient(), m_baseUrl);
    m_probeApi = std::make_shared<const WifiRestClient>(&probeClient(), m_baseUrl);
    m_bound = true;
    ++m_bindCount;
}

HttpClient *WifiApiService::buildClient(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds receiveTimeout)
{
    HttpOptions options;
    options.contentType = QByteArrayLiteral("application/json");
    options.connectTimeout = connectTimeout;
    options.receiveTimeout = receiveTimeout;
    options.sendTimeout = sendTimeout;
    return new HttpClient(std::move(options), this);
}

void WifiApiService::applyDeadline(HttpClient &client) const
{
    HttpOptions &options = client.options();
    // Cleared first, so a removed setting drops the old stored deadline.
    options.deadline.reset();
    if (!m_deadline)
        return;
    // The connection test answers within seconds; a long stored deadline is for the operations.
    const bool probe = &client == m_probeClient;
    // For the probe, this is the shorter of the stored deadline and the one the probe's own
    // options give. Example: stored 600 s against the probe's 24 s gives 24 s, while stored 10 s
    // gives 10 s.
    options.deadline = probe ? std::min(*m_deadline, HttpRequest().deadlineUnder(options)) : *m_deadline;
}

void WifiApiService::applyDeadlineSetting(const std::optional<QString> &seconds)
{
    const auto value = storedWholeNumber(seconds, maxStoredSeconds);
    m_deadline.reset();
    if (value)
        m_deadline = std::chrono::seconds(*value);
    // Only clients already built are updated; a later one gets the deadline when mainClient or
    // probeClient makes it.
    if (m_mainClient)
        applyDeadline(*m_mainClient);
    if (m_probeClient)
        applyDeadline(*m_probeClient);
}

std::chrono::milliseconds WifiApiService::workWindow()
{
    // This builds the main client if needed, so the stored deadline is already applied to the
    // options read.
    return HttpRequest().deadlineUnder(mainClient().options());
}

HttpClient &WifiApiService::mainClient()
{
    if (!m_mainClient) {
        m_mainClient = buildClient(mainConnectTimeout, mainReceiveTimeout);
        applyDeadline(*m_mainClient);
    }
    return *m_mainClient;
}

HttpClient &WifiApiService::probeClient()
{
    if (!m_probeClient) {
        m_probeClient = buildClient(probeConnectTimeout, probeReceiveTimeout);
        applyDeadline(*m_probeClient);
    }
    return *m_probeClient;
}

} // namespace quelmar
