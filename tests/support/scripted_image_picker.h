#pragma once

#include "platform/image_picker.h"

#include <QList>

namespace quelmar {

/** @brief An image picker that hands out the picture a test gives it, or cancels, or fails. */
class ScriptedImagePicker : public ImagePicker
{
public:
    QCoro::Task<std::optional<QByteArray>> pickImage(Source source, int maxWidth = 1600, int quality = 90) override;

    struct Call {
        Source source;
        int maxWidth;
        int quality;
    };
    QList<Call> calls;
    /** The next answer; none is a cancel. */
    std::optional<QByteArray> next;
    bool fail = false;
};

} // namespace quelmar
