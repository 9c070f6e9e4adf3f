#include "single_instance.h"

#include "main/main.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QWindow>

namespace quelmar {

namespace {

const QByteArray showRequest = QByteArrayLiteral("show\n");

QString runtimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsPath, const QString &folder, QObject *parent)
    : QObject(parent)
{
    // Named after the settings store: copies of one store exclude each other, other homes do not.
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(QDir::cleanPath(settingsPath).toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    const QDir dir(folder);
    m_lockPath = dir.filePath(QStringLiteral("Quelmar-%1.lock").arg(key));
    m_socketPath = dir.filePath(QStringLiteral("Quelmar-%1.socket").arg(key));
}

SingleInstance::SingleInstance(QObject *parent)
    : SingleInstance(QSettings().fileName(), runtimeFolder(), parent)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // The lock lasts as long as its copy runs; only a copy that is no longer running leaves a stale one.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return true;
    }
    if (m_lock->error() == QLockFile::LockFailedError)
        return false;
    qWarning() << "no lock against a second copy of the program could be made, running without:" << m_lockPath;
    return true;
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, any socket left there is a copy's that has ended.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        qWarning() << "a later start cannot reach this copy:" << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *caller = m_server->nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            connect(caller, &QLocalSocket::readyRead, this, [this, caller] {
                if (!caller->canReadLine() && caller->bytesAvailable() < showRequest.size())
                    return; // the rest of the line is on its way
                // The one thing a caller can ask; anything else is ignored.
                if (caller->readLine(showRequest.size() + 1) == showRequest)
                    Q_EMIT showRequested();
                caller->disconnectFromServer();
            });
        }
    });
}

bool SingleInstance::askRunningCopyToShow(int timeoutMs) const
{
    // The running copy may have taken the lock a moment ago and not be listening yet.
    const QDeadlineTimer deadline(timeoutMs);
    const auto msLeft = [&deadline] { return int(qMax<qint64>(1, deadline.remainingTime())); };
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(msLeft()))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    socket.write(showRequest);
    const bool sent = socket.waitForBytesWritten(msLeft()) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(msLeft());
    return sent;
}

int handOverToRunningCopy(const SingleInstance &instance)
{
    if (instance.askRunningCopyToShow())
        return 0;
    initialiseBinding(); // the bundled Thai typeface
    QMessageBox::information(nullptr, QStringLiteral("Quelmar"), alreadyRunningMessage);
    return 0;
}

void bringToFront(QWindow &window)
{
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.requestActivate();
    qInfo() << "the program was started again: its window is brought to the front";
}

} // namespace quelmar
