#pragma once

#include "platform/file_panels.h"

class QFileDialog;

namespace quelmar {

/** @brief Open and save panels on QFileDialog: the system's native panel where there is one. */
class QtFilePanels : public FilePanels
{
public:
    QCoro::Task<QStringList> openFiles(FilePanelOptions options, bool multiple) override;
    QCoro::Task<std::optional<QString>> savePath(FilePanelOptions options, QString suggestedName) override;

    /**
     * Shows the dialog without blocking the event loop and takes ownership of it. The chosen
     * paths, or none when it was cancelled or closed with the program.
     */
    static QCoro::Task<QStringList> run(QFileDialog *dialog);

    /** The folder a panel opens in when the caller names none. */
    static QString defaultFolder(const FilePanelOptions &options);
};

} // namespace quelmar
