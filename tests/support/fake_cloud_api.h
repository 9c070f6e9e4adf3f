#pragma once

#include "models/json_model.h"
#include "recorded_request.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QHttpServerResponder;
class QSslCertificate;
class QSslKey;
class QTcpSocket;

namespace quelmar {

/** @brief One request as the fake cloud API received it; the operation is the path after "/api/". */
struct FakeCloudRequest : RecordedRequest {
    std::optional<QString> queryValue(const QString &key) const { return findQuery(key); }
    /** The token of "Authorization: Bearer <token>"; none without one. */
    std::optional<QString> bearer() const;
};

/** @brief What the fake cloud API answers. */
struct FakeCloudReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QList<QPair<QByteArray, QByteArray>> headers;
    /** Keep the request open until FakeCloudApi::releaseHeld(). */
    bool hold = false;
    /** Accept the request and never answer it. */
    bool silent = false;

    static FakeCloudReply json(const Json &body, int status = 200);
    /** {"success": true, "message": "", "data": data}. */
    static FakeCloudReply ok(Json data);
    /** {"success": false, "message": message} (with "data" when given). */
    static FakeCloudReply failure(const QString &message, std::optional<Json> data = {});
    static FakeCloudReply raw(int status, QByteArray body, QByteArray contentType = QByteArrayLiteral("text/plain"));
    FakeCloudReply &withHeader(QByteArray name, QByteArray value);
    FakeCloudReply &held();
};

/**
 * @brief The cloud API on 127.0.0.1 for tests and the sample tool.
 *
 * One handler per operation and a log of every request with its headers. Token behaviour: while
 * a refreshed token is set, every successful answer carries "x-api-refreshed-token"; a request
 * whose bearer token was declared invalid is answered 401 with "x-api-token-status: invalid"
 * without reaching its handler. An operation without a handler answers 404.
 */
class FakeCloudApi : public QAbstractHttpServer
{
    Q_OBJECT

public:
    using Handler = std::function<FakeCloudReply(const FakeCloudRequest &)>;

    explicit FakeCloudApi(QObject *parent = nullptr);
    ~FakeCloudApi() override;

    /** Listens on 127.0.0.1 (a free port when 0); returns the port, 0 on failure. */
    quint16 listenLocal(quint16 port = 0);
    quint16 port() const { return m_port; }
    /** Answers over TLS with this certificate (call before listenLocal). */
    void useTls(const QSslCertificate &certificate, const QSslKey &key);
    /** "http://127.0.0.1:<port>/api/" (https with TLS). */
    QString baseUrl() const;

    /** Handler of an operation, matched in any letter case ("login" serves "Login"). */
    void on(const QString &operation, Handler handler);
    void reply(const QString &operation, FakeCloudReply reply);

    /** Every successful answer carries this token under "x-api-refreshed-token"; none stops it. */
    void setRefreshedToken(std::optional<QString> token) { m_refreshedToken = std::move(token); }
    /** A request with this bearer token is answered 401 "x-api-token-status: invalid". */
    void declareTokenInvalid(const QString &token) { m_invalidTokens.insert(token); }

    const std::vector<FakeCloudRequest> &requests() const { return m_requests; }
    std::vector<FakeCloudRequest> requestsOf(const QString &operation) const;
    const FakeCloudRequest &lastRequest() const;
    void clearLog() { m_requests.clear(); }

    /** Requests kept open by a held reply. */
    int heldCount() const { return int(m_held.size()); }
    /** Answers the first `count` held requests (all when negative), in the order received. */
    void releaseHeld(int count = -1);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Held;
    FakeCloudReply answerFor(const FakeCloudRequest &request);
    static void write(QHttpServerResponder &responder, const FakeCloudReply &reply);

    std::map<QString, Handler> m_handlers; // by lower-case operation
    std::vector<FakeCloudRequest> m_requests;
    std::optional<QString> m_refreshedToken;
    QSet<QString> m_invalidTokens;
    std::vector<std::unique_ptr<Held>> m_held;
    quint16 m_port = 0;
    bool m_tls = false;
};

} // namespace quelmar
