#pragma once

#include "config/stored_sign_in.h"
#include "models/api_company_model.h"
#include "models/api_user_model.h"
#include "models/api_warehouse_model.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

class AppContext;

/**
 * @brief The stored cloud sign-in: company record, signed-in user, active warehouse.
 *
 * The user's "Password" is never stored; "APIKey", "LineNotifyToken" and "Token" live in
 * the secure store only, each marked with its owner (the company e-mail and the user code), and
 * are given back only to the stored user of the stored company. Loading or setting the user hands
 * the cloud client its bearer token and the company e-mail and API key that sign every call (none
 * of them after sign-out), and a refreshed token is stored only for the user it was issued to.
 *
 * The store can fail (a full disk, a read-only home). A record that cannot be stored holds for
 * the run (the next start asks again, as without a keyring); the failure is logged. Removing a
 * record takes effect in the run first and is stored after: a removal that fails is raised, with
 * the run already signed out.
 */
class Config
{
public:
    static inline const QString companyKey = QStringLiteral("companyRegister");
    static inline const QString userKey = QStringLiteral("userLogin");
    static inline const QString warehouseKey = QStringLiteral("warehouseActive");
    static inline const QString apiKeyEntry = QStringLiteral("userLogin.APIKey");
    static inline const QString lineTokenEntry = QStringLiteral("userLogin.LineNotifyToken");
    static inline const QString tokenEntry = QStringLiteral("userLogin.Token");

    static QCoro::Task<> loadCompanyRegister(AppContext &context);
    static QCoro::Task<> loadUserSignedIn(AppContext &context);
    static QCoro::Task<> loadWarehouseActive(AppContext &context);

    static QCoro::Task<> setCompanyRegister(AppContext &context, std::optional<ApiCompanyModel> company);
    static QCoro::Task<> setUserSignedIn(AppContext &context, std::optional<ApiUserModel> user);
    static QCoro::Task<> setWarehouseActive(AppContext &context, std::optional<ApiWarehouseModel> warehouse);

    /**
     * The run is signed out at once: the cloud client holds no token, key or e-mail of the user
     * and the providers hold no user and no warehouse. The company record stays.
     */
    static void signOutOfRun(AppContext &context);
    /**
     * Removes the stored sign-in as far as the store lets it: the user's secrets first (so a
     * record the store keeps cannot sign in again), then the warehouse, then the user. Raises
     * when a record or a secret stays stored (a later start removes a secret left).
     */
    static QCoro::Task<> removeStoredSignIn(AppContext &context);

    /** The plain stored form of a user: the record without its secret fields. */
    static Json storedUserJson(const ApiUserModel &user);
    /** Whose the secrets of a user are: the company of the run and the user's code. */
    static SecretOwner secretOwnerOf(const AppContext &context, const ApiUserModel &user);

private:
    static void _bindAuthToken(AppContext &context, const std::optional<ApiUserModel> &user);
    static QCoro::Task<> _persistRefreshedToken(AppContext &context, SecretOwner owner, QString token);
};

} // namespace quelmar
