#pragma once
// Photo files as a photo library holds them, made by the test: a camera's large JPEG, one cut
// short as a copy broken off half-way leaves it, and the file dialog answered by choosing one.

#include "dialog_answerer.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace quelmar {

/** A JPEG of @p size in a few colour bands (baseline, or progressive as some cameras write). */
QByteArray cameraJpeg(QSize size, bool progressive = false);

/** @p jpeg with an embedded thumbnail, itself a whole JPEG with its own end marker, in an APP1
 *  segment after the start marker, as cameras write their EXIF data. */
QByteArray withThumbnail(const QByteArray &jpeg);

/** @brief The photo library's open dialog answered as a user would: the file the test wrote,
 *  chosen and opened. */
class ChosenPhotoFile
{
public:
    explicit ChosenPhotoFile(const QByteArray &bytes, const QString &name = QStringLiteral("photo.jpg"));

    QString path() const { return m_folder.filePath(m_name); }
    /** The dialogs answered so far (class names). */
    const QStringList &answered() const { return m_answerer.answered; }

private:
    QTemporaryDir m_folder;
    QString m_name;
    DialogAnswerer m_answerer;
};

} // namespace quelmar
