/*
 * Saves bytes to a file the user picks in a save dialog. saveFile builds the suggested name.
 * choosePath opens the dialog in the folder StartFolders gives for the file kind and records the
 * chosen path's folder. writeFile writes the bytes on a pooled thread and turns a returned error
 * text into a PlatformException.
 */
#include "dialog_file_saver.h"

#include "qt_file_panels.h"
#include "whole_file.h"

#include "platform/platform_exception.h"

#include <QFileDialog>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace quelmar {

// m_host is declared before m_folders, so it copies host before host is moved away; swapping the
// members would leave m_host moved-from.
DialogFileSaver::DialogFileSaver(DialogHost host)
    : m_host(host)
    , m_folders(std::move(host))
{
}

FileKind DialogFileSaver::kindOf(const QString &extension)
{
    // An empty extension gets the kind "files"; "PDF" and "pdf" share the kind "pdf" and so one
    // remembered folder.
    return {extension.isEmpty() ? QStringLiteral("files") : extension.toLower(), QStandardPaths::DocumentsLocation};
}

QCoro::Task<std::optional<QString>> DialogFileSaver::saveFile(QByteArray bytes, QString suggestedName,
                                                              QString extension, QString mimeType)
{
    // "receipt" with "pdf" gives "receipt.pdf"; with no extension the name is used as given.
    const QString fileName = extension.isEmpty() ? suggestedName : suggestedName + u'.' + extension;
    const std::optional<QString> path = co_await choosePath(fileName, extension, mimeType);
    // An empty path counts as a cancel: nothing is written and no value is returned.
    if (!path || path->isEmpty())
        co_return std::nullopt;
    co_await writeFile(*path, std::move(bytes));
    co_return path;
}

namespace {

/** Kept out of the coroutine (GCC 12). */
QFuture<QString> writeInBackground(const QString &path, const QByteArray &bytes)
{
    // The lambda holds its own copies of path and bytes, which the pooled thread uses after this
    // function has returned.
    return QtConcurrent::run([path, bytes] { return writeWholeFile(path, bytes); });
}

} // namespace

QCoro::Task<> DialogFileSaver::writeFile(QString path, QByteArray bytes)
{
    QFuture<QString> writing = writeInBackground(path, bytes);
    const QString error = co_await writing;
    if (!error.isEmpty())
        throw PlatformException(QStringLiteral("write_failed"), error, path);
}

QCoro::Task<std::optional<QString>> DialogFileSaver::choosePath(QString fileName, QString extension,
                                                                QString mimeType)
{
    const FileKind kind = kindOf(extension);
    const QString folder = co_await m_folders.folderFor(kind);
    auto *dialog = new QFileDialog(nullptr, QString(), folder);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(extension);
    if (!mimeType.isEmpty())
        dialog->setMimeTypeFilters({mimeType});
    // The name field holds the name only: the folder is the dialog's own.
    dialog->selectFile(fileName);
    const QStringList chosen = co_await QtFilePanels::run(dialog, m_host);
    if (chosen.isEmpty())
        co_return std::nullopt;
    const QString path = chosen.constFirst();
    // The folder is recorded only once a path is chosen, so a cancel leaves the remembered folder
    // as it was.
    co_await m_folders.used(kind, path);
    co_return path;
}

} // namespace quelmar
