// The peak memory and the time of answers at and beyond what an operation can need, over
// loopback HTTP from a peer in a process of its own: a product lookup answered with a 250 MB
// list (length declared) or 300 MB of chunks, the stock list answered with 300 MB of chunks
// (beyond its cap) and with a valid 250 MB list (within it), and the cloud item check answered
// with 300 MB of chunks. Each case runs in a fresh process,
// so that memory freed by one does not hide the peak of the next.
//   bench_oversize_answer [case]     all cases when none is named
#include "network/api_service.h"
#include "network/http_client.h"
#include "network/services/api_operation.h"
#include "network/services/api_service_interface.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "fresh_process.h"
#include "peer_process.h"
#include "stock_answer.h"
#include "test_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <cstring>


using namespace quelmar;

namespace {

constexpr qint64 megabyte = 1000 * 1000;

QByteArray withLength(const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\n\r\n" + body;
}

QByteArray chunked(const QByteArray &body)
{
    QByteArray raw = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    raw.reserve(body.size() + body.size() / 8000 + 1024);
    constexpr qsizetype piece = 64 * 1024;
    for (qsizetype at = 0; at < body.size(); at += piece) {
        const QByteArray part = body.mid(at, piece);
        raw += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
    }
    return raw + "0\r\n\r\n";
}

/** Answers every request with the same raw bytes. */
class RawPeer : public QTcpServer
{
public:
    explicit RawPeer(QByteArray raw)
        : m_raw(std::move(raw))
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().isEmpty() && !socket->property("answered").toBool()) {
                        socket->setProperty("answered", true);
                        socket->write(m_raw);
                    }
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

private:
    QByteArray m_raw;
};

enum class Call { lookup, stockList, itemCheck };

struct Case {
    const char *name;
    const char *what;
    Call call;
    bool lengthDeclared; // else chunked
    qint64 bodyBytes;
};

const Case cases[] = {
    {"lookup-declared-250", "product lookup, valid 250 MB list, length declared", Call::lookup, true, 250 * megabyte},
    {"lookup-chunked-300", "product lookup, 300 MB in chunks", Call::lookup, false, 300 * megabyte},
    {"check-chunked-300", "cloud item check, 300 MB in chunks", Call::itemCheck, false, 300 * megabyte},
    {"list-chunked-300", "stock list, 300 MB in chunks (beyond its cap)", Call::stockList, false, 300 * megabyte},
    {"list-valid-250", "stock list, valid 250 MB list (within its cap)", Call::stockList, true, 250 * megabyte},
};

QCoro::Task<QString> itemCheck(QString baseUrl)
{
    ApiService api;
    api.setBaseUrl(baseUrl);
    QStringList args;
    for (std::size_t i = 0; i < apiOperation(ApiOp::getStockBalanceByItem).paramCount; ++i)
        args << QStringLiteral("x");
    try {
        co_await api.apiServiceInterface().send(ApiOp::getStockBalanceByItem, args);
        co_return QStringLiteral("an answer");
    } catch (const std::exception &e) {
        co_return QStringLiteral("refused: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<QString> runCase(WifiApiService *api, Call call)
{
    const WifiNetworkService service(*api);
    try {
        if (call == Call::lookup) {
            const auto product = co_await service.getProductByBarcode(QStringLiteral("8850001"));
            co_return product ? QStringLiteral("a product") : QStringLiteral("no product");
        }
        const auto rows = co_await service.getStockBalanceSummary();
        co_return QStringLiteral("%1 rows").arg(rows.size());
    } catch (const WifiApiException &e) {
        co_return QStringLiteral("refused: ") + e.message();
    } catch (const std::exception &e) {
        co_return QStringLiteral("failed: ") + QString::fromUtf8(e.what());
    }
}

void run(const Case &c, int argc, char **argv)
{
    const bench::PeerProcess peer(argc, argv, [&c] {
        const QByteArray body = StockAnswer(c.bodyBytes, c.call == Call::itemCheck).whole();
        auto *server = new RawPeer(c.lengthDeclared ? withLength(body) : chunked(body));
        return std::pair{server->url(), qint64(body.size())};
    });
    QCoreApplication app(argc, argv);
    WifiApiService api;
    api.setBaseUrl(peer.url());
    QString outcome;
    QElapsedTimer clock;
    clock.start();
    const double added = bench::peakAddedBytes([&] {
        if (c.call == Call::itemCheck)
            outcome = TestApp::await(itemCheck(peer.url() + QStringLiteral("api/")));
        else
            outcome = TestApp::await(runCase(&api, c.call));
    });
    std::printf("%-58s peak +%7.1f MB  %6.1f s  %s\n", c.what, added / 1e6, double(clock.elapsed()) / 1000.0,
                qPrintable(outcome.left(60)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    return bench::eachInFreshProcess(argc, argv, cases, run);
}
