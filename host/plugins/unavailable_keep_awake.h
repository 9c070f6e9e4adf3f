#pragma once

#include "platform/keep_awake.h"

namespace quelmar {

/** @brief Keep-awake where this build reaches no system service for it: every call fails "unsupported". */
class UnavailableKeepAwake : public KeepAwake
{
public:
    QCoro::Task<> setKeepAwake(bool on) override;
};

} // namespace quelmar
