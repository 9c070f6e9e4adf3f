#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

/** @brief Shrinks an item photo and encodes it for "updateProductImage". */
class WifiImageUpload
{
public:
    static constexpr int maxSide = 512;
    static constexpr int jpegQuality = 80;

    /**
     * @brief The photo at most 512 pixels on its longer side, as JPEG quality 80, in standard
     * base64; none when the bytes are no picture. Decoding and shrinking run on a worker thread.
     */
    static QCoro::Task<std::optional<QString>> toBase64(QByteArray bytes);

    /** The work itself, on the calling thread. */
    static std::optional<QString> encode(const QByteArray &bytes);
    /**
     * Resizes by area averaging: each new pixel is the mean of the source pixels it covers,
     * weighted by how much of each it covers (a box filter, done in two one-way passes).
     */
    static QImage shrink(const QImage &image, int width, int height);
};

} // namespace quelmar
