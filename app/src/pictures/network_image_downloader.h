#pragma once

#include "pictures/image_downloader.h"

#include <memory>

namespace quelmar {

class HttpClient;

/** @brief Downloads pictures through the application's HTTP client, with its phase time-outs. */
class NetworkImageDownloader : public ImageDownloader
{
public:
    explicit NetworkImageDownloader(int timeoutMs = 30000);
    ~NetworkImageDownloader() override;

    QCoro::Task<QByteArray> download(QUrl address) override;

private:
    std::unique_ptr<HttpClient> m_client;
};

} // namespace quelmar
