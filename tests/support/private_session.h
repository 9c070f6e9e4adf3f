#pragma once

#include <QString>

namespace quelmar {

/**
 * @brief Keeps the host's own settings, data, caches and keyring out of the user's: the XDG
 * folders move below home and there is no session bus. Call before the application object.
 */
void usePrivateSession(const QString &home);

} // namespace quelmar
