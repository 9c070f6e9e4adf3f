#pragma once

#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>

class QKeyEvent;
class QTimer;

namespace quelmar {

/**
 * @brief The time source and the one-shot timers of a barcode detector.
 *
 * Separate from the detector so that its timing rules can be driven by a clock that a
 * test advances by hand.
 */
class BarcodeClock
{
public:
    /** The detector's timers, each of its own. */
    enum class Timer {
        /** The automatic end of a burst without a terminator. */
        autoFlush,
        /** The end of the wait on a held keypad key: no key followed it at scanner speed. */
        heldKey,
    };
    static constexpr int timerCount = 2;

    virtual ~BarcodeClock() = default;

    /** Wall-clock milliseconds. */
    virtual qint64 nowMs() const = 0;
    /** When a key was pressed, on a time line of its own: only the gaps between keys count. */
    virtual qint64 keyTimeMs(const QKeyEvent &event) const;
    /** Starts the one-shot @p timer, replacing a pending one. */
    virtual void startOneShot(int ms, std::function<void()> fire, Timer timer = Timer::autoFlush) = 0;
    virtual void cancel(Timer timer = Timer::autoFlush) = 0;
    virtual bool isPending(Timer timer = Timer::autoFlush) const = 0;
};

/** @brief The system clock and QTimers on the UI event loop, whose firing waits one more pass of
 *  the loop (the keys queued during a stall come first). */
class SystemBarcodeClock : public BarcodeClock
{
public:
    SystemBarcodeClock();
    ~SystemBarcodeClock() override;

    qint64 nowMs() const override;
    /**
     * The platform's time of the key, when it gives one: a loaded event loop hands on keys late
     * and in heaps, but the gaps a scanner left between them are still those the system saw.
     */
    qint64 keyTimeMs(const QKeyEvent &event) const override;
    void startOneShot(int ms, std::function<void()> fire, Timer timer = Timer::autoFlush) override;
    void cancel(Timer timer = Timer::autoFlush) override;
    bool isPending(Timer timer = Timer::autoFlush) const override;

private:
    struct OneShot {
        std::unique_ptr<QTimer> timer;
        std::function<void()> fire;
        /** Counts starts and cancels: a firing queued before one of them is stale. */
        quint64 round = 0;
    };
    OneShot &shot(Timer timer) { return m_shots[size_t(timer)]; }
    const OneShot &shot(Timer timer) const { return m_shots[size_t(timer)]; }

    std::array<OneShot, timerCount> m_shots;
};

} // namespace quelmar
