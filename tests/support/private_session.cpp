/*
 * Points the three XDG folders at one home and the session bus at a path that does not exist.
 */
#include "private_session.h"

#include <QtGlobal>

namespace quelmar {

void usePrivateSession(const QString &home)
{
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quelmar-test-bus");
}

} // namespace quelmar
