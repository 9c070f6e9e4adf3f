/*
 * Holds the fixed list of service names and records registrations. A name keeps the position of
 * its first registration, while a later registration of the same name replaces its service.
 */
#include "plugin_registry.h"

namespace quelmar {

const QStringList &PluginRegistry::documentedOrder()
{
    static const QStringList order = {
        QStringLiteral("audio"),
        QStringLiteral("file_saver"),
        QStringLiteral("file_panels"),
        QStringLiteral("text_to_speech"),
        QStringLiteral("camera_scanner"),
        QStringLiteral("image_picker"),
        QStringLiteral("package_info"),
        QStringLiteral("printing"),
        QStringLiteral("preferences"),
        QStringLiteral("secure_store"),
        QStringLiteral("speech_recognition"),
        QStringLiteral("sqlite"),
        QStringLiteral("url_launcher"),
        QStringLiteral("keep_awake"),
    };
    return order;
}

void PluginRegistry::registerService(const QString &name, std::shared_ptr<PlatformService> service)
{
    // Only a new name is appended, so a placeholder followed by the real service keeps the
    // placeholder's position.
    if (!m_services.count(name))
        m_order.append(name);
    // A null service is stored too, and find then treats that slot as not implemented.
    m_services[name] = std::move(service);
}

} // namespace quelmar
