#include "barcode_clock.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QTimer>

namespace quelmar {

qint64 BarcodeClock::keyTimeMs(const QKeyEvent &) const
{
    return nowMs();
}

SystemBarcodeClock::SystemBarcodeClock()
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        // One pass of the event loop later: after a stall of the UI thread, keys the window
        // system queued meanwhile are read first, and a burst that went on is not ended early.
        const quint64 round = m_round;
        QMetaObject::invokeMethod(
            m_timer.get(),
            [this, round] {
                if (round != m_round)
                    return;
                // The handler may start the timer again; take it out first.
                auto fire = std::move(m_fire);
                m_fire = nullptr;
                if (fire)
                    fire();
            },
            Qt::QueuedConnection);
    });
}

SystemBarcodeClock::~SystemBarcodeClock() = default;

qint64 SystemBarcodeClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 SystemBarcodeClock::keyTimeMs(const QKeyEvent &event) const
{
    return event.timestamp() != 0 ? qint64(event.timestamp()) : nowMs();
}

void SystemBarcodeClock::startOneShot(int ms, std::function<void()> fire)
{
    ++m_round;
    m_fire = std::move(fire);
    m_timer->start(ms);
}

void SystemBarcodeClock::cancel()
{
    ++m_round;
    m_timer->stop();
    m_fire = nullptr;
}

bool SystemBarcodeClock::isPending() const
{
    return bool(m_fire);
}

} // namespace quelmar
