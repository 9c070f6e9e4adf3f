/*
 * Turns camera frames into barcode detections with Qt Multimedia. The controller picks a camera by
 * facing and routes its frames through a capture session into either its own sink or one the
 * caller supplies. While running, it hands at most one frame at a time to decodeBarcodes on a
 * worker thread and emits detected when barcodes come back. start and stop set m_running, which
 * gates both decoding and reporting. A stored camera error blocks later starts.
 */
#include "qt_camera_scanner.h"

#include "barcode_image_decoder.h"

#include <QCamera>
#include <QCameraDevice>
#include <QFutureWatcher>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtConcurrent>

namespace quelmar {

namespace {

// Any position other than front or back, such as an unspecified one, counts as External.
CameraFacing facingOf(const QCameraDevice &device)
{
    switch (device.position()) {
    case QCameraDevice::FrontFace:
        return CameraFacing::Front;
    case QCameraDevice::BackFace:
        return CameraFacing::Back;
    default:
        return CameraFacing::External;
    }
}

class QtCameraScannerController : public CameraScannerController
{
public:
    explicit QtCameraScannerController(CameraFacing facing)
    {
        // Until a caller gives a sink, frames go to m_ownSink, so onFrame still receives them and
        // scanning works without a visible video output.
        m_session.setVideoSink(&m_ownSink);
        connect(&m_ownSink, &QVideoSink::videoFrameChanged, this, &QtCameraScannerController::onFrame);
        openCamera(facing);
    }

    ~QtCameraScannerController() override
    {
        if (m_camera)
            m_camera->stop();
    }

    CameraFacing facing() const override { return m_facing; }
    TorchState torchState() const override { return m_torch; }
    std::optional<CameraScannerError> error() const override { return m_error; }

    void setVideoSink(QVideoSink *sink) override
    {
        // Only the previous caller's sink is disconnected. m_ownSink stays connected, but the
        // session stops feeding it while a caller's sink is set.
        if (m_sink)
            disconnect(m_sink, nullptr, this, nullptr);
        m_sink = sink;
        m_session.setVideoSink(sink ? sink : &m_ownSink);
        if (sink)
            connect(sink, &QVideoSink::videoFrameChanged, this, &QtCameraScannerController::onFrame);
    }

    QCoro::Task<> start() override
    {
        // A controller that opened no camera, or has seen an error, ignores start and stays
        // stopped.
        if (m_camera && !m_error) {
            m_running = true;
            m_camera->start();
        }
        co_return;
    }

    QCoro::Task<> stop() override
    {
        m_running = false;
        if (m_camera)
            m_camera->stop();
        co_return;
    }

    QCoro::Task<> toggleTorch() override
    {
        if (m_camera && m_torch != TorchState::Unavailable) {
            m_torch = m_torch == TorchState::On ? TorchState::Off : TorchState::On;
            m_camera->setTorchMode(m_torch == TorchState::On ? QCamera::TorchOn : QCamera::TorchOff);
            Q_EMIT stateChanged();
        }
        co_return;
    }

    QCoro::Task<> switchCamera() override
    {
        // From Front the wanted facing is Back; from Back or External it is Front. With exactOnly,
        // a missing camera on that side leaves the current one untouched, and stateChanged is
        // emitted either way.
        const CameraFacing wanted = m_facing == CameraFacing::Front ? CameraFacing::Back : CameraFacing::Front;
        const bool wasRunning = m_running;
        // openCamera stops the old camera, so the new one is started only when the old one was
        // running.
        if (openCamera(wanted, /*exactOnly=*/true) && wasRunning) {
            m_running = true;
            m_camera->start();
        }
        Q_EMIT stateChanged();
        co_return;
    }

private:
    /** Opens the camera facing that way, or (unless `exactOnly`) the first one there is. */
    bool openCamera(CameraFacing facing, bool exactOnly = false)
    {
        const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
        if (devices.isEmpty()) {
            m_error = CameraScannerError{CameraScannerError::Kind::Unsupported, QStringLiteral("no camera found")};
            return false;
        }
        QCameraDevice chosen;
        for (const QCameraDevice &d : devices) {
            if (facingOf(d) == facing) {
                chosen = d;
                break;
            }
        }
        if (chosen.isNull()) {
            if (exactOnly)
                return false;
            chosen = devices.first();
        }
        if (m_camera)
            m_camera->stop();
        m_camera = std::make_unique<QCamera>(chosen);
        connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &message) {
            m_error = CameraScannerError{CameraScannerError::Kind::GenericError, message};
            Q_EMIT errorOccurred(*m_error);
        });
        m_session.setCamera(m_camera.get());
        m_facing = facingOf(chosen);
        // The torch starts as Off on a camera that supports it and as Unavailable otherwise, so
        // toggleTorch ignores cameras without one.
        m_torch = m_camera->isTorchModeSupported(QCamera::TorchOn) ? TorchState::Off : TorchState::Unavailable;
        return true;
    }

    /** One frame at a time goes to the decoder; frames that arrive meanwhile are skipped. */
    void onFrame(const QVideoFrame &frame)
    {
        if (!m_running || m_decoding || !frame.isValid())
            return;
        // m_decoding is cleared only in the finished handler on this thread, which keeps one
        // decode in flight.
        m_decoding = true;
        auto *watcher = new QFutureWatcher<QList<ScannedBarcode>>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
            m_decoding = false;
            const QList<ScannedBarcode> found = watcher->result();
            watcher->deleteLater();
            // m_running is checked again here, so a stop during decoding suppresses the result.
            if (m_running && !found.isEmpty())
                Q_EMIT detected(BarcodeDetection{found});
        });
        // The frame is captured by value, so the worker keeps its own copy after the sink moves on
        // to newer frames.
        watcher->setFuture(QtConcurrent::run([frame] { return decodeBarcodes(frame); }));
    }

    // The session goes first, before the sink and the camera it refers to.
    QVideoSink m_ownSink;
    QPointer<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
    QMediaCaptureSession m_session;
    CameraFacing m_facing = CameraFacing::Back;
    TorchState m_torch = TorchState::Unavailable;
    std::optional<CameraScannerError> m_error;
    bool m_running = false;
    bool m_decoding = false;
};

} // namespace

std::unique_ptr<CameraScannerController> QtCameraScanner::createController(CameraFacing facing)
{
    return std::make_unique<QtCameraScannerController>(facing);
}

} // namespace quelmar
