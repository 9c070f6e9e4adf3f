#pragma once

#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QUrl>

namespace quelmar {

class NetworkImageCache;

/**
 * @brief The image cache as the QML image provider "netimage".
 *
 * Sources are "image://netimage/" followed by the address in base64url (see `sourceOf`),
 * so the address reaches the cache exactly as given.
 */
class NetworkImageProvider : public QQuickAsyncImageProvider
{
public:
    static constexpr const char *providerId = "netimage";

    explicit NetworkImageProvider(NetworkImageCache *cache);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    static QString sourceOf(const QString &address);
    static QUrl addressOf(const QString &id);

private:
    QPointer<NetworkImageCache> m_cache;
};

} // namespace quelmar
