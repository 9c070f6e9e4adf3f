/*
 * Converts connection modes to and from their stored names; any mode other than wifi is named
 * "cloud".
 */
#include "app_mode_provider.h"

namespace quelmar {

QString appModeName(AppMode mode)
{
    return mode == AppMode::wifi ? QStringLiteral("wifi") : QStringLiteral("cloud");
}

std::optional<AppMode> appModeFromName(const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    // The comparison is exact, so "WiFi" gives none.
    if (*name == u"wifi")
        return AppMode::wifi;
    if (*name == u"cloud")
        return AppMode::cloud;
    return std::nullopt;
}

} // namespace quelmar
