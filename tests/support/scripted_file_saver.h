#pragma once

#include "plugins/dialog_file_saver.h"

#include <QStringList>

namespace quelmar {

class TestApp;

/**
 * @brief The host's file saver with the save dialog answered by the test: a path (the real
 * writer then writes the bytes there) or a cancel. Records every dialog it was asked to show.
 */
class ScriptedFileSaver : public DialogFileSaver
{
public:
    struct Request {
        QString fileName;
        QString extension;
        QString mimeType;
    };

    /** Chosen path for the next dialogs; empty answers cancel. */
    std::optional<QString> answer;
    std::vector<Request> requests;

protected:
    QCoro::Task<std::optional<QString>> choosePath(QString fileName, QString extension, QString mimeType) override;
};

/** The scripted saver a test app registers in place of the host's. */
ScriptedFileSaver &saverOf(TestApp &app);

} // namespace quelmar
