#pragma once

#include "platform/platform_service.h"

#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

/**
 * @brief Key-value preferences: texts, booleans and integers.
 *
 * A failed write raises PlatformException. Values come back as stored where the
 * backend keeps types, else as text (an INI file); the typed getters accept both.
 */
class Preferences : public PlatformService
{
public:
    static constexpr const char *serviceName = "preferences";

    /** An invalid QVariant when the key is absent. */
    virtual QCoro::Task<QVariant> value(QString key) = 0;
    virtual QCoro::Task<> setValue(QString key, QVariant value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;

    QCoro::Task<std::optional<QString>> getString(QString key);
    QCoro::Task<std::optional<bool>> getBool(QString key);
    QCoro::Task<> setString(QString key, QString value) { return setValue(std::move(key), QVariant(value)); }
    QCoro::Task<> setBool(QString key, bool value) { return setValue(std::move(key), QVariant(value)); }
};

} // namespace quelmar
