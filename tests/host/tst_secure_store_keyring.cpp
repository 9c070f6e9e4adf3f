// The real Secret Service through QtKeychain, in a private D-Bus session (see scripts/with-keyring).
#include "test_app.h"

#include "config/config.h"
#include "plugins/keychain_secure_store.h"
#include "plugins/qsettings_preferences.h"
#include "providers/app_state.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace quelmar;

// Each test fails, rather than skips, when no Secret Service is reachable.
class SecureStoreKeyringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesReadsAndRemoves();
    void cloudUserRoundTripsThroughTheKeyring();
};

void SecureStoreKeyringTest::writesReadsAndRemoves()
{
    KeychainSecureStore store(QStringLiteral("QuelmarTest"));
    QElapsedTimer timer;
    // The timer covers only the first write; its duration is logged, not checked.
    timer.start();
    // The value holds a non-ASCII character, so the reads below also check that text comes back
    // unchanged.
    TestApp::await(store.write(QStringLiteral("userLogin.Token"), QStringLiteral("tok-ก-1")));
    // Checked right after the write, so a missing service fails here with a clear message rather
    // than at the comparisons.
    QVERIFY2(store.lastCallReachedStore(), "no Secret Service in this session");
    qInfo() << "keyring write took" << timer.elapsed() << "ms";
    QCOMPARE(TestApp::await(store.read(QStringLiteral("userLogin.Token"))), std::optional<QString>(QStringLiteral("tok-ก-1")));
    // A second store object (a new run) reads it from the keyring, not from memory.
    KeychainSecureStore again(QStringLiteral("QuelmarTest"));
    QCOMPARE(TestApp::await(again.read(QStringLiteral("userLogin.Token"))), std::optional<QString>(QStringLiteral("tok-ก-1")));
    // Removal goes through the first object and is checked through the second, so it must reach
    // the keyring.
    TestApp::await(store.remove(QStringLiteral("userLogin.Token")));
    QCOMPARE(TestApp::await(again.read(QStringLiteral("userLogin.Token"))), std::optional<QString>());
    // A key never written reads as an empty optional, the same as a removed one.
    QCOMPARE(TestApp::await(again.read(QStringLiteral("never.written"))), std::optional<QString>());
}

void SecureStoreKeyringTest::cloudUserRoundTripsThroughTheKeyring()
{
    // The settings file lives in a temporary folder, so each run starts with no stored
    // preferences.
    QTemporaryDir dir;
    PluginRegistry registry;
    registry.registerService(QStringLiteral("preferences"),
                             std::make_shared<QSettingsPreferences>(dir.filePath(QStringLiteral("s.ini"))));
    registry.registerService(QStringLiteral("secure_store"), std::make_shared<KeychainSecureStore>(QStringLiteral("QuelmarTest")));
    AppContext context(registry);
    ApiUserModel user;
    user.userCode = QStringLiteral("C01");
    user.apiKey = QStringLiteral("api-real-1");
    user.token = QStringLiteral("tok-real-1");
    TestApp::await(Config::setUserSignedIn(context, user));

    QFile file(dir.filePath(QStringLiteral("s.ini")));
    // Opening must succeed, so signing in wrote something to the settings file, yet neither secret
    // may appear in it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(!text.contains("api-real-1"));
    QVERIFY(!text.contains("tok-real-1"));

    // The second context shares the registry, and so the same store object, and must rebuild the
    // login from preferences plus secure store.
    AppContext next(registry);
    TestApp::await(Config::loadUserSignedIn(next));
    QCOMPARE(next.state().userLogin()->apiKey, std::optional<QString>(QStringLiteral("api-real-1")));
    QCOMPARE(next.state().userLogin()->token, std::optional<QString>(QStringLiteral("tok-real-1")));
    // Setting no user through the first context ends the test signed out.
    TestApp::await(Config::setUserSignedIn(context, std::nullopt));
}

QTEST_MAIN(SecureStoreKeyringTest)
#include "tst_secure_store_keyring.moc"
