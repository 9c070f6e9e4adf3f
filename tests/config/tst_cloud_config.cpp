// The stored cloud sign-in and the token binding, against a real settings file.
#include "test_app.h"

#include "config/config.h"
#include "network/api_service.h"
#include "platform/platform_exception.h"
#include "providers/app_state.h"

#include <QtTest>

using namespace quelmar;

namespace {
// Parses a full user record with a password, API key, LINE token and bot id, so the tests can
// search the settings file for each secret value; the group code "01" is the one the later
// isAdmin() check expects.
ApiUserModel signedInUser(const QString &token)
{
    ApiUserModel user = ApiUserModel::fromJson(parseJson(QByteArrayLiteral(
        R"({"UserCode":"C01","FirstName":"มาลี","LastName":"ดีงาม","Password":"pw-31aa","UserGroupCode":"01",
            "UserGroupName":"ผู้ดูแล","APIKey":"api-8c2d","LineNotifyToken":"line-0b7e","LineBotUserId":"bot-9"})")));
    // The JSON has no token field, so the sign-in token is set here; it is the value the secure
    // store must hold and the settings file must not.
    user.token = token;
    return user;
}
} // namespace

// Each slot builds its own TestApp. restartedApp() stands for the next start, reading what the
// first run left in the settings and the secret store, so each test checks both the running state
// and what a start finds.
class CloudConfigTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void absentRecordsLoadAsNone();
    void settingNoneRemovesTheKey();
    void userSecretsLiveOnlyInTheSecureStore();
    void signInIsBoundAtLoadAndSet();
    void refreshedTokenIsStoredButNotInTheProvider();
    void refreshedTokenAfterSignOutIsNotStored();
    void signOutKeepsTheCompanyRecord();
    void failedStoreLeavesNoOtherUsersSecretInUse_data();
    void failedStoreLeavesNoOtherUsersSecretInUse();
    void refreshForAnEarlierUserIsNotStored();
};

void CloudConfigTest::absentRecordsLoadAsNone()
{
    TestApp app;
    // The state starts with empty but present records, so the loads below must set them to none
    // rather than leave them as they were.
    app.state().setRegisterCompany(ApiCompanyModel{});
    app.state().setWarehouse(ApiWarehouseModel{});
    TestApp::await(Config::loadCompanyRegister(app.context()));
    TestApp::await(Config::loadUserSignedIn(app.context()));
    TestApp::await(Config::loadWarehouseActive(app.context()));
    QVERIFY(!app.state().registerCompany());
    QVERIFY(!app.state().userLogin());
    QVERIFY(!app.state().warehouse());
    // With nobody stored there is no token to send, yet a refresh callback is still in place, as
    // the later tests also expect after a sign-out.
    QVERIFY(!app.context().api().authToken());
    QVERIFY(app.context().api().onTokenRefreshed());
}

void CloudConfigTest::settingNoneRemovesTheKey()
{
    TestApp app;
    ApiCompanyModel company{QStringLiteral("shop@example.com"), 12, QStringLiteral("ร้านตัวอย่าง")};
    TestApp::await(Config::setCompanyRegister(app.context(), company));
    // The company id comes back as 12.0: the record is written as JSON with its number as a
    // double.
    QCOMPARE(app.stored(Config::companyKey).toString(),
             QStringLiteral(R"({"Email":"shop@example.com","CompanyId":12.0,"CompanyName":"ร้านตัวอย่าง"})"));
    TestApp::await(Config::setWarehouseActive(app.context(), ApiWarehouseModel{QStringLiteral("W1"), QStringLiteral("คลังหลัก")}));
    // Setting none deletes the key instead of writing a JSON null, which the next checks look for
    // in the stored value and in the raw file text.
    TestApp::await(Config::setWarehouseActive(app.context(), std::nullopt));
    QVERIFY(!app.stored(Config::warehouseKey).isValid());
    QVERIFY(!app.settingsFileText().contains("null"));
    auto next = app.restartedApp();
    TestApp::await(Config::loadCompanyRegister(next->context()));
    TestApp::await(Config::loadWarehouseActive(next->context()));
    // Only the company survives the restart; the warehouse, removed, loads as none.
    QCOMPARE(next->state().registerCompany(), std::optional<ApiCompanyModel>(company));
    QVERIFY(!next->state().warehouse());
}

void CloudConfigTest::userSecretsLiveOnlyInTheSecureStore()
{
    TestApp app;
    TestApp::await(Config::setUserSignedIn(app.context(), signedInUser(QStringLiteral("tok-e41f"))));
    const QByteArray file = app.settingsFileText();
    // Both the secret values and their key names are searched for, so a secret field written with
    // an empty value would also fail.
    for (const char *secret : {"pw-31aa", "api-8c2d", "line-0b7e", "tok-e41f", "Password", "APIKey", "Token"})
        QVERIFY2(!file.contains(secret), secret);
    // The stored record keeps only the non-secret fields, in this order.
    QCOMPARE(app.stored(Config::userKey).toString(),
             QStringLiteral(R"({"UserCode":"C01","FirstName":"มาลี","LastName":"ดีงาม","UserGroupCode":"01",)"
                            R"("UserGroupName":"ผู้ดูแล","LineBotUserId":"bot-9"})"));

    auto next = app.restartedApp();
    TestApp::await(Config::loadUserSignedIn(next->context()));
    const auto &user = next->state().userLogin();
    QVERIFY(user);
    QCOMPARE(user->apiKey, std::optional<QString>(QStringLiteral("api-8c2d")));
    QCOMPARE(user->lineNotifyToken, std::optional<QString>(QStringLiteral("line-0b7e")));
    QCOMPARE(user->token, std::optional<QString>(QStringLiteral("tok-e41f")));
    // The password comes back nowhere: only the API key, LINE token and token are restored after a
    // start, from the secure store.
    QVERIFY(!user->password);
    QVERIFY(user->isAdmin());

    // Signing out on the first run removes the settings record and leaves the secure store with no
    // entries at all.
    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    QVERIFY(!app.stored(Config::userKey).isValid());
    QVERIFY(app.secrets().entries.isEmpty());
}

void CloudConfigTest::signInIsBoundAtLoadAndSet()
{
    TestApp app;
    const ApiService &api = app.context().api();
    TestApp::await(Config::setCompanyRegister(app.context(), ApiCompanyModel{QStringLiteral("shop@example.com"), 3, {}}));
    // The API's e-mail follows the company record only while a user is signed in; with a company
    // but no user it stays empty.
    QCOMPARE(api.email(), QString()); // nobody signed in: nothing to sign with
    TestApp::await(Config::setUserSignedIn(app.context(), signedInUser(QStringLiteral("tok-1"))));
    QCOMPARE(api.authToken(), std::optional<QString>(QStringLiteral("tok-1")));
    QCOMPARE(api.email(), QStringLiteral("shop@example.com"));
    QCOMPARE(api.apiKey(), QStringLiteral("api-8c2d"));
    // Another company e-mail reaches the calls of the user signed in.
    TestApp::await(Config::setCompanyRegister(app.context(), ApiCompanyModel{QStringLiteral("branch@example.com"), 4, {}}));
    QCOMPARE(api.email(), QStringLiteral("branch@example.com"));

    // The secrets were the user's of the first company: the next start takes none of them for
    // the stored user of another company.
    auto next = app.restartedApp();
    TestApp::await(Config::loadCompanyRegister(next->context()));
    TestApp::await(Config::loadUserSignedIn(next->context()));
    QCOMPARE(next->context().api().email(), QStringLiteral("branch@example.com"));
    // The secrets were filed under the first company's e-mail, so after the company changed they
    // do not match the stored user: the start has the new e-mail but no key and no token.
    QCOMPARE(next->context().api().apiKey(), QString());
    QVERIFY(!next->context().api().authToken());

    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    QVERIFY(!api.authToken());
    QCOMPARE(api.email(), QString());
    QCOMPARE(api.apiKey(), QString());
    // Sign-out clears all three sign-in values but leaves a refresh callback installed.
    QVERIFY(api.onTokenRefreshed());
}

void CloudConfigTest::refreshedTokenIsStoredButNotInTheProvider()
{
    TestApp app;
    TestApp::await(Config::setUserSignedIn(app.context(), signedInUser(QStringLiteral("old-token"))));
    app.context().api().onTokenRefreshed()(QStringLiteral("new-token"));
    // No company is registered, so the owner's e-mail part is empty and only the user code C01
    // names the entry; QTRY allows for the write landing after the callback returns.
    QTRY_COMPARE(app.secrets().secretOf(Config::tokenEntry, {QString(), QStringLiteral("C01")}),
                 std::optional<QString>(QStringLiteral("new-token")));
    // The refresh does not reach the provider: its user record still holds the token of the
    // sign-in.
    QCOMPARE(app.state().userLogin()->token, std::optional<QString>(QStringLiteral("old-token")));
    QVERIFY(!app.settingsFileText().contains("new-token"));

    auto next = app.restartedApp();
    TestApp::await(Config::loadUserSignedIn(next->context()));
    QCOMPARE(next->context().api().authToken(), std::optional<QString>(QStringLiteral("new-token")));
}

void CloudConfigTest::refreshedTokenAfterSignOutIsNotStored()
{
    TestApp app;
    TestApp::await(Config::setUserSignedIn(app.context(), signedInUser(QStringLiteral("old-token"))));
    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    app.context().api().onTokenRefreshed()(QStringLiteral("late-token"));
    // The settle gives any write the late callback might have queued time to land before checking
    // that none did.
    TestApp::settle(20);
    QVERIFY(!app.secrets().entries.contains(Config::tokenEntry));
}

void CloudConfigTest::signOutKeepsTheCompanyRecord()
{
    TestApp app;
    TestApp::await(Config::setCompanyRegister(app.context(), ApiCompanyModel{QStringLiteral("shop@example.com"), 3, {}}));
    TestApp::await(Config::setUserSignedIn(app.context(), signedInUser(QStringLiteral("t"))));
    TestApp::await(Config::setWarehouseActive(app.context(), ApiWarehouseModel{QStringLiteral("W1"), {}}));
    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    TestApp::await(Config::setWarehouseActive(app.context(), std::nullopt));
    QVERIFY(app.stored(Config::companyKey).isValid());
    QCOMPARE(app.state().registerCompany()->email, std::optional<QString>(QStringLiteral("shop@example.com")));
}

void CloudConfigTest::failedStoreLeavesNoOtherUsersSecretInUse_data()
{
    QTest::addColumn<bool>("writesFail");
    QTest::addColumn<bool>("removalsFail");
    QTest::addColumn<bool>("staffStored"); // whether staff's sign-in lasts to the next start

    // With writes refused, staff's sign-in is not stored, so the next start finds nobody; with
    // only removals refused, staff's record is written and a start finds staff.
    QTest::newRow("writes refused") << true << false << false;
    QTest::newRow("removals refused") << false << true << true;
    QTest::newRow("writes and removals refused") << true << true << false;
}

// Each row refuses some store operations from the sign-out on, then lets them work again before
// the restart.
void CloudConfigTest::failedStoreLeavesNoOtherUsersSecretInUse()
{
    QFETCH(bool, writesFail);
    QFETCH(bool, removalsFail);
    QFETCH(bool, staffStored);
    TestApp app;
    const ApiService &api = app.context().api();
    TestApp::await(Config::setCompanyRegister(app.context(), ApiCompanyModel{QStringLiteral("shop@example.com"), 3, {}}));
    TestApp::await(Config::setUserSignedIn(app.context(), signedInUser(QStringLiteral("tok-admin"))));
    // The administrator's secrets are filed under the company e-mail and user code C01; the final
    // loop looks them up under this owner.
    const SecretOwner admin{QStringLiteral("shop@example.com"), QStringLiteral("C01")};

    app.secrets().failWrites = writesFail;
    app.secrets().failRemovals = removalsFail;
    // Sign-out goes through whatever the store keeps: what it keeps is nobody's.
    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    // Whatever the store refused, the run itself is signed out.
    QVERIFY(!app.state().userLogin());
    ApiUserModel staff;
    staff.userCode = QStringLiteral("S02");
    staff.apiKey = QStringLiteral("api-staff");
    staff.token = QStringLiteral("tok-staff");
    // Staff works for the run whatever the store kept of the sign-in.
    TestApp::await(Config::setUserSignedIn(app.context(), staff));
    QCOMPARE(app.state().userLogin()->userCode, std::optional<QString>(QStringLiteral("S02")));
    QCOMPARE(api.apiKey(), QStringLiteral("api-staff"));
    QCOMPARE(api.authToken(), std::optional<QString>(QStringLiteral("tok-staff")));

    // The next start, with the store working again, takes nothing of the administrator's.
    app.secrets().failWrites = false;
    app.secrets().failRemovals = false;
    auto next = app.restartedApp();
    TestApp::await(Config::loadCompanyRegister(next->context()));
    TestApp::await(Config::loadUserSignedIn(next->context()));
    // staffStored decides whether the restart finds staff at all; in every row the key in use is
    // staff's or none, never the administrator's.
    QCOMPARE(next->state().userLogin().has_value(), staffStored);
    if (staffStored) {
        QCOMPARE(next->state().userLogin()->apiKey, std::optional<QString>(QStringLiteral("api-staff")));
        QVERIFY(!next->state().userLogin()->lineNotifyToken); // the administrator's was left behind
    }
    QCOMPARE(next->context().api().apiKey(), staffStored ? QStringLiteral("api-staff") : QString());
    if (staffStored) {
        // Met at the load, what was left of the administrator's is removed.
        for (const QString &entry : {Config::apiKeyEntry, Config::lineTokenEntry, Config::tokenEntry})
            QVERIFY2(!app.secrets().secretOf(entry, admin), qPrintable(entry));
    }
}

void CloudConfigTest::refreshForAnEarlierUserIsNotStored()
{
    TestApp app;
    TestApp::await(Config::setUserSignedIn(app.context(), signedInUser(QStringLiteral("tok-admin"))));
    // The callback is copied while the administrator is signed in, standing for a refresh already
    // on its way when the user changes.
    const ApiService::TokenCallback adminsRefresh = app.context().api().onTokenRefreshed();
    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    ApiUserModel staff;
    staff.userCode = QStringLiteral("S02");
    staff.apiKey = QStringLiteral("api-staff");
    staff.token = QStringLiteral("tok-staff");
    TestApp::await(Config::setUserSignedIn(app.context(), staff));

    // A refresh of the administrator's sign-in reaching the store after the change of user.
    adminsRefresh(QStringLiteral("tok-admin-2"));
    // The settle lets a write from the stale refresh finish, if one was queued; the staff entry,
    // filed with an empty e-mail since no company is set, must still hold staff's own token.
    TestApp::settle(50);
    QCOMPARE(app.secrets().secretOf(Config::tokenEntry, {QString(), QStringLiteral("S02")}),
             std::optional<QString>(QStringLiteral("tok-staff")));
    // Staff's own refresh is stored.
    app.context().api().onTokenRefreshed()(QStringLiteral("tok-staff-2"));
    // A callback taken after the change belongs to staff, so its token replaces the entry.
    QTRY_COMPARE(app.secrets().secretOf(Config::tokenEntry, {QString(), QStringLiteral("S02")}),
                 std::optional<QString>(QStringLiteral("tok-staff-2")));
}

// Runs without a GUI application, since none of these tests shows a window.
QTEST_GUILESS_MAIN(CloudConfigTest)
#include "tst_cloud_config.moc"
