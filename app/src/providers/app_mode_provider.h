#pragma once

#include <QString>

#include <optional>

namespace quelmar {

/** @brief The connection mode, stored by name under "app_mode". */
enum class AppMode { wifi, cloud };

/** "wifi" or "cloud". */
QString appModeName(AppMode mode);
/** The mode whose name equals the text exactly (case counts); none otherwise. */
std::optional<AppMode> appModeFromName(const std::optional<QString> &name);

} // namespace quelmar
