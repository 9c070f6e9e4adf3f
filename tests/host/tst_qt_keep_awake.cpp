// The host's keep-awake on Linux against a screen saver service of the test's own, on a private
// session bus (a dbus-daemon started and stopped by the test): the inhibit is held and given back,
// also when the service ends with a switch still in flight, and a bus without the service
// answers "not available".
#include "test_app.h"

#include "plugins/qt_keep_awake.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <set>

#include <csignal>
#include <sys/prctl.h>

using namespace quelmar;

namespace {

// The well-known name and object path the service is exported under; QtKeepAwake reaches it only
// through them, and withdrawing the name alone is enough to make the service absent, as
// aBusWithoutTheServiceIsNotAvailable relies on.
const QString serviceName = QStringLiteral("org.freedesktop.ScreenSaver");
const QString servicePath = QStringLiteral("/org/freedesktop/ScreenSaver");

/**
 * @brief A session bus of the test's own: dbus-daemon with a configuration that starts no
 * service by itself, in a temporary folder, stopped with this object (and with the test
 * process, should that die first).
 */
class PrivateSessionBus
{
public:
    // Every early return leaves m_address empty, which initTestCase turns into a failure instead
    // of the test going on against no bus.
    PrivateSessionBus()
    {
        // The configuration and the listening socket both live in m_dir, so both disappear with
        // the temporary folder.
        const QString config = m_dir.filePath(QStringLiteral("session.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        // The default policy lets any connection send anywhere and own any name, which the service
        // connection needs to claim the screen saver's name. EXTERNAL authentication uses the
        // peer's Unix credentials, so only the test's own user is needed.
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig>\n"
                                  "  <type>session</type>\n"
                                  "  <listen>unix:dir=%1</listen>\n"
                                  "  <auth>EXTERNAL</auth>\n"
                                  "  <policy context=\"default\">\n"
                                  "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                  "    <allow eavesdrop=\"true\"/>\n"
                                  "    <allow own=\"*\"/>\n"
                                  "  </policy>\n"
                                  "</busconfig>\n")
                       .arg(m_dir.path())
                       .toUtf8());
        file.close();
        // The modifier runs in the child between fork and exec, so the daemon itself asks for
        // SIGTERM when its parent goes away.
        m_daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // --nofork keeps dbus-daemon as the QProcess's own child, so terminate() and kill() reach
        // the bus itself; --print-address=1 writes the address to standard output.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(10000))
            return;
        // Waits until a whole line has arrived, since the address can come in pieces; if a wait
        // times out, the loop ends and readLine returns whatever is there, possibly nothing.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
        }
        // trimmed() drops the newline that ends the printed address.
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        // SIGTERM first, SIGKILL only when the daemon has not ended within five seconds.
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    /** The bus's address; empty when the daemon could not be started. */
    const QString &address() const { return m_address; }

private:
    // Members are destroyed in reverse order, so the daemon is gone before the folder holding its
    // socket is removed.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

/**
 * @brief The desktop's screen saver as far as Inhibit / UnInhibit go, answering on a thread of
 * its own, so a blocking call from the test's thread gets its answer.
 */
class FakeScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // cookie answers normally, refusal with a D-Bus error, and notACookie with a reply whose value
    // is a string instead of a uint.
    enum class Answer { cookie, refusal, notACookie };

    // One received call: its method name and its arguments as text, in the order they came.
    struct Call {
        QString method;
        QStringList arguments;
    };

    // Returns a copy under the mutex, because the slots write from the service thread while the
    // test reads from its own.
    std::vector<Call> calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    std::set<uint> held() const
    {
        QMutexLocker lock(&m_mutex);
        return m_held;
    }
    void answerWith(Answer answer)
    {
        QMutexLocker lock(&m_mutex);
        m_answer = answer;
    }

public Q_SLOTS:
    // Every call is recorded before the answer is chosen, refused ones too, so the tests can count
    // what was asked.
    uint Inhibit(const QString &application, const QString &reason)
    {
        QMutexLocker lock(&m_mutex);
        m_calls.push_back({QStringLiteral("Inhibit"), {application, reason}});
        switch (m_answer) {
        case Answer::cookie:
            break;
        case Answer::refusal:
            // sendErrorReply makes QtDBus send the error instead of the return value, so the 0
            // returned here never reaches the caller.
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("inhibiting is not allowed here"));
            return 0;
        case Answer::notACookie:
            // Delaying the reply stops QtDBus from sending the uint; the reply sent by hand
            // carries a string, so the caller gets a reply of the wrong type.
            setDelayedReply(true);
            connection().send(message().createReply(QStringLiteral("not a cookie")));
            return 0;
        }
        // Cookies count up from 41, so each Inhibit gets a different one and no cookie handed out
        // is 0.
        const uint cookie = m_nextCookie++;
        m_held.insert(cookie);
        return cookie;
    }
    void UnInhibit(uint cookie)
    {
        QMutexLocker lock(&m_mutex);
        m_calls.push_back({QStringLiteral("UnInhibit"), {QString::number(cookie)}});
        // erase() returns how many were removed; an unknown or already returned cookie is answered
        // with an error, but the call is still recorded.
        if (!m_held.erase(cookie))
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such inhibit"));
    }

private:
    mutable QMutex m_mutex;
    std::vector<Call> m_calls;
    std::set<uint> m_held;
    uint m_nextCookie = 41;
    Answer m_answer = Answer::cookie;
};

// An empty string means the switch succeeded; otherwise it is the PlatformException's code.
QString failureCode(QtKeepAwake &keepAwake, bool on)
{
    try {
        TestApp::await(keepAwake.setKeepAwake(on));
    } catch (const PlatformException &e) {
        return e.code();
    }
    return QString();
}

// Keeps only the names, in call order, so a comparison checks both the order and the count of
// calls.
QStringList methodsOf(const std::vector<FakeScreenSaver::Call> &calls)
{
    QStringList methods;
    for (const auto &call : calls)
        methods.append(call.method);
    return methods;
}

} // namespace

class QtKeepAwakeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrivateSessionBus> m_bus;
    QThread m_serviceThread;
    std::unique_ptr<FakeScreenSaver> m_service;
    // A connection by an empty name is not connected; init replaces it, and cleanup sets it back.
    QDBusConnection m_serviceConnection{QString()};

private Q_SLOTS:
    void initTestCase()
    {
        m_bus = std::make_unique<PrivateSessionBus>();
        QVERIFY2(!m_bus->address().isEmpty(), "dbus-daemon could not be started");
        // Before anything in this process asks for the session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
        // QDBusConnection::sessionBus() reads the variable set just above, so this proves the
        // process's session bus is the private one.
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        // The thread runs for the whole test case; init moves each test's new service onto it.
        m_serviceThread.start();
    }
    void init()
    {
        // A new service for each test, so calls() and held() start empty.
        m_service = std::make_unique<FakeScreenSaver>();
        m_service->moveToThread(&m_serviceThread);
        // The service's own connection, separate from the session bus QtKeepAwake uses, so its
        // calls really go over the bus and a blocking call from the test thread is answered on the
        // service thread.
        m_serviceConnection = QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("screen-saver"));
        QVERIFY(m_serviceConnection.isConnected());
        // ExportAllSlots exposes Inhibit and UnInhibit under the interface named by Q_CLASSINFO.
        QVERIFY(m_serviceConnection.registerObject(servicePath, m_service.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(m_serviceConnection.registerService(serviceName));
    }
    void cleanup()
    {
        // The name and object are withdrawn before the connection is dropped and the service
        // deleted, so no further call is dispatched to it.
        m_serviceConnection.unregisterService(serviceName);
        m_serviceConnection.unregisterObject(servicePath);
        // disconnectFromBus closes a connection only once no QDBusConnection refers to it, so the
        // member's copy is dropped first.
        m_serviceConnection = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("screen-saver"));
        m_service.reset();
    }
    void cleanupTestCase()
    {
        // The service thread is stopped before the bus, and the bus last of all.
        m_serviceThread.quit();
        m_serviceThread.wait();
        m_bus.reset();
    }

    void holdsUntilSwitchedOff();
    void endingGivesBackWhatIsHeld_data();
    void endingGivesBackWhatIsHeld();
    void aBusWithoutTheServiceIsNotAvailable();
    void aServiceThatRefusesFails_data();
    void aServiceThatRefusesFails();
};

void QtKeepAwakeTest::holdsUntilSwitchedOff()
{
    QtKeepAwake keepAwake;
    TestApp::await(keepAwake.setKeepAwake(true));
    // A second switch on while held sends nothing: the service still sees one Inhibit.
    TestApp::await(keepAwake.setKeepAwake(true)); // already held: nothing more is asked
    const auto calls = m_service->calls();
    QCOMPARE(methodsOf(calls), QStringList{QStringLiteral("Inhibit")});
    // The application name goes first and a non-empty reason second.
    QCOMPARE(calls[0].arguments[0], QCoreApplication::applicationName());
    QVERIFY(!calls[0].arguments[1].isEmpty());
    QCOMPARE(m_service->held().size(), size_t(1));
    // The cookie the service handed out, checked below as the one given back.
    const uint cookie = *m_service->held().begin();

    TestApp::await(keepAwake.setKeepAwake(false));
    // Switching off twice gives back once: the calls stay at Inhibit, UnInhibit.
    TestApp::await(keepAwake.setKeepAwake(false));
    QCOMPARE(methodsOf(m_service->calls()), (QStringList{QStringLiteral("Inhibit"), QStringLiteral("UnInhibit")}));
    QCOMPARE(m_service->calls()[1].arguments, QStringList{QString::number(cookie)});
    QVERIFY(m_service->held().empty());
}

void QtKeepAwakeTest::endingGivesBackWhatIsHeld_data()
{
    // awaited lists the switches completed before the object ends, inFlight one more switch
    // started and never awaited, and methods the calls the service must have seen by then.
    QTest::addColumn<QList<bool>>("awaited");
    QTest::addColumn<std::optional<bool>>("inFlight");
    QTest::addColumn<QStringList>("methods");

    const QString inhibit = QStringLiteral("Inhibit");
    const QString unInhibit = QStringLiteral("UnInhibit");
    QTest::newRow("held") << QList<bool>{true} << std::optional<bool>() << QStringList{inhibit, unInhibit};
    // The program quits while the customer display is closing: its switch off is under way.
    QTest::newRow("switching off") << QList<bool>{true} << std::optional<bool>(false) << QStringList{inhibit, unInhibit};
    // Nothing held yet, only an Inhibit under way: the expected list still ends in UnInhibit, so
    // the cookie that Inhibit brings back must be returned as well.
    QTest::newRow("switching on") << QList<bool>{} << std::optional<bool>(true) << QStringList{inhibit, unInhibit};
    // Already given back: ending the object must not send a second UnInhibit.
    QTest::newRow("given back already") << QList<bool>{true, false} << std::optional<bool>()
                                        << QStringList{inhibit, unInhibit};
    // Never switched on: ending the object sends nothing at all.
    QTest::newRow("never held") << QList<bool>{} << std::optional<bool>() << QStringList{};
}

void QtKeepAwakeTest::endingGivesBackWhatIsHeld()
{
    QFETCH(QList<bool>, awaited);
    QFETCH(std::optional<bool>, inFlight);
    QFETCH(QStringList, methods);

    {
        QtKeepAwake keepAwake;
        for (const bool on : awaited)
            TestApp::await(keepAwake.setKeepAwake(on));
        if (inFlight) {
            // The returned value is kept but never awaited, and ends together with keepAwake at
            // the closing brace.
            auto switching = keepAwake.setKeepAwake(*inFlight);
            Q_UNUSED(switching);
        }
        // Ends at once, as when the program's event loop is over.
    }
    // Checked straight after the scope, without running the event loop, so the giving back must be
    // complete by the time the object is gone.
    QCOMPARE(methodsOf(m_service->calls()), methods);
    QVERIFY(m_service->held().empty());
    TestApp::settle(100); // a late answer to the switch that was in flight changes nothing
    QCOMPARE(methodsOf(m_service->calls()), methods);
}

void QtKeepAwakeTest::aBusWithoutTheServiceIsNotAvailable()
{
    // Only the name is withdrawn; the object stays registered but is unreachable because nobody
    // owns the name.
    QVERIFY(m_serviceConnection.unregisterService(serviceName));
    QtKeepAwake keepAwake;
    // No owner of the name is reported as "unsupported", and the service records no call.
    QCOMPARE(failureCode(keepAwake, true), QStringLiteral("unsupported"));
    QCOMPARE(failureCode(keepAwake, false), QString()); // nothing held: nothing to give back
    QVERIFY(m_service->calls().empty());
}

void QtKeepAwakeTest::aServiceThatRefusesFails_data()
{
    QTest::addColumn<FakeScreenSaver::Answer>("answer");
    QTest::newRow("an error") << FakeScreenSaver::Answer::refusal;
    QTest::newRow("an answer that is no cookie") << FakeScreenSaver::Answer::notACookie;
}

void QtKeepAwakeTest::aServiceThatRefusesFails()
{
    QFETCH(FakeScreenSaver::Answer, answer);
    // The answer is set before the keep-awake object exists, so the first Inhibit it sends is
    // refused.
    m_service->answerWith(answer);
    {
        QtKeepAwake keepAwake;
        // Both an error reply and a reply of the wrong type end as keep_awake_failed.
        QCOMPARE(failureCode(keepAwake, true), QStringLiteral("keep_awake_failed"));
        // After a failed switch on, nothing is held, so switching off succeeds without sending
        // anything.
        QCOMPARE(failureCode(keepAwake, false), QString());
        // A later wish is asked again once the service answers.
        m_service->answerWith(FakeScreenSaver::Answer::cookie);
        QCOMPARE(failureCode(keepAwake, true), QString());
        QCOMPARE(m_service->held().size(), size_t(1));
    }
    // Ending the object returns the inhibit that the third switch obtained.
    QVERIFY(m_service->held().empty());
}

QTEST_MAIN(QtKeepAwakeTest)
#include "tst_qt_keep_awake.moc"
