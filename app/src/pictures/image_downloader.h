#pragma once

#include <QByteArray>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace quelmar {

/** @brief A picture that could not be fetched; the text never holds the address. */
class ImageDownloadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/**
 * @brief Fetches the bytes of a picture address for the image cache.
 *
 * A seam of its own so the cache can move to the application's HTTP client.
 */
class ImageDownloader
{
public:
    virtual ~ImageDownloader() = default;
    /** Raises ImageDownloadError when the address gives no picture bytes. */
    virtual QCoro::Task<QByteArray> download(QUrl address) = 0;
};

} // namespace quelmar
