#pragma once

#include "platform/platform_service.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

/** @brief The platform's secure credential store for the secret fields of sign-in records. */
class SecureStore : public PlatformService
{
public:
    static constexpr const char *serviceName = "secure_store";

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

} // namespace quelmar
