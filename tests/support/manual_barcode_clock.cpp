/*
 * Drives the barcode detector's timing by hand. Every clock made through handle() shares one Line,
 * so a test moves time through its handle while the detector reads the same now, stall total and
 * timer slots. advance() fires due timers in time order, and stall() also shifts the key time
 * line.
 */
#include "manual_barcode_clock.h"

namespace quelmar {

ManualBarcodeClock::ManualBarcodeClock()
    : m_line(std::make_shared<Line>())
{
}

ManualBarcodeClock::ManualBarcodeClock(std::shared_ptr<Line> line)
    : m_line(std::move(line))
{
}

std::unique_ptr<ManualBarcodeClock> ManualBarcodeClock::handle() const
{
    // Built with new because make_unique cannot reach the private constructor; the copy gets the
    // same m_line, not a new one.
    return std::unique_ptr<ManualBarcodeClock>(new ManualBarcodeClock(m_line));
}

qint64 ManualBarcodeClock::nowMs() const
{
    return m_line->now;
}

qint64 ManualBarcodeClock::keyTimeMs(const QKeyEvent &) const
{
    // Keys lag the clock by the sum of all stalls: after stall(30), nowMs() has moved 30 but
    // keyTimeMs() has not.
    return m_line->now - m_line->stalled;
}

void ManualBarcodeClock::stall(qint64 ms)
{
    // Raised before advance so that timers fired during the stall already see the shifted key
    // time.
    m_line->stalled += ms;
    advance(ms);
}

void ManualBarcodeClock::startOneShot(int ms, std::function<void()> fire, Timer timer)
{
    // One slot per Timer, so starting a timer again replaces its earlier deadline and callback.
    Due &due = m_line->due[size_t(timer)];
    due.at = m_line->now + ms;
    due.fire = std::move(fire);
}

void ManualBarcodeClock::cancel(Timer timer)
{
    Due &due = m_line->due[size_t(timer)];
    // -1 marks an idle slot, which is what isPending tests for.
    due.at = -1;
    due.fire = nullptr;
}

bool ManualBarcodeClock::isPending(Timer timer) const
{
    return m_line->due[size_t(timer)].at >= 0;
}

void ManualBarcodeClock::advance(qint64 ms)
{
    const qint64 target = m_line->now + ms;
    for (;;) {
        // The timer due first fires first; a firing may start or cancel either.
        Due *next = nullptr;
        for (Due &due : m_line->due) {
            // The strict < breaks a tie by array order.
            if (due.at >= 0 && due.at <= target && (!next || due.at < next->at))
                next = &due;
        }
        if (!next)
            break;
        // The time is set to the firing moment and the slot is cleared before the call. The
        // callback therefore sees its own time and may restart the same timer without the restart
        // being wiped.
        m_line->now = next->at;
        next->at = -1;
        auto fire = std::move(next->fire);
        next->fire = nullptr;
        if (fire)
            fire();
    }
    // The advance ends at the target even when nothing fired.
    m_line->now = target;
}

} // namespace quelmar
