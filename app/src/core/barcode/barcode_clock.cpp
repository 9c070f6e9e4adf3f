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
{
    for (OneShot &shot : m_shots) {
        shot.timer = std::make_unique<QTimer>();
        shot.timer->setSingleShot(true);
        QTimer *timer = shot.timer.get();
        QObject::connect(timer, &QTimer::timeout, timer, [&shot, timer] {
            // One pass of the event loop later: after a stall of the UI thread, keys the window
            // system queued meanwhile are read first, and a burst that went on is not ended early.
            const quint64 round = shot.round;
            QMetaObject::invokeMethod(
                timer,
                [&shot, round] {
                    if (round != shot.round)
                        return;
                    // The handler may start the timer again; take it out first.
                    auto fire = std::move(shot.fire);
                    shot.fire = nullptr;
                    if (fire)
                        fire();
                },
                Qt::QueuedConnection);
        });
    }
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

void SystemBarcodeClock::startOneShot(int ms, std::function<void()> fire, Timer timer)
{
    OneShot &one = shot(timer);
    ++one.round;
    one.fire = std::move(fire);
    one.timer->start(ms);
}

void SystemBarcodeClock::cancel(Timer timer)
{
    OneShot &one = shot(timer);
    ++one.round;
    one.timer->stop();
    one.fire = nullptr;
}

bool SystemBarcodeClock::isPending(Timer timer) const
{
    return bool(shot(timer).fire);
}

} // namespace quelmar
