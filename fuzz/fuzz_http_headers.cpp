// libFuzzer target: any bytes as what a peer on loopback answers, through the HTTP client with a
// small size cap and a short deadline. In the input, "@SAME@" stands for the peer's own origin,
// "@OTHER@" for another one (a second port) and "@OTHERPORT@" for that port, so a redirect can
// point at either. Whatever the bytes: the call ends, an answer it gives has a status of 200 to
// 299 and a body within the cap, and nothing ever reaches the other origin.
#include "network/http_client.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstddef>
#include <cstdint>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

constexpr qint64 cap = 1024;

/** Answers each request with the bytes it was given, then closes the connection. */
class Peer : public QTcpServer
{
public:
    Peer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_pending[socket] += socket->readAll();
                    if (!m_pending[socket].contains("\r\n\r\n"))
                        return;
                    m_pending.remove(socket);
                    socket->write(answer);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QByteArray origin() const { return "http://127.0.0.1:" + QByteArray::number(serverPort()); }

    QByteArray answer;
    int connections = 0;

private:
    QHash<QTcpSocket *, QByteArray> m_pending;
};

struct Outcome {
    bool done = false;
    bool answered = false;
    int status = 0;
    qsizetype bodySize = 0;
};

QCoro::Task<> call(HttpClient *client, HttpRequest request, Outcome *out)
{
    try {
        const HttpResponse response = co_await client->send(std::move(request));
        out->answered = true;
        out->status = response.status;
        out->bodySize = response.body.size();
    } catch (const HttpException &) {
    }
    out->done = true;
}

struct World {
    Peer peer;
    Peer other;
    HttpClient client{options()};

    static HttpOptions options()
    {
        HttpOptions options;
        options.connectTimeout = 2s;
        options.receiveTimeout = 1s;
        options.deadline = 2s;
        options.maxAnswerBytes = cap;
        return options;
    }
};

World *world = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    world = new World;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray answer(reinterpret_cast<const char *>(data), qsizetype(size));
    answer.replace("@SAME@", world->peer.origin());
    answer.replace("@OTHER@", world->other.origin());
    answer.replace("@OTHERPORT@", QByteArray::number(world->other.serverPort()));
    world->peer.answer = answer;

    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = QString::fromLatin1(world->peer.origin()) + QStringLiteral("/op");
    request.body = Json{{"password", "secret"}};
    Outcome out;
    QCoro::Task<> running = call(&world->client, std::move(request), &out);
    while (!out.done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);

    if (out.answered && (out.status < 200 || out.status > 299 || out.bodySize > cap))
        __builtin_trap();
    if (world->other.connections > 0)
        __builtin_trap();
    return 0;
}
