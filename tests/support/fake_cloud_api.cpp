/*
 * A local HTTP or HTTPS server that stands in for the cloud API. Every request is logged first as
 * a FakeCloudRequest. It is then answered by a 401 if its bearer token is in the invalid set, else
 * by the handler registered for its operation name (matched without case), else by a 404. A reply
 * goes out at once, is never sent (silent), or is held with its responder until releaseHeld writes
 * it. A refreshed token, when set, rides on every 2xx reply as a header.
 */
#include "fake_cloud_api.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpSocket>
#include <QUrl>

#include <stdexcept>

namespace quelmar {

std::optional<QString> FakeCloudRequest::bearer() const
{
    // Gives the text after "Bearer " (7 bytes) only when the header starts with that exact,
    // case-sensitive prefix; a missing header or another scheme gives nullopt.
    const auto authorization = header("Authorization");
    if (!authorization || !authorization->startsWith("Bearer "))
        return std::nullopt;
    return QString::fromUtf8(authorization->mid(7));
}

FakeCloudReply FakeCloudReply::json(const Json &body, int status)
{
    FakeCloudReply reply;
    reply.status = status;
    reply.body = dumpJson(body);
    return reply;
}

FakeCloudReply FakeCloudReply::ok(Json data)
{
    Json body = Json::object();
    body["success"] = true;
    body["message"] = "";
    body["data"] = std::move(data);
    return json(body);
}

// failure() leaves out data unless it is given; both it and ok() go out with json()'s default
// status.
FakeCloudReply FakeCloudReply::failure(const QString &message, std::optional<Json> data)
{
    Json body = Json::object();
    body["success"] = false;
    body["message"] = message.toStdString();
    if (data)
        body["data"] = std::move(*data);
    return json(body);
}

FakeCloudReply FakeCloudReply::raw(int status, QByteArray body, QByteArray contentType)
{
    FakeCloudReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

// Returns *this so calls chain, as answerFor does on a temporary reply.
FakeCloudReply &FakeCloudReply::withHeader(QByteArray name, QByteArray value)
{
    headers.append({std::move(name), std::move(value)});
    return *this;
}

FakeCloudReply &FakeCloudReply::held()
{
    hold = true;
    return *this;
}

// The QPointer turns null if the client's socket is destroyed while the reply is held, and
// releaseHeld then skips the reply.
struct FakeCloudApi::Held {
    QHttpServerResponder responder;
    QPointer<QTcpSocket> socket;
    FakeCloudReply reply;
};

FakeCloudApi::FakeCloudApi(QObject *parent)
    : QAbstractHttpServer(parent)
{
}

FakeCloudApi::~FakeCloudApi() = default;

quint16 FakeCloudApi::listenLocal(quint16 port)
{
    // listen() gives the bound port (the system picks one when 0 is passed), kept for baseUrl().
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

void FakeCloudApi::useTls(const QSslCertificate &certificate, const QSslKey &key)
{
    sslSetup(certificate, key);
    m_tls = true;
}

QString FakeCloudApi::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2/api/").arg(m_tls ? u"https" : u"http").arg(m_port);
}

void FakeCloudApi::on(const QString &operation, Handler handler)
{
    // Names are stored lower-cased, so a later on() for the same name in any case replaces the
    // earlier handler.
    m_handlers[operation.toLower()] = std::move(handler);
}

void FakeCloudApi::reply(const QString &operation, FakeCloudReply reply)
{
    on(operation, [reply](const FakeCloudRequest &) { return reply; });
}

std::vector<FakeCloudRequest> FakeCloudApi::requestsOf(const QString &operation) const
{
    std::vector<FakeCloudRequest> out;
    for (const FakeCloudRequest &request : m_requests) {
        if (request.operation.compare(operation, Qt::CaseInsensitive) == 0)
            out.push_back(request);
    }
    return out;
}

const FakeCloudRequest &FakeCloudApi::lastRequest() const
{
    if (m_requests.empty())
        throw std::logic_error("the fake cloud API received no request");
    return m_requests.back();
}

void FakeCloudApi::releaseHeld(int count)
{
    // Releases everything when count is negative or at least the number held; otherwise the oldest
    // count, e.g. 3 held with count 2 writes the first two and keeps the third.
    const auto end = count < 0 || count >= int(m_held.size()) ? m_held.end() : m_held.begin() + count;
    // The entries are moved out and erased before any write, so m_held is already trimmed while
    // the replies go out.
    std::vector<std::unique_ptr<Held>> held(std::make_move_iterator(m_held.begin()), std::make_move_iterator(end));
    m_held.erase(m_held.begin(), end);
    for (const auto &h : held) {
        if (h->socket)
            write(h->responder, h->reply);
    }
}

FakeCloudReply FakeCloudApi::answerFor(const FakeCloudRequest &request)
{
    const auto bearer = request.bearer();
    // An invalidated token wins over any handler: the request gets the 401 with the invalid-token
    // header even if its operation has an answer.
    if (bearer && m_invalidTokens.contains(*bearer)) {
        return FakeCloudReply::json(Json{{"success", false}, {"message", "token invalid"}}, 401)
            .withHeader("x-api-token-status", "invalid");
    }
    const auto it = m_handlers.find(request.operation.toLower());
    FakeCloudReply reply = it != m_handlers.end() ? it->second(request) : FakeCloudReply::raw(404, "no such operation");
    // Only 2xx replies carry the refreshed token; the 401 returns earlier and the 404 fails this
    // check.
    if (reply.status >= 200 && reply.status < 300 && m_refreshedToken)
        reply.withHeader("x-api-refreshed-token", m_refreshedToken->toUtf8());
    return reply;
}

void FakeCloudApi::write(QHttpServerResponder &responder, const FakeCloudReply &reply)
{
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    responder.writeBody(reply.body);
}

bool FakeCloudApi::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    FakeCloudRequest logged;
    static_cast<RecordedRequest &>(logged) = RecordedRequest::from(request, QStringLiteral("/api/"));
    // Logged before answering, so silent, held and rejected requests are all recorded.
    m_requests.push_back(logged);

    FakeCloudReply reply = answerFor(logged);
    if (reply.silent)
        return true;
    if (reply.hold) {
        reply.hold = false;
        m_held.push_back(std::unique_ptr<Held>(new Held{makeResponder(request, socket), socket, reply}));
        return true;
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    write(responder, reply);
    return true;
}

void FakeCloudApi::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace quelmar
