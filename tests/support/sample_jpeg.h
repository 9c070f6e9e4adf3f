#pragma once

#include <QByteArray>
#include <QColor>

namespace quelmar {

/** A JPEG of one colour, @p width by half as high, as a camera or library pick would give. */
QByteArray sampleJpeg(int width, QColor colour = QColor(40, 120, 200));

} // namespace quelmar
