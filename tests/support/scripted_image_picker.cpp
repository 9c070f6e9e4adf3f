#include "scripted_image_picker.h"

#include "platform/platform_exception.h"

namespace quelmar {

QCoro::Task<std::optional<QByteArray>> ScriptedImagePicker::pickImage(Source source, int maxWidth, int quality)
{
    calls.append({source, maxWidth, quality});
    if (fail)
        throw PlatformException(QStringLiteral("unsupported"), QStringLiteral("no camera"));
    co_return next;
}

} // namespace quelmar
