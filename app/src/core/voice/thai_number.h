#pragma once

#include <QString>

#include <optional>

namespace quelmar {

/**
 * @brief Reads a whole number from Arabic or Thai digits or from spoken Thai number words
 * up to the thousands ("ลบ" in front makes it negative); nothing when the text is not one.
 */
std::optional<int> parseThaiNumberSmart(const QString &text);

} // namespace quelmar
