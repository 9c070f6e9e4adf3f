#pragma once

#include <QString>

#include <optional>

namespace quelmar {

/**
 * @brief The whole number of a stored setting's text, from 1 to @p max; none for a setting that
 * is absent, not a whole number, 0 or less, or beyond @p max (a typing slip, not a wish).
 */
std::optional<qint64> storedWholeNumber(const std::optional<QString> &text, qint64 max);

/** A day in seconds: the most any stored time-out or deadline may be. */
inline constexpr qint64 maxStoredSeconds = 24 * 3600;

} // namespace quelmar
