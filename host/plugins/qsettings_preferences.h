#pragma once

#include "platform/preferences.h"

#include <QSettings>

#include <memory>

namespace quelmar {

/** @brief Preferences in QSettings: the native store of the OS, or an INI file (tests). */
class QSettingsPreferences : public Preferences
{
public:
    /** The native store of the application (user defaults on macOS, ~/.config on Linux). */
    QSettingsPreferences();
    /** An INI file at the given path. */
    explicit QSettingsPreferences(const QString &iniPath);

    QCoro::Task<QVariant> value(QString key) override;
    QCoro::Task<> setValue(QString key, QVariant value) override;
    QCoro::Task<> remove(QString key) override;

private:
    void commit();

    std::unique_ptr<QSettings> m_settings;
};

} // namespace quelmar
