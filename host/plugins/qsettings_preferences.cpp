#include "qsettings_preferences.h"

#include "platform/platform_exception.h"

namespace quelmar {

QSettingsPreferences::QSettingsPreferences()
    : m_settings(std::make_unique<QSettings>())
{
}

QSettingsPreferences::QSettingsPreferences(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

QCoro::Task<QVariant> QSettingsPreferences::value(QString key)
{
    co_return m_settings->value(key);
}

QCoro::Task<> QSettingsPreferences::setValue(QString key, QVariant value)
{
    m_settings->setValue(key, value);
    commit();
    co_return;
}

QCoro::Task<> QSettingsPreferences::remove(QString key)
{
    m_settings->remove(key);
    commit();
    co_return;
}

void QSettingsPreferences::commit()
{
    // Settings are written the moment they change; a write that fails is the setter's failure.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw PlatformException(QStringLiteral("write_failed"),
                                QStringLiteral("the settings could not be written"),
                                m_settings->fileName());
}

} // namespace quelmar
