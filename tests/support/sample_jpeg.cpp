/*
 * Encodes a QImage to bytes through an in-memory buffer. sampleJpeg fills an image of the given
 * width and half that height with one colour, so width 300 gives 300 by 150, and saves it as JPEG
 * at quality 90.
 */
#include "sample_jpeg.h"

#include <QBuffer>

namespace quelmar {

QByteArray encodedImage(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QByteArray sampleJpeg(int width, QColor colour)
{
    QImage image(width, width / 2, QImage::Format_RGB32);
    image.fill(colour);
    return encodedImage(image, "JPEG", 90);
}

} // namespace quelmar
