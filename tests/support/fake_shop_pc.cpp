#include "fake_shop_pc.h"

#include <QTimer>

#include <memory>

#include <QHostAddress>
#include <QMetaEnum>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpSocket>

#include <stdexcept>

namespace quelmar {


FakeReply FakeReply::json(const Json &body, int status)
{
    FakeReply reply;
    reply.status = status;
    reply.body = dumpJson(body);
    return reply;
}

// The result code and message go in as JSON strings; with no data the "data" key is absent rather
// than null.
FakeReply FakeReply::envelope(const QString &code, const QString &message, std::optional<Json> data)
{
    Json body = Json::object();
    body["result_code"] = code.toStdString();
    body["message"] = message.toStdString();
    if (data)
        body["data"] = std::move(*data);
    return json(body);
}

FakeReply FakeReply::raw(int status, QByteArray body, QByteArray contentType)
{
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

FakeReply FakeReply::noAnswer()
{
    FakeReply reply;
    reply.silent = true;
    return reply;
}

// Every kind except "slow" and "dropped" still answers over HTTP; "refused" is a well-formed
// envelope with status 200 whose result code is "200", so the failure is only in its content.
std::optional<FakeReply> FakeReply::failure(const QString &kind, const QString &message)
{
    if (kind == u"500")
        return raw(500, QByteArrayLiteral("<html>Internal Server Error</html>"));
    if (kind == u"html")
        return raw(200, QByteArrayLiteral("<!DOCTYPE html><html>captive portal</html>"));
    if (kind == u"slow")
        return noAnswer();
    if (kind == u"dropped") {
        FakeReply reply;
        reply.dropped = true;
        return reply;
    }
    if (kind == u"refused")
        return envelope(QStringLiteral("200"), message);
    return std::nullopt;
}

FakeReply FakeReply::hold()
{
    FakeReply reply;
    reply.held = true;
    return reply;
}

FakeShopPc::FakeShopPc(QObject *parent)
    : QAbstractHttpServer(parent)
{
}

FakeShopPc::~FakeShopPc() = default;

quint16 FakeShopPc::listenLocal(quint16 port)
{
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

void FakeShopPc::useTls(const QSslCertificate &certificate, const QSslKey &key)
{
    sslSetup(certificate, key);
    m_tls = true;
}

QString FakeShopPc::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2/").arg(m_tls ? u"https" : u"http").arg(m_port);
}

void FakeShopPc::on(const QString &operation, Handler handler)
{
    // Keyed by the exact operation text: a later call replaces the earlier handler, and "Login"
    // does not find "login".
    m_handlers[operation] = std::move(handler);
}

void FakeShopPc::reply(const QString &operation, FakeReply reply)
{
    on(operation, [reply](const FakeRequest &) { return reply; });
}

std::vector<FakeRequest> FakeShopPc::requestsOf(const QString &operation) const
{
    std::vector<FakeRequest> out;
    for (const FakeRequest &request : m_requests) {
        if (request.operation == operation)
            out.push_back(request);
    }
    return out;
}

int FakeShopPc::heldCount(const QString &operation) const
{
    return int(m_held.count(operation));
}

void FakeShopPc::release(const QString &operation, const FakeReply &answer)
{
    // The held entries are copied out and erased before any answer is written, so heldCount is
    // zero afterwards. Equal keys keep their insertion order, so answers go out in the order
    // received, and a client that has disconnected gets nothing.
    const auto [from, to] = m_held.equal_range(operation);
    std::vector<Held> waiting;
    for (auto it = from; it != to; ++it)
        waiting.push_back(it->second);
    m_held.erase(from, to);
    for (const Held &held : waiting) {
        if (held.socket && held.socket->state() == QAbstractSocket::ConnectedState)
            held.responder->write(answer.body, answer.contentType, QHttpServerResponder::StatusCode(answer.status));
    }
}

const FakeRequest &FakeShopPc::lastRequest() const
{
    if (m_requests.empty())
        throw std::logic_error("the fake PC program received no request");
    return m_requests.back();
}

bool FakeShopPc::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    FakeRequest logged;
    // The request is logged before a handler is chosen, so silent, dropped, held and unhandled
    // requests still show in requests().
    static_cast<RecordedRequest &>(logged) = RecordedRequest::from(request, QStringLiteral("/"));
    m_requests.push_back(logged);

    const auto it = m_handlers.find(logged.operation);
    FakeReply answer;
    if (it != m_handlers.end())
        answer = it->second(logged);
    else if (m_other)
        answer = m_other(logged);
    else
        answer = FakeReply::raw(404, QByteArrayLiteral("no such operation"), QByteArrayLiteral("text/plain"));

    // The modes are checked in this order, so a silent reply wins over every other flag, and a
    // held reply ignores delayMs and closesConnection.
    if (answer.silent)
        return true;
    if (answer.dropped) {
        // abort closes the connection at once without sending anything, unlike the disconnect
        // after writing further down.
        socket->abort();
        return true;
    }
    if (answer.held) {
        m_held.emplace(logged.operation, Held{std::make_shared<QHttpServerResponder>(makeResponder(request, socket)), socket});
        return true;
    }
    if (answer.delayMs > 0) {
        // The responder is made now, while the request and socket are at hand; once this method
        // returns, the timer's lambda owns it through a shared pointer.
        auto later = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        QTimer::singleShot(answer.delayMs, this, [later, answer, client = QPointer<QTcpSocket>(socket)] {
            // The client may have given up meanwhile.
            if (client && client->state() == QAbstractSocket::ConnectedState)
                later->write(answer.body, answer.contentType, QHttpServerResponder::StatusCode(answer.status));
        });
        return true;
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    if (answer.closesConnection) {
        responder.write(answer.body, {{QByteArrayLiteral("Content-Type"), answer.contentType}, {QByteArrayLiteral("Connection"), QByteArrayLiteral("close")}},
                        QHttpServerResponder::StatusCode(answer.status));
        socket->disconnectFromHost(); // once the answer is written out
        return true;
    }
    responder.write(answer.body, answer.contentType, QHttpServerResponder::StatusCode(answer.status));
    return true;
}

void FakeShopPc::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace quelmar
