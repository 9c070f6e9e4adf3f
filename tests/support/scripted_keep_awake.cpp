/*
 * The wish is recorded before the unsupported check, so failing calls still appear in `calls`,
 * while `on` changes only on success.
 */
#include "scripted_keep_awake.h"

#include "platform/platform_exception.h"

namespace quelmar {

QCoro::Task<> ScriptedKeepAwake::setKeepAwake(bool wanted)
{
    calls.push_back(wanted);
    if (unsupported)
        throw PlatformException(QStringLiteral("unsupported"), QStringLiteral("keep-awake is not supported here"));
    on = wanted;
    co_return;
}

} // namespace quelmar
