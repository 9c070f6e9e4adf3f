/*
 * Wires a page's barcode detector to the page state. Each scan reaches the subclass's scanned()
 * through a guarded pointer, the busy flag switches the detector on and off, and the camera page's
 * result goes back into the same detector.
 */
#include "scanning_screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "core/barcode/barcode_input.h"
#include "widgets/barcode/scanner_settings_dialog.h"

#include <QPointer>

namespace quelmar {

ScanningScreenState::ScanningScreenState(QObject *parent)
    : ScreenState(parent)
{
    QPointer<ScanningScreenState> self(this);
    // The callback captures a QPointer, not this, so a scan that arrives after the state is
    // destroyed is dropped instead of calling into a dead object.
    m_barcodeInput = BarcodeInput::attach(this, nullptr, [self](const QString &code) {
        if (self)
            self->scanned(code);
    });
    // Busy turning true disables the detector and turning false enables it again.
    connect(this, &ScreenState::busyChanged, this, [this] {
        if (m_barcodeInput)
            m_barcodeInput->setEnabled(!busy());
    });
}

ScanningScreenState::~ScanningScreenState()
{
    if (m_barcodeInput)
        m_barcodeInput->dispose();
}

void ScanningScreenState::setManualTyping(bool on)
{
    // Setting the same value emits nothing.
    if (m_manualTyping == on)
        return;
    m_manualTyping = on;
    Q_EMIT manualTypingChanged();
}

void ScanningScreenState::openScannerSettings(QQuickItem *anchor)
{
    if (m_barcodeInput)
        showScannerSettingsDialog(anchor, m_barcodeInput.get());
}

QCoro::Task<> ScanningScreenState::_openCamera()
{
    QPointer self(this);
    const QVariant result = co_await context().navigator().push(QStringLiteral("ScannerCameraScreen"));
    // The state may be destroyed while the camera page is open, so self is checked before
    // m_barcodeInput is read.
    if (!self || !m_barcodeInput)
        co_return;
    m_barcodeInput->feedCameraResult(result.toString());
}

} // namespace quelmar
