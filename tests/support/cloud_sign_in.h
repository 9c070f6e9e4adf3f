#pragma once

#include "models/api_company_model.h"
#include "models/api_user_model.h"
#include "models/api_warehouse_model.h"

#include <QString>

#include <memory>
#include <optional>

namespace quelmar {

class FakeCloudApi;
class LoginScreenState;
class TestApp;

/** @brief The shop, user and warehouse a test signs in to the cloud with: an administrator of
 *  the test shop in warehouse "WH01" unless a test says otherwise. */
struct CloudAccount {
    QString email = QStringLiteral("shop@example.com");
    std::optional<QString> companyName = QStringLiteral("ร้านทดสอบ");
    QString userCode = QStringLiteral("U1");
    QString apiKey = QStringLiteral("KEY-123");
    QString userGroup = QStringLiteral("01");
    /** None: the run has picked no warehouse yet. */
    std::optional<ApiWarehouseModel> warehouse = ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหน้าร้าน")};

    ApiCompanyModel company() const;
    ApiUserModel user() const;
};

/** Signs a run in to the cloud API at @p baseUrl as a sign-in leaves it, in memory: the client
 *  bound there (unless it already is) and holding the account's sign-in, the company and user in
 *  the run's state, and the account's warehouse picked. */
void signInCloud(TestApp &app, const QString &baseUrl, const CloudAccount &account = {});
void signInCloud(TestApp &app, const FakeCloudApi &cloud, const CloudAccount &account = {});

/** Stores a cloud sign-in at @p baseUrl in a run's settings as an earlier run would have left
 *  it (cloud mode, the endpoint, company, user and warehouse), for the app started over them. */
void storeCloudSignIn(TestApp &app, const QString &baseUrl, const CloudAccount &account = {});

/** A cloud login page of a run, shown on top as the route leaves it, the run's client bound to
 *  @p baseUrl unless it already is. */
std::unique_ptr<LoginScreenState> showLoginPage(TestApp &app, const QString &baseUrl);

} // namespace quelmar
