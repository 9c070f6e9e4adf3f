/*
 * Paints a blue square of the given side with a light rounded rectangle scaled from that side, and
 * returns it encoded by encodedImage.
 */
#include "sample_picture.h"
#include "sample_jpeg.h"

#include <QImage>
#include <QPainter>

namespace quelmar {

QByteArray sampleBottlePicture(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(0x2f, 0x80, 0xc8));
    QPainter painter(&image);
    painter.setBrush(QColor(0xe8, 0xf4, 0xff));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(side * 11 / 32, side * 3 / 16, side * 5 / 16, side * 5 / 8, side * 3 / 32, side * 3 / 32);
    painter.end();
    return encodedImage(image);
}

} // namespace quelmar
