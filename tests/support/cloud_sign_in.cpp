/*
 * Puts a test run into a signed-in cloud state in two ways. signInCloud sets it in memory: the API
 * client's base URL and credentials, and the company, user and warehouse in the app state.
 * storeCloudSignIn writes the same account into settings through awaited config calls, for an app
 * started afterwards. CloudAccount turns its fields into the company and user models both paths
 * hand on, and showLoginPage binds the client the same way before showing a login page.
 */
#include "cloud_sign_in.h"

#include "config/config.h"
#include "config/wifi_config.h"
#include "fake_cloud_api.h"
#include "network/api_service.h"
#include "providers/app_state.h"
#include "screens/cloud/login_screen_state.h"
#include "test_app.h"

namespace quelmar {

ApiCompanyModel CloudAccount::company() const
{
    ApiCompanyModel company;
    company.email = email;
    company.companyName = companyName;
    return company;
}

ApiUserModel CloudAccount::user() const
{
    ApiUserModel user;
    user.userCode = userCode;
    user.apiKey = apiKey;
    user.userGroupCode = userGroup;
    return user;
}

void signInCloud(TestApp &app, const QString &baseUrl, const CloudAccount &account)
{
    ApiService &api = app.context().api();
    // A client that is already bound keeps its URL, and baseUrl is then ignored.
    if (!api.isBound())
        api.setBaseUrl(baseUrl);
    app.state().setRegisterCompany(account.company());
    app.state().setUserLogin(account.user());
    // What a sign-in hands the cloud client: every call goes with it.
    api.setCredentials(account.email, account.apiKey);
    // With no warehouse in the account, the state's warehouse is left as it was.
    if (account.warehouse)
        app.state().setWarehouse(*account.warehouse);
}

void signInCloud(TestApp &app, const FakeCloudApi &cloud, const CloudAccount &account)
{
    signInCloud(app, cloud.baseUrl(), account);
}

void storeCloudSignIn(TestApp &app, const QString &baseUrl, const CloudAccount &account)
{
    AppContext &context = app.context();
    // Each setting is awaited before the next, so all of them are stored by the time this returns.
    TestApp::await(WifiConfig::setAppMode(context, AppMode::cloud));
    app.store(QStringLiteral("cloud_api_endpoint"), baseUrl);
    TestApp::await(Config::setCompanyRegister(context, account.company()));
    TestApp::await(Config::setUserSignedIn(context, account.user()));
    if (account.warehouse)
        TestApp::await(Config::setWarehouseActive(context, *account.warehouse));
}

std::unique_ptr<LoginScreenState> showLoginPage(TestApp &app, const QString &baseUrl)
{
    if (!app.context().api().isBound())
        app.context().api().setBaseUrl(baseUrl);
    auto page = std::make_unique<LoginScreenState>();
    app.navigator().replaceAll(QStringLiteral("LoginScreen"));
    app.navigator().showState(page.get());
    page->attach(&app.context());
    return page;
}

} // namespace quelmar
