#pragma once

#include "config/stored_sign_in.h"
#include "models/wifi/wifi_user_model.h"
#include "models/wifi/wifi_warehouse_model.h"
#include "providers/app_mode_provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

class AppContext;

/**
 * @brief The stored Wi-Fi sign-in: mode, PC address, user, warehouse and device identifier.
 *
 * Setters write the preferences first and set the provider after the write, so a screen
 * that awaits a setter and then restarts the navigation sees the new state. A value the store
 * refuses (a full disk, a read-only home) holds for the run all the same: the setter answers
 * false, and the screen tells the worker that the next start may ask again.
 */
class WifiConfig
{
public:
    static inline const QString appModeKey = QStringLiteral("app_mode");
    static inline const QString serverUrlKey = QStringLiteral("wifi_server_url");
    static inline const QString userKey = QStringLiteral("wifi_user");
    static inline const QString warehouseKey = QStringLiteral("wifi_warehouse");
    static inline const QString deviceIdKey = QStringLiteral("saleorder_device_id");
    static inline const QString userApiKeyEntry = QStringLiteral("wifi_user.APIKey");
    static inline const QString userLineTokenEntry = QStringLiteral("wifi_user.LineNotifyToken");

    static QCoro::Task<> loadAppMode(AppContext &context);
    static QCoro::Task<> loadServerUrl(AppContext &context);
    static QCoro::Task<> loadUser(AppContext &context);
    static QCoro::Task<> loadWarehouse(AppContext &context);

    /** Each answers whether the store took the change; the run holds it either way. */
    static QCoro::Task<bool> setAppMode(AppContext &context, std::optional<AppMode> mode);
    static QCoro::Task<bool> setServerUrl(AppContext &context, QString url);
    /** Stores the user with its secrets, or none of it: after a write that fails, what was
     *  stored is removed and the user holds for the run only. The secrets are marked as the
     *  user's of the PC address and given back only to that user. */
    static QCoro::Task<bool> setUser(AppContext &context, std::optional<WifiUserModel> user);
    static QCoro::Task<bool> setWarehouse(AppContext &context, std::optional<WifiWarehouseModel> warehouse);

    /**
     * The stored identifier, or a new one stored before it is returned; calls run one at a time.
     * A new one that the store refuses is not used: SettingsNotSaved is raised.
     */
    static QCoro::Task<QString> getDeviceId(AppContext &context);
    /** Removes the user and the warehouse and empties both carts; mode and address stay. */
    static QCoro::Task<> signOut(AppContext &context);
    /** The run is signed out at once: no user and no warehouse in the providers, both carts empty. */
    static void signOutOfRun(AppContext &context);
    /**
     * Removes the stored sign-in as far as the store lets it: the user's secrets first, then the
     * warehouse, then the user (only once the warehouse has gone: a warehouse left without its
     * user would open the next user's main page on it). Raises when a record or a
     * secret stays stored (a later start removes a secret left).
     */
    static QCoro::Task<> removeStoredSignIn(AppContext &context);
    /** Both order carts ("SALE", then "RECEIVE") become empty. */
    static void clearCarts(AppContext &context);

    /** "flt-" and 16 lowercase hex digits from 8 secure random bytes. */
    static QString makeDeviceId();
    /** The plain stored form of a user: the record without its secret fields. */
    static Json storedUserJson(const WifiUserModel &user);

    /** Whose the secrets of a user are: the PC program of the stored address and the user's code. */
    static SecretOwner secretOwnerOf(const AppContext &context, const WifiUserModel &user);

private:
    static QCoro::Task<QString> readOrCreateDeviceId(AppContext &context);
};

} // namespace quelmar
