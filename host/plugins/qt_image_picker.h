#pragma once

#include "platform/image_picker.h"

#include <QImage>

namespace quelmar {

/**
 * @brief The photo library through the system open dialog, the rear camera through
 * Qt Multimedia's image capture. Decoding, shrinking and JPEG encoding run off the UI thread.
 */
class QtImagePicker : public ImagePicker
{
public:
    QCoro::Task<std::optional<QByteArray>> pickImage(Source source, int maxWidth = 1600, int quality = 90) override;

    /** Scales down to at most maxWidth wide (never up) and encodes as JPEG. */
    static QByteArray toJpeg(const QImage &image, int maxWidth, int quality);

protected:
    /** The chosen file, or nothing when the dialog was cancelled. */
    virtual QCoro::Task<std::optional<QString>> chooseFile();
    virtual QCoro::Task<QImage> captureFromCamera();
};

} // namespace quelmar
