#pragma once

// The cloud shell and its pages as a signed-in run shows them, outside the running app.
#include "test_app.h"

#include <QQuickItem>

#include <memory>

namespace quelmar {

class FakeCloudApi;

/** Answers the dashboard's sections (the shell's first page) with a figure each and empty lists. */
void answerTheDashboard(FakeCloudApi &api);

/** Loads the cloud shell (TabsScreen) into @p host as the top page, its states shown; null
 *  (the reason in the host's errors) when it did not load. */
QQuickItem *loadShownShell(TestApp &app, QmlHost &host);

/** A page state shown as the shell's body, then opened. */
template<class State>
std::unique_ptr<State> openShown(TestApp &app)
{
    auto state = std::make_unique<State>();
    app.navigator().replaceAll(QStringLiteral("TabsScreen"));
    app.navigator().showState(state.get());
    state->attach(&app.context());
    return state;
}

/** The state of a loaded page, shown as the shell's body and loading again (an answer that came
 *  before the page counted as shown was dropped). */
template<class State>
State *showLoadedPage(TestApp &app, QQuickItem *root)
{
    auto *state = root ? root->findChild<State *>() : nullptr;
    if (state) {
        app.navigator().replaceAll(QStringLiteral("TabsScreen"));
        app.navigator().showState(state);
        if (state->metaObject()->indexOfMethod("load()") >= 0)
            QMetaObject::invokeMethod(state, "load");
    }
    return state;
}

} // namespace quelmar
