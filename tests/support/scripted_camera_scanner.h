#pragma once

#include "platform/camera_scanner.h"

#include <QList>
#include <QPointer>

namespace quelmar {

/** @brief A camera session the test drives: it reports detections and errors when told. */
class ScriptedCameraController : public CameraScannerController
{
    Q_OBJECT

public:
    ScriptedCameraController(CameraFacing facing, std::optional<CameraScannerError> error);

    CameraFacing facing() const override { return m_facing; }
    TorchState torchState() const override { return torch; }
    std::optional<CameraScannerError> error() const override { return m_error; }
    void setVideoSink(QVideoSink *sink) override { sinkSet = sink != nullptr; }
    QCoro::Task<> start() override;
    /** Takes a moment, as a real camera does, so detections can arrive meanwhile. */
    QCoro::Task<> stop() override;
    QCoro::Task<> toggleTorch() override;
    QCoro::Task<> switchCamera() override;

    /** Reports one detection of a single code. */
    void detect(std::optional<QString> raw, std::optional<QString> display);
    void detectNothing();
    void fail(const CameraScannerError &error);

    TorchState torch = TorchState::Off;
    bool running = false;
    bool sinkSet = false;
    int stopCalls = 0;

private:
    CameraFacing m_facing;
    std::optional<CameraScannerError> m_error;
};

/** @brief The camera service with scripted sessions; records the facing of each session. */
class ScriptedCameraScanner : public CameraScanner
{
public:
    std::unique_ptr<CameraScannerController> createController(CameraFacing facing) override;

    QList<CameraFacing> createdWith;
    QPointer<ScriptedCameraController> last;
    /** Every new session starts with this error. */
    std::optional<CameraScannerError> startError;
};

} // namespace quelmar
