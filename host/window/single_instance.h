#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;
class QWindow;

namespace quelmar {

/**
 * @brief Keeps the program to one running copy per settings store (one per user's home).
 *
 * Each copy keeps the settings in memory and does not see what another writes: two copies would
 * make two device identifiers (orders of one no longer listed after a restart) and store a token
 * refresh after the other has signed out. The running copy holds a lock file, which the system
 * frees when the copy ends, however it ends, and listens on a local socket beside it; a later
 * start asks it over the socket to bring its window to the front, and ends.
 */
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    /** For the settings store at @p settingsPath, with its lock and socket in @p folder. */
    SingleInstance(const QString &settingsPath, const QString &folder, QObject *parent = nullptr);
    /** For the program's own settings store, with its lock in the user's runtime folder. */
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    /**
     * True when this is the running copy, or when no lock can be made at all (the program then
     * runs unguarded rather than not at all); false while another copy holds the lock.
     */
    bool claim();
    /** A later start: asks the running copy to show its window; false when it cannot be reached. */
    bool askRunningCopyToShow(int timeoutMs = 3000) const;

    const QString &lockPath() const { return m_lockPath; }

Q_SIGNALS:
    /** A later start asked for the window. */
    void showRequested();

private:
    void listen();

    QString m_lockPath;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

/** Told by a later start that cannot reach the running copy. */
inline const QString alreadyRunningMessage = QStringLiteral("โปรแกรมเปิดอยู่แล้ว กรุณาใช้หน้าต่างที่เปิดอยู่");

/**
 * A later start: the running copy brings its window to the front or, when it cannot be reached,
 * the worker is told that the program is already open. Gives the exit code.
 */
int handOverToRunningCopy(const SingleInstance &instance);

/** Shows @p window in front of the others, also when it was minimised. */
void bringToFront(QWindow &window);

} // namespace quelmar
