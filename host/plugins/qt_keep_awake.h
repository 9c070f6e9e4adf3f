#pragma once

#include "platform/keep_awake.h"

#include <memory>

namespace quelmar {

/**
 * @brief Keeps the display awake through the desktop session's screen saver service on D-Bus
 * (org.freedesktop.ScreenSaver Inhibit / UnInhibit). Without a session bus or that service it
 * fails "unsupported"; a service that refuses fails "keep_awake_failed". An inhibit still held
 * when this service ends (the program quits) is given back then.
 */
class QtKeepAwake : public KeepAwake
{
public:
    QtKeepAwake();
    ~QtKeepAwake() override;
    QtKeepAwake(const QtKeepAwake &) = delete;
    QtKeepAwake &operator=(const QtKeepAwake &) = delete;

    QCoro::Task<> setKeepAwake(bool on) override;

    /** The longest one call to the session's service may take. */
    static constexpr int callTimeoutMs = 2000;

    struct Hold;

private:
    /** Shared with the switching in flight, which may outlive this object at the end of the program. */
    std::shared_ptr<Hold> m_hold;
};

} // namespace quelmar
