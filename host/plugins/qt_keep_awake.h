#pragma once

#include "platform/keep_awake.h"

#include <optional>

namespace quelmar {

/**
 * @brief Keeps the display awake through the desktop session's screen saver service on D-Bus
 * (Inhibit / UnInhibit). Without a session bus or that service it fails "unsupported".
 */
class QtKeepAwake : public KeepAwake
{
public:
    QCoro::Task<> setKeepAwake(bool on) override;

private:
    QCoro::Task<> _apply(bool on);

    bool m_wanted = false;
    bool m_switching = false;
    std::optional<uint> m_cookie;
};

} // namespace quelmar
