#include "api_service.h"

#include <stdexcept>

namespace quelmar {

ApiService::ApiService(QObject *parent)
    : QObject(parent)
{
}

ApiService::~ApiService() = default;

void ApiService::setBaseUrl(const QString &url)
{
    if (m_bound)
        throw std::logic_error("the cloud client is already bound to an endpoint");
    m_baseUrl = url;
    m_bound = true;
}

} // namespace quelmar
