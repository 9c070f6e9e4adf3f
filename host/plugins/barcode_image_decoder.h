#pragma once

#include "platform/camera_scanner.h"

#include <QImage>
#include <QList>

class QVideoFrame;

namespace quelmar {

/** @brief Finds the barcodes and QR codes in one image (any rotation). Safe on any thread. */
QList<ScannedBarcode> decodeBarcodes(const QImage &image);

/**
 * @brief The same for a camera frame in memory. A frame whose first plane is its luminance
 * (the YUV formats cameras give) is read in place; others are converted first.
 */
QList<ScannedBarcode> decodeBarcodes(const QVideoFrame &frame);

} // namespace quelmar
