#pragma once

#include "dialog_host.h"
#include "start_folders.h"

#include "platform/file_saver.h"

namespace quelmar {

/**
 * @brief Saves through the system save dialog, then writes the bytes off the UI thread.
 *
 * The file is written whole or not at all (QSaveFile); a cancelled dialog writes nothing. The
 * dialog is modal to the program's window and opens in the folder last used for the extension,
 * else in the documents folder, else in the home folder, with the suggested name in its name field.
 */
class DialogFileSaver : public FileSaver
{
public:
    explicit DialogFileSaver(DialogHost host = {});

    QCoro::Task<std::optional<QString>> saveFile(QByteArray bytes, QString suggestedName, QString extension,
                                                 QString mimeType) override;

    /** Writes the bytes to path; raises PlatformException "write_failed". */
    static QCoro::Task<> writeFile(QString path, QByteArray bytes);

protected:
    /** The path the user chose, or nothing when cancelled. */
    virtual QCoro::Task<std::optional<QString>> choosePath(QString fileName, QString extension, QString mimeType);

    /** The kind of file saved with @p extension: its last folder is kept under it. */
    static FileKind kindOf(const QString &extension);

private:
    DialogHost m_host;
    StartFolders m_folders;
};

} // namespace quelmar
