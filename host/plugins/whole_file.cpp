/*
 * QSaveFile fills a temporary file and replaces the target only on commit.
 */
#include "whole_file.h"

#include <QSaveFile>

namespace quelmar {

QString writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString failed = file.errorString();
        // The error text is read first; discarding the temporary file keeps the earlier file.
        file.cancelWriting();
        return failed;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace quelmar
