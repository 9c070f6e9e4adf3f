/*
 * Readies the cloud tab shell for tests: one helper stubs the dashboard's calls on a fake cloud
 * API, the other routes to TabsScreen, loads it into a QML host and marks the tab-screen states it
 * holds as shown.
 */
#include "cloud_shell.h"

#include "fake_cloud_api.h"

#include "screens/cloud/tabs_screen_state.h"

namespace quelmar {

void answerTheDashboard(FakeCloudApi &api)
{
    api.reply(QStringLiteral("getDashboard"),
              FakeCloudReply::ok(Json{{"TotalInventQuantity", 1}, {"TotalSaleValue", 1}, {"TotalCost", 1}, {"TotalSaleToday", 1},
                                      {"TotalDiscount", 0}, {"TotalGrossProfit", 1}}));
    api.reply(QStringLiteral("getMonthlySales"), FakeCloudReply::ok(Json::array()));
    api.reply(QStringLiteral("getMinStock"), FakeCloudReply::ok(Json::array()));
    api.reply(QStringLiteral("getMaxStock"), FakeCloudReply::ok(Json::array()));
}

QQuickItem *loadShownShell(TestApp &app, QmlHost &host)
{
    app.navigator().replaceAll(QStringLiteral("TabsScreen"));
    QQuickItem *root = host.load(QStringLiteral("TabsScreen"));
    if (!root)
        return nullptr;
    // Every TabsScreenState found under the root is shown, not only the first one.
    for (auto *shell : root->findChildren<TabsScreenState *>())
        app.navigator().showState(shell);
    return root;
}

} // namespace quelmar
