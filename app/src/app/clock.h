#pragma once

#include <QDate>
#include <QDateTime>

namespace quelmar {

/**
 * @brief The run's time: the wall clock, which a worker or the network may set at any moment,
 * and a steady clock, which only goes forward at its own pace.
 *
 * A lock or a wait is an instant of the wall clock plus a length measured on the steady clock, so
 * that setting the PC's clock neither stretches nor ends it. The run has one (AppContext::clock());
 * a test installs one it moves by hand.
 */
class Clock
{
public:
    virtual ~Clock() = default;

    /** The wall clock, as an instant (UTC). */
    virtual QDateTime now() const = 0;
    /** Milliseconds on a clock that no setting of the wall clock moves; only differences count. */
    virtual qint64 steadyMsecs() const = 0;

    /** The calendar day of the shop PC's own time zone. */
    QDate today() const { return now().toLocalTime().date(); }
};

/** @brief The system's clocks. */
class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    qint64 steadyMsecs() const override;
};

} // namespace quelmar
