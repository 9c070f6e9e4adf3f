#pragma once

#include <QByteArray>
#include <QString>

namespace quelmar {

/** Writes bytes to path, the whole file or nothing (an earlier file stays); the error text, empty when written. Blocks. */
QString writeWholeFile(const QString &path, const QByteArray &bytes);

} // namespace quelmar
