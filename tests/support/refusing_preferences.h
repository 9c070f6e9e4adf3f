#pragma once

#include "plugins/qsettings_preferences.h"

#include <QObject>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace quelmar {

class TestApp;

/** @brief Lets held writes of RefusingPreferences go. */
class StoreGate : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void opened();
};

/**
 * @brief A run's real settings file, read as it is, whose writes and removals fail as on a full
 * disk or a read-only home: nothing reaches the file and the failure is raised, as the settings
 * service does with a write the file cannot take.
 */
class RefusingPreferences : public QSettingsPreferences
{
public:
    using QSettingsPreferences::QSettingsPreferences;

    /** One over @p app's settings file, in place of its preferences; it refuses from now on. */
    static std::shared_ptr<RefusingPreferences> installInto(TestApp &app);

    QCoro::Task<> setValue(QString key, QVariant value) override;
    QCoro::Task<> remove(QString key) override;

    /** Lets the held writes fail now, and the next ones at once. */
    void release();

    bool refuse = true;
    /** A refused write answers only at release(), as a store that hangs before it fails. */
    bool hold = false;

private:
    QCoro::Task<> refuseWrite();

    StoreGate m_gate;
};

/**
 * A settings file that cannot be written, also by a test run as root: its folder is a plain file.
 * Removing that file (unblockSettingsPath) lets the writes through again.
 */
QString unwritableSettingsPath(const QTemporaryDir &dir);
void unblockSettingsPath(const QString &settingsPath);

} // namespace quelmar
