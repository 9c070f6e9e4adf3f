#pragma once

#include "dialog_host.h"
#include "start_folders.h"

#include "platform/file_panels.h"

class QFileDialog;

namespace quelmar {

/**
 * @brief Open and save panels on QFileDialog: the system's native panel where there is one,
 * modal to the program's window. A panel opens in the folder the caller names, else in the one
 * last used for its kind of file (told by its first name filter).
 */
class QtFilePanels : public FilePanels
{
public:
    explicit QtFilePanels(DialogHost host = {});

    QCoro::Task<QStringList> openFiles(FilePanelOptions options, bool multiple) override;
    QCoro::Task<std::optional<QString>> savePath(FilePanelOptions options, QString suggestedName) override;

    /**
     * Shows the dialog over the host's window without blocking the event loop and takes
     * ownership of it. The chosen paths, or none when it was cancelled or closed with the program.
     */
    static QCoro::Task<QStringList> run(QFileDialog *dialog, const DialogHost &host);

    /** The kind of file a panel chooses: the first extension its name filters name ("csv"), else "files". */
    static FileKind kindOf(const FilePanelOptions &options);

private:
    /** The panel, in the caller's folder or the one last used for its kind. */
    QCoro::Task<QFileDialog *> panel(FilePanelOptions options);

    DialogHost m_host;
    StartFolders m_folders;
};

} // namespace quelmar
