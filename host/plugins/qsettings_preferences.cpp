#include "qsettings_preferences.h"

#include "platform/platform_exception.h"

namespace quelmar {

QSettingsPreferences::QSettingsPreferences()
    : m_settings(open())
{
}

QSettingsPreferences::QSettingsPreferences(const QString &iniPath)
    : m_iniPath(iniPath)
    , m_settings(open())
{
}

std::unique_ptr<QSettings> QSettingsPreferences::open() const
{
    if (m_iniPath.isEmpty())
        return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(m_iniPath, QSettings::IniFormat);
}

QCoro::Task<QVariant> QSettingsPreferences::value(QString key)
{
    co_return m_settings->value(key);
}

QCoro::Task<> QSettingsPreferences::setValue(QString key, QVariant value)
{
    change(key, value);
    co_return;
}

QCoro::Task<> QSettingsPreferences::remove(QString key)
{
    change(key, QVariant());
    co_return;
}

void QSettingsPreferences::change(const QString &key, const QVariant &after)
{
    // Settings are written the moment they change. Each write has a QSettings of its own: one
    // keeps the first error it ever met, and would call every later write a failure. Objects of
    // one file share what they read and what waits to be written.
    const std::unique_ptr<QSettings> settings = open();
    const QVariant before = settings->value(key);
    if (after.isValid())
        settings->setValue(key, after);
    else
        settings->remove(key);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return;
    // QSettings keeps a change it could not write and shows it to every read of the run: taken
    // back, the run reads what the file holds (a device identifier only this run knows would go
    // out with orders that the next start could not find).
    if (before.isValid())
        settings->setValue(key, before);
    else
        settings->remove(key);
    throw PlatformException(QStringLiteral("write_failed"), QStringLiteral("the settings could not be written"),
                            settings->fileName());
}

} // namespace quelmar
