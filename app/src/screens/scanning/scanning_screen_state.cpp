#include "scanning_screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "core/barcode/barcode_input.h"
#include "widgets/barcode/scanner_settings_dialog.h"

#include <QPointer>

namespace quelmar {

BarcodeInput::PagePlaceOf pagePlaceOf(const ScreenState *page)
{
    QPointer<const ScreenState> self(page);
    return [self] {
        // A page that cannot be looked up counts as in front.
        if (!self || !self->hasContext() || !self->context().navigatorPtr() || self->isCurrent())
            return BarcodeInput::PagePlace::front;
        return self->isShown() ? BarcodeInput::PagePlace::underDialog : BarcodeInput::PagePlace::behind;
    };
}

ScanningScreenState::ScanningScreenState(Wedge wedge, QObject *parent)
    : ScreenState(parent)
{
    QPointer<ScanningScreenState> self(this);
    m_barcodeInput = BarcodeInput::attach(pagePlaceOf(this), nullptr, [self](const BarcodeEvent &scan) {
        if (!self)
            return;
        if (scan.uncertain)
            self->scannedUncertain(*scan.code);
        else
            self->scanned(*scan.code);
    });
    m_barcodeInput->setScope(wedge);
    connect(this, &ScreenState::busyChanged, this, [this] {
        if (!m_barcodeInput)
            return;
        // An answer came or a wait began: a burst running now is not one whole scan, unless
        // the page takes scans while it waits.
        interruptBurst();
        m_barcodeInput->setEnabled(!busy() || m_scansWhileBusy);
    });
}

ScanningScreenState::~ScanningScreenState()
{
    if (m_barcodeInput)
        m_barcodeInput->dispose();
}

void ScanningScreenState::takeScansWhileBusy()
{
    m_scansWhileBusy = true;
    if (m_barcodeInput)
        m_barcodeInput->setEnabled(true);
}

void ScanningScreenState::showInScanField(const QString &text)
{
    interruptBurst();
    Q_EMIT scanFieldTextRequested(text);
}

void ScanningScreenState::clearScanField()
{
    interruptBurst();
    Q_EMIT scanFieldClearRequested();
}

void ScanningScreenState::focusScanField(bool selectAll)
{
    interruptBurst();
    Q_EMIT scanFieldFocusRequested(selectAll);
}

void ScanningScreenState::interruptBurst()
{
    // A page that takes scans while busy has its detector listening throughout: a burst running
    // across an answer, or across the page's own change of its scan field, is whole in the
    // detector, which writes it over the field at its end.
    if (m_barcodeInput && !m_scansWhileBusy)
        m_barcodeInput->interrupt();
}

void ScanningScreenState::setManualTyping(bool on)
{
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

void ScanningScreenState::submitScanField()
{
    if (m_barcodeInput)
        m_barcodeInput->submitManual();
}

QCoro::Task<> ScanningScreenState::_openCamera()
{
    QPointer self(this);
    const QVariant result = co_await context().navigator().push(QStringLiteral("ScannerCameraScreen"));
    if (!self || !m_barcodeInput)
        co_return;
    m_barcodeInput->feedCameraResult(result.toString());
}

} // namespace quelmar
