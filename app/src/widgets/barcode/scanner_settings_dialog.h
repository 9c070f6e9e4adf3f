#pragma once

#include <qcoro/qcorotask.h>

class QQuickItem;

namespace quelmar {

class BarcodeInput;

/**
 * @brief Shows the scanner settings and test dialog over the window of `anchor` (any item of
 * the scanning screen) and completes when it closes. The dialog borrows the screen's detector.
 */
QCoro::Task<> showScannerSettingsDialog(QQuickItem *anchor, BarcodeInput *detector);

} // namespace quelmar
