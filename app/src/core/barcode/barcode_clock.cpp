#include "barcode_clock.h"

#include <QDateTime>
#include <QTimer>

namespace quelmar {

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
