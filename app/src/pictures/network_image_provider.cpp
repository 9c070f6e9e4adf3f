#include "network_image_provider.h"

#include "pictures/network_image_cache.h"

#include <QCoreApplication>
#include <QMutex>
#include <QQuickTextureFactory>

namespace quelmar {

namespace {

/**
 * One picture request. The engine asks on its loader thread; the response moves to the
 * cache's thread, loads there and reports back (the engine reads the result on its thread).
 */
class NetworkImageResponse : public QQuickImageResponse
{
public:
    NetworkImageResponse(NetworkImageCache *cache, QUrl address, QSize requestedSize)
        : m_cache(cache), m_address(std::move(address)), m_requestedSize(requestedSize)
    {
    }

    void start() { load(); }

    QQuickTextureFactory *textureFactory() const override
    {
        QMutexLocker lock(&m_mutex);
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

    QString errorString() const override
    {
        QMutexLocker lock(&m_mutex);
        return m_error;
    }

private:
    QCoro::Task<> load()
    {
        // The response may be destroyed while the image is awaited; the QPointer lets load stop
        // instead of writing into a freed object.
        QPointer self(this);
        QImage image;
        if (m_cache)
            image = co_await m_cache->image(m_address);
        if (!self)
            co_return;
        {
            QMutexLocker lock(&m_mutex);
            if (image.isNull())
                m_error = QStringLiteral("picture not available");
            else if (m_requestedSize.isValid() && !m_requestedSize.isEmpty())
                m_image = image.scaled(m_requestedSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            else
                m_image = image;
        }
        Q_EMIT finished();
    }

    QPointer<NetworkImageCache> m_cache;
    QUrl m_address;
    QSize m_requestedSize;
    mutable QMutex m_mutex;
    QImage m_image;
    QString m_error;
};

} // namespace

NetworkImageProvider::NetworkImageProvider(NetworkImageCache *cache)
    : m_cache(cache)
{
}

QQuickImageResponse *NetworkImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto *response = new NetworkImageResponse(m_cache.data(), addressOf(id), requestedSize);
    // Without a cache the response lives on the application's main thread and, with m_cache null,
    // finishes with the error text.
    QThread *home = m_cache ? m_cache->thread() : QCoreApplication::instance()->thread();
    response->moveToThread(home);
    // Queued so start runs in the event loop of the thread the response now belongs to, not on the
    // engine thread that called here.
    QMetaObject::invokeMethod(response, [response] { response->start(); }, Qt::QueuedConnection);
    return response;
}

QString NetworkImageProvider::sourceOf(const QString &address)
{
    if (address.isEmpty())
        return {};
    // Base64url without padding leaves no '/', '+' or '=' in the id, so the address stays one path
    // segment of the image URL.
    return QStringLiteral("image://netimage/") +
           QString::fromLatin1(address.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QUrl NetworkImageProvider::addressOf(const QString &id)
{
    // Any invalid character aborts decoding, and such an id yields an empty QUrl.
    const auto decoded = QByteArray::fromBase64Encoding(id.toLatin1(), QByteArray::Base64UrlEncoding |
                                                                          QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return QUrl(QString::fromUtf8(*decoded));
}

} // namespace quelmar
