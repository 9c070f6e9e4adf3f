#pragma once

#include "platform/keep_awake.h"

#include <vector>

namespace quelmar {

/** @brief Keep-awake that remembers what it was asked; `unsupported` makes every call fail. */
class ScriptedKeepAwake : public KeepAwake
{
public:
    bool on = false;
    bool unsupported = false;
    /** Every call's wish, in order. */
    std::vector<bool> calls;

    QCoro::Task<> setKeepAwake(bool wanted) override;
};

} // namespace quelmar
