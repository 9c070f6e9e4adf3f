#pragma once

#include "app/clock.h"

namespace quelmar {

class AppContext;

/**
 * @brief A run's clock that moves only when a test moves it: time passing moves both clocks; a
 * worker setting the PC's clock, or a PC that sleeps, moves the wall clock alone.
 */
class ManualClock : public Clock
{
public:
    /** Makes a clock showing @p wall the clock of @p context's run; the run owns it. */
    static ManualClock &installInto(AppContext &context, const QDateTime &wall);

    explicit ManualClock(const QDateTime &wall) : m_wall(wall.toUTC()) {}

    QDateTime now() const override { return m_wall; }
    qint64 steadyMsecs() const override { return m_steady; }

    /** @p ms pass. */
    void pass(qint64 ms)
    {
        m_wall = m_wall.addMSecs(ms);
        m_steady += ms;
    }
    /** The wall clock is set to @p wall; the steady clock stands. */
    void setWall(const QDateTime &wall) { m_wall = wall.toUTC(); }

private:
    QDateTime m_wall;
    qint64 m_steady = 5'000'000;
};

} // namespace quelmar
