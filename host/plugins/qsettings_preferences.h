#pragma once

#include "platform/preferences.h"

#include <QSettings>

#include <memory>

namespace quelmar {

/**
 * @brief Preferences in QSettings: the native store of the OS, or an INI file (tests).
 *
 * A write that cannot reach the store (a full disk, a read-only home) is taken back before its
 * failure is raised: what the run reads afterwards is what the store holds, never a value that
 * only this run's memory has.
 */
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
    std::unique_ptr<QSettings> open() const;
    /** Writes @p after (none: removes) under @p key at once; a failure takes the change back and is raised. */
    void change(const QString &key, const QVariant &after);

    QString m_iniPath;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace quelmar
