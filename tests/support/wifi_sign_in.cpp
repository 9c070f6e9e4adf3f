/*
 * Test helpers that write the Wi-Fi settings straight through WifiConfig, awaiting each write
 * before the next. signInWifi stores the mode, server, user and any warehouse. useShopPc stores
 * only the server and the warehouse.
 */
#include "wifi_sign_in.h"

#include "config/wifi_config.h"
#include "test_app.h"

namespace quelmar {

WifiWarehouseModel frontShopWarehouse()
{
    return WifiWarehouseModel{QStringLiteral("01"), QStringLiteral("หน้าร้าน")};
}

void useShopPc(TestApp &app, const QString &baseUrl, const WifiWarehouseModel &warehouse)
{
    TestApp::await(WifiConfig::setServerUrl(app.context(), baseUrl));
    TestApp::await(WifiConfig::setWarehouse(app.context(), warehouse));
}

void signInWifi(TestApp &app, const QString &baseUrl, const WifiAccount &account)
{
    AppContext &context = app.context();
    TestApp::await(WifiConfig::setAppMode(context, AppMode::wifi));
    TestApp::await(WifiConfig::setServerUrl(context, baseUrl));
    TestApp::await(WifiConfig::setUser(context, account.user));
    // With no warehouse in the account, none is stored.
    if (account.warehouse)
        TestApp::await(WifiConfig::setWarehouse(context, *account.warehouse));
}

} // namespace quelmar
