#pragma once

#include "dialog_host.h"

#include <QStandardPaths>
#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

/** @brief A kind of file a dialog chooses: the name its last folder is kept under, and its standard folder. */
struct FileKind {
    QString name;
    QStandardPaths::StandardLocation standardFolder = QStandardPaths::DocumentsLocation;
};

/**
 * @brief Where a file dialog starts: the folder last used for its kind of file, else that kind's
 * standard folder (documents, pictures), else the home folder. Only a folder that exists.
 */
class StartFolders
{
public:
    explicit StartFolders(DialogHost host) : m_host(std::move(host)) {}

    QCoro::Task<QString> folderFor(FileKind kind) const;
    /** Keeps the folder of @p chosenPath for @p kind. A store that refuses it loses only the memory. */
    QCoro::Task<> used(FileKind kind, QString chosenPath) const;

    /** The preference that keeps the last folder of @p kind. */
    static QString keyOf(const FileKind &kind);

private:
    DialogHost m_host;
};

} // namespace quelmar
