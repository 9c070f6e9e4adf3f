#include "config.h"

#include "app/app_context.h"
#include "config/store_access.h"
#include "network/api_service.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "providers/app_state.h"

#include <QDebug>
#include <QPointer>

#include <exception>

namespace quelmar {

namespace {

template<class Model>
QCoro::Task<std::optional<Model>> loadRecord(AppContext &context, QString key)
{
    const auto text = co_await preferencesOf(context).getString(key);
    if (!text)
        co_return std::nullopt;
    co_return Model::fromJson(parseJson(*text));
}

QString companyEmailOf(const AppContext &context)
{
    const auto &company = context.state().registerCompany();
    return company ? company->email.value_or(QString()) : QString();
}

const StoredSignIn &cloudSignIn()
{
    static const StoredSignIn signIn(Config::userKey, {Config::apiKeyEntry, Config::lineTokenEntry, Config::tokenEntry});
    return signIn;
}

} // namespace

QCoro::Task<> Config::loadCompanyRegister(AppContext &context)
{
    auto company = co_await loadRecord<ApiCompanyModel>(context, companyKey);
    context.state().setRegisterCompany(std::move(company));
}

QCoro::Task<> Config::loadUserSignedIn(AppContext &context)
{
    auto user = co_await loadRecord<ApiUserModel>(context, userKey);
    if (user) {
        // Only the stored user's own: a secret left by someone else reads as none (and so the login).
        const Secrets secrets = co_await cloudSignIn().readSecrets(context, secretOwnerOf(context, *user));
        user->apiKey = secrets.at(0);
        user->lineNotifyToken = secrets.at(1);
        user->token = secrets.at(2);
    }
    _bindAuthToken(context, user);
    context.state().setUserLogin(std::move(user));
}

QCoro::Task<> Config::loadWarehouseActive(AppContext &context)
{
    auto warehouse = co_await loadRecord<ApiWarehouseModel>(context, warehouseKey);
    context.state().setWarehouse(std::move(warehouse));
}

QCoro::Task<> Config::setCompanyRegister(AppContext &context, std::optional<ApiCompanyModel> company)
{
    if (company) {
        co_await storedOrForTheRun(preferencesOf(context).setString(companyKey, QString::fromUtf8(dumpJson(company->toJson()))),
                                   companyKey);
        context.state().setRegisterCompany(std::move(company));
    } else {
        context.state().setRegisterCompany(std::nullopt);
        co_await preferencesOf(context).remove(companyKey);
    }
    // A signed-in user's calls go out with the company's e-mail as it is now.
    if (const auto &user = context.state().userLogin())
        context.api().setCredentials(companyEmailOf(context), user->apiKey.value_or(QString()));
}

Json Config::storedUserJson(const ApiUserModel &user)
{
    Json stored = user.toJson();
    for (const char *secret : {"Password", "APIKey", "LineNotifyToken", "Token"})
        stored.erase(secret);
    return stored;
}

SecretOwner Config::secretOwnerOf(const AppContext &context, const ApiUserModel &user)
{
    return {companyEmailOf(context), user.userCode.value_or(QString())};
}

QCoro::Task<> Config::setUserSignedIn(AppContext &context, std::optional<ApiUserModel> user)
{
    // The next request carries the new sign-in before anything is stored: whatever the store
    // does below, the client holds no secret of the user before.
    _bindAuthToken(context, user);
    if (!user) {
        context.state().setUserLogin(std::nullopt);
        co_await cloudSignIn().remove(context);
        co_return;
    }
    const QString record = QString::fromUtf8(dumpJson(storedUserJson(*user)));
    const Secrets secrets{user->apiKey, user->lineNotifyToken, user->token};
    // A sign-in the store refuses leaves nothing of itself stored, and lasts for the run.
    co_await storedOrForTheRun(cloudSignIn().store(context, record, secretOwnerOf(context, *user), secrets), userKey);
    context.state().setUserLogin(std::move(user));
}

QCoro::Task<> Config::setWarehouseActive(AppContext &context, std::optional<ApiWarehouseModel> warehouse)
{
    if (warehouse) {
        co_await storedOrForTheRun(
            preferencesOf(context).setString(warehouseKey, QString::fromUtf8(dumpJson(warehouse->toJson()))), warehouseKey);
        context.state().setWarehouse(std::move(warehouse));
    } else {
        context.state().setWarehouse(std::nullopt);
        co_await preferencesOf(context).remove(warehouseKey);
    }
}

void Config::signOutOfRun(AppContext &context)
{
    _bindAuthToken(context, std::nullopt);
    context.state().setUserLogin(std::nullopt);
    context.state().setWarehouse(std::nullopt);
}

QCoro::Task<> Config::removeStoredSignIn(AppContext &context)
{
    const bool secretsRemoved = co_await cloudSignIn().removeSecrets(context);
    std::exception_ptr failure;
    if (!secretsRemoved)
        failure = std::make_exception_ptr(SecretsNotRemoved());
    // Each record as far as it goes: a warehouse left alone is chosen again at the next login.
    const QStringList records{warehouseKey, userKey};
    for (const QString &key : records) {
        try {
            co_await preferencesOf(context).remove(key);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void Config::_bindAuthToken(AppContext &context, const std::optional<ApiUserModel> &user)
{
    ApiService &api = context.api();
    // The client signs every call with what it holds: nothing of a user who has gone.
    if (user)
        api.setCredentials(companyEmailOf(context), user->apiKey.value_or(QString()));
    else
        api.setCredentials(QString(), QString());
    api.setAuthToken(user ? user->token : std::nullopt);
    QPointer<AppContext> run(&context);
    std::optional<SecretOwner> owner;
    if (user)
        owner = secretOwnerOf(context, *user);
    api.setOnTokenRefreshed([run, owner](const QString &token) {
        // A token refreshed for nobody (after sign-out) is not stored.
        if (!run || !owner)
            return;
        // Runs beside the screens, not awaited; a failed write only loses the refresh.
        [](QPointer<AppContext> run, SecretOwner owner, QString token) -> QCoro::Task<> {
            try {
                co_await _persistRefreshedToken(*run, std::move(owner), std::move(token));
            } catch (const std::exception &e) {
                qDebug() << "storing a refreshed token failed:" << e.what();
            }
        }(run, *owner, token);
    });
}

QCoro::Task<> Config::_persistRefreshedToken(AppContext &context, SecretOwner owner, QString token)
{
    const auto stored = co_await loadRecord<ApiUserModel>(context, userKey);
    // Signed out, or another user signed in, since the token was issued: it is not theirs.
    if (!stored || secretOwnerOf(context, *stored) != owner)
        co_return;
    co_await cloudSignIn().writeSecret(context, tokenEntry, std::move(owner), std::move(token));
}

} // namespace quelmar
