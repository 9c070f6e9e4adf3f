// A stock list of 50,000 rows keeps the window's event loop turning while it is read.
#include "test_app.h"

#include "config/wifi_config.h"
#include "fake_shop_pc.h"
#include "network/wifi/wifi_network_service.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace quelmar;

namespace {

QByteArray stockAnswer(int rowCount)
{
    Json rows = Json::array();
    for (int i = 0; i < rowCount; ++i) {
        const std::string code = "P" + std::to_string(100000 + i);
        rows.push_back({{"InventId", i + 1},
                        {"WhouseCode", "WH01"},
                        {"WhouseName", "คลังหน้าร้าน"},
                        {"LocationCode", "A" + std::to_string(i % 9)},
                        {"LocationName", "ชั้นวางสินค้า A" + std::to_string(i % 9)},
                        {"OnhandQty", double(i % 250) + 0.5},
                        {"ItemCode", code},
                        {"ItemDescription1", "สินค้าตัวอย่าง รหัส " + code},
                        {"UnitName", "ชิ้น"},
                        {"PriceUnit", 19.0},
                        {"MinStock", 5.0}});
    }
    return dumpJson(Json{{"result_code", "100"}, {"message", ""}, {"data", std::move(rows)}});
}

} // namespace

class LargeAnswerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readingDoesNotStallTheEventLoop();
};

void LargeAnswerTest::readingDoesNotStallTheEventLoop()
{
    TestApp app;
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    const QByteArray body = stockAnswer(50'000);
    pc.reply(QStringLiteral("getStockBalanceSummary"), FakeReply::raw(200, body, QByteArrayLiteral("application/json")));
    TestApp::await(WifiConfig::setServerUrl(app.context(), pc.baseUrl()));

    // The longest pause between ticks of a 5 ms timer while the list arrives and is read.
    const auto longestStallOfOneRead = [&app, bytes = qlonglong(body.size())] {
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
            ++ticks;
        });
        clock.start();
        ticker.start(5);
        QElapsedTimer total;
        total.start();
        const auto rows = TestApp::await(WifiNetworkService(app.context().wifiApi()).getStockBalanceSummary());
        ticker.stop();
        longest = std::max(longest, clock.elapsed() - last);
        [&] {
            QVERIFY(ticks > 0);
            QCOMPARE(rows.size(), size_t(50'000));
            QCOMPARE(rows.back().itemCode, std::optional<QString>(QStringLiteral("P149999")));
        }();
        qInfo("%lld ms for %lld bytes; %d ticks; the longest stall of the event loop %lld ms", total.elapsed(), bytes, ticks,
              longest);
        return longest;
    };
    qint64 longest = longestStallOfOneRead();
    QVERIFY(!QTest::currentTestFailed());
    // A read on the UI thread stalls every time; a busy machine seldom stalls two reads alike.
    if (longest >= 150) {
        longest = std::min(longest, longestStallOfOneRead());
        QVERIFY(!QTest::currentTestFailed());
    }
    // Decoding and building the records run on workers; on the UI thread this took over 0.5 s.
    QVERIFY2(longest < 150, "the answer was read on the UI thread in one block");
}

QTEST_GUILESS_MAIN(LargeAnswerTest)
#include "tst_large_answer.moc"
