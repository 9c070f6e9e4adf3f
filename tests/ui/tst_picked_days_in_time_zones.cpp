// The date pickers of the real pages keep the day they mark, west of Greenwich, east of it and
// on it: a QDate reaches JavaScript as the start of its day in UTC, which in Los Angeles is the
// afternoon of the day before. Each row sets the time zone of this process before its run starts,
// and opens the page at a time of day when the UTC date is not the local one.
#include "cloud_shell.h"
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "fake_shop_pc.h"
#include "manual_clock.h"
#include "test_app.h"
#include "transitions.h"
#include "user_input.h"
#include "wifi_sign_in.h"

#include "screens/cloud/history/history_screen_state.h"
#include "screens/wifi/stockcount/wifi_stock_count_order_screen_state.h"

#include <QQuickItem>
#include <QtTest>

#include <ctime>

using namespace quelmar;

namespace {

const QString apiDate = QStringLiteral("dd/MM/yyyy");
const QString receiveHistory = QStringLiteral("ReceiveHistoryScreen");
const QString countDocuments = QStringLiteral("WifiStockCountOrderScreen");
const QString countDocumentsOp = QStringLiteral("stockCountGetOrderList");

/** The time zone of this process from now on, for the C library, QDateTime and new QML engines. */
void useTimeZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

} // namespace

class PickedDaysInTimeZonesTest : public QObject
{
    Q_OBJECT

private:
    QByteArray m_zoneBefore;

private Q_SLOTS:
    void initTestCase() { m_zoneBefore = qgetenv("TZ"); }
    void cleanupTestCase()
    {
        if (m_zoneBefore.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_zoneBefore);
        tzset();
    }

    void enterKeepsTheMarkedDay_data();
    void enterKeepsTheMarkedDay();
};

void PickedDaysInTimeZonesTest::enterKeepsTheMarkedDay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QTime>("openedAt");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QDate>("opened");
    QTest::addColumn<QDate>("fromDay");
    QTest::addColumn<QDate>("toDay");

    struct Zone {
        const char *name;
        QTime openedAt;
    };
    // Late in the evening in Los Angeles is the next day in UTC; early in the morning in Bangkok
    // is the day before.
    const Zone zones[] = {{"America/Los_Angeles", QTime(23, 30)}, {"Asia/Bangkok", QTime(0, 30)}, {"UTC", QTime(12, 0)}};
    struct Range {
        const char *name;
        QString page;
        QDate opened;
        QDate from;
        QDate to;
    };
    // The receive history opens on today for both dates; the count documents on a week back to today.
    const Range ranges[] = {
        {"receive history, a day inside a month", receiveHistory, {2026, 12, 17}, {2026, 12, 17}, {2026, 12, 17}},
        {"receive history, the 1st", receiveHistory, {2026, 12, 1}, {2026, 12, 1}, {2026, 12, 1}},
        {"receive history, the last of a month", receiveHistory, {2026, 12, 31}, {2026, 12, 31}, {2026, 12, 31}},
        {"receive history, 29 February", receiveHistory, {2028, 2, 29}, {2028, 2, 29}, {2028, 2, 29}},
        {"count documents, a day inside a month", countDocuments, {2026, 12, 17}, {2026, 12, 10}, {2026, 12, 17}},
        {"count documents, to on the 1st", countDocuments, {2026, 12, 1}, {2026, 11, 24}, {2026, 12, 1}},
        {"count documents, from on the 1st", countDocuments, {2026, 12, 8}, {2026, 12, 1}, {2026, 12, 8}},
        {"count documents, to on the last of a month", countDocuments, {2026, 12, 31}, {2026, 12, 24}, {2026, 12, 31}},
        {"count documents, from on the last of a month", countDocuments, {2027, 1, 7}, {2026, 12, 31}, {2027, 1, 7}},
        {"count documents, to on 29 February", countDocuments, {2028, 2, 29}, {2028, 2, 22}, {2028, 2, 29}},
        {"count documents, from on 29 February", countDocuments, {2028, 3, 7}, {2028, 2, 29}, {2028, 3, 7}},
    };
    for (const Zone &zone : zones) {
        for (const Range &range : ranges) {
            QTest::addRow("%s, %s", zone.name, range.name)
                << QByteArray(zone.name) << zone.openedAt << range.page << range.opened << range.from << range.to;
        }
    }
}

void PickedDaysInTimeZonesTest::enterKeepsTheMarkedDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(QTime, openedAt);
    QFETCH(QString, page);
    QFETCH(QDate, opened);
    QFETCH(QDate, fromDay);
    QFETCH(QDate, toDay);
    useTimeZone(zone);
    const QDateTime openedAtHere(opened, openedAt);
    QVERIFY(openedAtHere.toUTC().date() != opened || zone == "UTC");

    TestApp app;
    ManualClock::installInto(app.context(), openedAtHere);
    FakeCloudApi cloud;
    QVERIFY(cloud.listenLocal());
    cloud.reply(QStringLiteral("getReceiveHistory"), FakeCloudReply::ok(Json{{"data", Json::array()}}));
    FakeShopPc pc;
    QVERIFY(pc.listenLocal());
    pc.reply(countDocumentsOp, FakeReply::ok(Json::array()));

    const bool cloudPage = page == receiveHistory;
    QmlHost host(app.context(), QSize(420, 800));
    QQuickItem *root = nullptr;
    ScreenState *state = nullptr;
    if (cloudPage) {
        signInCloud(app, cloud);
        root = host.load(page);
        state = showLoadedPage<HistoryScreenState>(app, root);
    } else {
        useShopPc(app, pc.baseUrl());
        root = host.load(page);
        state = root ? root->findChild<WifiStockCountOrderScreenState *>() : nullptr;
    }
    QVERIFY2(root && state, qPrintable(host.errors().join(u'\n')));
    QTRY_VERIFY(!state->busy());
    QCOMPARE(state->property("fromText").toString(), fromDay.toString(apiDate));
    QCOMPARE(state->property("toText").toString(), toDay.toString(apiDate));

    // The range each load asked for, as sent.
    const auto sentRanges = [&] {
        QStringList sent;
        if (cloudPage) {
            for (const auto &request : cloud.requestsOf(QStringLiteral("getReceiveHistory")))
                sent << request.queryValue(QStringLiteral("fromDate")).value_or(QString()) + u'-'
                            + request.queryValue(QStringLiteral("toDate")).value_or(QString());
        } else {
            for (const auto &request : pc.requestsOf(countDocumentsOp))
                sent << request.queryValue(QStringLiteral("fDate")) + u'-' + request.queryValue(QStringLiteral("tDate"));
        }
        return sent;
    };
    const QString range = fromDay.toString(apiDate) + u'-' + toDay.toString(apiDate);
    QTRY_VERIFY(!sentRanges().isEmpty());
    QCOMPARE(sentRanges().last(), range);

    QObject *picker = root->findChild<QObject *>(QStringLiteral("datePicker"));
    QVERIFY(picker);
    for (const bool from : {true, false}) {
        const QDate marked = from ? fromDay : toDay;
        const QString chip = cloudPage ? (from ? "fromChip" : "toChip") : (from ? "fromButton" : "toButton");
        const qsizetype loads = sentRanges().size();
        QVERIFY(click(host.view(), findItem(root, chip)));
        QTRY_VERIFY(state->property("pickerOpen").toBool());
        QVERIFY(transitionsEnded(&host.view()));

        // The picker shows the marked day's month, with the day marked and the keyboard on it.
        QCOMPARE(picker->property("shownYear").toInt(), marked.year());
        QCOMPARE(picker->property("shownMonth").toInt(), marked.month() - 1);
        QQuickItem *day = findItem(host.view().contentItem(), QStringLiteral("day%1").arg(marked.day()));
        QVERIFY(day);
        QVERIFY(day->property("chosen").toBool());
        QQuickItem *ring = day->findChild<QQuickItem *>(QStringLiteral("focusRing"));
        QVERIFY(ring);
        QTRY_VERIFY(ring->isVisible());

        QVERIFY(pressKey(host.view(), Qt::Key_Return));
        QTRY_VERIFY(!state->property("pickerOpen").toBool());
        // Picked, the day loads again, still the same range.
        QTRY_COMPARE(sentRanges().size(), loads + 1);
        QCOMPARE(sentRanges().last(), range);
        QTRY_VERIFY(!state->busy());
        QCOMPARE(state->property("fromText").toString(), fromDay.toString(apiDate));
        QCOMPARE(state->property("toText").toString(), toDay.toString(apiDate));
        QVERIFY(transitionsEnded(&host.view()));
    }
}

QTEST_MAIN(PickedDaysInTimeZonesTest)
#include "tst_picked_days_in_time_zones.moc"
