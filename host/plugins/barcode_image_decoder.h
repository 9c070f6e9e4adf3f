#pragma once

#include "platform/camera_scanner.h"

#include <QImage>
#include <QList>

namespace quelmar {

/** @brief Finds the barcodes and QR codes in one image (any rotation). Safe on any thread. */
QList<ScannedBarcode> decodeBarcodes(const QImage &image);

} // namespace quelmar
