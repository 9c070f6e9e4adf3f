/*
 * Each panel request is recorded, then answered from the shared `answer` list, where an empty list
 * means cancel.
 */
#include "scripted_file_panels.h"

namespace quelmar {

QCoro::Task<QStringList> ScriptedFilePanels::openFiles(FilePanelOptions options, bool multiple)
{
    requests.push_back(Request{Request::Kind::open, options, multiple, QString()});
    // Copies: GCC 12 moves from a member named in co_return.
    QStringList chosen = multiple ? answer : answer.mid(0, 1);
    co_return chosen;
}

QCoro::Task<std::optional<QString>> ScriptedFilePanels::savePath(FilePanelOptions options, QString suggestedName)
{
    requests.push_back(Request{Request::Kind::save, options, false, suggestedName});
    std::optional<QString> chosen;
    // A save panel answers with the first path, or nothing when the list is empty.
    if (!answer.isEmpty())
        chosen = answer.constFirst();
    co_return chosen;
}

} // namespace quelmar
