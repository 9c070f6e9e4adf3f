#pragma once

#include "platform/url_launcher.h"

namespace quelmar {

/** @brief Opens URLs through QDesktopServices: the desktop's handler for the URL's scheme. */
class QtUrlLauncher : public UrlLauncher
{
public:
    QCoro::Task<bool> openUrl(QUrl url) override;
};

} // namespace quelmar
