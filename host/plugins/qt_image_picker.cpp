/*
 * Produces a JPEG from a picture the user picks from a file or takes with the camera. pickImage
 * sends the library source through an open dialog, then decodes and encodes the file on a worker.
 * Any other source goes through a one-shot capture session, and its image is encoded on a worker.
 * Both paths end in toJpeg, which shrinks wide images and encodes at the given quality. An
 * unreadable file, or a camera that is missing, not ready or silent, raises a PlatformException; a
 * cancelled dialog gives no bytes.
 */
#include "qt_image_picker.h"

#include "photo_file_reader.h"
#include "qt_file_panels.h"

#include "platform/platform_exception.h"

#include <QBuffer>
#include <QCamera>
#include <QCameraDevice>
#include <QFileDialog>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace quelmar {

namespace {

std::optional<QByteArray> encodeFile(const QString &path, int maxWidth, int quality)
{
    // A file that is no picture, too large a one or one that ends early gives nothing.
    const QImage image = PhotoFileReader::read(path);
    if (image.isNull())
        return std::nullopt;
    return QtImagePicker::toJpeg(image, maxWidth, quality);
}

// Plain functions: GCC 12 destroys a capturing lambda made inside a coroutine twice.
QFuture<std::optional<QByteArray>> encodeFileOnWorker(QString file, int maxWidth, int quality)
{
    return QtConcurrent::run([file, maxWidth, quality] { return encodeFile(file, maxWidth, quality); });
}

QFuture<QByteArray> encodeImageOnWorker(QImage image, int maxWidth, int quality)
{
    return QtConcurrent::run([image, maxWidth, quality] { return QtImagePicker::toJpeg(image, maxWidth, quality); });
}

} // namespace

// m_host is copied from host before host is moved into m_folders, following declaration order.
QtImagePicker::QtImagePicker(DialogHost host)
    : m_host(host)
    , m_folders(std::move(host))
{
}

QByteArray QtImagePicker::toJpeg(const QImage &image, int maxWidth, int quality)
{
    // For example, with maxWidth 1600 a 4000-pixel-wide image becomes 1600 wide with its height
    // kept in proportion, while a 1200-wide image is left as it is.
    const QImage scaled = image.width() > maxWidth ? image.scaledToWidth(maxWidth, Qt::SmoothTransformation) : image;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converting to RGB32 hands the JPEG writer an opaque format, whatever format the source image
    // had.
    scaled.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", quality);
    return bytes;
}

QCoro::Task<std::optional<QByteArray>> QtImagePicker::pickImage(Source source, int maxWidth, int quality)
{
    if (source == Source::library) {
        const std::optional<QString> path = co_await chooseFile();
        if (!path)
            co_return std::nullopt;
        const auto bytes = co_await encodeFileOnWorker(*path, maxWidth, quality);
        if (!bytes)
            throw PlatformException(QStringLiteral("unreadable"), QStringLiteral("the picture could not be read"));
        co_return bytes;
    }
    const QImage image = co_await captureFromCamera();
    const QByteArray bytes = co_await encodeImageOnWorker(image, maxWidth, quality);
    co_return bytes;
}

QCoro::Task<std::optional<QString>> QtImagePicker::chooseFile()
{
    const FileKind pictures{QStringLiteral("pictures"), QStandardPaths::PicturesLocation};
    const QString folder = co_await m_folders.folderFor(pictures);
    auto *dialog = new QFileDialog(nullptr, QString(), folder, QStringLiteral("Images (*.jpg *.jpeg *.png *.heic *.webp *.bmp)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList chosen = co_await QtFilePanels::run(dialog, m_host);
    if (chosen.isEmpty())
        co_return std::nullopt;
    const QString path = chosen.constFirst();
    co_await m_folders.used(pictures, path);
    co_return path;
}

QCoro::Task<QImage> QtImagePicker::captureFromCamera()
{
    QCameraDevice device;
    for (const QCameraDevice &candidate : QMediaDevices::videoInputs()) {
        // The first camera listed is taken at once, and any back-facing camera replaces it. The
        // result is the last back-facing camera, or else the first camera.
        if (candidate.position() == QCameraDevice::BackFace || device.isNull())
            device = candidate;
    }
    if (device.isNull())
        throw PlatformException(QStringLiteral("unsupported"), QStringLiteral("no camera on this device"));

    QMediaCaptureSession session;
    QCamera camera(device);
    QImageCapture capture;
    session.setCamera(&camera);
    session.setImageCapture(&capture);
    camera.start();
    // The wait is bounded. If no readiness change arrives within 10 seconds, or the change reports
    // not ready, the capture fails with the camera's error text.
    if (!capture.isReadyForCapture()) {
        const std::optional<bool> ready =
            co_await qCoro(&capture, &QImageCapture::readyForCaptureChanged, std::chrono::seconds(10));
        if (!ready.value_or(false))
            throw PlatformException(QStringLiteral("camera_failed"), camera.errorString());
    }
    capture.capture();
    const auto captured = co_await qCoro(&capture, &QImageCapture::imageCaptured, std::chrono::seconds(10));
    // The camera is stopped before the result is checked, so a timed-out capture also stops it.
    camera.stop();
    if (!captured)
        throw PlatformException(QStringLiteral("camera_failed"), QStringLiteral("the camera took no picture"));
    // imageCaptured carries the request id and the image, and element 1 is the QImage.
    co_return std::get<1>(*captured);
}

} // namespace quelmar
