#pragma once

#include "platform/camera_scanner.h"

namespace quelmar {

/**
 * @brief Camera scanning over Qt Multimedia: the camera's frames go to the page's video
 * output and, one at a time, to the decoder on a worker thread. Without a camera the
 * controller reports "unsupported".
 */
class QtCameraScanner : public CameraScanner
{
public:
    std::unique_ptr<CameraScannerController> createController(CameraFacing facing) override;
};

} // namespace quelmar
