#pragma once

#include "dialog_host.h"
#include "start_folders.h"

#include "platform/image_picker.h"

#include <QImage>

namespace quelmar {

/**
 * @brief The photo library through the system open dialog, the rear camera through
 * Qt Multimedia's image capture. Decoding, shrinking and JPEG encoding run off the UI thread.
 * The open dialog is modal to the program's window and opens in the folder a picture was last
 * chosen from, else in the pictures folder, else in the home folder.
 */
class QtImagePicker : public ImagePicker
{
public:
    explicit QtImagePicker(DialogHost host = {});

    QCoro::Task<std::optional<QByteArray>> pickImage(Source source, int maxWidth = 1600, int quality = 90) override;

    /** Scales down to at most maxWidth wide (never up) and encodes as JPEG. */
    static QByteArray toJpeg(const QImage &image, int maxWidth, int quality);

protected:
    /** The chosen file, or nothing when the dialog was cancelled. */
    virtual QCoro::Task<std::optional<QString>> chooseFile();
    virtual QCoro::Task<QImage> captureFromCamera();

private:
    DialogHost m_host;
    StartFolders m_folders;
};

} // namespace quelmar
