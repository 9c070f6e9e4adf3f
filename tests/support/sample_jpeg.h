#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace quelmar {

/** The bytes of @p image in a file format ("PNG", "JPEG"); quality -1 is the format's default. */
QByteArray encodedImage(const QImage &image, const char *format = "PNG", int quality = -1);

/** A JPEG of one colour, @p width by half as high, as a camera or library pick would give. */
QByteArray sampleJpeg(int width, QColor colour = QColor(40, 120, 200));

} // namespace quelmar
