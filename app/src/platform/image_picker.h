#pragma once

#include "platform/platform_service.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

/** @brief Takes one picture from the camera or the photo library. */
class ImagePicker : public PlatformService
{
public:
    static constexpr const char *serviceName = "image_picker";

    enum class Source { camera, library };

    /**
     * JPEG bytes at most @p maxWidth wide at @p quality; nothing when the user cancelled.
     * Raises PlatformException when the source cannot be opened or read.
     */
    virtual QCoro::Task<std::optional<QByteArray>> pickImage(Source source, int maxWidth = 1600, int quality = 90) = 0;
};

} // namespace quelmar
