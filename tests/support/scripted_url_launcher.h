#pragma once

#include "platform/url_launcher.h"

#include <QList>

namespace quelmar {

/** @brief A URL launcher that keeps the URLs it was asked to open and answers as scripted. */
class ScriptedUrlLauncher : public UrlLauncher
{
public:
    QCoro::Task<bool> openUrl(QUrl url) override;

    /** Whether the system "opened" the URLs. */
    bool opens = true;
    QList<QUrl> opened;
};

} // namespace quelmar
