#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QKeyEvent;
class QTimer;

namespace quelmar {

/**
 * @brief The time source and the one-shot timer of a barcode detector.
 *
 * Separate from the detector so that its timing rules can be driven by a clock that a
 * test advances by hand.
 */
class BarcodeClock
{
public:
    virtual ~BarcodeClock() = default;

    /** Wall-clock milliseconds. */
    virtual qint64 nowMs() const = 0;
    /** When a key was pressed, on a time line of its own: only the gaps between keys count. */
    virtual qint64 keyTimeMs(const QKeyEvent &event) const;
    /** Starts the one-shot timer, replacing a pending one. */
    virtual void startOneShot(int ms, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
    virtual bool isPending() const = 0;
};

/** @brief The system clock and a QTimer on the UI event loop, whose firing waits one more pass of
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
    void startOneShot(int ms, std::function<void()> fire) override;
    void cancel() override;
    bool isPending() const override;

private:
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_fire;
    /** Counts starts and cancels: a firing queued before one of them is stale. */
    quint64 m_round = 0;
};

} // namespace quelmar
