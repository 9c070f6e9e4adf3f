/*
 * The factory records each facing it is asked for and hands back a controller that starts with
 * startError. That controller changes state and emits signals only when the test calls detect,
 * detectNothing or fail. `last` follows the newest controller.
 */
#include "scripted_camera_scanner.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace quelmar {

ScriptedCameraController::ScriptedCameraController(CameraFacing facing, std::optional<CameraScannerError> error)
    : m_facing(facing), m_error(std::move(error))
{
}

QCoro::Task<> ScriptedCameraController::start()
{
    running = true;
    co_return;
}

QCoro::Task<> ScriptedCameraController::stop()
{
    ++stopCalls;
    // stopCalls is counted before the wait, and running stays true for 20 ms, so a test can report
    // detections while a stop is under way.
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    running = false;
}

QCoro::Task<> ScriptedCameraController::toggleTorch()
{
    torch = torch == TorchState::On ? TorchState::Off : TorchState::On;
    Q_EMIT stateChanged();
    co_return;
}

QCoro::Task<> ScriptedCameraController::switchCamera()
{
    // The 1 ms wait means the facing changes and stateChanged fires on a later turn of the event
    // loop.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    m_facing = m_facing == CameraFacing::Front ? CameraFacing::Back : CameraFacing::Front;
    Q_EMIT stateChanged();
}

void ScriptedCameraController::detect(std::optional<QString> raw, std::optional<QString> display)
{
    // Reports one detection holding a single code, tagged with the format "QRCode".
    Q_EMIT detected(BarcodeDetection{{ScannedBarcode{std::move(raw), std::move(display), QStringLiteral("QRCode")}}});
}

void ScriptedCameraController::detectNothing()
{
    Q_EMIT detected(BarcodeDetection{});
}

void ScriptedCameraController::fail(const CameraScannerError &error)
{
    // The error is stored as well as emitted, so error() keeps reporting it afterwards.
    m_error = error;
    Q_EMIT errorOccurred(error);
}

std::unique_ptr<CameraScannerController> ScriptedCameraScanner::createController(CameraFacing facing)
{
    createdWith.append(facing);
    auto controller = std::make_unique<ScriptedCameraController>(facing, startError);
    // `last` is a QPointer, so it turns null once the owner destroys this controller.
    last = controller.get();
    return controller;
}

} // namespace quelmar
