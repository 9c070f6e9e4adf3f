#pragma once
// Loopback peers that make the transport fail in each of its ways.

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace quelmar::loopback {

/** A port on 127.0.0.1 that nothing listens on: connecting is refused. */
inline quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

/** Accepts connections and never reads nor answers: a large body stalls once the socket buffers are full. */
class DeafServer : public QTcpServer
{
public:
    DeafServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                // A one-byte buffer stops reading from the kernel; nothing is ever written back.
                socket->setReadBufferSize(1);
                socket->setParent(this);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }
};

/**
 * A listening socket that never accepts, with its backlog filled: the kernel drops further
 * connection attempts, so connecting hangs until the client's own time-out.
 */
class FullBacklog
{
public:
    FullBacklog()
    {
        m_server.setListenBacklogSize(0);
        m_server.listen(QHostAddress::LocalHost, 0);
        m_server.pauseAccepting();
        for (int i = 0; i < 4; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, m_server.serverPort());
            socket->waitForConnected(150);
            m_fillers.push_back(std::move(socket));
        }
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_fillers;
};

/**
 * An HTTP peer written by hand on a given loopback address: answers each request, once its head
 * and declared body are in, with the raw answer set for its path (404 otherwise), and counts the
 * connections and requests it sees. An answer may leave the connection open with more to come.
 */
class RawHttpPeer : public QTcpServer
{
public:
    explicit RawHttpPeer(const QHostAddress &address = QHostAddress::LocalHost)
    {
        listen(address, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                ++connections;
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { readFrom(socket); });
            }
        });
    }

    QString url(const QString &path = {}) const
    {
        return QStringLiteral("http://%1:%2/").arg(serverAddress().toString()).arg(serverPort()) + path;
    }
    /** The answer to "/path": status line, headers and as much of the body as is sent. */
    void answer(const QString &path, QByteArray raw) { m_answers[path] = std::move(raw); }

    int connections = 0;
    /** Every request as received, head and body. */
    QList<QByteArray> requests;

private:
    void readFrom(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        const qsizetype headEnd = pending.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray &line : pending.left(headEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (pending.size() < headEnd + 4 + length)
            return;
        const QByteArray request = pending.left(headEnd + 4 + length);
        pending.remove(0, request.size());
        requests.append(request);
        const QByteArray target = request.split(' ').value(1);
        const QString path = QString::fromLatin1(target.mid(1).split('?').value(0));
        socket->write(m_answers.value(path, QByteArrayLiteral("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")));
    }

    QHash<QString, QByteArray> m_answers;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

/**
 * An HTTP peer that answers the first request it is sent, once its head is in, by handing the
 * socket to answer(); what it answers is the subclass's.
 */
class FirstRequestPeer : public QTcpServer
{
public:
    FirstRequestPeer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n") || m_socket)
                        return;
                    m_socket = socket;
                    answer(socket);
                });
            }
        });
    }
    QString url(const QString &path = {}) const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()) + path; }

protected:
    virtual void answer(QTcpSocket *socket) = 0;

    QPointer<QTcpSocket> m_socket;

private:
    QByteArray m_request;
};

/**
 * Answers with a head and then drips the rest: one byte of `drip` every `interval` ms, up to
 * `dripCount` bytes, then keeps the connection open and silent. It never goes quiet long enough
 * for a receive time-out while it drips.
 */
class TricklingPeer : public FirstRequestPeer
{
public:
    TricklingPeer(QByteArray head, QByteArray drip, int interval, int dripCount)
        : m_head(std::move(head))
        , m_drip(std::move(drip))
        , m_dripCount(dripCount)
    {
        m_timer.setInterval(interval);
        connect(&m_timer, &QTimer::timeout, this, [this] { dripOnce(); });
    }
    int dripped() const { return m_dripped; }

protected:
    void answer(QTcpSocket *socket) override
    {
        socket->write(m_head);
        m_timer.start();
    }

private:
    void dripOnce()
    {
        if (!m_socket || m_dripped >= m_dripCount) {
            m_timer.stop();
            return;
        }
        m_socket->write(m_drip.mid(m_dripped % m_drip.size(), 1));
        ++m_dripped;
    }

    QByteArray m_head;
    QByteArray m_drip;
    int m_dripCount;
    int m_dripped = 0;
    QTimer m_timer;
};

/**
 * Answers with `head` and then a body made piece by piece as the client takes it, so the peer
 * itself holds little however long the answer: `piece(i)` gives the i-th piece, an empty one for
 * the end. With `chunked`, each piece goes as one chunk.
 */
class StreamingPeer : public FirstRequestPeer
{
public:
    StreamingPeer(QByteArray head, std::function<QByteArray(int)> piece, bool chunked)
        : m_head(std::move(head))
        , m_piece(std::move(piece))
        , m_chunked(chunked)
    {
    }
    /** Body bytes handed to the socket so far. */
    qint64 sent() const { return m_sent; }

protected:
    void answer(QTcpSocket *socket) override
    {
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { feed(); });
        socket->write(m_head);
        feed();
    }

private:
    void feed()
    {
        // A few pieces ahead of the client, never the whole answer.
        while (m_socket && !m_ended && m_socket->state() == QAbstractSocket::ConnectedState
               && m_socket->bytesToWrite() < 1024 * 1024) {
            const QByteArray part = m_piece(m_next++);
            if (part.isEmpty()) {
                m_ended = true;
                if (m_chunked)
                    m_socket->write("0\r\n\r\n");
                return;
            }
            m_sent += part.size();
            m_socket->write(m_chunked ? QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n" : part);
        }
    }

    QByteArray m_head;
    std::function<QByteArray(int)> m_piece;
    bool m_chunked;
    int m_next = 0;
    qint64 m_sent = 0;
    bool m_ended = false;
};

/**
 * A peer made and run on a thread of its own: it sends at the network's pace whatever this
 * thread is doing, as a PC program on another machine would.
 */
template<class Peer>
class OnItsOwnThread
{
public:
    template<class... Args>
    explicit OnItsOwnThread(Args... args)
    {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_anchor, [&] { m_peer = new Peer(args...); }, Qt::BlockingQueuedConnection);
    }
    ~OnItsOwnThread()
    {
        QObject *home = QCoreApplication::instance();
        QMetaObject::invokeMethod(
            &m_anchor,
            [this, home] {
                delete m_peer;
                m_anchor.moveToThread(home->thread());
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    /** Runs `ask` with the peer on its thread and gives what it gives. */
    template<class Ask>
    auto call(Ask ask)
    {
        decltype(ask(*m_peer)) out{};
        QMetaObject::invokeMethod(
            &m_anchor, [&] { out = ask(*m_peer); }, Qt::BlockingQueuedConnection);
        return out;
    }

private:
    QThread m_thread;
    QObject m_anchor;
    Peer *m_peer = nullptr;
};

/** A self-signed certificate for 127.0.0.1, made by openssl for this test run. */
struct SelfSigned {
    QSslCertificate certificate;
    QSslKey key;

    static SelfSigned make()
    {
        QTemporaryDir dir;
        const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
        const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath,
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
        openssl.waitForFinished(30000);
        SelfSigned made;
        QFile certFile(certPath);
        QFile keyFile(keyPath);
        if (certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly)) {
            made.certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
            made.key = QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
        }
        return made;
    }
};

} // namespace quelmar::loopback
