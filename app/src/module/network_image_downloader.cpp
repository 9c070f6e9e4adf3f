/*
 * Fetches one picture's bytes with a single GET. Any reply error, or an empty body, throws
 * ImageDownloadError with the error code and HTTP status, so callers get either bytes or an
 * exception.
 */
#include "network_image_downloader.h"

#include <QNetworkReply>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace quelmar {

NetworkImageDownloader::NetworkImageDownloader(int timeoutMs)
{
    m_manager.setTransferTimeout(timeoutMs);
    m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QCoro::Task<QByteArray> NetworkImageDownloader::download(QUrl address)
{
    QNetworkRequest request(address);
    // Owning the reply deletes it when the coroutine ends, whether it returns or throws.
    std::unique_ptr<QNetworkReply> reply(m_manager.get(request));
    co_await reply.get();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError)
        throw ImageDownloadError("picture download failed: error " + std::to_string(int(reply->error())) +
                                 ", status " + std::to_string(status));
    QByteArray bytes = reply->readAll();
    if (bytes.isEmpty())
        throw ImageDownloadError("picture download gave no bytes, status " + std::to_string(status));
    co_return bytes;
}

} // namespace quelmar
