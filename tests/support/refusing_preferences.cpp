/*
 * Replaces an app's preferences with a QSettingsPreferences over the same file. Its setValue() and
 * remove() pass through, or, while refuse is set, throw a PlatformException, optionally after
 * waiting on a gate that release() opens. The two free functions block a settings path by making
 * its folder a plain file, and unblock it by removing that file.
 */
#include "refusing_preferences.h"

#include "platform/platform_exception.h"
#include "test_app.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <qcoro/qcorosignal.h>

namespace quelmar {

std::shared_ptr<RefusingPreferences> RefusingPreferences::installInto(TestApp &app)
{
    auto prefs = std::make_shared<RefusingPreferences>(app.settingsPath());
    app.registry().registerService(QString::fromLatin1(Preferences::serviceName), prefs);
    return prefs;
}

QCoro::Task<> RefusingPreferences::setValue(QString key, QVariant value)
{
    if (refuse)
        co_await refuseWrite();
    else
        co_await QSettingsPreferences::setValue(std::move(key), std::move(value));
}

QCoro::Task<> RefusingPreferences::remove(QString key)
{
    if (refuse)
        co_await refuseWrite();
    else
        co_await QSettingsPreferences::remove(std::move(key));
}

void RefusingPreferences::release()
{
    hold = false;
    // hold is cleared before the signal, so writes that arrive after release() throw at once
    // instead of waiting.
    Q_EMIT m_gate.opened();
}

QCoro::Task<> RefusingPreferences::refuseWrite()
{
    if (hold)
        co_await qCoro(&m_gate, &StoreGate::opened);
    throw PlatformException(QStringLiteral("write_failed"), QStringLiteral("the settings could not be written"));
}

QString unwritableSettingsPath(const QTemporaryDir &dir)
{
    const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("the file in the settings' way could not be made");
    // The returned path lies inside a regular file, so no folder can be created there.
    return blocker + QStringLiteral("/settings.ini");
}

void unblockSettingsPath(const QString &settingsPath)
{
    QFile::remove(QFileInfo(settingsPath).path());
}

} // namespace quelmar
