#pragma once

#include "platform/platform_service.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QVideoSink;

namespace quelmar {

enum class CameraFacing { Back, Front, External };
enum class TorchState { Auto, Off, On, Unavailable };

/** @brief One code found in a frame; either value may be missing. */
struct ScannedBarcode {
    std::optional<QString> rawValue;
    std::optional<QString> displayValue;
    /** The symbology's name, such as "EAN-13" or "QRCode". */
    QString format;
};

/** @brief The codes found in one frame. */
struct BarcodeDetection {
    QList<ScannedBarcode> barcodes;
};

/** @brief Why the camera cannot scan. */
struct CameraScannerError {
    enum class Kind { PermissionDenied, Unsupported, ControllerUninitialized, GenericError };

    Kind kind = Kind::GenericError;
    QString message;

    /** The kind's name as shown to the user ("permissionDenied", ...). */
    static QString kindName(Kind kind);
};

/**
 * @brief One camera scanning session: start, stop, torch, front/back switch.
 *
 * Frames are decoded off the UI thread; each frame with codes is reported once through
 * `detected`. Errors are reported through `errorOccurred` and kept in `error()`.
 */
class CameraScannerController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual CameraFacing facing() const = 0;
    virtual TorchState torchState() const = 0;
    virtual std::optional<CameraScannerError> error() const = 0;

    /** Shows the camera's frames in this sink (the page's video output); null for none. */
    virtual void setVideoSink(QVideoSink *sink) = 0;
    virtual QCoro::Task<> start() = 0;
    virtual QCoro::Task<> stop() = 0;
    virtual QCoro::Task<> toggleTorch() = 0;
    /** Between the front and the back camera; `facing()` tells which is in use afterwards. */
    virtual QCoro::Task<> switchCamera() = 0;

Q_SIGNALS:
    void detected(const quelmar::BarcodeDetection &detection);
    void errorOccurred(const quelmar::CameraScannerError &error);
    /** Torch or facing changed. */
    void stateChanged();
};

/** @brief Camera barcode and QR scanning. */
class CameraScanner : public PlatformService
{
public:
    static constexpr const char *serviceName = "camera_scanner";

    virtual std::unique_ptr<CameraScannerController> createController(CameraFacing facing) = 0;
};

inline QString CameraScannerError::kindName(Kind kind)
{
    switch (kind) {
    case Kind::PermissionDenied:
        return QStringLiteral("permissionDenied");
    case Kind::Unsupported:
        return QStringLiteral("unsupported");
    case Kind::ControllerUninitialized:
        return QStringLiteral("controllerUninitialized");
    case Kind::GenericError:
        break;
    }
    return QStringLiteral("genericError");
}

} // namespace quelmar

Q_DECLARE_METATYPE(quelmar::BarcodeDetection)
Q_DECLARE_METATYPE(quelmar::CameraScannerError)
