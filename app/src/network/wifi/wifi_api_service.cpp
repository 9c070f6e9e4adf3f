#include "wifi_api_service.h"

namespace quelmar {

WifiApiService::WifiApiService(QObject *parent)
    : QObject(parent)
{
}

WifiApiService::~WifiApiService() = default;

QString WifiApiService::normalizeUrl(const QString &url)
{
    const QString trimmed = url.trimmed();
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
    m_bound = true;
    ++m_bindCount;
}

} // namespace quelmar
