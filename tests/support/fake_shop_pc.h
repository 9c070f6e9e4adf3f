#pragma once

#include "models/json_model.h"
#include "recorded_request.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QTcpSocket>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSslCertificate;
class QSslKey;
class QHttpServerResponder;

namespace quelmar {

/** @brief One request as the fake PC program received it. */
struct FakeRequest : RecordedRequest {
    /** The value of a query key; "" when absent. */
    QString queryValue(const QString &key) const { return findQuery(key).value_or(QString()); }
};

/** @brief What the fake PC program answers. */
struct FakeReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    /** Accept the request and never answer it. */
    bool silent = false;
    /** Answer only after this long, as a slow PC program would. */
    int delayMs = 0;
    /** Keep the request until the test releases it (FakeShopPc::release). */
    bool held = false;
    /** Take the whole request, then close the connection without a word, as a PC program that falls over. */
    bool dropped = false;
    /** Say "Connection: close" and close the connection once answered, as a PC program that keeps none. */
    bool closesConnection = false;

    FakeReply after(int ms) const
    {
        FakeReply later = *this;
        later.delayMs = ms;
        return later;
    }

    static FakeReply json(const Json &body, int status = 200);
    /** {"result_code": code, "message": message, "data": data} (data left out when none). */
    static FakeReply envelope(const QString &code, const QString &message = {}, std::optional<Json> data = {});
    static FakeReply ok(Json data) { return envelope(QStringLiteral("100"), QString(), std::move(data)); }
    static FakeReply raw(int status, QByteArray body, QByteArray contentType = QByteArrayLiteral("text/html"));
    static FakeReply noAnswer();
    /** Held until FakeShopPc::release answers it. */
    static FakeReply hold();
    /**
     * The usual ways a PC program fails, by name: "500" (an HTML error page), "html" (a captive
     * portal's page with status 200), "slow" (no answer), "dropped" (the connection closed once
     * the request is in), "refused" (result code 200 with `message`); nothing for another name.
     */
    static std::optional<FakeReply> failure(const QString &kind, const QString &message = {});
};

/**
 * @brief The shop's PC program on 127.0.0.1, for tests and the sample tool: one handler per
 * operation name and a log of every request. Real sockets, real JSON; an operation without a
 * handler answers 404.
 */
class FakeShopPc : public QAbstractHttpServer
{
    Q_OBJECT

public:
    using Handler = std::function<FakeReply(const FakeRequest &)>;

    explicit FakeShopPc(QObject *parent = nullptr);
    ~FakeShopPc() override;

    /** Listens on 127.0.0.1 (a free port when 0); returns the port, 0 on failure. */
    quint16 listenLocal(quint16 port = 0);
    /** Serves HTTPS with this certificate; call before listenLocal. */
    void useTls(const QSslCertificate &certificate, const QSslKey &key);

    quint16 port() const { return m_port; }
    /** "http://127.0.0.1:<port>/" (https with TLS). */
    QString baseUrl() const;

    void on(const QString &operation, Handler handler);
    /** Always the same reply for an operation. */
    void reply(const QString &operation, FakeReply reply);
    /** Used for operations without a handler of their own. */
    void onOther(Handler handler) { m_other = std::move(handler); }

    /** How many requests of an operation wait for release(). */
    int heldCount(const QString &operation) const;
    /** Answers every held request of an operation with @p answer. */
    void release(const QString &operation, const FakeReply &answer);

    const std::vector<FakeRequest> &requests() const { return m_requests; }
    /** The requests of one operation, in order. */
    std::vector<FakeRequest> requestsOf(const QString &operation) const;
    const FakeRequest &lastRequest() const;
    void clearLog() { m_requests.clear(); }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    std::map<QString, Handler> m_handlers;
    Handler m_other;
    std::vector<FakeRequest> m_requests;
    struct Held {
        std::shared_ptr<QHttpServerResponder> responder;
        /** The client may have gone meanwhile (a cancelled request). */
        QPointer<QTcpSocket> socket;
    };
    std::multimap<QString, Held> m_held;
    quint16 m_port = 0;
    bool m_tls = false;
};

} // namespace quelmar
