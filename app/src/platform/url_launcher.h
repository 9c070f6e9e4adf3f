#pragma once

#include "platform/platform_service.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

namespace quelmar {

/** @brief Opens a URL in the application the system chooses for it (browser, mail, maps). */
class UrlLauncher : public PlatformService
{
public:
    static constexpr const char *serviceName = "url_launcher";

    /** True when the system handed the URL to an application; false for an invalid URL or none. */
    virtual QCoro::Task<bool> openUrl(QUrl url) = 0;
};

} // namespace quelmar
