/*
 * Exposes a QML address as an Image source. The source stays empty until componentComplete has
 * installed the "netimage" provider on the engine; after that it is the trimmed address encoded by
 * NetworkImageProvider::sourceOf.
 */
#include "network_image_source.h"

#include "app/app_context.h"
#include "pictures/network_image_cache.h"
#include "pictures/network_image_provider.h"

#include <QQmlEngine>

namespace quelmar {

NetworkImageSource::NetworkImageSource(QObject *parent)
    : QObject(parent)
{
}

void NetworkImageSource::setAddress(const QString &address)
{
    if (address == m_address)
        return;
    m_address = address;
    Q_EMIT addressChanged();
    Q_EMIT sourceChanged();
}

QString NetworkImageSource::source() const
{
    // Only the source trims spaces; address keeps the text as it was set.
    return m_ready ? NetworkImageProvider::sourceOf(m_address.trimmed()) : QString();
}

void NetworkImageSource::componentComplete()
{
    QQmlEngine *engine = qmlEngine(this);
    AppContext *context = AppContext::of(this);
    // Without an engine or AppContext, m_ready stays false and the source stays empty.
    if (!engine || !context)
        return;
    const QString id = QString::fromLatin1(NetworkImageProvider::providerId);
    // One provider per engine; later instances reuse it.
    if (!engine->imageProvider(id))
        engine->addImageProvider(id, new NetworkImageProvider(&NetworkImageCache::of(*context)));
    m_ready = true;
    Q_EMIT sourceChanged();
}

} // namespace quelmar
