/*
 * Supplies what() with the exception's text, converted once to UTF-8 and kept.
 */
#include "wifi_not_configured_exception.h"

namespace quelmar {

const char *WifiNotConfiguredException::what() const noexcept
{
    static const QByteArray utf8 = text().toUtf8();
    return utf8.constData();
}

} // namespace quelmar
