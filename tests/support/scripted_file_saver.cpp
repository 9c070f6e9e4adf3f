#include "scripted_file_saver.h"

#include "platform/plugin_registry.h"
#include "test_app.h"

namespace quelmar {

QCoro::Task<std::optional<QString>> ScriptedFileSaver::choosePath(QString fileName, QString extension,
                                                                  QString mimeType)
{
    requests.push_back(Request{fileName, extension, mimeType});
    // A copy: GCC 12 moves from a member named in co_return.
    std::optional<QString> chosen = answer;
    co_return chosen;
}

ScriptedFileSaver &saverOf(TestApp &app)
{
    return *dynamic_cast<ScriptedFileSaver *>(app.registry().find<FileSaver>());
}

} // namespace quelmar
