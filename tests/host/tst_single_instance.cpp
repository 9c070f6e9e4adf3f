// One running copy of the program per settings store: a later start on the same home shows the
// running copy's window and ends, whatever the timing; a copy that died holds nothing.
#include "window/main_window.h"
#include "window/single_instance.h"

#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace quelmar;

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private:
    std::vector<std::unique_ptr<QProcess>> m_copies;

    /** A start of the program on this test's home (the offscreen platform of the test run). */
    QProcess &startCopy()
    {
        auto copy = std::make_unique<QProcess>();
        copy->setProcessChannelMode(QProcess::MergedChannels);
        // Its log to its own output, not to a system log, however the test runs.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        copy->setProcessEnvironment(environment);
        copy->start(QStringLiteral(QUELMAR_PROGRAM), {});
        m_copies.push_back(std::move(copy));
        return *m_copies.back();
    }
    /** The process that holds the lock of this home's settings store; 0 for none. */
    static qint64 lockHolder()
    {
        QLockFile lock(SingleInstance().lockPath());
        qint64 pid = 0;
        QString host;
        QString app;
        return lock.getLockInfo(&pid, &host, &app) ? pid : 0;
    }
    static bool ended(QProcess &copy) { return copy.state() == QProcess::NotRunning; }

private Q_SLOTS:
    void initTestCase()
    {
        // The names the program gives itself, so the store and its lock are the program's own.
        configureApplication();
    }
    void cleanup()
    {
        for (const auto &copy : m_copies) {
            copy->kill();
            copy->waitForFinished(10000);
        }
        m_copies.clear();
    }

    void oneCopyPerSettingsStore();
    void aLaterStartShowsTheRunningWindowAndEnds();
    void twoStartsAtOnceLeaveOneRunning();
    void aCopyThatDiedHoldsNothing();
};

void SingleInstanceTest::oneCopyPerSettingsStore()
{
    QTemporaryDir folder;
    const QString home = QStringLiteral("/home/shop/.config/Quelmar/Quelmar.conf");
    SingleInstance running(home, folder.path());
    SingleInstance later(home, folder.path());
    SingleInstance otherHome(QStringLiteral("/home/office/.config/Quelmar/Quelmar.conf"), folder.path());
    QVERIFY(running.claim());
    QVERIFY(!later.claim());
    QVERIFY(otherHome.claim());

    QSignalSpy shown(&running, &SingleInstance::showRequested);
    QSignalSpy otherShown(&otherHome, &SingleInstance::showRequested);
    QVERIFY(later.askRunningCopyToShow());
    QVERIFY(shown.wait(10000));
    QCOMPARE(otherShown.count(), 0);
}

void SingleInstanceTest::aLaterStartShowsTheRunningWindowAndEnds()
{
    QProcess &first = startCopy();
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), first.processId(), 30000);
    QProcess &second = startCopy();
    QVERIFY2(second.waitForFinished(30000), "the second start did not end");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += first.readAll()).contains("window is brought to the front"), 30000);
    QCOMPARE(first.state(), QProcess::Running);
}

void SingleInstanceTest::twoStartsAtOnceLeaveOneRunning()
{
    QProcess &a = startCopy();
    QProcess &b = startCopy();
    QTRY_VERIFY_WITH_TIMEOUT(ended(a) || ended(b), 30000);
    QProcess &gone = ended(a) ? a : b;
    QProcess &kept = ended(a) ? b : a;
    QCOMPARE(gone.exitStatus(), QProcess::NormalExit);
    QCOMPARE(gone.exitCode(), 0);
    QCOMPARE(kept.state(), QProcess::Running);
    QCOMPARE(lockHolder(), kept.processId());
}

void SingleInstanceTest::aCopyThatDiedHoldsNothing()
{
    QProcess &crashed = startCopy();
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), crashed.processId(), 30000);
    crashed.kill();
    QVERIFY(crashed.waitForFinished(10000));
    QProcess &next = startCopy();
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), next.processId(), 30000);
    QCOMPARE(next.state(), QProcess::Running);
}

QTEST_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
