#pragma once

#include "models/wifi/wifi_user_model.h"
#include "models/wifi/wifi_warehouse_model.h"

#include <QString>

#include <optional>

namespace quelmar {

class TestApp;

/** The warehouse the Wi-Fi tests work in: "01", the front of the shop. */
WifiWarehouseModel frontShopWarehouse();

/** Points a run at the PC program at @p baseUrl and picks @p warehouse, stored as the connection
 *  and warehouse pages store them. No user signs in: the PC program's pages need none. */
void useShopPc(TestApp &app, const QString &baseUrl, const WifiWarehouseModel &warehouse = frontShopWarehouse());

/** @brief The user and warehouse a test signs in to the PC program with. */
struct WifiAccount {
    WifiUserModel user = {.userCode = QStringLiteral("U01")};
    /** None: the run has picked no warehouse yet. */
    std::optional<WifiWarehouseModel> warehouse = frontShopWarehouse();
};

/** The whole Wi-Fi sign-in stored as the sign-in pages leave it: Wi-Fi mode, the PC program at
 *  @p baseUrl, the account's user and warehouse. */
void signInWifi(TestApp &app, const QString &baseUrl, const WifiAccount &account = {});

} // namespace quelmar
