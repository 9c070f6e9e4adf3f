#include "config.h"

#include "app/app_context.h"
#include "config/store_access.h"
#include "network/api_service.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "providers/app_state.h"

#include <QDebug>
#include <QPointer>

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
        user->apiKey = co_await secureStoreOf(context).read(apiKeyEntry);
        user->lineNotifyToken = co_await secureStoreOf(context).read(lineTokenEntry);
        user->token = co_await secureStoreOf(context).read(tokenEntry);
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
    if (company)
        co_await preferencesOf(context).setString(companyKey, QString::fromUtf8(dumpJson(company->toJson())));
    else
        co_await preferencesOf(context).remove(companyKey);
    context.state().setRegisterCompany(std::move(company));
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

QCoro::Task<> Config::setUserSignedIn(AppContext &context, std::optional<ApiUserModel> user)
{
    // The next request carries the new sign-in before anything is stored.
    _bindAuthToken(context, user);
    if (!user) {
        co_await preferencesOf(context).remove(userKey);
        for (const QString &entry : {apiKeyEntry, lineTokenEntry, tokenEntry})
            co_await secureStoreOf(context).remove(entry);
        context.state().setUserLogin(std::nullopt);
        co_return;
    }
    co_await preferencesOf(context).setString(userKey, QString::fromUtf8(dumpJson(storedUserJson(*user))));
    co_await writeSecret(secureStoreOf(context), apiKeyEntry, user->apiKey);
    co_await writeSecret(secureStoreOf(context), lineTokenEntry, user->lineNotifyToken);
    co_await writeSecret(secureStoreOf(context), tokenEntry, user->token);
    context.state().setUserLogin(std::move(user));
}

QCoro::Task<> Config::setWarehouseActive(AppContext &context, std::optional<ApiWarehouseModel> warehouse)
{
    if (warehouse)
        co_await preferencesOf(context).setString(warehouseKey, QString::fromUtf8(dumpJson(warehouse->toJson())));
    else
        co_await preferencesOf(context).remove(warehouseKey);
    context.state().setWarehouse(std::move(warehouse));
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
    api.setOnTokenRefreshed([run](const QString &token) {
        if (!run)
            return;
        // Runs beside the screens, not awaited; a failed write only loses the refresh.
        [](QPointer<AppContext> run, QString token) -> QCoro::Task<> {
            try {
                co_await _persistRefreshedToken(*run, token);
            } catch (const std::exception &e) {
                qDebug() << "storing a refreshed token failed:" << e.what();
            }
        }(run, token);
    });
}

QCoro::Task<> Config::_persistRefreshedToken(AppContext &context, QString token)
{
    const auto stored = co_await preferencesOf(context).getString(userKey);
    if (!stored)
        co_return; // signed out meanwhile
    co_await secureStoreOf(context).write(tokenEntry, token);
}

} // namespace quelmar
