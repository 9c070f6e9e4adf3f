// The cloud sign-in road — login with its lock, warehouse choice, the shell's menu and
// sign-out — against the fake cloud API over real HTTP on 127.0.0.1.
#include "cloud_sign_in.h"
#include "refusing_preferences.h"
#include "test_app.h"

#include "app/route_generator.h"
#include "app/sign_out_store.h"
#include "config/config.h"
#include "fake_cloud_api.h"
#include "manual_clock.h"
#include "network/api_service.h"
#include "network/services/network_service.h"
#include "plugins/qsettings_preferences.h"
#include "providers/app_state.h"
#include "screens/cloud/login_attempts.h"
#include "screens/cloud/login_screen_state.h"
#include "screens/cloud/select_warehouse_screen_state.h"
#include "screens/cloud/tabs_screen_state.h"
#include "theme/app_tokens.h"
#include "widgets/responsive/scaffold_navigation.h"

#include <QtTest>

using namespace quelmar;

namespace {

// The message the fake cloud API gives for a refused login. refused() appends it to each refusal
// alert, so the expected alerts only match if the login screen shows the API's message as it came.
const QString refusal = QStringLiteral("รหัสผ่านไม่ถูกต้อง");
/** 10:00 in Bangkok. */
const QDateTime start(QDate(2026, 3, 1), QTime(3, 0), Qt::UTC);
// The alert shown right after the third refusal, as title and message joined by '|', the same way
// messages() joins them. It names the three-attempt limit and the 20-minute lock.
const QString lockAlert = QStringLiteral("แจ้งเตือน!|ป้อนข้อมูลผิด 3 ครั้ง โปรดลองอีกครั้งใน 20 นาที");

/** The alert of a locked form. */
QString minutesLeft(int minutes)
{
    // Uses the same title as lockAlert, with the whole minutes left filled in. The count is
    // rounded down: one second after locking, 19 min 59 s are left and the text says 19.
    return QStringLiteral("แจ้งเตือน!|โปรดลองอีกครั้งใน %1 นาที").arg(minutes);
}

/** An end of the lock as an older run stored it: the PC's local time, without a zone. */
QString olderLocalText(const QDateTime &end)
{
    // Written without an offset or Z, so how the text is read back depends on the reader's local
    // zone. toLocalTime comes first so the text names the same instant in this run's zone.
    return end.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

/** The alert of a refusal: the cloud API's message, a blank and the count out of 3. */
QString refused(int count)
{
    // For example, refused(2) gives the check title, '|', the refusal text, a space and "2/3".
    // Counts above 3 are shown as they are, as aStoredCountCarriesOn expects with 6/3.
    return QStringLiteral("ตรวจสอบ!|") + refusal + QStringLiteral(" %1/3").arg(count);
}

// A successful Login payload. Its Token becomes the bearer token and its APIKey the key that the
// cloud client holds afterwards; signInOfACall and api().apiKey() check these.
Json userJson(const char *group = "01")
{
    return Json{{"UserCode", "admin"}, {"FirstName", "สมศรี"}, {"LastName", "ใจดี"}, {"UserGroupCode", group},
                {"APIKey", "key-admin"}, {"Token", "tok-1"}};
}

// Only the e-mail and the name are set. Storing this through Config::setCompanyRegister makes the
// login page hide its e-mail field and send the stored address.
ApiCompanyModel company(const char *email)
{
    ApiCompanyModel c;
    c.email = QString::fromUtf8(email);
    c.companyName = QStringLiteral("ร้านตัวอย่าง");
    return c;
}

} // namespace

// Every test slot gets a new app, a new fake server and a new clock from init(), so state such as
// stored counts or held dialogs never carries from one slot to the next.
class CloudSignInTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in every init(). restartedApp() makes a second run from it when a test needs a
    // restart.
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FakeCloudApi> m_cloud;
    // The clock that ManualClock::installInto returned for m_app's context. It is set again in
    // each init(), so it only belongs to the current test's first run; restarted runs get their
    // own clock.
    ManualClock *m_clock = nullptr;

    TestApp &app() { return *m_app; }
    // Turns each shown dialog into "title|message", in the order they were shown. A whole sequence
    // of alerts can then be checked with one QCOMPARE against lists built from refused(),
    // lockAlert and minutesLeft().
    QStringList messages(TestApp &run) const
    {
        QStringList out;
        for (const auto &shown : run.dialogs().shown)
            out << shown.title + u'|' + shown.message;
        return out;
    }
    /** The sign-in one cloud call carries: its bearer token and its API key header (empty without). */
    QString signInOfACall(TestApp &run)
    {
        // The reply is queued before the call so that the call completes. Its content does not
        // matter; only the request's headers are read.
        m_cloud->reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(Json::array()));
        TestApp::await(NetworkService(run.context().api()).getMinStock(QStringLiteral("WH01")));
        // back() takes the newest getMinStock request, so earlier calls made in the same test do
        // not change the result.
        const FakeCloudRequest sent = m_cloud->requestsOf(QStringLiteral("getMinStock")).back();
        // A missing bearer or a missing header becomes an empty string. A call that carries
        // neither therefore reads as a lone "|", which the sign-out tests expect.
        return sent.bearer().value_or(QString()) + u'|' + QString::fromLatin1(sent.header("X-Api-Key").value_or(QByteArray()));
    }
    // Opens run's login page against the fake server's address, so the Login calls it makes land
    // on m_cloud.
    std::unique_ptr<LoginScreenState> loginPage(TestApp &run) { return showLoginPage(run, m_cloud->baseUrl()); }

private Q_SLOTS:
    // listenLocal must succeed before any page talks to the server. The clock is installed at
    // `start`, so every lock time in every test is measured from the same instant.
    void init()
    {
        m_app = std::make_unique<TestApp>();
        m_cloud = std::make_unique<FakeCloudApi>();
        QVERIFY(m_cloud->listenLocal());
        m_clock = &ManualClock::installInto(app().context(), start);
    }
    // Resets both owners, server first, so nothing from this test is still listening or stored
    // when the next init() runs.
    void cleanup()
    {
        m_cloud.reset();
        m_app.reset();
    }

    void threeRefusalsLockTheFormAcrossARestart();
    void minutesLeftAreCutToWholeMinutes_data();
    void minutesLeftAreCutToWholeMinutes();
    void aStoredCountCarriesOn();
    void noAttemptBeforeTheStoredLockIsRead();
    void aLockLastsNoLongerThanItsLength_data();
    void aLockLastsNoLongerThanItsLength();
    void aStoredLockEndFurtherOffIsCut_data();
    void aStoredLockEndFurtherOffIsCut();
    void formRefusals_data();
    void formRefusals();
    void failuresThatDoNotCount_data();
    void failuresThatDoNotCount();
    void formStaysCoveredUnderTheAttemptsAlert_data();
    void formStaysCoveredUnderTheAttemptsAlert();
    void firstSignInStoresTheCompanyAndTheUserBeforeTheNextPage();
    void storedCompanyHidesTheEmailFieldAndIsSent();
    void settingsThatCannotBeWrittenStillCountAndLock();
    void aSignInTheSettingsCannotTakeLastsForTheRun();

    void warehousesListedAndChosen();
    void noWarehousesThenRetry();
    void failedReloadKeepsTheCards();
    void failedLoadIsNoEmptyList();

    void menuSelectsPagesByViewName_data();
    void menuSelectsPagesByViewName();
    void headerTexts();
    void declinedSignOutChangesNothing();
    void signOutEmptiesTheSignInAndTheDashboard();
    void signOutTheSettingsRefuseSignsOutAtOnceAndSaysSo();

    void bottomBarOverflow_data();
    void bottomBarOverflow();
};

// Walks the whole lock cycle: three refusals, a blocked fourth attempt, a restart that reads the
// stored lock, and the lock running out, which resets the count.
void CloudSignInTest::threeRefusalsLockTheFormAcrossARestart()
{
    // Every Login call from here on is refused with the same message.
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::failure(refusal));
    // With a company stored, the form needs no e-mail, so only the user code and the password are
    // filled in.
    TestApp::await(Config::setCompanyRegister(app().context(), company("shop@example.com")));
    auto page = loginPage(app());
    page->setUserCode(QStringLiteral("admin"));
    page->setPassword(QStringLiteral("wrong"));

    for (int i = 0; i < 3; ++i)
        TestApp::await(page->checkLogin());
    // The third refusal shows both its own alert and the lock alert, which is why three attempts
    // give four entries.
    QCOMPARE(messages(app()), (QStringList{refused(1), refused(2), refused(3), lockAlert}));
    // The first refusal alert uses the check red colour token.
    QCOMPARE(app().dialogs().shown.first().color, QColor::fromRgba(AppTokens::checkRed));
    QCOMPARE(m_cloud->requestsOf(QStringLiteral("Login")).size(), size_t(3));
    QCOMPARE(app().stored(LoginAttempts::failedAttemptsKey).toInt(), 3);
    // The lock end is 03:00 UTC plus 20 minutes, stored as ISO text with Z.
    QCOMPARE(app().stored(LoginAttempts::lockTimeKey).toString(), QStringLiteral("2026-03-01T03:20:00Z"));

    // A fourth attempt at once sends nothing; the minutes left are cut to whole ones.
    app().dialogs().shown.clear();
    // One second on, 19 min 59 s are left; the alert rounds this down to 19 and no request is
    // sent.
    m_clock->pass(1000);
    TestApp::await(page->checkLogin());
    QCOMPARE(messages(app()), QStringList{minutesLeft(19)});
    QCOMPARE(m_cloud->requestsOf(QStringLiteral("Login")).size(), size_t(3));
    // A blocked attempt must not leave the page busy, or the form would stay disabled.
    QVERIFY(!page->busy());

    // A restart keeps the lock: 30 seconds before its end it says 0 minutes.
    page.reset();
    // Stored before the restart so that the new run, which loads its state from the store, points
    // at the fake server.
    app().store(QStringLiteral("cloud_api_endpoint"), m_cloud->baseUrl());
    auto next = app().restartedApp();
    // The new run's clock starts 19 min 30 s after start, 30 seconds before the stored end.
    // loadStoredState reads the lock with that clock.
    ManualClock &nextClock = ManualClock::installInto(next->context(), start.addSecs(19 * 60 + 30));
    next->loadStoredState();
    auto again = loginPage(*next);
    again->setUserCode(QStringLiteral("admin"));
    again->setPassword(QStringLiteral("wrong"));
    TestApp::await(again->checkLogin());
    // 30 seconds left rounds down to 0 minutes, and the Login count stays at 3.
    QCOMPARE(messages(*next), QStringList{minutesLeft(0)});
    QCOMPARE(m_cloud->requestsOf(QStringLiteral("Login")).size(), size_t(3));

    // Once the 20 minutes have passed the count starts again.
    next->dialogs().shown.clear();
    // 31 more seconds puts the clock one second past the stored end, so the lock no longer holds.
    nextClock.pass(31 * 1000);
    TestApp::await(again->checkLogin());
    // The count starts over, so this refusal is 1/3, not 4/3. The stored end is emptied, not left
    // as it was.
    QCOMPARE(messages(*next), QStringList{refused(1)});
    QCOMPARE(m_cloud->requestsOf(QStringLiteral("Login")).size(), size_t(4));
    QCOMPARE(next->stored(LoginAttempts::failedAttemptsKey).toInt(), 1);
    QCOMPARE(next->stored(LoginAttempts::lockTimeKey).toString(), QString());
}

void CloudSignInTest::minutesLeftAreCutToWholeMinutes_data()
{
    // lockMessageFor returns only the message body, so these texts carry no title.
    QTest::addColumn<qint64>("msLeft");
    QTest::addColumn<QString>("text");
    QTest::newRow("one millisecond") << qint64(1) << "โปรดลองอีกครั้งใน 0 นาที";
    QTest::newRow("30 seconds") << qint64(30000) << "โปรดลองอีกครั้งใน 0 นาที";
    QTest::newRow("exactly a minute") << qint64(60000) << "โปรดลองอีกครั้งใน 1 นาที";
    // 5 ms short of 20 minutes is 19 min 59.995 s, which rounds down to 19.
    QTest::newRow("just after the third failure") << qint64(20 * 60000 - 5) << "โปรดลองอีกครั้งใน 19 นาที";
    QTest::newRow("the whole lock") << qint64(20 * 60000) << "โปรดลองอีกครั้งใน 20 นาที";
}

void CloudSignInTest::minutesLeftAreCutToWholeMinutes()
{
    QFETCH(qint64, msLeft);
    QFETCH(QString, text);
    // The static function is called directly; no page or clock is involved.
    QCOMPARE(LoginScreenState::lockMessageFor(msLeft), text);
}

// A count of 5 with no stored lock end carries on. The next refusal is the sixth and, being past
// three, locks at once.
void CloudSignInTest::aStoredCountCarriesOn()
{
    app().store(LoginAttempts::failedAttemptsKey, 5);
    app().store(LoginAttempts::lockTimeKey, QString());
    TestApp::await(Config::setCompanyRegister(app().context(), company("shop@example.com")));
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::failure(refusal));
    auto page = loginPage(app());
    page->setUserCode(QStringLiteral("admin"));
    page->setPassword(QStringLiteral("wrong"));
    TestApp::await(page->checkLogin());
    QCOMPARE(messages(app()), (QStringList{refused(6), lockAlert}));
    // lockTime() is set after that single attempt, not only after three in this run.
    QVERIFY(page->lockTime());
}

// A stored lock 15 minutes away is read as the page opens. It holds even for the right password
// pressed at once.
void CloudSignInTest::noAttemptBeforeTheStoredLockIsRead()
{
    // Stored as ISO UTC text, the same form the lock itself writes.
    const QString end = start.addSecs(15 * 60).toString(Qt::ISODate);
    app().store(LoginAttempts::failedAttemptsKey, 3);
    app().store(LoginAttempts::lockTimeKey, end);
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::ok(userJson()));
    auto page = loginPage(app());
    page->setUserCode(QStringLiteral("admin"));
    page->setPassword(QStringLiteral("right"));
    // Pressed the moment the page opened.
    TestApp::await(page->checkLogin());
    QCOMPARE(messages(app()), QStringList{minutesLeft(15)});
    // No request of any kind reaches the fake server.
    QVERIFY(m_cloud->requests().empty());
    // The blocked attempt leaves both stored values exactly as they were.
    QCOMPARE(app().stored(LoginAttempts::failedAttemptsKey).toInt(), 3);
    QCOMPARE(app().stored(LoginAttempts::lockTimeKey).toString(), end);
}

void CloudSignInTest::aLockLastsNoLongerThanItsLength_data()
{
    QTest::addColumn<qint64>("fastAtLock"); // how far the wall clock ran ahead as the form locked
    QTest::addColumn<qint64>("wallMoved");  // then the wall clock alone moves by this
    QTest::addColumn<bool>("restart");
    QTest::addColumn<QString>("shown");     // the alert of the next attempt; none: it signs in
    // A year here is 365 days; only its size matters, to push the wall clock far off.
    const qint64 hour = 3600 * 1000;
    const qint64 year = 365 * 24 * hour;
    // The wall clock says more than an hour is left, yet the run shows 19, so within a run the
    // lock is measured by the steady clock.
    QTest::newRow("clock put back an hour") << qint64(0) << -hour << false << minutesLeft(19);
    // After a restart, only the stored end is left, and it lies more than 20 minutes ahead; it is
    // cut to the lock's length, so 20 shows.
    QTest::newRow("clock put back an hour, then a restart") << qint64(0) << -hour << true << minutesLeft(20);
    // The stored end is a year ahead. Putting the wall clock right does not lengthen the lock in
    // the run (19), and a restart cuts it to 20.
    QTest::newRow("locked a year fast, clock put right") << year << -year << false << minutesLeft(19);
    QTest::newRow("locked a year fast, clock put right, then a restart") << year << -year << true << minutesLeft(20);
    // The wall clock goes on while the steady one stands still.
    QTest::newRow("the PC slept through the lock") << qint64(0) << 21 * 60 * qint64(1000) << false << QString();
}

void CloudSignInTest::aLockLastsNoLongerThanItsLength()
{
    QFETCH(qint64, fastAtLock);
    QFETCH(qint64, wallMoved);
    QFETCH(bool, restart);
    QFETCH(QString, shown);
    TestApp::await(Config::setCompanyRegister(app().context(), company("shop@example.com")));
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::failure(refusal));
    // The wall clock is set fastAtLock ahead before the three refusals, so the stored end is
    // counted from that fast time.
    m_clock->setWall(start.addMSecs(fastAtLock));
    auto page = loginPage(app());
    page->setUserCode(QStringLiteral("admin"));
    page->setPassword(QStringLiteral("wrong"));
    for (int i = 0; i < 3; ++i)
        TestApp::await(page->checkLogin());
    QCOMPARE(messages(app()).last(), lockAlert);

    // One second passes first, then only the wall clock jumps by wallMoved.
    m_clock->pass(1000);
    m_clock->setWall(m_clock->now().addMSecs(wallMoved));
    // run and clock point at the current run. A restart swaps them for the new run's, so the
    // checks below read the same in either case.
    TestApp *run = &app();
    ManualClock *clock = m_clock;
    std::unique_ptr<TestApp> next;
    if (restart) {
        page.reset();
        app().store(QStringLiteral("cloud_api_endpoint"), m_cloud->baseUrl());
        next = app().restartedApp();
        // The new run's clock starts at the moved wall time, as a restarted PC would read it.
        clock = &ManualClock::installInto(next->context(), m_clock->now());
        next->loadStoredState();
        run = next.get();
        page = loginPage(*run);
        page->setUserCode(QStringLiteral("admin"));
    }
    run->dialogs().shown.clear();
    // From here on the cloud accepts, so any alert must come from the lock, not the server.
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::ok(userJson()));
    page->setPassword(QStringLiteral("right"));
    TestApp::await(page->checkLogin());
    if (!shown.isEmpty()) {
        QCOMPARE(messages(*run), QStringList{shown});
        // Still three Login requests: the right password was blocked, not sent.
        QCOMPARE(m_cloud->requestsOf(QStringLiteral("Login")).size(), size_t(3));
        // The store keeps no end further off than the lock has left: a restart reads it so.
        QTRY_VERIFY(clock->now().msecsTo(QDateTime::fromString(run->stored(LoginAttempts::lockTimeKey).toString(),
                                                               Qt::ISODate)) <= LoginAttempts::lockMsecs);
        // The stored text parses as UTC, so a restart in another zone reads the same instant.
        QCOMPARE(QDateTime::fromString(run->stored(LoginAttempts::lockTimeKey).toString(), Qt::ISODate).timeSpec(), Qt::UTC);

        // 21 minutes after the lock.
        clock->pass(21 * 60 * 1000 - 1000);
        run->dialogs().shown.clear();
        TestApp::await(page->checkLogin());
    }
    // No alert now means the attempt signed in: the warehouse page opens, the lock end is cleared
    // and the count goes to 0.
    QCOMPARE(messages(*run), QStringList());
    QCOMPARE(run->navigator().currentPage(), QStringLiteral("SelectWarehouseScreen"));
    // Waits because the stored values may be written after the attempt returns.
    QTRY_COMPARE(run->stored(LoginAttempts::lockTimeKey).toString(), QString());
    QCOMPARE(run->stored(LoginAttempts::failedAttemptsKey).toInt(), 0);
}

void CloudSignInTest::aStoredLockEndFurtherOffIsCut_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedAfter");
    const QDateTime in15 = start.addSecs(15 * 60);
    // The furthest end that is kept: start plus the 20-minute lock, in ISO UTC form.
    const QString cut = start.addSecs(20 * 60).toString(Qt::ISODate);
    // Read in the same zone, this text is 15 minutes off. That is within the lock's length, so it
    // stays untouched.
    QTest::newRow("an older run's local time, 15 minutes off") << olderLocalText(in15) << minutesLeft(15) << olderLocalText(in15);
    // Locked in Bangkok, read with the time zone unset: the local time reads 7 hours later.
    QTest::newRow("a local time read in another time zone") << olderLocalText(in15.addSecs(7 * 3600)) << minutesLeft(20) << cut;
    // A UTC end a year ahead is shown as 20 minutes and rewritten to the cut end.
    QTest::newRow("a year off") << start.addDays(365).toString(Qt::ISODate) << minutesLeft(20) << cut;
}

void CloudSignInTest::aStoredLockEndFurtherOffIsCut()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, storedAfter);
    app().store(LoginAttempts::failedAttemptsKey, 3);
    app().store(LoginAttempts::lockTimeKey, stored);
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::ok(userJson()));
    auto page = loginPage(app());
    page->setUserCode(QStringLiteral("admin"));
    page->setPassword(QStringLiteral("right"));
    TestApp::await(page->checkLogin());
    QCOMPARE(messages(app()), QStringList{shown});
    QVERIFY(m_cloud->requests().empty());
    // The rewrite may happen after the attempt returns, so the test waits for it. The count of 3
    // stays as stored.
    QTRY_COMPARE(app().stored(LoginAttempts::lockTimeKey).toString(), storedAfter);
    QCOMPARE(app().stored(LoginAttempts::failedAttemptsKey).toInt(), 3);
}

void CloudSignInTest::formRefusals_data()
{
    QTest::addColumn<bool>("storedCompany");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Whitespace-only e-mail counts as none. This check applies only when no company is stored, so
    // the other rows store one and leave the e-mail blank.
    QTest::newRow("no company e-mail") << false << "  " << "admin" << "pw" << LoginScreenState::noCompanyEmailMessage
                                       << "email";
    QTest::newRow("no user") << true << "" << "" << "pw" << LoginScreenState::noUserMessage << "user";
    QTest::newRow("no password") << true << "" << "admin" << "" << LoginScreenState::noPasswordMessage << "password";
}

void CloudSignInTest::formRefusals()
{
    QFETCH(bool, storedCompany);
    QFETCH(QString, email);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Storing a company skips the e-mail check, so those rows reach the user-code and password
    // checks.
    if (storedCompany)
        TestApp::await(Config::setCompanyRegister(app().context(), company("shop@example.com")));
    auto page = loginPage(app());
    QSignalSpy focusEmail(page.get(), &LoginScreenState::focusCompanyEmailRequested);
    QSignalSpy focusUser(page.get(), &LoginScreenState::focusUserCodeRequested);
    QSignalSpy focusPassword(page.get(), &LoginScreenState::focusPasswordRequested);
    page->setCompanyEmail(email);
    page->setUserCode(user);
    page->setPassword(password);
    TestApp::await(page->checkLogin());
    // These alerts use the title without the '!' that refusal alerts carry.
    QCOMPARE(messages(app()), QStringList{QStringLiteral("ตรวจสอบ|") + message});
    // Exactly one focus signal is sent, for the field named in the row; the others stay at 0.
    QCOMPARE(focusEmail.count(), focus == u"email" ? 1 : 0);
    QCOMPARE(focusUser.count(), focus == u"user" ? 1 : 0);
    QCOMPARE(focusPassword.count(), focus == u"password" ? 1 : 0);
    QVERIFY(m_cloud->requests().empty());
    // A form refusal never reaches the cloud, so it does not add to the count.
    QCOMPARE(page->failedAttempts(), 0);
}

void CloudSignInTest::failuresThatDoNotCount_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shownPart");
    // Used both for a reply that is not JSON and for one whose data field is not an object.
    const QString unreadable = QStringLiteral("รูปแบบข้อมูลจากระบบคลาวด์ไม่ถูกต้อง");
    // An HTML error page shows a generic cloud-error text with the status code.
    QTest::newRow("HTML error page") << 502 << QByteArray("<html><body>Bad gateway</body></html>")
                                     << QStringLiteral("ระบบคลาวด์ตอบกลับผิดพลาด (502)");
    QTest::newRow("data not an object") << 200 << QByteArray(R"({"success":true,"message":"","data":"admin"})") << unreadable;
    QTest::newRow("not JSON") << 200 << QByteArray("ok") << unreadable;
    // A failed status whose answer is the envelope: its message, but not counted as a refusal.
    QTest::newRow("401 with the envelope") << 401 << QByteArray(R"({"success":false,"message":"รหัสผ่านหมดอายุ"})")
                                           << QStringLiteral("รหัสผ่านหมดอายุ");
}

void CloudSignInTest::failuresThatDoNotCount()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shownPart);
    TestApp::await(Config::setCompanyRegister(app().context(), company("shop@example.com")));
    // Replies are sent as JSON only for status 200 and as HTML otherwise, including the 401
    // envelope row, whose body is still read for its message.
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::raw(status, body, status == 200 ? "application/json" : "text/html"));
    auto page = loginPage(app());
    page->setUserCode(QStringLiteral("admin"));
    page->setPassword(QStringLiteral("pw"));
    TestApp::await(page->checkLogin());
    // Exactly one alert appears, with the count at 0, no user stored, the page not busy and still
    // on the login page.
    QCOMPARE(app().dialogs().shown.size(), 1);
    QCOMPARE(app().dialogs().shown.first().title, QStringLiteral("ตรวจสอบ!"));
    QCOMPARE(app().dialogs().shown.first().message, shownPart);
    QCOMPARE(page->failedAttempts(), 0);
    QVERIFY(!app().state().userLogin());
    QVERIFY(!page->busy());
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("LoginScreen"));
}

void CloudSignInTest::formStaysCoveredUnderTheAttemptsAlert_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("refusal") << true;
    QTest::newRow("no answer") << false;
}

void CloudSignInTest::formStaysCoveredUnderTheAttemptsAlert()
{
    QFETCH(bool, refused);
    TestApp::await(Config::setCompanyRegister(app().context(), company("shop@example.com")));
    // A refusal and a 503 with a plain-text body should both leave the page busy while their alert
    // is open.
    m_cloud->reply(QStringLiteral("Login"), refused ? FakeCloudReply::failure(refusal) : FakeCloudReply::raw(503, "down"));
    auto page = loginPage(app());
    page->setUserCode(QStringLiteral("admin"));
    page->setPassword(QStringLiteral("pw"));
    // Keeps the next dialog open until release(), so the busy state can be seen while it shows.
    app().dialogs().holdOpen = true;
    // Not awaited yet: the attempt is still running while its alert is held.
    auto attempt = page->checkLogin();
    QTRY_VERIFY(app().dialogs().isHolding());
    QVERIFY(page->busy());
    // holdOpen is cleared before release so that no later dialog is held as well.
    app().dialogs().holdOpen = false;
    app().dialogs().release();
    TestApp::await(std::move(attempt));
    QVERIFY(!page->busy());
}

void CloudSignInTest::firstSignInStoresTheCompanyAndTheUserBeforeTheNextPage()
{
    // A count of 2 left from before; a successful sign-in resets it to 0.
    app().store(LoginAttempts::failedAttemptsKey, 2);
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::ok(userJson()));
    auto page = loginPage(app());
    QVERIFY(page->asksCompanyEmail());
    // The e-mail is sent trimmed, while the user code and the password are sent exactly as typed,
    // spaces included.
    page->setCompanyEmail(QStringLiteral(" shop@example.com "));
    page->setUserCode(QStringLiteral("  admin"));
    page->setPassword(QStringLiteral(" pw "));
    TestApp::await(page->checkLogin());

    const Json body = m_cloud->requestsOf(QStringLiteral("Login")).front().json();
    QCOMPARE(body["email"], Json("shop@example.com"));
    QCOMPARE(body["userCode"], Json("  admin"));
    QCOMPARE(body["password"], Json(" pw "));
    QVERIFY(app().dialogs().shown.isEmpty());
    // Both records were in place when the warehouse page opened.
    QCOMPARE(app().state().registerCompany()->email, std::optional<QString>(QStringLiteral("shop@example.com")));
    QVERIFY(app().stored(Config::companyKey).toString().contains(u"shop@example.com"));
    // The stored user code comes from the reply's UserCode, not from the typed text with its
    // spaces.
    QCOMPARE(app().state().userLogin()->userCode, std::optional<QString>(QStringLiteral("admin")));
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("SelectWarehouseScreen"));
    // No secret travels as a page argument: the cloud client holds the sign-in.
    const auto &call = app().navigator().calls.last();
    QCOMPARE(call.kind, QStringLiteral("replaceAll"));
    QVERIFY(call.args.isEmpty());
    QCOMPARE(app().context().api().email(), QStringLiteral("shop@example.com"));
    QCOMPARE(app().context().api().apiKey(), QStringLiteral("key-admin"));
    QCOMPARE(app().stored(LoginAttempts::failedAttemptsKey).toInt(), 0);
    // Once the company is stored, the page stops asking for the e-mail.
    QVERIFY(!page->asksCompanyEmail());
}

void CloudSignInTest::storedCompanyHidesTheEmailFieldAndIsSent()
{
    TestApp::await(Config::setCompanyRegister(app().context(), company("shop@example.com")));
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::ok(userJson()));
    auto page = loginPage(app());
    QVERIFY(!page->asksCompanyEmail());
    QCOMPARE(page->storedCompanyEmail(), QStringLiteral("shop@example.com"));
    QCOMPARE(page->companyName(), QStringLiteral("ร้านตัวอย่าง"));
    // The typed address is ignored; the request still carries the stored one.
    page->setCompanyEmail(QStringLiteral("other@example.com")); // not shown, not used
    page->setUserCode(QStringLiteral("admin"));
    page->setPassword(QStringLiteral("pw"));
    TestApp::await(page->checkLogin());
    QCOMPARE(m_cloud->requestsOf(QStringLiteral("Login")).front().json()["email"], Json("shop@example.com"));
    // The company name the Login flow keeps is the stored one.
    QCOMPARE(app().state().registerCompany()->companyName, std::optional<QString>(QStringLiteral("ร้านตัวอย่าง")));
}

// A home the settings cannot be written in: the count and the lock are the run's all the same.
void CloudSignInTest::settingsThatCannotBeWrittenStillCountAndLock()
{
    QTemporaryDir dir;
    // The login page opened after this stores through a QSettingsPreferences whose file cannot be
    // written.
    app().registry().registerService(QStringLiteral("preferences"),
                                     std::make_shared<QSettingsPreferences>(unwritableSettingsPath(dir)));
    TestApp::await(Config::setCompanyRegister(app().context(), company("shop@example.com")));
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::failure(refusal));
    auto page = loginPage(app());
    page->setUserCode(QStringLiteral("admin"));
    page->setPassword(QStringLiteral("wrong"));

    // Five attempts one second apart: three refusals, then two blocked, each showing 19 minutes.
    for (int i = 0; i < 5; ++i) {
        TestApp::await(page->checkLogin());
        m_clock->pass(1000);
    }
    QCOMPARE(messages(app()), (QStringList{refused(1), refused(2), refused(3), lockAlert, minutesLeft(19), minutesLeft(19)}));
    QCOMPARE(m_cloud->requestsOf(QStringLiteral("Login")).size(), size_t(3));

    // The login page opened again in the run (the mode switch and back) is locked as well.
    page.reset();
    app().dialogs().shown.clear();
    auto again = loginPage(app());
    again->setUserCode(QStringLiteral("admin"));
    again->setPassword(QStringLiteral("right"));
    TestApp::await(again->checkLogin());
    QCOMPARE(messages(app()), QStringList{minutesLeft(19)});
    QCOMPARE(m_cloud->requestsOf(QStringLiteral("Login")).size(), size_t(3));
}

// As without a keyring: the next start asks again, this run works on.
void CloudSignInTest::aSignInTheSettingsCannotTakeLastsForTheRun()
{
    QTemporaryDir dir;
    const QString settings = unwritableSettingsPath(dir);
    // The path is kept so the restarted run can be given the same unwritable settings.
    app().registry().registerService(QStringLiteral("preferences"), std::make_shared<QSettingsPreferences>(settings));
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::ok(userJson()));
    auto page = loginPage(app());
    page->setCompanyEmail(QStringLiteral("shop@example.com"));
    page->setUserCode(QStringLiteral("admin"));
    page->setPassword(QStringLiteral("right"));
    TestApp::await(page->checkLogin());
    QCOMPARE(messages(app()), QStringList());
    QCOMPARE(app().navigator().pageNames(), QStringList{QStringLiteral("SelectWarehouseScreen")});
    QCOMPARE(app().state().registerCompany()->email, std::optional<QString>(QStringLiteral("shop@example.com")));
    // The bearer token goes alone, with an empty key.
    QCOMPARE(signInOfACall(app()), QStringLiteral("tok-1|")); // the key goes only when the token is refused

    // The warehouse choice holds for the run too, so the shell opens on it.
    m_cloud->reply(QStringLiteral("getUserWarehouses"),
                   FakeCloudReply::ok(Json::array({Json{{"WhouseCode", "WH01"}, {"WhouseName", "คลังหลัก"}}})));
    // The warehouse page is driven directly: shown, then attached, which starts its load.
    SelectWarehouseScreenState choice;
    app().navigator().showState(&choice);
    choice.attach(&app().context());
    QTRY_COMPARE(choice.rows().count(), 1);
    TestApp::await(choice._selectWarehouse(0));
    // Choosing replaces the stack with the shell, even though the warehouse could not be written.
    QCOMPARE(app().navigator().pageNames(), QStringList{QStringLiteral("TabsScreen")});
    QCOMPARE(app().state().warehouse()->whouseCode, std::optional<QString>(QStringLiteral("WH01")));

    // The restarted run, on the same unwritable settings, loads neither the user nor the company,
    // so the next start asks again.
    auto next = app().restartedApp();
    next->registry().registerService(QStringLiteral("preferences"), std::make_shared<QSettingsPreferences>(settings));
    next->loadStoredState();
    QVERIFY(!next->state().userLogin());
    QVERIFY(!next->state().registerCompany());
}

void CloudSignInTest::warehousesListedAndChosen()
{
    // No login happens here, so the address and the credentials are set on the API client by hand.
    app().context().api().setBaseUrl(m_cloud->baseUrl());
    m_cloud->reply(QStringLiteral("getUserWarehouses"),
                   FakeCloudReply::ok(Json::array({Json{{"WhouseCode", "WH01"}, {"WhouseName", "คลังหลัก"}},
                                                   Json{{"WhouseCode", "WH02"}}})));
    app().context().api().setCredentials(QStringLiteral("shop@example.com"), QStringLiteral("key-admin"));
    SelectWarehouseScreenState page;
    // The page is named on the navigator and shown before attach starts the load.
    app().navigator().replaceAll(QStringLiteral("SelectWarehouseScreen"));
    app().navigator().showState(&page);
    page.attach(&app().context());
    QTRY_COMPARE(page.rows().count(), 2);
    QVERIFY(!page.busy());
    const QAbstractListModel *model = page.warehouses();
    // Looks a role's number up by its name, so the checks do not rely on role order.
    const auto role = [model](const char *name) { return model->roleNames().key(name); };
    QCOMPARE(model->data(model->index(0), role("name")).toString(), QStringLiteral("คลังหลัก"));
    // A warehouse with no name is listed as "-".
    QCOMPARE(model->data(model->index(1), role("name")).toString(), QStringLiteral("-"));
    const FakeCloudRequest &sent = m_cloud->requestsOf(QStringLiteral("getUserWarehouses")).front();
    // The list call carries the e-mail and key set above as headers.
    QCOMPARE(sent.header("X-Api-Email"), std::optional<QByteArray>("shop@example.com"));
    QCOMPARE(sent.header("X-Api-Key"), std::optional<QByteArray>("key-admin"));

    // Picking row 1 stores WH02 in the state and in the settings, then leaves only the shell on
    // the stack.
    TestApp::await(page._selectWarehouse(1));
    QCOMPARE(app().state().warehouse()->whouseCode, std::optional<QString>(QStringLiteral("WH02")));
    QVERIFY(app().stored(Config::warehouseKey).toString().contains(u"WH02"));
    QCOMPARE(app().navigator().pageNames(), QStringList{QStringLiteral("TabsScreen")});
}

void CloudSignInTest::noWarehousesThenRetry()
{
    app().context().api().setBaseUrl(m_cloud->baseUrl());
    m_cloud->reply(QStringLiteral("getUserWarehouses"), FakeCloudReply::ok(Json::array()));
    SelectWarehouseScreenState page;
    app().navigator().replaceAll(QStringLiteral("SelectWarehouseScreen"));
    app().navigator().showState(&page);
    page.attach(&app().context());
    // Waits for the first load's single request before checking that its empty list gave no rows.
    QTRY_COMPARE(m_cloud->requests().size(), size_t(1));
    QTRY_VERIFY(!page.busy());
    QCOMPARE(page.rows().count(), 0);
    m_cloud->reply(QStringLiteral("getUserWarehouses"), FakeCloudReply::ok(Json::array({Json{{"WhouseCode", "WH01"}}})));
    // A reload run by hand picks up the newly queued warehouse.
    TestApp::await(page._loadWarehouses());
    QCOMPARE(page.rows().count(), 1);
}

void CloudSignInTest::failedReloadKeepsTheCards()
{
    app().context().api().setBaseUrl(m_cloud->baseUrl());
    m_cloud->reply(QStringLiteral("getUserWarehouses"), FakeCloudReply::ok(Json::array({Json{{"WhouseCode", "WH01"}}})));
    SelectWarehouseScreenState page;
    app().navigator().replaceAll(QStringLiteral("SelectWarehouseScreen"));
    app().navigator().showState(&page);
    page.attach(&app().context());
    QTRY_COMPARE(page.rows().count(), 1);
    // The reload is refused; the earlier row stays, and the API's message is shown.
    m_cloud->reply(QStringLiteral("getUserWarehouses"), FakeCloudReply::failure(QStringLiteral("ไม่พบผู้ใช้")));
    TestApp::await(page._loadWarehouses());
    QCOMPARE(page.rows().count(), 1);
    QCOMPARE(messages(app()), QStringList{QStringLiteral("ตรวจสอบ!|ไม่พบผู้ใช้")});
}

// "No warehouse for this user" only when the cloud said so; a failed load says it failed.
void CloudSignInTest::failedLoadIsNoEmptyList()
{
    app().context().api().setBaseUrl(m_cloud->baseUrl());
    m_cloud->reply(QStringLiteral("getUserWarehouses"), FakeCloudReply::raw(502, "<html>bad gateway</html>", "text/html"));
    // Collects QML warnings from here on; the final check requires there were none.
    WarningGuard guard;
    // Loads the real QML page at 420×800, so the empty-state texts are read from its items.
    QmlHost host(app().context(), QSize(420, 800));
    QQuickItem *root = host.load(QStringLiteral("SelectWarehouseScreen"));
    QVERIFY2(root, qPrintable(host.errors().join(u'\n')));
    // The state object is taken from the QML tree rather than built by hand.
    auto *page = root->findChild<SelectWarehouseScreenState *>();
    QVERIFY(page);
    app().navigator().replaceAll(QStringLiteral("SelectWarehouseScreen"));
    app().navigator().showState(page);
    page->load();
    QTRY_VERIFY(page->loadFailed());
    QTRY_VERIFY(!page->busy());
    // The same empty-text item shows either the failed-load text or the no-warehouse text,
    // depending on loadFailed().
    QQuickItem *empty = findItem(root, QStringLiteral("emptyText"));
    QVERIFY(empty);
    QCOMPARE(empty->property("text").toString(), QStringLiteral("โหลดรายการคลัง/สาขาไม่สำเร็จ"));
    QVERIFY(findItem(root, QStringLiteral("emptyAction"))->isVisible()); // "ลองใหม่"
    QCOMPARE(messages(app()).back(), QStringLiteral("ตรวจสอบ!|ระบบคลาวด์ตอบกลับผิดพลาด (502)"));

    // An empty but successful answer clears loadFailed and switches the text to the no-warehouse
    // one.
    m_cloud->reply(QStringLiteral("getUserWarehouses"), FakeCloudReply::ok(Json::array()));
    TestApp::await(page->_loadWarehouses());
    QVERIFY(!page->loadFailed());
    QCOMPARE(empty->property("text").toString(), QStringLiteral("ไม่พบคลัง/สาขาสำหรับผู้ใช้นี้"));
    QVERIFY2(guard.warnings().isEmpty(), qPrintable(guard.warnings().join(u'\n')));
}

void CloudSignInTest::menuSelectsPagesByViewName_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("appBar");
    QTest::newRow("dashboard") << "Main" << "MainScreen" << "สรุปข้อมูล" << false;
    QTest::newRow("stock balance") << "StockBalance" << "StockBalance" << "สินค้าคงเหลือ" << true;
    QTest::newRow("movement") << "ItemMovement" << "ItemMovementScreen" << "สินค้าเคลื่อนไหว" << true;
    QTest::newRow("item info") << "ItemInfo" << "ItemInfoScreen" << "สแกนตรวจสอบ" << true;
    QTest::newRow("receipts") << "ReceiveHistory" << "ReceiveHistoryScreen" << "ประวัติการรับ" << true;
    QTest::newRow("issues") << "IssueHistory" << "IssueHistoryScreen" << "ประวัติการเบิก/ขาย" << true;
    QTest::newRow("sign-out has no page") << "Logout" << "MainScreen" << "สรุปข้อมูล" << false;
    QTest::newRow("unknown id") << "Nope" << "MainScreen" << "สรุปข้อมูล" << false;
}

void CloudSignInTest::menuSelectsPagesByViewName()
{
    QFETCH(QString, id);
    QFETCH(QString, view);
    QFETCH(QString, title);
    QFETCH(bool, appBar);
    TabsScreenState shell;
    // A new shell starts on Main.
    QCOMPARE(shell.selectedId(), QStringLiteral("Main"));
    // IssueHistory is selected first, so the rows for Logout and an unknown id show that they fall
    // back to Main rather than staying put.
    shell.select(QStringLiteral("IssueHistory"));
    shell.select(id);
    QCOMPARE(shell.pageView(), view);
    QCOMPARE(shell.title(), title);
    QCOMPARE(shell.showAppBar(), appBar);
    // The frame gets six entries, sign-out is its own control.
    QCOMPARE(shell.menus().size(), size_t(6));
    // The last of the six entries is IssueHistory; Logout is not among them.
    QCOMPARE(shell.menus().back().id, QStringLiteral("IssueHistory"));
}

void CloudSignInTest::headerTexts()
{
    TabsScreenState shell;
    app().navigator().replaceAll(QStringLiteral("TabsScreen"));
    app().navigator().showState(&shell);
    shell.attach(&app().context());
    QSignalSpy header(&shell, &TabsScreenState::headerChanged);
    // Before any user or warehouse is stored, both header texts are empty.
    QCOMPARE(shell.companyName(), QString());
    QCOMPARE(shell.userLine(), QString());
    ApiUserModel user;
    user.firstName = QStringLiteral("สมศรี");
    TestApp::await(Config::setUserSignedIn(app().context(), user));
    TestApp::await(Config::setWarehouseActive(app().context(), ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหลัก")}));
    // A user with no code shows "-" in its place, followed by two spaces and the first name.
    QCOMPARE(shell.userLine(), QStringLiteral("ผู้ใช้: -  สมศรี"));
    QCOMPARE(shell.warehouseName(), QStringLiteral("คลังหลัก"));
    // At least one header signal per record stored.
    QVERIFY(header.count() >= 2);
    // The package information arrives after the page opened.
    QTRY_VERIFY(shell.versionText().startsWith(u"version "));
}

void CloudSignInTest::declinedSignOutChangesNothing()
{
    // A user, a warehouse and a loaded dashboard, so any change made by a declined sign-out would
    // show.
    TestApp::await(Config::setUserSignedIn(app().context(), ApiUserModel::fromJson(userJson())));
    TestApp::await(Config::setWarehouseActive(app().context(), ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหลัก")}));
    app().state().dashboard().setDashboardLoaded(true);
    TabsScreenState shell;
    app().navigator().replaceAll(QStringLiteral("TabsScreen"));
    app().navigator().showState(&shell);
    shell.attach(&app().context());
    // The confirm dialog is answered no.
    app().dialogs().answers = {false};
    TestApp::await(shell._logout());
    QCOMPARE(app().dialogs().shown.size(), 1);
    const auto &asked = app().dialogs().shown.first();
    // The question uses the success colour token with the warning icon.
    QCOMPARE(asked.kind, QStringLiteral("confirm"));
    QCOMPARE(asked.message, TabsScreenState::logoutQuestion);
    QCOMPARE(asked.color, QColor::fromRgba(AppTokens::success));
    QCOMPARE(asked.icon, QStringLiteral("warning"));
    // Nothing is cleared and the shell stays open.
    QVERIFY(app().state().userLogin());
    QVERIFY(app().state().warehouse());
    QVERIFY(app().state().dashboard().isDashboardLoaded());
    QCOMPARE(app().navigator().currentPage(), QStringLiteral("TabsScreen"));
}

void CloudSignInTest::signOutEmptiesTheSignInAndTheDashboard()
{
    TestApp::await(Config::setCompanyRegister(app().context(), company("shop@example.com")));
    TestApp::await(Config::setUserSignedIn(app().context(), ApiUserModel::fromJson(userJson())));
    TestApp::await(Config::setWarehouseActive(app().context(), ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหลัก")}));
    DashboardProviders &dashboard = app().state().dashboard();
    dashboard.setDashboardLoaded(true);
    dashboard.setDashboardMix(MinMaxList{ApiMinMaxModel{}});
    TabsScreenState shell;
    app().navigator().replaceAll(QStringLiteral("TabsScreen"));
    app().navigator().showState(&shell);
    shell.attach(&app().context());
    // The confirm dialog is answered yes.
    app().dialogs().answers = {true};
    TestApp::await(shell._logout());
    QVERIFY(!app().state().userLogin());
    QVERIFY(!app().state().warehouse());
    // Both the state and the stored records are gone, along with the client's token.
    QVERIFY(!app().stored(Config::userKey).isValid());
    QVERIFY(!app().stored(Config::warehouseKey).isValid());
    QVERIFY(!app().context().api().authToken());
    // The company is kept, so the next login needs no e-mail.
    QVERIFY(app().state().registerCompany());
    QVERIFY(!dashboard.isDashboardLoaded());
    // The mix becomes an empty list, not unset.
    QCOMPARE(dashboard.dashboardMix(), std::optional<MinMaxList>(MinMaxList{}));
    QVERIFY(dashboard.dashboardSummary());
    // The summary is reset to four entries that show "--".
    QCOMPARE(dashboard.dashboardSummary()->size(), size_t(4));
    QCOMPARE(dashboard.dashboardSummary()->front().value, QStringLiteral("--"));
    // The login page is all that is left on the stack.
    QCOMPARE(app().navigator().pageNames(), QStringList{QStringLiteral("LoginScreen")});
}

// A full disk: the shop's next person must not work on as the administrator.
void CloudSignInTest::signOutTheSettingsRefuseSignsOutAtOnceAndSaysSo()
{
    // Stored so the restarted run below starts in cloud mode against the fake server.
    app().store(QStringLiteral("cloud_api_endpoint"), m_cloud->baseUrl());
    app().store(QStringLiteral("app_mode"), QStringLiteral("cloud"));
    app().context().api().setBaseUrl(m_cloud->baseUrl());
    TestApp::await(Config::setCompanyRegister(app().context(), company("shop@example.com")));
    TestApp::await(Config::setUserSignedIn(app().context(), ApiUserModel::fromJson(userJson())));
    TestApp::await(Config::setWarehouseActive(app().context(), ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหลัก")}));
    app().state().dashboard().setDashboardLoaded(true);
    TabsScreenState shell;
    app().navigator().replaceAll(QStringLiteral("TabsScreen"));
    app().navigator().showState(&shell);
    shell.attach(&app().context());
    // Installed after the sign-in records were written, so only the sign-out's writes are refused.
    auto fullDisk = RefusingPreferences::installInto(app());
    fullDisk->hold = true; // the store has not answered yet

    app().dialogs().answers = {true};
    // Not awaited: the store is held, yet the sign-out must take effect at once.
    auto logout = shell._logout();
    QTRY_COMPARE(app().navigator().pageNames(), QStringList{QStringLiteral("LoginScreen")});
    QVERIFY(!app().state().userLogin());
    QVERIFY(!app().state().warehouse());
    QVERIFY(!app().state().dashboard().isDashboardLoaded());
    // The client already carries neither token nor key.
    QCOMPARE(signInOfACall(app()), QStringLiteral("|"));
    QCOMPARE(app().dialogs().shown.size(), 1); // the question only, so far

    // The store now answers, with a refusal.
    fullDisk->release();
    TestApp::await(std::move(logout));
    // The failed save is reported in the danger colour after the question.
    QCOMPARE(messages(app()).last(), QStringLiteral("แจ้งเตือน!|") + signOutNotSavedMessage);
    QCOMPARE(app().dialogs().shown.last().color, QColor::fromRgba(AppTokens::danger));
    // The secrets went first; the records stayed where the disk was full.
    QVERIFY(app().secrets().entries.isEmpty());
    QVERIFY(app().stored(Config::userKey).isValid());

    // Started again on that full disk: the stored user cannot sign a call, the login shows.
    auto next = app().restartedApp();
    RefusingPreferences::installInto(*next);
    next->loadStoredState();
    // From the restarted state, the route chosen at start is the login page.
    QCOMPARE(generateRoute(RouteInputs::from(next->state()), initialRouteName).page, pages::loginScreen);
    // The stored user cannot sign a call, since its secrets are gone.
    QCOMPARE(signInOfACall(*next), QStringLiteral("|"));
}

void CloudSignInTest::bottomBarOverflow_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<int>("barEntries");
    QTest::addColumn<int>("barItem");
    QTest::addColumn<int>("railIndex");
    // With six entries the bar overflows and shows four. e3 is the last bar item.
    QTest::newRow("six, first") << 6 << "e0" << true << 4 << 0 << 0;
    QTest::newRow("six, fourth") << 6 << "e3" << true << 4 << 3 << 3;
    // An entry past the fourth maps to bar item 4, the slot after the four entries, while the rail
    // keeps its real index.
    QTest::newRow("six, in the sheet") << 6 << "e4" << true << 4 << 4 << 4;
    // An unknown id maps to item 4 when the bar overflows, but to 0 on the rail.
    QTest::newRow("six, unknown") << 6 << "zz" << true << 4 << 4 << 0;
    // Five entries fit, so every one has its own bar item; an unknown id falls back to 0.
    QTest::newRow("five fit") << 5 << "e4" << false << 5 << 4 << 4;
    QTest::newRow("five, unknown") << 5 << "zz" << false << 5 << 0 << 0;
    // With no entries, every result is 0.
    QTest::newRow("none") << 0 << "zz" << false << 0 << 0 << 0;
}

void CloudSignInTest::bottomBarOverflow()
{
    QFETCH(int, entries);
    QFETCH(QString, selected);
    QFETCH(bool, overflows);
    QFETCH(int, barEntries);
    QFETCH(int, barItem);
    QFETCH(int, railIndex);
    QStringList ids;
    // The ids are "e0" to "e<n-1>", matching the selected values in the rows.
    for (int i = 0; i < entries; ++i)
        ids << QStringLiteral("e%1").arg(i);
    QCOMPARE(ScaffoldNavigation::overflows(entries), overflows);
    QCOMPARE(ScaffoldNavigation::barEntries(entries), barEntries);
    QCOMPARE(ScaffoldNavigation::selectedBarItem(ids, selected), barItem);
    QCOMPARE(ScaffoldNavigation::selectedIndex(ids, selected), railIndex);
}

QTEST_MAIN(CloudSignInTest)
#include "tst_cloud_sign_in.moc"
