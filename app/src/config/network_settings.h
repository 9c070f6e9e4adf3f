#pragma once

#include <qcoro/qcorotask.h>

namespace quelmar {

class AppContext;

/**
 * @brief Our own settings of the HTTP roads, read once at start-up: the cloud time-out, the
 * deadlines of a whole request on both roads and the size bound of the picture cache. Each
 * service keeps its key and its default; a stored text that is no usable number keeps the default.
 */
class NetworkSettings
{
public:
    static QCoro::Task<> load(AppContext &context);
};

} // namespace quelmar
