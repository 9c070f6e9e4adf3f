/*
 * Reads the system's UTC wall clock and the std::chrono steady clock in milliseconds.
 */
#include "clock.h"

#include <chrono>

namespace quelmar {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

qint64 SystemClock::steadyMsecs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace quelmar
