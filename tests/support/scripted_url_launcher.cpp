/*
 * Records each URL it is asked to open, then answers with the scripted opens flag.
 */
#include "scripted_url_launcher.h"

namespace quelmar {

QCoro::Task<bool> ScriptedUrlLauncher::openUrl(QUrl url)
{
    opened.append(url);
    const bool answered = opens;
    co_return answered;
}

} // namespace quelmar
