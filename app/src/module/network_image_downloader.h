#pragma once

#include "module/image_downloader.h"

#include <QNetworkAccessManager>

namespace quelmar {

/** @brief Downloads pictures with a QNetworkAccessManager (its transfers run on Qt's network thread). */
class NetworkImageDownloader : public ImageDownloader
{
public:
    explicit NetworkImageDownloader(int timeoutMs = 30000);

    QCoro::Task<QByteArray> download(QUrl address) override;

private:
    QNetworkAccessManager m_manager;
};

} // namespace quelmar
