/*
 * Opens the URL synchronously and gives whether the desktop accepted it.
 */
#include "qt_url_launcher.h"

#include <QDesktopServices>

namespace quelmar {

QCoro::Task<bool> QtUrlLauncher::openUrl(QUrl url)
{
    const bool opened = QDesktopServices::openUrl(url);
    co_return opened;
}

} // namespace quelmar
