#pragma once

#include "platform/file_saver.h"

namespace quelmar {

/**
 * @brief Saves through the system save dialog, then writes the bytes off the UI thread.
 *
 * The file is written whole or not at all (QSaveFile); a cancelled dialog writes nothing.
 */
class DialogFileSaver : public FileSaver
{
public:
    QCoro::Task<std::optional<QString>> saveFile(QByteArray bytes, QString suggestedName, QString extension,
                                                 QString mimeType) override;

    /** Writes the bytes to path; raises PlatformException "write_failed". */
    static QCoro::Task<> writeFile(QString path, QByteArray bytes);

protected:
    /** The path the user chose, or nothing when cancelled. */
    virtual QCoro::Task<std::optional<QString>> choosePath(QString fileName, QString extension, QString mimeType);
};

} // namespace quelmar
