#pragma once
// The longest stall of the UI thread while work runs on it, for benchmarks of pages.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace quelmar::bench {

/** The longest gap between the ticks of a 1 ms timer on the UI thread while it runs. */
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, double(m_clock.nsecsElapsed()) / 1e6);
            m_clock.restart();
        });
        m_clock.start();
        m_timer.start();
    }
    double longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_longest = 0;
};

} // namespace quelmar::bench
