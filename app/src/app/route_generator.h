#pragma once

#include "providers/app_mode_provider.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace quelmar {

class AppState;

/** @brief The stored sign-in state that decides the first page. */
struct RouteInputs {
    std::optional<AppMode> mode;
    std::optional<QString> wifiServerUrl;
    bool hasWifiUser = false;
    bool hasWifiWarehouse = false;
    /** A cloud user with the secret its calls need; one without it counts as signed out. */
    bool hasCloudUser = false;
    bool hasCloudWarehouse = false;

    /** Reads (without watching) the six providers. */
    static RouteInputs from(const AppState &state);
};

/** @brief A page by its view name, with the arguments it is opened with. */
struct Route {
    QString page;
    QVariantMap args;
    bool operator==(const Route &) const = default;
};

namespace pages {
inline const QString firstScreen = QStringLiteral("FirstScreen");
inline const QString settingScreen = QStringLiteral("SettingScreen");
inline const QString wifiUrlSettingScreen = QStringLiteral("WifiUrlSettingScreen");
inline const QString wifiLoginScreen = QStringLiteral("WifiLoginScreen");
inline const QString wifiMainMenuScreen = QStringLiteral("WifiMainMenuScreen");
inline const QString loginScreen = QStringLiteral("LoginScreen");
inline const QString tabsScreen = QStringLiteral("TabsScreen");
} // namespace pages

/** The route name of a restart, and the one the root view starts with. */
inline const QString restartRouteName = QStringLiteral("/");
inline const QString initialRouteName = QStringLiteral("Login");

/** @brief The route generator: a pure function of the stored state and the route name. */
Route generateRoute(const RouteInputs &inputs, const QString &routeName);

} // namespace quelmar
