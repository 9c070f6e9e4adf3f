// The customer display's polling against the fake PC program: versions, failures and the
// disconnected mark, the version gate, the application lifecycle and keep-awake; then the real
// page drawing what the PC program answers.
#include "test_app.h"

#include "app/page_locator.h"
#include "config/wifi_config.h"
#include "fake_shop_pc.h"
#include "platform/keep_awake.h"
#include "platform/platform_exception.h"
#include "plugins/qt_keep_awake.h"
#include "platform/plugin_registry.h"
#include "scripted_keep_awake.h"
#include "screens/wifi/customerdisplay/wifi_customer_display_screen_state.h"

#include <QDBusConnection>
#include <QQuickItem>
#include <QtTest>

#include <deque>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

const QString pollOp = QStringLiteral("customerDisplayGetState");
const QString recentPc = QStringLiteral("26.1.0.0");

Json sale(qint64 version, const char *company = "ร้านใจดี")
{
    Json s = Json::object();
    s["version"] = version;
    s["state"] = "SALE";
    s["company_name"] = company;
    s["items"] = Json::array();
    s["grand_total"] = "120.00";
    return s;
}

/** The PC program's answer: the envelope with "changed", "pc_version" and the snapshot. */
FakeReply answer(bool changed, std::optional<Json> data, std::optional<QString> pcVersion = recentPc)
{
    Json body = Json::object();
    body["result_code"] = "100";
    body["changed"] = changed;
    if (pcVersion)
        body["pc_version"] = pcVersion->toStdString();
    if (data)
        body["data"] = *data;
    return FakeReply::json(body);
}

FakeReply failure()
{
    return FakeReply::raw(500, QByteArrayLiteral("<html>busy</html>"));
}

} // namespace

class WifiCustomerDisplayTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeShopPc> m_pc;
    std::deque<FakeReply> m_script;
    TestApp &app() { return *m_app; }
    ScriptedKeepAwake &keepAwake()
    {
        return dynamic_cast<ScriptedKeepAwake &>(app().context().registry().service<KeepAwake>());
    }
    std::vector<QString> sentVersions() const
    {
        std::vector<QString> versions;
        for (const auto &r : m_pc->requestsOf(pollOp))
            versions.push_back(r.queryValue(QStringLiteral("lastVersion")));
        return versions;
    }

    /** Answers polls from the script in order; the last answer repeats. */
    void script(std::initializer_list<FakeReply> replies) { m_script.insert(m_script.end(), replies); }

    /**
     * A page shown on the stack, signed in to the fake PC program. The timer is slow unless the
     * test asks for fast ticks, so each poll is the test's own; the first is waited for.
     */
    std::unique_ptr<WifiCustomerDisplayScreenState> openPage(std::chrono::milliseconds interval = 1h)
    {
        TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
        app().navigator().push(QStringLiteral("WifiCustomerDisplayScreen"));
        auto page = std::make_unique<WifiCustomerDisplayScreenState>();
        app().navigator().showState(page.get());
        page->setPollInterval(interval);
        page->attach(&app().context());
        return page;
    }
    static void settle(WifiCustomerDisplayScreenState &page) { QTRY_VERIFY(!page.inFlight()); }
    static void pollOnce(WifiCustomerDisplayScreenState &page) { TestApp::await(page._poll()); }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_pc = std::make_unique<FakeShopPc>();
        m_script.clear();
        m_pc->on(pollOp, [this](const FakeRequest &) {
            FakeReply next = m_script.empty() ? answer(false, std::nullopt) : m_script.front();
            if (m_script.size() > 1)
                m_script.pop_front();
            return next;
        });
        QVERIFY(m_pc->listenLocal());
    }
    void cleanup()
    {
        m_pc.reset();
        m_app.reset();
    }

    void onlyAChangedAnswerWithASnapshotIsTaken();
    void aSnapshotSentAgainIsNotTakenAgain();
    void timerKeepsOneRequestOutstanding();
    void threeFailuresInARowMarkTheDisplayDisconnected();
    void unsupportedPcVersionEndsTheScreen_data();
    void unsupportedPcVersionEndsTheScreen();
    void versionIsTestedOnce();
    void backInTheForegroundAsksForTheWholeState();
    void keepAwakeWhileOpen();
    void unsupportedKeepAwakeStillPolls();
    void pageDrawsThePcAnswersAndClosesByItsButton();
    void hostKeepAwakeWithoutASessionBusIsUnsupported();
};

void WifiCustomerDisplayTest::onlyAChangedAnswerWithASnapshotIsTaken()
{
    Json unchangedButDifferent = sale(9, "ไม่ควรแสดง");
    script({answer(true, sale(5)), answer(false, unchangedButDifferent), answer(true, std::nullopt),
            answer(true, sale(7, "ร้านใหม่"))});
    auto page = openPage();
    settle(*page);
    QVERIFY(page->snapshot());
    QCOMPARE(page->snapshot()->companyName, QStringLiteral("ร้านใจดี"));
    QCOMPARE(page->lastVersion(), 5);

    pollOnce(*page); // changed false: kept
    pollOnce(*page); // changed without data: kept
    QCOMPARE(page->snapshot()->companyName, QStringLiteral("ร้านใจดี"));
    QCOMPARE(page->lastVersion(), 5);

    pollOnce(*page);
    QCOMPARE(page->snapshot()->companyName, QStringLiteral("ร้านใหม่"));
    QCOMPARE(page->lastVersion(), 7);
    // The first request asks from version 0; each later one sends the version shown.
    QCOMPARE(sentVersions(), (std::vector<QString>{"0", "5", "5", "5"}));
    QCOMPARE(m_pc->requestsOf(pollOp).front().method, QByteArray("GET"));
}

// A PC program that reports a change with the same snapshot every time: the display answers
// each poll (the failures clear) but hands the view nothing new.
void WifiCustomerDisplayTest::aSnapshotSentAgainIsNotTakenAgain()
{
    script({failure(), answer(true, sale(5)), answer(true, sale(5)), answer(true, sale(5)), answer(true, sale(6))});
    auto page = openPage();
    settle(*page);
    QCOMPARE(page->failures(), 1);
    QSignalSpy taken(page.get(), &WifiCustomerDisplayScreenState::snapshotChanged);
    QSignalSpy redrawn(page.get(), &WifiCustomerDisplayScreenState::redrawn);
    pollOnce(*page);
    QCOMPARE(taken.size(), 1);
    QCOMPARE(page->lastVersion(), 5);
    const QPointer<QObject> shown = page->snapshotObject();
    QVERIFY(shown);

    pollOnce(*page);
    pollOnce(*page);
    QCOMPARE(taken.size(), 1);
    QCOMPARE(redrawn.size(), 3);
    QCOMPARE(page->failures(), 0);
    QCOMPARE(page->lastVersion(), 5);
    QCOMPARE(page->snapshotObject(), shown.data());

    pollOnce(*page); // a new version is news even when nothing else differs
    QCOMPARE(taken.size(), 2);
    QCOMPARE(page->lastVersion(), 6);
    // The snapshot replaced goes at once: nothing of it waits for the QML engine's collection.
    QTRY_VERIFY(!shown);
}

void WifiCustomerDisplayTest::timerKeepsOneRequestOutstanding()
{
    script({answer(true, sale(1)).after(600), answer(false, std::nullopt)});
    auto page = openPage(20ms);
    QVERIFY(page->polling());
    TestApp::settle(200); // some ten ticks while the first answer is slow
    QCOMPARE(m_pc->requestsOf(pollOp).size(), size_t(1));
    QVERIFY(page->inFlight());
    QTRY_VERIFY(m_pc->requestsOf(pollOp).size() >= 3); // ticks poll again once it is answered
    QCOMPARE(page->lastVersion(), 1);
}

void WifiCustomerDisplayTest::threeFailuresInARowMarkTheDisplayDisconnected()
{
    script({answer(true, sale(3)), failure(), failure(), failure(), answer(false, std::nullopt), failure()});
    auto page = openPage();
    settle(*page);
    QSignalSpy redrawn(page.get(), &WifiCustomerDisplayScreenState::redrawn);

    pollOnce(*page);
    pollOnce(*page);
    QCOMPARE(page->failures(), 2);
    QVERIFY(!page->disconnected());
    pollOnce(*page);
    QVERIFY(page->disconnected());
    QCOMPARE(page->snapshot()->version, 3); // the last snapshot stays under the mark
    QVERIFY(app().dialogs().shown.isEmpty()); // failures are never a message

    pollOnce(*page); // an answer, even an unchanged one, clears it
    QVERIFY(!page->disconnected());
    QCOMPARE(page->failures(), 0);
    pollOnce(*page);
    QVERIFY(!page->disconnected());
    QCOMPARE(redrawn.size(), 5);
}

void WifiCustomerDisplayTest::unsupportedPcVersionEndsTheScreen_data()
{
    QTest::addColumn<bool>("firstFails");
    QTest::addColumn<std::optional<QString>>("version");
    QTest::newRow("no version") << false << std::optional<QString>();
    QTest::newRow("empty version") << false << std::optional<QString>(QString());
    QTest::newRow("old version") << false << std::optional<QString>(QStringLiteral("26.0.8.1"));
    QTest::newRow("first request failed, then no version") << true << std::optional<QString>();
}

void WifiCustomerDisplayTest::unsupportedPcVersionEndsTheScreen()
{
    QFETCH(bool, firstFails);
    QFETCH(std::optional<QString>, version);
    if (firstFails)
        script({failure(), answer(true, sale(4), version)});
    else
        script({answer(true, sale(4), version)});
    auto page = openPage();
    settle(*page);
    if (firstFails) {
        QVERIFY(app().dialogs().shown.isEmpty());
        pollOnce(*page);
    }
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.last().title, QStringLiteral("ต้องอัปเดตโปรแกรม PC"));
    QVERIFY(!page->polling());
    QVERIFY(!page->snapshot()); // the refused answer is not drawn
    QCOMPARE(app().navigator().calls.last().kind, QStringLiteral("pop"));
    page->_applicationStateChanged(Qt::ApplicationActive); // still open a moment: not asked again
    QVERIFY(!page->polling());
}

void WifiCustomerDisplayTest::versionIsTestedOnce()
{
    script({answer(true, sale(1)), answer(true, sale(2), std::nullopt)});
    auto page = openPage();
    settle(*page);
    pollOnce(*page);
    QVERIFY(app().dialogs().shown.isEmpty());
    QCOMPARE(page->lastVersion(), 2);
    QVERIFY(page->polling());
}

void WifiCustomerDisplayTest::backInTheForegroundAsksForTheWholeState()
{
    script({answer(true, sale(8)), failure()}); // then fails for good
    auto page = openPage(20ms);
    QTRY_VERIFY(page->disconnected());
    // An unfocused window still faces the customer.
    page->_applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(page->polling());
    page->_applicationStateChanged(Qt::ApplicationHidden);
    QVERIFY(!page->polling());
    settle(*page); // a poll in flight finishes
    const size_t sent = m_pc->requestsOf(pollOp).size();
    TestApp::settle(120);
    QCOMPARE(m_pc->requestsOf(pollOp).size(), sent); // nothing is asked in the background

    m_script = {answer(false, std::nullopt)};
    page->_applicationStateChanged(Qt::ApplicationActive);
    QVERIFY(!page->disconnected());
    QCOMPARE(page->snapshot()->version, 8); // shown until the whole state comes again
    QTRY_VERIFY(m_pc->requestsOf(pollOp).size() > sent);
    QCOMPARE(sentVersions()[sent], QStringLiteral("0"));
    QVERIFY(page->polling());
}

void WifiCustomerDisplayTest::keepAwakeWhileOpen()
{
    auto page = openPage();
    QVERIFY(keepAwake().on);
    settle(*page);
    page.reset();
    QVERIFY(!keepAwake().on);
    QCOMPARE(keepAwake().calls, (std::vector<bool>{true, false}));
}

void WifiCustomerDisplayTest::unsupportedKeepAwakeStillPolls()
{
    keepAwake().unsupported = true;
    script({answer(true, sale(2))});
    auto page = openPage();
    settle(*page);
    QCOMPARE(page->lastVersion(), 2);
    QVERIFY(app().dialogs().shown.isEmpty());
}

void WifiCustomerDisplayTest::pageDrawsThePcAnswersAndClosesByItsButton()
{
    script({answer(true, sale(1, "ร้านบนจอ")), failure()});
    TestApp::await(WifiConfig::setServerUrl(app().context(), m_pc->baseUrl()));
    WarningGuard warnings;
    QmlHost host(app().context(), {1024, 600});
    QQuickItem *root = host.load(QStringLiteral("WifiCustomerDisplayScreen"));
    QVERIFY2(root, qPrintable(host.errors().join('\n')));
    auto *company = host.find<QQuickItem>(QStringLiteral("saleCompanyName"));
    QVERIFY(company);
    // The first answer is drawn; with quick ticks, three failures then mark the display.
    // The main menu's tile opens the page by this name.
    QVERIFY(PageLocator::urlOf(QStringLiteral("WifiCustomerDisplayScreen")).isValid());
    QVERIFY(PageLocator::urlOf(QStringLiteral("WifiCustomerDisplayScreen")) != PageLocator::placeholderUrl());
    QTRY_COMPARE(company->property("text").toString(), QStringLiteral("ร้านบนจอ"));
    auto *screenState = root->findChild<WifiCustomerDisplayScreenState *>();
    QVERIFY(screenState);
    screenState->setPollInterval(20ms);
    QVERIFY(host.find<QQuickItem>(QStringLiteral("saleView"))->isVisible());
    auto *mark = host.find<QQuickItem>(QStringLiteral("disconnectedMark"));
    QVERIFY(!mark->isVisible());
    QTRY_VERIFY(mark->isVisible());
    QVERIFY(keepAwake().on);

    auto *close = host.find<QQuickItem>(QStringLiteral("closeDisplayButton"));
    QVERIFY(QMetaObject::invokeMethod(close, "clicked"));
    QCOMPARE(app().navigator().calls.last().kind, QStringLiteral("pop"));
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join('\n')));
}

void WifiCustomerDisplayTest::hostKeepAwakeWithoutASessionBusIsUnsupported()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quelmar-test-bus");
    if (QDBusConnection::sessionBus().isConnected())
        QSKIP("a session bus was connected before this test");
    QtKeepAwake keepAwake;
    QString code;
    try {
        TestApp::await(keepAwake.setKeepAwake(true));
    } catch (const PlatformException &e) {
        code = e.code();
    }
    QCOMPARE(code, QStringLiteral("unsupported"));
    TestApp::await(keepAwake.setKeepAwake(false)); // nothing held: nothing to give back
}

QTEST_MAIN(WifiCustomerDisplayTest)
#include "tst_wifi_customer_display.moc"
