#pragma once

#include "platform/platform_exception.h"
#include "platform/platform_service.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace quelmar {

/**
 * @brief The platform services of one run, registered by the host in its documented order.
 *
 * A name registered without an implementation is a slot whose service answers
 * "not implemented"; so is a name never registered.
 */
class PluginRegistry
{
public:
    /** The host's registration order of the platform services. */
    static const QStringList &documentedOrder();

    void registerService(const QString &name, std::shared_ptr<PlatformService> service);
    void registerPlaceholder(const QString &name) { registerService(name, nullptr); }

    /** @brief The service registered under T::serviceName; throws "not implemented" when absent. */
    template<class T>
    T &service() const
    {
        T *s = find<T>();
        if (!s)
            throw PlatformException::notImplemented(QString::fromLatin1(T::serviceName));
        return *s;
    }

    template<class T>
    T *find() const
    {
        auto it = m_services.find(QString::fromLatin1(T::serviceName));
        if (it == m_services.end() || !it->second)
            return nullptr;
        return dynamic_cast<T *>(it->second.get());
    }

    /** Names in the order they were registered. */
    const QStringList &registrationOrder() const { return m_order; }

private:
    std::map<QString, std::shared_ptr<PlatformService>> m_services;
    QStringList m_order;
};

} // namespace quelmar
