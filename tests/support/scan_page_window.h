#pragma once

#include "test_app.h"
#include "user_input.h"
#include "wedge_keys.h"

#include "app/focus_clearer.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

namespace quelmar {

/**
 * @brief A scanning page in a real window on a test's run, the top page of its navigator, with
 * keys timed on its detector (WedgeKeys). As in the app's window, a tap outside a text field
 * takes that field's focus. `state` is null when the page could not be shown.
 */
template<class State>
struct ScanPageWindow {
    QmlHost host;
    QQuickItem *root = nullptr;
    State *state = nullptr;
    std::unique_ptr<WedgeKeys> keys;

    ScanPageWindow(TestApp &app, const QString &page, const QVariantMap &props = {})
        : host(app.context(), {420, 900})
    {
        root = host.load(page, props);
        State *loaded = root ? root->findChild<State *>() : nullptr;
        if (!loaded)
            return;
        new FocusClearer(&host.view());
        app.navigator().replaceAll(page);
        app.navigator().showState(loaded);
        host.view().show();
        if (!QTest::qWaitForWindowExposed(&host.view()))
            return;
        keys = std::make_unique<WedgeKeys>(&host.view(), *loaded->detector());
        state = loaded;
    }

    QQuickItem *find(const QString &name) const { return findItem(root, name); }
    /** Clicks the item @p name where the window draws it (user_input.h): false, with a test
     *  failure, when it is not drawn. */
    bool click(const QString &name) { return quelmar::click(host.view(), find(name)); }
};

} // namespace quelmar
