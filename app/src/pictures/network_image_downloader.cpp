/*
 * Downloads a picture's bytes with one plain GET through an HttpClient whose connect and receive
 * time-outs are both the given milliseconds. Any HTTP failure or an empty body becomes an
 * ImageDownloadError whose text holds only the failure kind and status.
 */
#include "network_image_downloader.h"

#include "network/http_client.h"

namespace quelmar {

NetworkImageDownloader::NetworkImageDownloader(int timeoutMs)
{
    HttpOptions options;
    options.contentType.clear(); // a plain GET of a picture
    options.connectTimeout = std::chrono::milliseconds(timeoutMs);
    options.receiveTimeout = std::chrono::milliseconds(timeoutMs);
    m_client = std::make_unique<HttpClient>(options);
}

NetworkImageDownloader::~NetworkImageDownloader() = default;

QCoro::Task<QByteArray> NetworkImageDownloader::download(QUrl address)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("GET");
    // The whole encoded address, query included, goes in as the request path.
    request.path = QString::fromUtf8(address.toEncoded());
    QByteArray bytes;
    try {
        HttpResponse response = co_await m_client->send(std::move(request));
        bytes = std::move(response.body);
    } catch (const HttpException &e) {
        // The failure's kind and status only: the address may carry a key.
        std::string reason = std::string("picture download failed: ") + HttpException::kindName(e.kind());
        if (e.status())
            reason += ", status " + std::to_string(*e.status());
        throw ImageDownloadError(reason);
    }
    // An empty body counts as a failure, so a successful download always returns at least one
    // byte.
    if (bytes.isEmpty())
        throw ImageDownloadError("picture download gave no bytes");
    co_return bytes;
}

} // namespace quelmar
