#include "route_generator.h"

#include "providers/app_state.h"

namespace quelmar {

namespace {

/**
 * Whether a stored cloud user can prove who sends its calls: every cloud operation carries
 * its API key (the bearer token is optional, calls fall back to the key). A user read back
 * without it (no keyring on this start, a keyring that was reset) must sign in again.
 * A Wi-Fi user needs no secret: the PC program's requests carry the user code only.
 */
bool canSignCloudCalls(const ApiUserModel &user)
{
    return user.apiKey && !user.apiKey->isEmpty();
}

} // namespace

RouteInputs RouteInputs::from(const AppState &state)
{
    RouteInputs in;
    in.mode = state.appMode();
    in.wifiServerUrl = state.wifiServerUrl();
    in.hasWifiUser = state.wifiUser().has_value();
    in.hasWifiWarehouse = state.wifiWarehouse().has_value();
    in.hasCloudUser = state.userLogin() && canSignCloudCalls(*state.userLogin());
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
