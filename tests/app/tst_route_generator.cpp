// The route generator over every row of its decision table.
#include "app/route_generator.h"

#include <QtTest>

using namespace quelmar;

// Checks generateRoute against a table of stored sign-in states and requested route names. For
// each row it compares the page that is picked and its showChangeMode argument. Rows build
// RouteInputs through the wifi and cloud helpers. withEverythingOf can fill the inactive mode with
// a full sign-in, which proves those values are ignored. The metatype declaration lets RouteInputs
// travel through a QTest data column and QFETCH.
Q_DECLARE_METATYPE(quelmar::RouteInputs)

class RouteGeneratorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picksThePage_data();
    void picksThePage();
};

namespace {
// Builds Wi-Fi mode inputs. The cloud fields keep their default values, so only the Wi-Fi address
// and flags decide the page.
RouteInputs wifi(std::optional<QString> url, bool user, bool warehouse)
{
    RouteInputs in;
    in.mode = AppMode::wifi;
    in.wifiServerUrl = std::move(url);
    in.hasWifiUser = user;
    in.hasWifiWarehouse = warehouse;
    return in;
}
// Builds cloud mode inputs. The Wi-Fi address and flags keep their default values.
RouteInputs cloud(bool user, bool warehouse)
{
    RouteInputs in;
    in.mode = AppMode::cloud;
    in.hasCloudUser = user;
    in.hasCloudWarehouse = warehouse;
    return in;
}
// Takes the inputs by value and returns the altered copy, so a row can wrap a helper's result
// directly.
RouteInputs withEverythingOf(RouteInputs in, AppMode otherMode)
{
    // Fill the other mode's values as fully signed in: they must not count.
    if (otherMode == AppMode::cloud) {
        in.hasCloudUser = in.hasCloudWarehouse = true;
    } else {
        in.wifiServerUrl = QStringLiteral("http://192.0.2.1:8080/");
        in.hasWifiUser = in.hasWifiWarehouse = true;
    }
    return in;
}
} // namespace

void RouteGeneratorTest::picksThePage_data()
{
    QTest::addColumn<RouteInputs>("inputs");
    QTest::addColumn<QString>("routeName");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("showChangeMode");

    const QString url = QStringLiteral("http://192.168.1.20:8080/");
    RouteInputs nothing;
    QTest::newRow("nothing stored") << nothing << "Login" << "FirstScreen" << false;
    // Both modes are filled as signed in, but the mode is still unset. The expected page stays
    // FirstScreen, so no stored sign-in counts until a mode is chosen.
    RouteInputs allButMode = withEverythingOf(withEverythingOf(nothing, AppMode::cloud), AppMode::wifi);
    QTest::newRow("no mode, both sign-ins stored") << allButMode << "/" << "FirstScreen" << false;

    QTest::newRow("wifi, no address") << wifi(std::nullopt, false, false) << "Login" << "WifiUrlSettingScreen" << true;
    // An empty address string counts the same as no address. The URL page opens with
    // showChangeMode true even though the user and warehouse are stored.
    QTest::newRow("wifi, empty address, user and warehouse")
        << wifi(QString(), true, true) << "/" << "WifiUrlSettingScreen" << true;
    QTest::newRow("wifi, address only") << wifi(url, false, false) << "/" << "WifiLoginScreen" << false;
    QTest::newRow("wifi, address and user, no warehouse") << wifi(url, true, false) << "/" << "WifiLoginScreen" << false;
    QTest::newRow("wifi, address and warehouse, no user") << wifi(url, false, true) << "/" << "WifiLoginScreen" << false;
    // Once signed in on Wi-Fi, the route name no longer matters. The next row checks that Setting
    // gives the same menu.
    QTest::newRow("wifi, signed in") << wifi(url, true, true) << "Login" << "WifiMainMenuScreen" << false;
    QTest::newRow("wifi, signed in, route Setting") << wifi(url, true, true) << "Setting" << "WifiMainMenuScreen" << false;
    QTest::newRow("wifi, address only, cloud signed in")
        << withEverythingOf(wifi(url, false, false), AppMode::cloud) << "Home" << "WifiLoginScreen" << false;
    QTest::newRow("wifi, no address, cloud signed in")
        << withEverythingOf(wifi(std::nullopt, false, false), AppMode::cloud) << "/" << "WifiUrlSettingScreen" << true;

    QTest::newRow("cloud, nothing") << cloud(false, false) << "Login" << "LoginScreen" << false;
    QTest::newRow("cloud, user without warehouse") << cloud(true, false) << "/" << "LoginScreen" << false;
    QTest::newRow("cloud, warehouse without user") << cloud(false, true) << "/" << "LoginScreen" << false;
    QTest::newRow("cloud, signed in, initial route") << cloud(true, true) << "Login" << "TabsScreen" << false;
    QTest::newRow("cloud, signed in, restart") << cloud(true, true) << "/" << "TabsScreen" << false;
    QTest::newRow("cloud, signed in, Home") << cloud(true, true) << "Home" << "TabsScreen" << false;
    // Only the exact name Setting leads to SettingScreen. The lower-case row below falls back to
    // TabsScreen, so the match is case-sensitive.
    QTest::newRow("cloud, signed in, Setting") << cloud(true, true) << "Setting" << "SettingScreen" << false;
    QTest::newRow("cloud, signed in, setting in lower case") << cloud(true, true) << "setting" << "TabsScreen" << false;
    // A route name cannot skip sign-in. With the warehouse missing, Setting still gives
    // LoginScreen.
    QTest::newRow("cloud, not signed in, Setting") << cloud(true, false) << "Setting" << "LoginScreen" << false;
    QTest::newRow("cloud, nothing, wifi signed in")
        << withEverythingOf(cloud(false, false), AppMode::wifi) << "/" << "LoginScreen" << false;
    QTest::newRow("cloud, signed in, wifi signed in")
        << withEverythingOf(cloud(true, true), AppMode::wifi) << "/" << "TabsScreen" << false;
}

void RouteGeneratorTest::picksThePage()
{
    QFETCH(RouteInputs, inputs);
    QFETCH(QString, routeName);
    QFETCH(QString, page);
    QFETCH(bool, showChangeMode);
    const Route route = generateRoute(inputs, routeName);
    QCOMPARE(route.page, page);
    // A missing key yields an invalid QVariant whose toBool is false. Rows expecting false
    // therefore also need the check below that args holds nothing at all.
    QCOMPARE(route.args.value(QStringLiteral("showChangeMode")).toBool(), showChangeMode);
    if (!showChangeMode)
        QVERIFY(route.args.isEmpty());
}

QTEST_GUILESS_MAIN(RouteGeneratorTest)
#include "tst_route_generator.moc"
