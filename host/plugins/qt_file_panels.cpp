#include "qt_file_panels.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

#include <qcoro/qcorosignal.h>

namespace quelmar {

namespace {

QFileDialog *panel(const FilePanelOptions &options, const QString &startAt)
{
    auto *dialog = new QFileDialog(nullptr, options.title, startAt);
    if (!options.nameFilters.isEmpty())
        dialog->setNameFilters(options.nameFilters);
    return dialog;
}

} // namespace

QString QtFilePanels::defaultFolder(const FilePanelOptions &options)
{
    if (!options.directory.isEmpty())
        return options.directory;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QCoro::Task<QStringList> QtFilePanels::openFiles(FilePanelOptions options, bool multiple)
{
    QFileDialog *dialog = panel(options, defaultFolder(options));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QStringList chosen = co_await run(dialog);
    co_return chosen;
}

QCoro::Task<std::optional<QString>> QtFilePanels::savePath(FilePanelOptions options, QString suggestedName)
{
    QFileDialog *dialog = panel(options, QDir(defaultFolder(options)).filePath(suggestedName));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QStringList chosen = co_await run(dialog);
    if (chosen.isEmpty())
        co_return std::nullopt;
    const QString path = chosen.constFirst();
    co_return path;
}

QCoro::Task<QStringList> QtFilePanels::run(QFileDialog *dialog)
{
    QPointer<QFileDialog> guard(dialog);
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (!guard)
        co_return QStringList();
    QStringList chosen = guard->selectedFiles();
    guard->deleteLater();
    if (result != QDialog::Accepted)
        co_return QStringList();
    co_return chosen;
}

} // namespace quelmar
