// The cloud login's lock on the system's own clocks, under libfaketime (scripts/with-faketime):
// the test sets the wall clock as a worker sets the PC's clock, and the lock still says no more
// than the time it has left, in the run and after a restart. That the lock then ends on time is
// tst_cloud_sign_in's, on a clock the test moves by hand.
#include "cloud_sign_in.h"
#include "fake_cloud_api.h"
#include "test_app.h"

#include "config/config.h"
#include "screens/cloud/login_attempts.h"
#include "screens/cloud/login_screen_state.h"

#include <QFile>
#include <QtTest>

using namespace quelmar;

namespace {

const qint64 day = 24 * 3600 * qint64(1000);

/** The wall clock of this process from now on: @p offset from the true time ("+0", "-1h", "+365d"). */
bool setWallClock(const QByteArray &offset)
{
    QFile file(qEnvironmentVariable("FAKETIME_TIMESTAMP_FILE"));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(offset + '\n') > 0;
}

} // namespace

class LoginLockFaketimeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeCloudApi> m_cloud;

    /** A login page of a run, shown on top, the user typed in. */
    std::unique_ptr<LoginScreenState> loginPage(TestApp &run, const QString &password)
    {
        auto page = showLoginPage(run, m_cloud->baseUrl());
        page->setUserCode(QStringLiteral("admin"));
        page->setPassword(password);
        return page;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("FAKETIME_TIMESTAMP_FILE"))
            QSKIP("runs under scripts/with-faketime");
    }
    void init()
    {
        QVERIFY(setWallClock("+0"));
        m_cloud = std::make_unique<FakeCloudApi>();
        QVERIFY(m_cloud->listenLocal());
    }
    void cleanup() { m_cloud.reset(); }

    void aSetClockLeavesNoLongerLock_data();
    void aSetClockLeavesNoLongerLock();
};

void LoginLockFaketimeTest::aSetClockLeavesNoLongerLock_data()
{
    QTest::addColumn<QByteArray>("atLock");
    QTest::addColumn<QByteArray>("then");
    QTest::addColumn<qint64>("moved"); // how far the wall clock goes, as then seen from atLock
    QTest::addColumn<bool>("restart");
    QTest::newRow("clock put back an hour") << QByteArray("+0") << QByteArray("-1h") << -day / 24 << false;
    QTest::newRow("clock put back an hour, then a restart") << QByteArray("+0") << QByteArray("-1h") << -day / 24 << true;
    QTest::newRow("locked a year fast, clock put right") << QByteArray("+365d") << QByteArray("+0") << -365 * day << false;
    QTest::newRow("locked a year fast, clock put right, then a restart")
        << QByteArray("+365d") << QByteArray("+0") << -365 * day << true;
}

void LoginLockFaketimeTest::aSetClockLeavesNoLongerLock()
{
    QFETCH(QByteArray, atLock);
    QFETCH(QByteArray, then);
    QFETCH(qint64, moved);
    QFETCH(bool, restart);
    auto app = std::make_unique<TestApp>();
    ApiCompanyModel company;
    company.email = QStringLiteral("shop@example.com");
    TestApp::await(Config::setCompanyRegister(app->context(), company));
    m_cloud->reply(QStringLiteral("Login"), FakeCloudReply::failure(QStringLiteral("รหัสผ่านไม่ถูกต้อง")));

    QVERIFY(setWallClock(atLock));
    const QDateTime lockedAt = QDateTime::currentDateTimeUtc();
    auto page = loginPage(*app, QStringLiteral("wrong"));
    for (int i = 0; i < LoginScreenState::maxAttempts; ++i)
        TestApp::await(page->checkLogin());
    QCOMPARE(app->dialogs().shown.last().message, LoginScreenState::lockedMessage);

    QVERIFY(setWallClock(then));
    // The wall clock went where it was set (within the seconds the test took).
    QVERIFY(qAbs(lockedAt.msecsTo(QDateTime::currentDateTimeUtc()) - moved) < 60'000);
    std::unique_ptr<TestApp> next;
    if (restart) {
        page.reset();
        app->store(QStringLiteral("cloud_api_endpoint"), m_cloud->baseUrl());
        next = app->restartedApp();
        next->loadStoredState();
        page = loginPage(*next, QStringLiteral("right"));
    }
    TestApp &run = next ? *next : *app;
    run.dialogs().shown.clear();
    TestApp::await(page->checkLogin());
    // The whole lock, or the moments less that the test took: never the hour or the year.
    QCOMPARE(run.dialogs().shown.size(), 1);
    const QString shown = run.dialogs().shown.first().message;
    QVERIFY2(shown == LoginScreenState::lockMessageFor(LoginAttempts::lockMsecs)
                 || shown == LoginScreenState::lockMessageFor(LoginAttempts::lockMsecs - 1),
             qPrintable(shown));
    QCOMPARE(m_cloud->requestsOf(QStringLiteral("Login")).size(), size_t(LoginScreenState::maxAttempts));
    // The store holds an end no further off than the lock's length.
    QTRY_VERIFY(QDateTime::currentDateTimeUtc().msecsTo(
                    QDateTime::fromString(run.stored(LoginAttempts::lockTimeKey).toString(), Qt::ISODate))
                <= LoginAttempts::lockMsecs);
}

QTEST_MAIN(LoginLockFaketimeTest)
#include "tst_login_lock_faketime.moc"
