// Without any credential store the app keeps secrets for the run only and never writes them elsewhere.
#include "test_app.h"

#include "config/config.h"
#include "plugins/keychain_secure_store.h"
#include "plugins/qsettings_preferences.h"
#include "providers/app_state.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace quelmar;

class SecureStoreOfflineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secretsLastForTheRunOnly();
};

void SecureStoreOfflineTest::secretsLastForTheRunOnly()
{
    QTemporaryDir dir;
    PluginRegistry registry;
    registry.registerService(QStringLiteral("preferences"),
                             std::make_shared<QSettingsPreferences>(dir.filePath(QStringLiteral("s.ini"))));
    // Held as a shared pointer so the test can ask it afterwards whether its last call reached a
    // store.
    auto store = std::make_shared<KeychainSecureStore>(QStringLiteral("QuelmarOffline"));
    registry.registerService(QStringLiteral("secure_store"), store);
    AppContext context(registry);
    ApiUserModel user;
    user.userCode = QStringLiteral("C01");
    user.apiKey = QStringLiteral("api-offline-1");
    user.token = QStringLiteral("tok-offline-1");

    QElapsedTimer timer;
    timer.start();
    TestApp::await(Config::setUserSignedIn(context, user));
    // The 5000 ms bound catches a store call that waits for a timeout instead of failing at once
    // on the missing bus.
    QVERIFY2(timer.elapsed() < 5000, "an unreachable credential store must fail fast");
    // With no bus, the store must report that its last call never reached a credential store.
    QVERIFY(!store->lastCallReachedStore());

    // Signed in for this run...
    QCOMPARE(context.state().userLogin()->apiKey, std::optional<QString>(QStringLiteral("api-offline-1")));
    // Loading again in the same context still yields the token, so the secrets are kept for the
    // run.
    TestApp::await(Config::loadUserSignedIn(context));
    QCOMPARE(context.state().userLogin()->token, std::optional<QString>(QStringLiteral("tok-offline-1")));
    // ...and nothing secret anywhere on disk, nor in the next run.
    QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    // Every file under the temporary folder, subfolders included, is scanned, not only the
    // settings file.
    while (files.hasNext()) {
        QFile f(files.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(!text.contains("api-offline-1"));
        QVERIFY(!text.contains("tok-offline-1"));
    }
    // A new registry and a new store object stand for the next run, with nothing carried over in
    // memory.
    PluginRegistry nextRegistry;
    nextRegistry.registerService(QStringLiteral("preferences"),
                                 std::make_shared<QSettingsPreferences>(dir.filePath(QStringLiteral("s.ini"))));
    nextRegistry.registerService(QStringLiteral("secure_store"), std::make_shared<KeychainSecureStore>(QStringLiteral("QuelmarOffline")));
    AppContext next(nextRegistry);
    TestApp::await(Config::loadUserSignedIn(next));
    // The login itself loads from the settings file, yet both secrets are empty.
    QVERIFY(next.state().userLogin());
    QVERIFY(!next.state().userLogin()->apiKey);
    QVERIFY(!next.state().userLogin()->token);
}

// A custom main instead of QTEST_MAIN, so the bus address is changed before the application object
// exists.
int main(int argc, char **argv)
{
    // No session bus: QtKeychain finds no Secret Service and fails at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quelmar-test-bus");
    QCoreApplication app(argc, argv);
    SecureStoreOfflineTest test;
    // qExec returns the number of failed tests, which becomes the exit status.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_secure_store_offline.moc"
