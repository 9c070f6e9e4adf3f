// The stored Wi-Fi sign-in against a real settings file.
#include "refusing_preferences.h"
#include "test_app.h"

#include "config/settings_not_saved.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_api_service.h"
#include "platform/platform_exception.h"
#include "plugins/qsettings_preferences.h"
#include "providers/app_state.h"
#include "providers/wifi/order_cart_provider.h"

#include <QRegularExpression>
#include <QtTest>

#include <qcoro/qcorotimer.h>

#include <chrono>

using namespace quelmar;

namespace {

/** The real settings file, answering on a later turn of the event loop as an asynchronous store does. */
class DeferredPreferences : public QSettingsPreferences
{
public:
    using QSettingsPreferences::QSettingsPreferences;

    // Each read first waits a millisecond on the event loop and only then reads the settings file.
    // The answer therefore arrives on a later turn, and a second caller can start before the first
    // caller has its value.
    QCoro::Task<QVariant> value(QString key) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return co_await QSettingsPreferences::value(std::move(key));
    }
    // Writes are delayed the same way, so a value set by one caller reaches the file only on a
    // later turn. Together with the delayed read, this opens the window in which two first calls
    // can interleave.
    QCoro::Task<> setValue(QString key, QVariant value) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_await QSettingsPreferences::setValue(std::move(key), std::move(value));
    }
};

// Awaits a task that yields a QString and puts its result into *out. A test can then start several
// tasks without awaiting them one by one, and poll until every optional is filled. out must
// outlive the task.
QCoro::Task<> collect(QCoro::Task<QString> task, std::optional<QString> *out)
{
    *out = co_await std::move(task);
}

} // namespace

// Each slot builds its own TestApp, so what one case stores or sets in state does not carry over
// to the next. Most checks read the settings back through app.stored, so they test what was
// written, not only what the state holds.
class WifiConfigTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appModeLoadsOnlyAnExactName_data();
    void appModeLoadsOnlyAnExactName();
    void setAppModeStoresAndRemoves();
    void setServerUrlNormalisesStoresAndBinds_data();
    void setServerUrlNormalisesStoresAndBinds();
    void blankServerUrlRemovesTheKeyAndKeepsTheBinding();
    void storedEmptyServerUrlBindsNothing();
    void userSecretsNeverReachTheSettingsFile();
    void providerIsSetAfterTheWrite();
    void failedSecretWriteStoresNoUser_data();
    void failedSecretWriteStoresNoUser();
    void secretsAreReadOnlyForTheirOwnUser_data();
    void secretsAreReadOnlyForTheirOwnUser();
    void deviceIdIsMadeOnceFromSecureRandom();
    void racingFirstCallsGetOneDeviceId();
    void aDeviceIdTheSettingsCannotTakeIsNeverUsed();
    void signOutKeepsModeAndAddressAndEmptiesCarts();
    void aFailedSignOutLeavesNoWarehouseToTheNextUser_data();
    void aFailedSignOutLeavesNoWarehouseToTheNextUser();
};

// Only the exact lowercase names "wifi" and "cloud" load as a mode. Upper case, mixed case,
// another word or an empty string all load no mode, shown as an empty name.
void WifiConfigTest::appModeLoadsOnlyAnExactName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("mode");
    QTest::newRow("wifi") << "wifi" << "wifi";
    QTest::newRow("cloud") << "cloud" << "cloud";
    QTest::newRow("upper case") << "WIFI" << "";
    QTest::newRow("mixed case") << "Cloud" << "";
    QTest::newRow("no mode name") << "lan" << "";
    QTest::newRow("empty") << "" << "";
}

void WifiConfigTest::appModeLoadsOnlyAnExactName()
{
    QFETCH(QString, stored);
    QFETCH(QString, mode);
    // The raw string is stored directly instead of going through setAppMode, so the row checks
    // only how loadAppMode parses what it finds.
    TestApp app;
    app.store(WifiConfig::appModeKey, stored);
    TestApp::await(WifiConfig::loadAppMode(app.context()));
    QCOMPARE(app.state().appModeNameOrEmpty(), mode);
}

void WifiConfigTest::setAppModeStoresAndRemoves()
{
    TestApp app;
    // Setting a mode writes its lowercase name and updates the state. Setting nullopt removes the
    // key outright, which reads back as an invalid QVariant rather than an empty string, and
    // clears the mode in state.
    TestApp::await(WifiConfig::setAppMode(app.context(), AppMode::cloud));
    QCOMPARE(app.stored(WifiConfig::appModeKey).toString(), QStringLiteral("cloud"));
    QCOMPARE(app.state().appMode(), std::optional<AppMode>(AppMode::cloud));
    TestApp::await(WifiConfig::setAppMode(app.context(), std::nullopt));
    QVERIFY(!app.stored(WifiConfig::appModeKey).isValid());
    QVERIFY(!app.state().appMode());
}

void WifiConfigTest::setServerUrlNormalisesStoresAndBinds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks and no slash") << "  http://192.168.1.20:8080/api  " << "http://192.168.1.20:8080/api/";
    QTest::newRow("already ending in slash") << "http://192.168.1.20:8080/" << "http://192.168.1.20:8080/";
    QTest::newRow("tab and newline") << "\thttps://shop.local\n" << "https://shop.local/";
}

void WifiConfigTest::setServerUrlNormalisesStoresAndBinds()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestApp app;
    // The same normalised string must appear in all three places: the settings key, the Wi-Fi API
    // client's base URL and the app state.
    TestApp::await(WifiConfig::setServerUrl(app.context(), typed));
    QCOMPARE(app.stored(WifiConfig::serverUrlKey).toString(), stored);
    QCOMPARE(app.context().wifiApi().baseUrl(), stored);
    QCOMPARE(app.state().wifiServerUrl(), std::optional<QString>(stored));
}

void WifiConfigTest::blankServerUrlRemovesTheKeyAndKeepsTheBinding()
{
    TestApp app;
    TestApp::await(WifiConfig::setServerUrl(app.context(), QStringLiteral("http://10.0.0.5/")));
    // A blank address removes the key and sets the state to an empty string, not to nullopt. The
    // API client keeps the base URL bound by the first call.
    TestApp::await(WifiConfig::setServerUrl(app.context(), QStringLiteral("   ")));
    QVERIFY(!app.stored(WifiConfig::serverUrlKey).isValid());
    QCOMPARE(app.context().wifiApi().baseUrl(), QStringLiteral("http://10.0.0.5/"));
    QCOMPARE(app.state().wifiServerUrl(), std::optional<QString>(QString()));
}

void WifiConfigTest::storedEmptyServerUrlBindsNothing()
{
    TestApp app;
    // A stored empty string loads as an empty address in state and leaves the API client unbound,
    // so an empty value never becomes a base URL.
    app.store(WifiConfig::serverUrlKey, QString());
    TestApp::await(WifiConfig::loadServerUrl(app.context()));
    QCOMPARE(app.state().wifiServerUrl(), std::optional<QString>(QString()));
    QVERIFY(!app.context().wifiApi().isBound());
}

void WifiConfigTest::userSecretsNeverReachTheSettingsFile()
{
    TestApp app;
    WifiUserModel user = WifiUserModel::fromJson(parseJson(QByteArrayLiteral(
        R"({"UserCode":"U01","FirstName":"สมชาย","LastName":"ใจดี","Password":"pw-9f2c","UserGroupCode":"01",
            "UserGroupName":"ผู้ดูแล","APIKey":"key-7a1e","LineNotifyToken":"line-55d0","LineBotUserId":"bot-1"})")));
    // The record carries a password, an API key and a notify token next to ordinary profile
    // fields.
    TestApp::await(WifiConfig::setUser(app.context(), user));

    // The whole raw settings file is searched, not only the user key. Neither a secret value nor
    // the name of a secret field may appear anywhere in it.
    const QByteArray file = app.settingsFileText();
    for (const char *secret : {"pw-9f2c", "key-7a1e", "line-55d0", "Password", "APIKey", "LineNotifyToken"})
        QVERIFY2(!file.contains(secret), secret);
    // The stored user JSON keeps only the non-secret fields; Password, APIKey and LineNotifyToken
    // are dropped.
    const Json stored = parseJson(app.stored(WifiConfig::userKey).toString());
    QCOMPARE(dumpJson(stored),
             QByteArray(R"({"UserCode":"U01","FirstName":"สมชาย","LastName":"ใจดี","UserGroupCode":"01",)"
                        R"("UserGroupName":"ผู้ดูแล","LineBotUserId":"bot-1"})"));
    // Each secret is marked as this user's (of this PC address, none stored here).
    const SecretOwner owner{QString(), QStringLiteral("U01")};
    // Looking up with the owner that setUser recorded returns each secret.
    // secretsAreReadOnlyForTheirOwnUser covers lookups under another owner.
    QCOMPARE(app.secrets().secretOf(WifiConfig::userApiKeyEntry, owner), std::optional<QString>(QStringLiteral("key-7a1e")));
    QCOMPARE(app.secrets().secretOf(WifiConfig::userLineTokenEntry, owner), std::optional<QString>(QStringLiteral("line-55d0")));
    // The provider keeps the whole record it was given.
    QCOMPARE(app.state().wifiUser()->password, std::optional<QString>(QStringLiteral("pw-9f2c")));

    // A new run reads the secret fields back from the secure store; the password is gone.
    auto next = app.restartedApp();
    // next reads the same settings and secret store as app. The user therefore comes back from the
    // stored JSON, with the API key filled in from the secure store.
    TestApp::await(WifiConfig::loadUser(next->context()));
    QVERIFY(next->state().wifiUser());
    QCOMPARE(next->state().wifiUser()->apiKey, std::optional<QString>(QStringLiteral("key-7a1e")));
    // The password lived only in the first run's state, so a restart cannot recover it.
    QVERIFY(!next->state().wifiUser()->password);

    // Clearing the user removes the settings key and every secure-store entry, so no secret of a
    // signed-out user stays behind.
    TestApp::await(WifiConfig::setUser(app.context(), std::nullopt));
    QVERIFY(!app.stored(WifiConfig::userKey).isValid());
    QVERIFY(app.secrets().entries.isEmpty());
}

void WifiConfigTest::providerIsSetAfterTheWrite()
{
    TestApp app;
    QString storedWhenNotified;
    // The handler reads the settings at the moment of notification. The comparison below then
    // proves the JSON was already written when the state changed, so a listener never sees state
    // ahead of the file.
    QObject::connect(&app.state(), &AppState::wifiWarehouseChanged, &app.state(),
                     [&] { storedWhenNotified = app.stored(WifiConfig::warehouseKey).toString(); });
    // The code and name are serialised as WhouseCode and WhouseName.
    WifiWarehouseModel w{QStringLiteral("01"), QStringLiteral("หน้าร้าน")};
    TestApp::await(WifiConfig::setWarehouse(app.context(), w));
    QCOMPARE(storedWhenNotified, QStringLiteral(R"({"WhouseCode":"01","WhouseName":"หน้าร้าน"})"));
}

void WifiConfigTest::failedSecretWriteStoresNoUser_data()
{
    // In the second row, user U00 with two secrets is stored first. The failed sign-in must also
    // leave nothing of that earlier user.
    QTest::addColumn<bool>("signedInBefore");
    QTest::newRow("first login") << false;
    QTest::newRow("another user was stored") << true;
}

void WifiConfigTest::failedSecretWriteStoresNoUser()
{
    QFETCH(bool, signedInBefore);
    TestApp app;
    if (signedInBefore) {
        WifiUserModel earlier;
        earlier.userCode = QStringLiteral("U00");
        earlier.apiKey = QStringLiteral("old-key");
        earlier.lineNotifyToken = QStringLiteral("old-line");
        TestApp::await(WifiConfig::setUser(app.context(), earlier));
    }
    // From here every secure-store write fails. setUser reports this through a false result, not
    // an exception.
    app.secrets().failWrites = true;
    WifiUserModel user;
    user.userCode = QStringLiteral("U01");
    user.apiKey = QStringLiteral("k");
    QVERIFY(!TestApp::await(WifiConfig::setUser(app.context(), user)));
    // The state still holds the new user, key included, for the current run, even though nothing
    // of it was persisted.
    QCOMPARE(app.state().wifiUser()->apiKey, std::optional<QString>(QStringLiteral("k"))); // for this run
    // Nothing of either user is left: a next start finds no user rather than one without its key.
    QVERIFY(!app.stored(WifiConfig::userKey).isValid());
    // U00's earlier entries are gone as well, not only the ones U01 failed to write.
    QVERIFY(app.secrets().entries.isEmpty());
    auto next = app.restartedApp();
    TestApp::await(WifiConfig::loadUser(next->context()));
    QVERIFY(!next->state().wifiUser());
}

void WifiConfigTest::secretsAreReadOnlyForTheirOwnUser_data()
{
    QTest::addColumn<QString>("storedAddress"); // what a later run finds stored
    QTest::addColumn<QString>("storedUser");
    QTest::addColumn<bool>("own");
    QTest::newRow("the user who signed in") << "http://10.0.0.5:8080/" << "U01" << true;
    QTest::newRow("another user of the same PC") << "http://10.0.0.5:8080/" << "U02" << false;
    QTest::newRow("the same user code of another PC") << "http://10.0.0.9:8080/" << "U01" << false;
}

void WifiConfigTest::secretsAreReadOnlyForTheirOwnUser()
{
    QFETCH(QString, storedAddress);
    QFETCH(QString, storedUser);
    QFETCH(bool, own);
    TestApp app;
    // The address is set before the user, so it becomes part of the owner recorded with the
    // secrets.
    TestApp::await(WifiConfig::setServerUrl(app.context(), QStringLiteral("http://10.0.0.5:8080/")));
    WifiUserModel user;
    user.userCode = QStringLiteral("U01");
    user.apiKey = QStringLiteral("key-u01");
    user.lineNotifyToken = QStringLiteral("line-u01");
    TestApp::await(WifiConfig::setUser(app.context(), user));
    // A run whose secrets could not be written stored another sign-in beside them.
    app.store(WifiConfig::serverUrlKey, storedAddress);
    // The stored JSON holds only UserCode. Any API key or token the next run shows can therefore
    // come only from the secure store.
    app.store(WifiConfig::userKey, QStringLiteral(R"({"UserCode":"%1"})").arg(storedUser));

    auto next = app.restartedApp();
    // loadServerUrl runs first, so the stored address is in place when loadUser checks whose
    // secrets they are.
    TestApp::await(WifiConfig::loadServerUrl(next->context()));
    TestApp::await(WifiConfig::loadUser(next->context()));
    QCOMPARE(next->state().wifiUser()->userCode, std::optional<QString>(storedUser));
    QCOMPARE(next->state().wifiUser()->apiKey, own ? std::optional<QString>(QStringLiteral("key-u01")) : std::nullopt);
    QCOMPARE(next->state().wifiUser()->lineNotifyToken, own ? std::optional<QString>(QStringLiteral("line-u01")) : std::nullopt);
    // When the stored sign-in is not the owner, loading also deletes the secrets, leaving the
    // store empty. For the owner they stay.
    QCOMPARE(app.secrets().entries.isEmpty(), !own);
}

void WifiConfigTest::deviceIdIsMadeOnceFromSecureRandom()
{
    TestApp app;
    // An empty stored identifier counts as none, so a new one is made. It is "flt-" followed by 16
    // lowercase hex digits, written to the settings and returned unchanged by the next call.
    app.store(WifiConfig::deviceIdKey, QString());
    const QString id = TestApp::await(WifiConfig::getDeviceId(app.context()));
    QVERIFY2(QRegularExpression(QStringLiteral("^flt-[0-9a-f]{16}$")).match(id).hasMatch(), qPrintable(id));
    QCOMPARE(app.stored(WifiConfig::deviceIdKey).toString(), id);
    QCOMPARE(TestApp::await(WifiConfig::getDeviceId(app.context())), id);
    // Two direct calls differing shows that each one draws fresh randomness rather than reusing a
    // value.
    QVERIFY(WifiConfig::makeDeviceId() != WifiConfig::makeDeviceId());
}

void WifiConfigTest::racingFirstCallsGetOneDeviceId()
{
    TestApp app;
    // The delayed store replaces the usual one, so the two calls below overlap across event-loop
    // turns instead of running one after the other.
    app.registry().registerService(QStringLiteral("preferences"),
                                   std::make_shared<DeferredPreferences>(app.settingsPath()));
    // An order and a query of today's orders both ask before any identifier is stored.
    std::optional<QString> first;
    std::optional<QString> second;
    // Both tasks start before either is awaited, so each call's first look at the settings can
    // come before the other call has stored anything.
    auto a = collect(WifiConfig::getDeviceId(app.context()), &first);
    auto b = collect(WifiConfig::getDeviceId(app.context()), &second);
    // QTRY_VERIFY spins the event loop until both results arrive, or fails after QtTest's default
    // timeout.
    QTRY_VERIFY(first && second);
    // Both callers must get the same identifier, and it must be the stored one. Otherwise an order
    // could be sent under an id that a later start would not find.
    QCOMPARE(*second, *first);
    QCOMPARE(app.stored(WifiConfig::deviceIdKey).toString(), *first);
    QCOMPARE(TestApp::await(WifiConfig::getDeviceId(app.context())), *first);
}

// A full disk or a read-only home, on the real settings file: orders under an identifier the next
// start does not know would no longer be listed.
void WifiConfigTest::aDeviceIdTheSettingsCannotTakeIsNeverUsed()
{
    TestApp app;
    QTemporaryDir dir;
    // The path lies inside dir, which stays in scope for the whole test, so the path stays valid
    // until the final read.
    const QString path = unwritableSettingsPath(dir);
    app.registry().registerService(QStringLiteral("preferences"), std::make_shared<QSettingsPreferences>(path));

    // Each attempt throws SettingsNotSaved. Because the second attempt fails too, the first one
    // kept no unsaved identifier to hand out later.
    for (int attempt = 0; attempt < 2; ++attempt)
        QVERIFY_THROWS_EXCEPTION(SettingsNotSaved, TestApp::await(WifiConfig::getDeviceId(app.context())));

    // With room again the identifier is made, stored and kept.
    unblockSettingsPath(path);
    const QString id = TestApp::await(WifiConfig::getDeviceId(app.context()));
    QCOMPARE(TestApp::await(WifiConfig::getDeviceId(app.context())), id);
    // The file is read raw to prove that the identifier reached disk as the only entry under the
    // General group, key saleorder_device_id.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[General]\nsaleorder_device_id=") + id.toLatin1() + QByteArray("\n"));
}

namespace {
/** The app's own settings file, except that removing one key fails as a full or read-only disk does. */
class PreferencesFailingRemoval : public QSettingsPreferences
{
public:
    PreferencesFailingRemoval(const QString &iniPath, QString failingKey)
        : QSettingsPreferences(iniPath), m_failingKey(std::move(failingKey))
    {
    }
    // remove is not a coroutine, so the throw comes straight out of the call, before any task
    // exists. Removing any other key goes through to the real file.
    QCoro::Task<> remove(QString key) override
    {
        if (key == m_failingKey)
            throw PlatformException(QStringLiteral("write_failed"), QStringLiteral("the settings file cannot be written"));
        return QSettingsPreferences::remove(std::move(key));
    }

private:
    QString m_failingKey;
};
} // namespace

void WifiConfigTest::aFailedSignOutLeavesNoWarehouseToTheNextUser_data()
{
    // Each row names the one key whose removal fails during signOut: the warehouse or the user.
    QTest::addColumn<QString>("failingKey");
    QTest::newRow("the warehouse cannot be removed") << QString(WifiConfig::warehouseKey);
    QTest::newRow("the user cannot be removed") << QString(WifiConfig::userKey);
}

// A warehouse left stored without its user would open the next user's main page on it.
void WifiConfigTest::aFailedSignOutLeavesNoWarehouseToTheNextUser()
{
    QFETCH(QString, failingKey);
    TestApp app;
    TestApp::await(WifiConfig::setServerUrl(app.context(), QStringLiteral("http://192.168.1.20:8080")));
    WifiUserModel user;
    user.userCode = QStringLiteral("U01");
    TestApp::await(WifiConfig::setUser(app.context(), user));
    TestApp::await(WifiConfig::setWarehouse(app.context(), WifiWarehouseModel{QStringLiteral("01"), {}}));
    // The failing store is registered only after setup, so the earlier writes of address, user and
    // warehouse go through the normal store.
    app.registry().registerService(QStringLiteral("preferences"),
                                   std::make_shared<PreferencesFailingRemoval>(app.settingsPath(), failingKey));

    // signOut lets the store's PlatformException reach its caller.
    QVERIFY_THROWS_EXCEPTION(PlatformException, TestApp::await(WifiConfig::signOut(app.context())));
    // Depending on which removal failed, either key may remain. The only rule checked is that a
    // warehouse never stays stored without its user.
    if (app.stored(WifiConfig::warehouseKey).isValid())
        QVERIFY2(app.stored(WifiConfig::userKey).isValid(), "the warehouse outlived its user");
    // Whatever the store kept, the run is signed out.
    QVERIFY(!app.state().wifiUser());
    QVERIFY(!app.state().wifiWarehouse());
}

void WifiConfigTest::signOutKeepsModeAndAddressAndEmptiesCarts()
{
    TestApp app;
    TestApp::await(WifiConfig::setAppMode(app.context(), AppMode::wifi));
    TestApp::await(WifiConfig::setServerUrl(app.context(), QStringLiteral("http://192.168.1.20:8080")));
    WifiUserModel user;
    user.userCode = QStringLiteral("U01");
    TestApp::await(WifiConfig::setUser(app.context(), user));
    TestApp::await(WifiConfig::setWarehouse(app.context(), WifiWarehouseModel{QStringLiteral("01"), {}}));
    // The spies are attached before signOut, so each one counts only the clearing.
    QSignalSpy saleCleared(app.state().orderCart(QStringLiteral("SALE")), &OrderCartNotifier::changed);
    QSignalSpy receiveCleared(app.state().orderCart(QStringLiteral("RECEIVE")), &OrderCartNotifier::changed);

    TestApp::await(WifiConfig::signOut(app.context()));
    QCOMPARE(app.stored(WifiConfig::appModeKey).toString(), QStringLiteral("wifi"));
    // The address keeps the trailing slash that setServerUrl added when it was stored.
    QCOMPARE(app.stored(WifiConfig::serverUrlKey).toString(), QStringLiteral("http://192.168.1.20:8080/"));
    QVERIFY(!app.stored(WifiConfig::userKey).isValid());
    QVERIFY(!app.stored(WifiConfig::warehouseKey).isValid());
    QVERIFY(!app.state().wifiUser());
    QVERIFY(!app.state().wifiWarehouse());
    QVERIFY(app.state().orderCart(QStringLiteral("SALE"))->isEmpty());
    QVERIFY(app.state().orderCart(QStringLiteral("RECEIVE"))->isEmpty());
    // Each cart must change exactly once, so signOut clears each one a single time.
    QCOMPARE(saleCleared.count(), 1);
    QCOMPARE(receiveCleared.count(), 1);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(WifiConfigTest)
#include "tst_wifi_config.moc"
