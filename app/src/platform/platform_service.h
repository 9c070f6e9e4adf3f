#pragma once

namespace quelmar {

/** @brief Base of every platform service interface; the host provides the implementations. */
class PlatformService
{
public:
    virtual ~PlatformService() = default;
};

} // namespace quelmar
