#pragma once

#include "app/screen_state.h"

#include <QQuickItem>
#include <qcoro/qcorotask.h>

#include <memory>

namespace quelmar {

class BarcodeInput;

/**
 * @brief Base of a page that takes barcodes: it owns the page's detector (made with the state,
 * so the view's scan field finds it; busy switches it off, so scans during a wait are dropped,
 * not queued), the manual typing flag, the camera page and the scanner settings dialog.
 */
class ScanningScreenState : public ScreenState
{
    Q_OBJECT

    Q_PROPERTY(quelmar::BarcodeInput *detector READ detector CONSTANT)
    Q_PROPERTY(bool manualTyping READ manualTyping WRITE setManualTyping NOTIFY manualTypingChanged)

public:
    explicit ScanningScreenState(QObject *parent = nullptr);
    ~ScanningScreenState() override;

    BarcodeInput *detector() const { return m_barcodeInput.get(); }
    bool manualTyping() const { return m_manualTyping; }
    void setManualTyping(bool on);

    Q_INVOKABLE void openCamera() { _openCamera(); }
    /** The scanner settings and test dialog over this page. */
    Q_INVOKABLE void openScannerSettings(QQuickItem *anchor);

    /** The camera page's code goes through the detector's own rules. */
    QCoro::Task<> _openCamera();

Q_SIGNALS:
    void manualTypingChanged();

protected:
    /** A cleaned code from the scanner, the scan field or the camera. */
    virtual void scanned(const QString &code) = 0;

private:
    std::unique_ptr<BarcodeInput> m_barcodeInput;
    bool m_manualTyping = false;
};

} // namespace quelmar
