#pragma once

#include "platform/keep_awake.h"

#include <cstdint>
#include <optional>

namespace quelmar {

/**
 * @brief Keeps the display awake on macOS through an IOKit power assertion against display
 * sleep, held until it is switched off or this service ends.
 */
class MacKeepAwake : public KeepAwake
{
public:
    MacKeepAwake() = default;
    ~MacKeepAwake() override;
    MacKeepAwake(const MacKeepAwake &) = delete;
    MacKeepAwake &operator=(const MacKeepAwake &) = delete;

    QCoro::Task<> setKeepAwake(bool on) override;

private:
    void _release();

    /** The held assertion's IOPMAssertionID. */
    std::optional<std::uint32_t> m_assertion;
};

} // namespace quelmar
