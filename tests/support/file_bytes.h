#pragma once

#include <QByteArray>
#include <QString>

namespace quelmar {

/** The bytes of the file at @p path, empty when it cannot be read. */
QByteArray fileBytes(const QString &path);

} // namespace quelmar
