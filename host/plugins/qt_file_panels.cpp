/*
 * Shows Qt file dialogs for opening and saving and remembers the folder last used for each kind of
 * file. panel builds a dialog in the caller's folder, or else in the one StartFolders gives for
 * the kind that kindOf derives from the name filters. openFiles and savePath set the dialog's mode
 * and await run, then report the first chosen path back to StartFolders.
 */
#include "qt_file_panels.h"

#include <QFileDialog>
#include <QPointer>
#include <QRegularExpression>

namespace quelmar {

// m_host is copied from host before host is moved into m_folders, because members are initialised
// in declaration order.
QtFilePanels::QtFilePanels(DialogHost host)
    : m_host(host)
    , m_folders(std::move(host))
{
}

FileKind QtFilePanels::kindOf(const FilePanelOptions &options)
{
    // For example, the filter "Sheets (*.CSV)" yields kind "csv". A filter without "*.ext" falls
    // through to the next one, and when none match the kind is "files".
    static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
    for (const QString &filter : options.nameFilters) {
        const QRegularExpressionMatch match = extension.match(filter);
        if (match.hasMatch())
            return {match.captured(1).toLower(), QStandardPaths::DocumentsLocation};
    }
    return {QStringLiteral("files"), QStandardPaths::DocumentsLocation};
}

QCoro::Task<QFileDialog *> QtFilePanels::panel(FilePanelOptions options)
{
    QString folder = options.directory;
    if (folder.isEmpty())
        folder = co_await m_folders.folderFor(kindOf(options));
    auto *dialog = new QFileDialog(nullptr, options.title, folder);
    if (!options.nameFilters.isEmpty())
        dialog->setNameFilters(options.nameFilters);
    co_return dialog;
}

QCoro::Task<QStringList> QtFilePanels::openFiles(FilePanelOptions options, bool multiple)
{
    const FileKind kind = kindOf(options);
    QFileDialog *dialog = co_await panel(options);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QStringList chosen = co_await run(dialog, m_host);
    // A cancelled dialog returns no paths and leaves the remembered folder as it was.
    if (!chosen.isEmpty())
        co_await m_folders.used(kind, chosen.constFirst());
    co_return chosen;
}

QCoro::Task<std::optional<QString>> QtFilePanels::savePath(FilePanelOptions options, QString suggestedName)
{
    const FileKind kind = kindOf(options);
    QFileDialog *dialog = co_await panel(options);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The name field holds the name only: the folder is the dialog's own.
    dialog->selectFile(suggestedName);
    const QStringList chosen = co_await run(dialog, m_host);
    if (chosen.isEmpty())
        co_return std::nullopt;
    const QString path = chosen.constFirst();
    co_await m_folders.used(kind, path);
    co_return path;
}

QCoro::Task<QStringList> QtFilePanels::run(QFileDialog *dialog, const DialogHost &host)
{
    // The dialog may be deleted while this coroutine waits, so the QPointer shows whether it still
    // exists before its selection is read.
    QPointer<QFileDialog> guard(dialog);
    const int result = co_await host.run(dialog);
    if (!guard)
        co_return QStringList(); // closed with the program
    QStringList chosen = result == QDialog::Accepted ? guard->selectedFiles() : QStringList();
    guard->deleteLater();
    co_return chosen;
}

} // namespace quelmar
