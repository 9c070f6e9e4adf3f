#pragma once

#include "platform/platform_service.h"

#include <qcoro/qcorotask.h>

namespace quelmar {

/**
 * @brief Keeps the display from blanking or locking while a page needs it lit.
 *
 * `setKeepAwake(true)` holds the display awake until `setKeepAwake(false)`; asking twice for the
 * same state changes nothing. A system that cannot do it raises PlatformException
 * ("unsupported"); callers that can live without it ignore that.
 */
class KeepAwake : public PlatformService
{
public:
    static constexpr const char *serviceName = "keep_awake";

    virtual QCoro::Task<> setKeepAwake(bool on) = 0;
};

} // namespace quelmar
