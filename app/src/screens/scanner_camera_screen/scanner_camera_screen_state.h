#pragma once

#include "app/screen_state.h"
#include "platform/camera_scanner.h"

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace quelmar {

/**
 * @brief The camera scanner page: reads one barcode or QR code and closes with it; back
 * closes with nothing. The chosen camera (front or back) is stored for the next opening.
 */
class ScannerCameraScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool hasController READ hasController NOTIFY changed)
    /** "auto", "off", "on" or "unavailable". */
    Q_PROPERTY(QString torchState READ torchStateName NOTIFY changed)
    /** The band's text: the last code read, or the aiming hint. */
    Q_PROPERTY(QString bandText READ bandText NOTIFY changed)
    /** Empty while the camera works. */
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    static inline const QString facingKey = QStringLiteral("scanner_camera_facing");

    explicit ScannerCameraScreenState(QObject *parent = nullptr);
    ~ScannerCameraScreenState() override;

    bool hasController() const { return m_controller != nullptr; }
    CameraScannerController *controller() const { return m_controller.get(); }
    QString torchStateName() const;
    QString bandText() const;
    QString errorText() const;

    /** The page's video output (a QVideoSink). */
    Q_INVOKABLE void attachVideoSink(QObject *sink);
    Q_INVOKABLE void toggleTorch();
    Q_INVOKABLE void switchCamera() { _switchCamera(); }
    Q_INVOKABLE void goBack();

    static QString errorTextOf(const CameraScannerError &error);

Q_SIGNALS:
    void changed();

protected:
    void opened() override { _initController(); }

private:
    QCoro::Task<> _initController();
    QCoro::Task<> _handleBarcode(BarcodeDetection detection);
    QCoro::Task<> _switchCamera();
    void showError(const CameraScannerError &error);

    std::unique_ptr<CameraScannerController> m_controller;
    std::optional<ScannedBarcode> m_lastBarcode;
    std::optional<CameraScannerError> m_error;
    bool m_handled = false;
    QObject *m_pendingSink = nullptr;
};

} // namespace quelmar
