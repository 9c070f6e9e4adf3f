/*
 * Reads a stored setting's trimmed text as a whole number, keeping it only from 1 to max.
 */
#include "stored_setting.h"

namespace quelmar {

std::optional<qint64> storedWholeNumber(const std::optional<QString> &text, qint64 max)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    // For example, " 90 " gives 90, while "0", "1.5" and "abc" give none.
    if (!ok || value <= 0 || value > max)
        return std::nullopt;
    return value;
}

} // namespace quelmar
