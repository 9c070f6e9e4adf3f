/*
 * Always throws "unsupported"; the co_return only makes this a coroutine, so the exception arrives
 * through the task.
 */
#include "unavailable_keep_awake.h"

#include "platform/platform_exception.h"

namespace quelmar {

QCoro::Task<> UnavailableKeepAwake::setKeepAwake(bool)
{
    throw PlatformException(QStringLiteral("unsupported"),
                            QStringLiteral("keeping the display awake is not available on this system"));
    co_return;
}

} // namespace quelmar
