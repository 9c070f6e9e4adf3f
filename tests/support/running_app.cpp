/*
 * Runs the real app in a QQuickView over a TestApp. The constructor either uses a seeded TestApp
 * or owns a new one. start() runs main() to get an AppContext and shows the window. The other
 * methods reach the context's navigator and dialogs and wait for their transitions, turning a
 * timeout into a test failure. Call start() or one of the startSigned methods before navigator()
 * or dialogs(), because both dereference context.
 */
#include "running_app.h"

#include "cloud_sign_in.h"
#include "user_input.h"
#include "wifi_sign_in.h"

#include "app/qml_dialogs.h"
#include "app/stack_navigator.h"
#include "main/main.h"

#include <QQuickWindow>
#include <QQuickView>
#include <QTest>

namespace quelmar {

// own is declared before app, so for an unseeded run it already exists when app binds to *own.
RunningApp::RunningApp(TestApp *seeded)
    : own(seeded ? nullptr : std::make_unique<TestApp>())
    , app(seeded ? *seeded : *own)
{
    window.resize(420, 800);
}

bool RunningApp::start()
{
    context = TestApp::await(quelmar::main(app.registry(), window));
    window.show();
    const bool exposed = QTest::qWaitForWindowExposed(&window);
    if (!exposed)
        QTest::qFail("the app window never showed", __FILE__, __LINE__);
    return exposed;
}

bool RunningApp::startSignedIn(const QString &baseUrl)
{
    signInWifi(app, baseUrl);
    return start();
}

bool RunningApp::startSignedInCloud(const QString &baseUrl)
{
    storeCloudSignIn(app, baseUrl);
    return start();
}

StackNavigator &RunningApp::navigator()
{
    return *qobject_cast<StackNavigator *>(&context->navigator());
}

QmlDialogs &RunningApp::dialogs()
{
    return *qobject_cast<QmlDialogs *>(&context->dialogs());
}

QObject *RunningApp::openDialog()
{
    const auto open = dialogs().openDialogs();
    // Returns the last entry of openDialogs(), or null when no dialog is open.
    return open.isEmpty() ? nullptr : open.last();
}

QQuickItem *RunningApp::dialogChild(const QString &name)
{
    QObject *dialog = openDialog();
    return dialog ? dialog->findChild<QQuickItem *>(name) : nullptr;
}

bool RunningApp::click(QQuickItem *item)
{
    return quelmar::click(window, item);
}

bool RunningApp::pageSettled()
{
    QQuickItem *stack = window.rootObject() ? window.rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator")) : nullptr;
    // Polls the "navigator" item's busy property for up to 5000 ms. A missing root or item fails
    // at once.
    const bool settled = stack && QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }, 5000);
    if (!settled)
        QTest::qFail("the page transition never ended", __FILE__, __LINE__);
    return settled;
}

bool RunningApp::dialogSettled()
{
    const bool settled = QTest::qWaitFor(
        [this] {
            QObject *dialog = openDialog();
            return dialog && dialog->property("opened").toBool();
        },
        5000);
    if (!settled)
        QTest::qFail("no dialog finished opening", __FILE__, __LINE__);
    return settled;
}

QQuickItem *RunningApp::push(const QString &page, const QVariantMap &args)
{
    const int depth = navigator().depth();
    navigator().push(page, args);
    // The depth check keeps a push that added no page from returning the page that was already
    // current.
    QQuickItem *item = navigator().depth() > depth ? navigator().currentPage() : nullptr;
    // Current once the stack's push transition ended.
    QQuickItem *stack = window.rootObject() ? window.rootObject()->findChild<QQuickItem *>(QStringLiteral("navigator")) : nullptr;
    const bool active = item && stack && QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }, 5000);
    if (!active) {
        QTest::qFail(qPrintable(QStringLiteral("page %1 never became current").arg(page)), __FILE__, __LINE__);
        return nullptr;
    }
    return item;
}

} // namespace quelmar
