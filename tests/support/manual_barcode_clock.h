#pragma once

#include "core/barcode/barcode_clock.h"

#include <array>
#include <memory>

namespace quelmar {

/**
 * @brief A detector clock that moves only when a test advances it; a due timer fires
 * during the advance. Copies share one time line, so a test keeps a handle after
 * handing the clock to a detector.
 */
class ManualBarcodeClock : public BarcodeClock
{
public:
    ManualBarcodeClock();
    /** A clock on the same time line (a handle for the test). */
    std::unique_ptr<ManualBarcodeClock> handle() const;

    qint64 nowMs() const override;
    /** The keys' own time line: the clock's, less every stall. */
    qint64 keyTimeMs(const QKeyEvent &event) const override;
    void startOneShot(int ms, std::function<void()> fire, Timer timer = Timer::autoFlush) override;
    void cancel(Timer timer = Timer::autoFlush) override;
    bool isPending(Timer timer = Timer::autoFlush) const override;

    void advance(qint64 ms);
    /** The UI thread stalls for @p ms: the clock moves on, the keys' time line does not (keys
     *  queued meanwhile keep the gaps the scanner left). Due timers fire during the stall. */
    void stall(qint64 ms);

private:
    struct Due {
        qint64 at = -1;
        std::function<void()> fire;
    };
    struct Line {
        qint64 now = 1'700'000'000'000;
        qint64 stalled = 0;
        std::array<Due, timerCount> due;
    };
    explicit ManualBarcodeClock(std::shared_ptr<Line> line);
    std::shared_ptr<Line> m_line;
};

} // namespace quelmar
