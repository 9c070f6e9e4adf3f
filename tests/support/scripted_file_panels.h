#pragma once

#include "platform/file_panels.h"

#include <vector>

namespace quelmar {

/** @brief Open and save panels answered by the test; records every panel it was asked to show. */
class ScriptedFilePanels : public FilePanels
{
public:
    struct Request {
        enum class Kind { open, save } kind;
        FilePanelOptions options;
        bool multiple = false;
        QString suggestedName;
    };

    QCoro::Task<QStringList> openFiles(FilePanelOptions options, bool multiple) override;
    QCoro::Task<std::optional<QString>> savePath(FilePanelOptions options, QString suggestedName) override;

    /** The paths the next panels answer; empty cancels. A save panel answers the first. */
    QStringList answer;
    std::vector<Request> requests;
};

} // namespace quelmar
