// Real key streams at a keyboard-wedge scanner's speed into every scan page, on both roads,
// against the fake peers: codes back to back, 50 ms apart, while an answer takes two seconds,
// with every answer arriving in the middle of the next burst (the focus then moves to the
// quantity field on the order and count pages), and with each Enter lagging its code by 80 ms
// while every answer takes a second. Whatever the timing, each code looked up is one that was
// scanned, whole, and the page shows the code it looked up last. The cloud item check, which
// keeps the latest scan during a lookup, looks the last scan up last; on the other pages but
// quick add (one new item at a time) the last scan, made once the page is idle, is looked up
// last. A table of timings runs the same with threads burning every core beside the program:
// codes pausing 60 to 120 ms between two of their keys, and such codes back to back on the order
// page (adding each item at once) and the count page while each lookup is answered 20 to 80 ms
// after it came; a code typed by hand, keys 150 ms apart, is looked up as typed; and on the order
// page, pairs of codes back to back whose second one, begun while the first is looked up, pauses
// 60 to 80 ms once while the answer comes: no piece of it is looked up, however the pause falls.
#include "cpu_burner.h"
#include "scan_peer.h"
#include "scanner_stream.h"
#include "test_app.h"
#include "test_shard.h"

#include "core/barcode/barcode_input.h"
#include "core/barcode/barcode_settings.h"
#include "screens/scanning/scanning_screen_state.h"

#include <QtTest>

using namespace quelmar;

namespace {

/** How the codes come and when the peer answers. */
enum class Timing {
    backToBack,
    apart50ms,
    /** The first answer comes about two seconds later, in the middle of a burst. */
    slowAnswer,
    /** Each answer waits for the middle of the next burst. */
    answerMidBurst,
    /** Codes 0.6 s apart, each Enter 80 ms after the code's last key, every answer after 1 s. */
    lateEnter,
};

/** How long a scanner's Enter lags the code's last key in the late timing. */
constexpr int lateEnterMs = 80;

QStringList codes(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("88500000%1").arg(i * 100 + 1, 5, 10, QLatin1Char('0'));
    return list;
}

/** How the codes of a row of the timing table come, all with a CPU burner beside the program. */
enum class Keys {
    /** Codes 0.6 s apart, each pausing `pause` ms after `after` keys. */
    pauseInCode,
    /** Codes back to back, each pausing `pause` ms after `after` keys as a burst on a busy
     *  machine may, every lookup answered `ms` after it came: answers land in every part of the
     *  next burst. */
    backToBack,
    /** One code typed by hand, keys `ms` apart, and Enter. */
    byHand,
    /** Pairs of codes back to back, each lookup answered `ms` after it came; the second code of
     *  a pair, begun while the first is looked up, pauses `pause` ms once after `after` keys. */
    stalledPair,
};

/** How many pairs a row of stalled pairs scans. */
constexpr int stalledPairs = 4;

} // namespace

class ScanPageBurstsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { BarcodeSettings::autoAddOneQty = false; }

    void aScanIsLookedUpWholeOrNotAtAll_data();
    void aScanIsLookedUpWholeOrNotAtAll();
    void timingsOnALoadedMachine_data();
    void timingsOnALoadedMachine();
};

void ScanPageBurstsTest::aScanIsLookedUpWholeOrNotAtAll_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<Timing>("timing");
    const QList<QPair<const char *, Timing>> timings{{"40 codes back to back", Timing::backToBack},
                                                     {"40 codes 50 ms apart", Timing::apart50ms},
                                                     {"a two-second answer", Timing::slowAnswer},
                                                     {"answers in the middle of a burst", Timing::answerMidBurst},
                                                     {"Enter 80 ms late, answers after 1 s", Timing::lateEnter}};
    for (int p = 0; p < scanPages().size(); ++p) {
        for (const auto &[name, timing] : timings) {
            if (TestShard::takesNextRow())
                QTest::addRow("%s: %s", qPrintable(scanPages()[p].view), name) << p << timing;
        }
    }
}

void ScanPageBurstsTest::aScanIsLookedUpWholeOrNotAtAll()
{
    QFETCH(int, page);
    QFETCH(Timing, timing);
    const ScanPage &shown = scanPages()[page];

    TestApp app;
    ScanPeer peer;
    QVERIFY(peer.listen());
    const auto shownPage = openScanPage(app, peer, shown);
    QVERIFY(shownPage->state);
    auto &window = *shownPage;
    ScanningScreenState *state = window.state;
    QQuickItem *scanField = findItem(window.root, state->detector()->scanField()->objectName());
    QVERIFY(scanField);
    QTRY_VERIFY(!state->busy() && scanField->hasActiveFocus());

    ScannerStream stream(&window.host.view());
    QStringList sent;
    switch (timing) {
    case Timing::backToBack:
        sent = codes(40);
        stream.start(sent, 0);
        break;
    case Timing::apart50ms:
        sent = codes(40);
        stream.start(sent, 50);
        break;
    case Timing::slowAnswer:
        // Codes about 80 ms apart: the 26th begins two seconds after the first.
        peer.holding = true;
        sent = codes(30);
        stream.start(sent, 50);
        stream.after(stream.middleOf(25), [&peer] {
            peer.holding = false;
            peer.release();
        });
        break;
    case Timing::answerMidBurst:
        peer.holding = true;
        sent = codes(20);
        stream.start(sent, 0);
        for (int code = 1; code < sent.size(); ++code)
            stream.after(stream.middleOf(code), [&peer] { peer.release(); });
        break;
    case Timing::lateEnter:
        peer.answerAfterMs = 1000;
        sent = codes(8);
        // 13 keys and the late Enter, then the next code 0.6 s after this one.
        stream.start(sent, 600 - 26 - lateEnterMs, lateEnterMs);
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(stream.finished(), 20000);
    if (timing == Timing::lateEnter && !shown.cloud) {
        // The other pages drop scans while they wait: the last one comes once the page is idle.
        QTRY_VERIFY_WITH_TIMEOUT(!state->busy() && peer.held() == 0, 10000);
        TestApp::settle(100);
        sent << codes(9).last();
        stream.start({sent.last()}, 0, lateEnterMs);
        QTRY_VERIFY(stream.finished());
    }
    peer.holding = false;
    QTRY_VERIFY(peer.held() > 0 || !state->busy());
    peer.release();
    QTRY_VERIFY(!state->busy() && peer.held() == 0);
    // A scan kept for later (the cloud page) is looked up, and answered, too.
    TestApp::settle(100);
    QTRY_VERIFY(!state->busy());

    const QString looked = peer.lookedUp.join(u' ');
    QVERIFY2(!peer.lookedUp.isEmpty(), "no code was looked up");
    QCOMPARE(peer.lookedUp.first(), sent.first());
    for (const QString &code : std::as_const(peer.lookedUp))
        QVERIFY2(sent.contains(code), qPrintable(QStringLiteral("looked up \"%1\", never scanned: %2").arg(code, looked)));
    QCOMPARE(state->property(qPrintable(shown.shown)).toString(), peer.lookedUp.last());
    // Quick add makes one new item at a time: once a code waits in its form, later scans are refused.
    const bool oneAtATime = shown.view == u"WifiQuickAddItemScreen";
    if (shown.cloud || (timing == Timing::lateEnter && !oneAtATime))
        QVERIFY2(peer.lookedUp.last() == sent.last(), qPrintable(QStringLiteral("the last scan was not looked up last: ") + looked));
    // No piece of a scan stays behind in the field to join the next one.
    const QString fieldText = scanField->property("text").toString();
    QVERIFY2(fieldText.isEmpty() || fieldText == peer.lookedUp.last(), qPrintable(fieldText));
    if (shown.view == u"WifiItemInfoScreen" || shown.cloud) {
        QStringList alerts;
        for (const ScriptedDialogs::Shown &dialog : std::as_const(app.dialogs().shown))
            alerts << dialog.message;
        QVERIFY2(alerts.isEmpty(), qPrintable(alerts.join(u'|')));
    }
}

void ScanPageBurstsTest::timingsOnALoadedMachine_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("pause");
    for (int p = 0; p < scanPages().size(); ++p) {
        for (const int pause : {60, 80, 120}) {
            if (TestShard::takesNextRow())
                QTest::addRow("%s: a %d ms pause inside each code", qPrintable(scanPages()[p].view), pause)
                    << p << Keys::pauseInCode << pause << 7 << pause;
        }
    }
    // The order page adds each item at once (auto add 1), and so changes its fields under the next burst.
    for (const QString &view : {QStringLiteral("WifiOrderScanScreen"), QStringLiteral("WifiStockCountScanScreen")}) {
        const int p = int(std::find_if(scanPages().cbegin(), scanPages().cend(), [&](const ScanPage &x) { return x.view == view; })
                          - scanPages().cbegin());
        for (const int answer : {20, 40, 60, 80}) {
            if (TestShard::takesNextRow())
                QTest::addRow("%s: codes back to back with a pause inside, answered after %d ms", qPrintable(view), answer)
                    << p << Keys::backToBack << answer << 7 << 80;
        }
        if (TestShard::takesNextRow())
            QTest::addRow("%s: a code typed by hand, keys 150 ms apart", qPrintable(view)) << p << Keys::byHand << 150 << 0 << 0;
    }
    const int orderPage = 2;
    int row = 0;
    for (const int answer : {20, 50, 80}) {
        for (const int after : {4, 7, 9}) {
            const int pause = 60 + (row++ % 3) * 10;
            if (TestShard::takesNextRow())
                QTest::addRow("%s: pairs answered after %d ms, the second pausing %d ms after %d keys",
                              qPrintable(scanPages()[orderPage].view), answer, pause, after)
                    << orderPage << Keys::stalledPair << answer << after << pause;
        }
    }
}

void ScanPageBurstsTest::timingsOnALoadedMachine()
{
    QFETCH(int, page);
    QFETCH(Keys, keys);
    QFETCH(int, ms);
    QFETCH(int, after);
    QFETCH(int, pause);
    const ScanPage &shown = scanPages()[page];
    BarcodeSettings::autoAddOneQty = true;

    TestApp app;
    ScanPeer peer;
    QVERIFY(peer.listen());
    const auto window = openScanPage(app, peer, shown);
    QVERIFY(window->state);
    ScanningScreenState *state = window->state;
    QQuickItem *scanField = findItem(window->root, state->detector()->scanField()->objectName());
    QVERIFY(scanField);
    QTRY_VERIFY(!state->busy() && scanField->hasActiveFocus());

    ScannerStream stream(&window->host.view());
    QStringList sent;
    {
        const CpuBurner burner;
        switch (keys) {
        case Keys::pauseInCode:
            sent = codes(6);
            stream.pauseInEachCode(after, pause);
            stream.start(sent, 600 - 28 - pause);
            break;
        case Keys::backToBack:
            peer.answerAfterMs = ms;
            sent = codes(12);
            stream.pauseInEachCode(after, pause);
            stream.start(sent, 0);
            break;
        case Keys::stalledPair:
            peer.answerAfterMs = ms;
            sent = codes(2 * stalledPairs);
            for (int pair = 0; pair < stalledPairs; ++pair) {
                // Each pair once the page is idle again.
                QTRY_VERIFY_WITH_TIMEOUT(!state->busy() && peer.held() == 0, 10000);
                TestApp::settle(300);
                stream.pauseInCode(1, after, pause);
                stream.start(sent.mid(2 * pair, 2), 0);
                QTRY_VERIFY_WITH_TIMEOUT(stream.finished(), 20000);
            }
            break;
        case Keys::byHand:
            sent = codes(1);
            stream.setKeyGap(ms);
            stream.start(sent, 0, ms);
            break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(stream.finished(), 20000);
        // Once the page is idle, one more code: it is looked up, and last.
        QTRY_VERIFY_WITH_TIMEOUT(!state->busy() && peer.held() == 0, 10000);
        if (keys != Keys::byHand && shown.view != u"WifiQuickAddItemScreen") {
            TestApp::settle(300);
            sent << codes(7).last();
            stream.start({sent.last()}, 0);
            QTRY_VERIFY(stream.finished());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!state->busy() && peer.held() == 0, 10000);
        TestApp::settle(300);
        QTRY_VERIFY(!state->busy());
    }

    const QString looked = peer.lookedUp.join(u' ');
    QVERIFY2(!peer.lookedUp.isEmpty(), "no code was looked up");
    for (const QString &code : std::as_const(peer.lookedUp))
        QVERIFY2(sent.contains(code), qPrintable(QStringLiteral("looked up \"%1\", never scanned: %2").arg(code, looked)));
    QCOMPARE(peer.lookedUp.first(), sent.first());
    if (keys == Keys::byHand)
        QCOMPARE(peer.lookedUp, sent);
    else if (shown.view != u"WifiQuickAddItemScreen")
        QVERIFY2(peer.lookedUp.last() == sent.last(), qPrintable(QStringLiteral("the last scan was not looked up last: ") + looked));
}

QTEST_MAIN(ScanPageBurstsTest)
#include "tst_scan_page_bursts.moc"
