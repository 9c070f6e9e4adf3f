#pragma once

#include "core/barcode/barcode_clock.h"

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
    void startOneShot(int ms, std::function<void()> fire) override;
    void cancel() override;
    bool isPending() const override;

    void advance(qint64 ms);
    /** The UI thread stalls for @p ms: the clock moves on, the keys' time line does not (keys
     *  queued meanwhile keep the gaps the scanner left). Due timers fire during the stall. */
    void stall(qint64 ms);

private:
    struct Line {
        qint64 now = 1'700'000'000'000;
        qint64 dueAt = -1;
        qint64 stalled = 0;
        std::function<void()> fire;
    };
    explicit ManualBarcodeClock(std::shared_ptr<Line> line);
    std::shared_ptr<Line> m_line;
};

} // namespace quelmar
