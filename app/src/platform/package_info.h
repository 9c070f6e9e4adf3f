#pragma once

#include "platform/platform_service.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

/** @brief The application's package information. */
class PackageInfo : public PlatformService
{
public:
    static constexpr const char *serviceName = "package_info";

    virtual QCoro::Task<QString> version() = 0;
};

} // namespace quelmar
