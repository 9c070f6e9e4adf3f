/*
 * Makes JPEG bytes for photo tests and a ChosenPhotoFile that writes them into a temporary folder
 * and answers the file dialog with that path. cameraJpeg paints eight hue bands. withThumbnail
 * splices a small cameraJpeg into an APP1 segment.
 */
#include "photo_files.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>

namespace quelmar {

QByteArray cameraJpeg(QSize size, bool progressive)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int bands = 8;
    // Each band is width/8 plus one pixel, so integer division leaves no gap: at 100 wide, bands
    // start at 0, 12, 25… and each is 13 wide.
    for (int band = 0; band < bands; ++band)
        painter.fillRect(band * size.width() / bands, 0, size.width() / bands + 1, size.height(),
                         QColor::fromHsv(band * 40, 160, 220));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QByteArray withThumbnail(const QByteArray &jpeg)
{
    const QByteArray thumbnail = cameraJpeg(QSize(160, 120));
    QByteArray payload = QByteArray("Exif\0\0", 6) + thumbnail;
    // The length counts the payload and its own two bytes but not the marker, written high byte
    // first: a 1000-byte payload gives 1002.
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    // left(2) is the JPEG start marker, so the segment comes right after it.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

ChosenPhotoFile::ChosenPhotoFile(const QByteArray &bytes, const QString &name)
    : m_name(name)
{
    QFile file(path());
    // If the write fails, the dialog is still given the path of a missing file.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    file.close();
    m_answerer.answer = [this](QDialog *dialog) {
        if (auto *panel = qobject_cast<QFileDialog *>(dialog)) {
            // The path typed whole into the name field, as a user may: the dialog may start in
            // another folder (the last one used).
            auto *name = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (name)
                name->setText(path());
            dialog->accept(); // the file dialog's own accept, reached through QDialog's public one
        } else {
            // Any dialog other than a file dialog is rejected.
            dialog->reject();
        }
    };
}

} // namespace quelmar
