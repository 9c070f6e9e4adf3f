/*
 * Installs a ManualClock into a run's context, which owns it, and returns a reference for the
 * test.
 */
#include "manual_clock.h"

#include "app/app_context.h"

#include <memory>

namespace quelmar {

ManualClock &ManualClock::installInto(AppContext &context, const QDateTime &wall)
{
    auto clock = std::make_unique<ManualClock>(wall);
    // The reference is taken before the move, which empties clock.
    ManualClock &handle = *clock;
    context.setClock(std::move(clock));
    return handle;
}

} // namespace quelmar
