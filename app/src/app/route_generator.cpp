#include "route_generator.h"

#include "providers/app_state.h"

namespace quelmar {

RouteInputs RouteInputs::from(const AppState &state)
{
    RouteInputs in;
    in.mode = state.appMode();
    in.wifiServerUrl = state.wifiServerUrl();
    in.hasWifiUser = state.wifiUser().has_value();
    in.hasWifiWarehouse = state.wifiWarehouse().has_value();
    in.hasCloudUser = state.userLogin().has_value();
    in.hasCloudWarehouse = state.warehouse().has_value();
    return in;
}

Route generateRoute(const RouteInputs &in, const QString &routeName)
{
    if (!in.mode)
        return {pages::firstScreen, {}};

    if (*in.mode == AppMode::wifi) {
        if (in.wifiServerUrl && !in.wifiServerUrl->isEmpty()) {
            if (in.hasWifiUser && in.hasWifiWarehouse)
                return {pages::wifiMainMenuScreen, {}};
            return {pages::wifiLoginScreen, {}};
        }
        return {pages::wifiUrlSettingScreen, {{QStringLiteral("showChangeMode"), true}}};
    }

    if (in.hasCloudUser && in.hasCloudWarehouse) {
        if (routeName == u"Setting")
            return {pages::settingScreen, {}};
        return {pages::tabsScreen, {}};
    }
    return {pages::loginScreen, {}};
}

} // namespace quelmar
