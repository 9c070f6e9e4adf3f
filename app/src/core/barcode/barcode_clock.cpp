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
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        // The handler may start the timer again; take it out first.
        auto fire = std::move(m_fire);
        m_fire = nullptr;
        if (fire)
            fire();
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
    m_fire = std::move(fire);
    m_timer->start(ms);
}

void SystemBarcodeClock::cancel()
{
    m_timer->stop();
    m_fire = nullptr;
}

bool SystemBarcodeClock::isPending() const
{
    return m_timer->isActive();
}

} // namespace quelmar
