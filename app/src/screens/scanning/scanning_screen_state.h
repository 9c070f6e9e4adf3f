#pragma once

#include "app/screen_state.h"
#include "core/barcode/barcode_input.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>

namespace quelmar {

/** The detector's question, answered by @p page: is it in front, under a dialog, or behind
 *  another page? */
BarcodeInput::PagePlaceOf pagePlaceOf(const ScreenState *page);

/**
 * @brief Base of the state of every page that takes barcodes, on both roads: it owns the page's
 * detector (made with the state, so the page's scan field finds it; busy switches it off, so
 * scans during a wait are dropped, not queued; every change of busy and of the scan field ends
 * a scanner's burst running then, which is dropped whole), the manual typing flag, the camera page, the
 * scanner settings dialog, and what the page asks of its scan field (its text, clearing it,
 * the focus). The page's view is a ScanPageFrame, which wires the scan field to all of it.
 */
class ScanningScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the scanning pages' states")

    Q_PROPERTY(quelmar::BarcodeInput *detector READ detector CONSTANT)
    Q_PROPERTY(bool manualTyping READ manualTyping WRITE setManualTyping NOTIFY manualTypingChanged)

public:
    /** Where a keyboard-wedge scanner's keys count as a scan: the detector's own scope. */
    using Wedge = BarcodeInput::Scope;

    explicit ScanningScreenState(Wedge wedge, QObject *parent = nullptr);
    ~ScanningScreenState() override;

    BarcodeInput *detector() const { return m_barcodeInput.get(); }
    bool manualTyping() const { return m_manualTyping; }
    void setManualTyping(bool on);

    Q_INVOKABLE void openCamera() { _openCamera(); }
    /** The scanner settings and test dialog over this page. */
    Q_INVOKABLE void openScannerSettings(QQuickItem *anchor);
    /** Enter in the scan field: its text goes through the detector's rules as a typed code. */
    Q_INVOKABLE virtual void submitScanField();
    /** The scan field's clear button has emptied it. */
    Q_INVOKABLE virtual void scanFieldCleared() {}

    /** The camera page's code goes through the detector's own rules. */
    QCoro::Task<> _openCamera();

Q_SIGNALS:
    void manualTypingChanged();
    /** The scan field shows @p text. */
    void scanFieldTextRequested(const QString &text);
    void scanFieldClearRequested();
    /** The scan field takes the focus; with @p selectAll its text is selected, so that the
     *  next scan replaces it. */
    void scanFieldFocusRequested(bool selectAll);

protected:
    /** A cleaned code from the scanner, the scan field or the camera. */
    virtual void scanned(const QString &code) = 0;
    /** A scanner's burst read without its keys' positions that may not be the code the scanner
     *  meant (BarcodeEvent::uncertain); looked up as read unless the page does more with a code. */
    virtual void scannedUncertain(const QString &code) { scanned(code); }

    // The page changes its scan field: a scanner's burst running into it now is dropped whole.
    void showInScanField(const QString &text);
    void clearScanField();
    void focusScanField(bool selectAll = false);
    /** Scans that come while the page is busy reach scanned() instead of being dropped: the
     *  page keeps the latest for when its wait ends. A burst then runs on across the answer and
     *  the page's changes of the scan field, which only a burst into that field may be. */
    void takeScansWhileBusy();

private:
    void interruptBurst();

    std::unique_ptr<BarcodeInput> m_barcodeInput;
    bool m_manualTyping = false;
    bool m_scansWhileBusy = false;
};

} // namespace quelmar
