/*
 * Reads a whole file, or returns empty bytes when opening fails.
 */
#include "file_bytes.h"

#include <QFile>

namespace quelmar {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace quelmar
