#include "sample_jpeg.h"

#include <QBuffer>
#include <QImage>

namespace quelmar {

QByteArray sampleJpeg(int width, QColor colour)
{
    QImage image(width, width / 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

} // namespace quelmar
