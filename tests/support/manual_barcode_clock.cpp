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
    return std::unique_ptr<ManualBarcodeClock>(new ManualBarcodeClock(m_line));
}

qint64 ManualBarcodeClock::nowMs() const
{
    return m_line->now;
}

qint64 ManualBarcodeClock::keyTimeMs(const QKeyEvent &) const
{
    return m_line->now - m_line->stalled;
}

void ManualBarcodeClock::stall(qint64 ms)
{
    m_line->stalled += ms;
    advance(ms);
}

void ManualBarcodeClock::startOneShot(int ms, std::function<void()> fire)
{
    m_line->dueAt = m_line->now + ms;
    m_line->fire = std::move(fire);
}

void ManualBarcodeClock::cancel()
{
    m_line->dueAt = -1;
    m_line->fire = nullptr;
}

bool ManualBarcodeClock::isPending() const
{
    return m_line->dueAt >= 0;
}

void ManualBarcodeClock::advance(qint64 ms)
{
    const qint64 target = m_line->now + ms;
    while (m_line->dueAt >= 0 && m_line->dueAt <= target) {
        m_line->now = m_line->dueAt;
        m_line->dueAt = -1;
        auto fire = std::move(m_line->fire);
        m_line->fire = nullptr;
        if (fire)
            fire();
    }
    m_line->now = target;
}

} // namespace quelmar
