// The stored cloud sign-in and the token binding, against a real settings file.
#include "test_app.h"

#include "config/config.h"
#include "network/api_service.h"
#include "providers/app_state.h"

#include <QtTest>

using namespace quelmar;

namespace {
ApiUserModel signedInUser(const QString &token)
{
    ApiUserModel user = ApiUserModel::fromJson(parseJson(QByteArrayLiteral(
        R"({"UserCode":"C01","FirstName":"มาลี","LastName":"ดีงาม","Password":"pw-31aa","UserGroupCode":"01",
            "UserGroupName":"ผู้ดูแล","APIKey":"api-8c2d","LineNotifyToken":"line-0b7e","LineBotUserId":"bot-9"})")));
    user.token = token;
    return user;
}
} // namespace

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
};

void CloudConfigTest::absentRecordsLoadAsNone()
{
    TestApp app;
    app.state().setRegisterCompany(ApiCompanyModel{});
    app.state().setWarehouse(ApiWarehouseModel{});
    TestApp::await(Config::loadCompanyRegister(app.context()));
    TestApp::await(Config::loadUserSignedIn(app.context()));
    TestApp::await(Config::loadWarehouseActive(app.context()));
    QVERIFY(!app.state().registerCompany());
    QVERIFY(!app.state().userLogin());
    QVERIFY(!app.state().warehouse());
    QVERIFY(!app.context().api().authToken());
    QVERIFY(app.context().api().onTokenRefreshed());
}

void CloudConfigTest::settingNoneRemovesTheKey()
{
    TestApp app;
    ApiCompanyModel company{QStringLiteral("shop@example.com"), 12, QStringLiteral("ร้านตัวอย่าง")};
    TestApp::await(Config::setCompanyRegister(app.context(), company));
    QCOMPARE(app.stored(Config::companyKey).toString(),
             QStringLiteral(R"({"Email":"shop@example.com","CompanyId":12.0,"CompanyName":"ร้านตัวอย่าง"})"));
    TestApp::await(Config::setWarehouseActive(app.context(), ApiWarehouseModel{QStringLiteral("W1"), QStringLiteral("คลังหลัก")}));
    TestApp::await(Config::setWarehouseActive(app.context(), std::nullopt));
    QVERIFY(!app.stored(Config::warehouseKey).isValid());
    QVERIFY(!app.settingsFileText().contains("null"));
    auto next = app.restartedApp();
    TestApp::await(Config::loadCompanyRegister(next->context()));
    TestApp::await(Config::loadWarehouseActive(next->context()));
    QCOMPARE(next->state().registerCompany(), std::optional<ApiCompanyModel>(company));
    QVERIFY(!next->state().warehouse());
}

void CloudConfigTest::userSecretsLiveOnlyInTheSecureStore()
{
    TestApp app;
    TestApp::await(Config::setUserSignedIn(app.context(), signedInUser(QStringLiteral("tok-e41f"))));
    const QByteArray file = app.settingsFileText();
    for (const char *secret : {"pw-31aa", "api-8c2d", "line-0b7e", "tok-e41f", "Password", "APIKey", "Token"})
        QVERIFY2(!file.contains(secret), secret);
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
    QVERIFY(!user->password);
    QVERIFY(user->isAdmin());

    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    QVERIFY(!app.stored(Config::userKey).isValid());
    QVERIFY(app.secrets().entries.isEmpty());
}

void CloudConfigTest::signInIsBoundAtLoadAndSet()
{
    TestApp app;
    const ApiService &api = app.context().api();
    TestApp::await(Config::setCompanyRegister(app.context(), ApiCompanyModel{QStringLiteral("shop@example.com"), 3, {}}));
    QCOMPARE(api.email(), QString()); // nobody signed in: nothing to sign with
    TestApp::await(Config::setUserSignedIn(app.context(), signedInUser(QStringLiteral("tok-1"))));
    QCOMPARE(api.authToken(), std::optional<QString>(QStringLiteral("tok-1")));
    QCOMPARE(api.email(), QStringLiteral("shop@example.com"));
    QCOMPARE(api.apiKey(), QStringLiteral("api-8c2d"));
    // Another company e-mail reaches the calls of the user signed in.
    TestApp::await(Config::setCompanyRegister(app.context(), ApiCompanyModel{QStringLiteral("branch@example.com"), 4, {}}));
    QCOMPARE(api.email(), QStringLiteral("branch@example.com"));

    auto next = app.restartedApp();
    TestApp::await(Config::loadCompanyRegister(next->context()));
    TestApp::await(Config::loadUserSignedIn(next->context()));
    QCOMPARE(next->context().api().email(), QStringLiteral("branch@example.com"));
    QCOMPARE(next->context().api().apiKey(), QStringLiteral("api-8c2d"));
    QCOMPARE(next->context().api().authToken(), std::optional<QString>(QStringLiteral("tok-1")));

    TestApp::await(Config::setUserSignedIn(app.context(), std::nullopt));
    QVERIFY(!api.authToken());
    QCOMPARE(api.email(), QString());
    QCOMPARE(api.apiKey(), QString());
    QVERIFY(api.onTokenRefreshed());
}

void CloudConfigTest::refreshedTokenIsStoredButNotInTheProvider()
{
    TestApp app;
    TestApp::await(Config::setUserSignedIn(app.context(), signedInUser(QStringLiteral("old-token"))));
    app.context().api().onTokenRefreshed()(QStringLiteral("new-token"));
    QTRY_COMPARE(app.secrets().entries.value(Config::tokenEntry), QStringLiteral("new-token"));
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

QTEST_GUILESS_MAIN(CloudConfigTest)
#include "tst_cloud_config.moc"
