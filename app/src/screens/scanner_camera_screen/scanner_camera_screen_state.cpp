/*
 * Runs the camera scanning page. It picks the stored camera side, builds a controller from the
 * camera plugin, and closes the page with the first barcode value it reads. opened starts
 * _initController. The controller's detections, errors and state changes come back through
 * connections made there, and every visible change is reported by the single changed signal. A
 * video sink attached before the controller exists is kept and handed over once the controller is
 * built. Switching camera stores the new side for the next opening.
 */
#include "scanner_camera_screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"

#include <QPointer>
#include <QVideoSink>

namespace quelmar {

ScannerCameraScreenState::ScannerCameraScreenState(QObject *parent)
    : ScreenState(parent)
{
}

ScannerCameraScreenState::~ScannerCameraScreenState() = default;

QCoro::Task<> ScannerCameraScreenState::_initController()
{
    QPointer self(this);
    // The back camera is the default; only a stored "front" picks the front one.
    CameraFacing facing = CameraFacing::Back;
    try {
        const auto stored = co_await context().registry().service<Preferences>().getString(facingKey);
        // The page may close while the preferences are being read.
        if (!self)
            co_return;
        if (stored && *stored == u"front")
            facing = CameraFacing::Front;
    } catch (const std::exception &) {
        // An unreadable choice opens the back camera.
    }
    if (!self)
        co_return;

    // A null result means no scanner is registered, which shows as an unsupported error.
    auto *scanner = context().registry().find<CameraScanner>();
    if (!scanner) {
        showError({CameraScannerError::Kind::Unsupported, {}});
        co_return;
    }
    m_controller = scanner->createController(facing);
    // These connections use the page as their context, so they end when the page is destroyed.
    connect(m_controller.get(), &CameraScannerController::detected, this,
            [this](const BarcodeDetection &detection) { _handleBarcode(detection); });
    connect(m_controller.get(), &CameraScannerController::errorOccurred, this,
            &ScannerCameraScreenState::showError);
    connect(m_controller.get(), &CameraScannerController::stateChanged, this, &ScannerCameraScreenState::changed);
    // A sink the view attached before the controller existed is handed over now.
    if (m_pendingSink)
        attachVideoSink(m_pendingSink);
    // Tells the view that a controller now exists.
    Q_EMIT changed();

    // A controller that failed while it was being created reports its error and is never started.
    if (const auto error = m_controller->error()) {
        showError(*error);
        co_return;
    }
    co_await m_controller->start();
}

void ScannerCameraScreenState::attachVideoSink(QObject *sink)
{
    // The sink is kept even while there is no controller, so _initController can attach it later.
    // An object that is not a QVideoSink reaches the controller as null.
    m_pendingSink = sink;
    if (m_controller)
        m_controller->setVideoSink(qobject_cast<QVideoSink *>(sink));
}

QCoro::Task<> ScannerCameraScreenState::_handleBarcode(BarcodeDetection detection)
{
    // m_handled lets only the first usable detection through; frames that arrive while the camera
    // stops are dropped.
    if (m_handled || !m_controller || detection.barcodes.isEmpty())
        co_return;
    const ScannedBarcode first = detection.barcodes.first();
    // The raw value is preferred, and the display value is used only when there is no raw one. An
    // empty result keeps scanning.
    const std::optional<QString> value = first.rawValue ? first.rawValue : first.displayValue;
    if (!value || value->isEmpty())
        co_return;

    // Set before the await, so a detection that arrives during stop cannot close the page a second
    // time.
    m_handled = true;
    m_lastBarcode = first;
    Q_EMIT changed();

    QPointer self(this);
    // The camera is stopped before the page is popped with the value as its result.
    co_await m_controller->stop();
    if (!self)
        co_return;
    context().navigator().pop(*value);
}

QCoro::Task<> ScannerCameraScreenState::_switchCamera()
{
    if (!m_controller)
        co_return;
    QPointer self(this);
    co_await m_controller->switchCamera();
    // Both the page and the controller must still exist after the switch.
    if (!self || !m_controller)
        co_return;
    const CameraFacing facing = m_controller->facing();
    // Only a definite front or back side is stored; any other facing leaves the stored choice as
    // it was.
    if (facing == CameraFacing::Front || facing == CameraFacing::Back) {
        try {
            co_await context().registry().service<Preferences>().setString(
                facingKey, facing == CameraFacing::Front ? QStringLiteral("front") : QStringLiteral("back"));
        } catch (const std::exception &) {
            // Only the choice is lost.
        }
    }
    if (!self)
        co_return;
    // Emitted whether or not the choice was saved.
    Q_EMIT changed();
}

void ScannerCameraScreenState::toggleTorch()
{
    if (m_controller)
        m_controller->toggleTorch();
}

void ScannerCameraScreenState::goBack()
{
    context().navigator().pop();
}

void ScannerCameraScreenState::showError(const CameraScannerError &error)
{
    m_error = error;
    Q_EMIT changed();
}

QString ScannerCameraScreenState::torchStateName() const
{
    // Without a controller the torch reads as unavailable.
    switch (m_controller ? m_controller->torchState() : TorchState::Unavailable) {
    case TorchState::Auto:
        return QStringLiteral("auto");
    case TorchState::Off:
        return QStringLiteral("off");
    case TorchState::On:
        return QStringLiteral("on");
    case TorchState::Unavailable:
        break;
    }
    return QStringLiteral("unavailable");
}

QString ScannerCameraScreenState::bandText() const
{
    // Only a code that has a display value replaces the hint.
    if (m_lastBarcode && m_lastBarcode->displayValue)
        return *m_lastBarcode->displayValue;
    return QStringLiteral("เล็งกล้องไปที่บาร์โค้ด/QR");
}

QString ScannerCameraScreenState::errorText() const
{
    return m_error ? errorTextOf(*m_error) : QString();
}

QString ScannerCameraScreenState::errorTextOf(const CameraScannerError &error)
{
    switch (error.kind) {
    case CameraScannerError::Kind::PermissionDenied:
        return QStringLiteral("ไม่ได้รับอนุญาตให้ใช้กล้อง\nกรุณาอนุญาตการใช้กล้องในเบราว์เซอร์/แอป แล้วลองใหม่");
    case CameraScannerError::Kind::Unsupported:
        return QStringLiteral("อุปกรณ์/เบราว์เซอร์นี้ไม่รองรับการสแกน\n(บนเว็บต้องเปิดผ่าน HTTPS หรือ localhost เท่านั้น)");
    default:
        break;
    }
    // Any other kind shows a generic prefix with the kind's name, and the error's message goes on
    // a second line.
    return QStringLiteral("เปิดกล้องไม่สำเร็จ: ") + CameraScannerError::kindName(error.kind) + u'\n' + error.message;
}

} // namespace quelmar
