#include "cloud_shell.h"

#include "screens/cloud/tabs_screen_state.h"

namespace quelmar {

QQuickItem *loadShownShell(TestApp &app, QmlHost &host)
{
    app.navigator().replaceAll(QStringLiteral("TabsScreen"));
    QQuickItem *root = host.load(QStringLiteral("TabsScreen"));
    if (!root)
        return nullptr;
    for (auto *shell : root->findChildren<TabsScreenState *>())
        app.navigator().showState(shell);
    return root;
}

} // namespace quelmar
