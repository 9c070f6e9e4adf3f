#include "running_app.h"

#include "app/qml_dialogs.h"
#include "config/config.h"
#include "config/wifi_config.h"
#include "app/stack_navigator.h"
#include "main/main.h"
#include "user_input.h"

#include <QQuickWindow>
#include <QQuickView>
#include <QTest>

namespace quelmar {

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
    AppContext &seed = app.context();
    TestApp::await(WifiConfig::setAppMode(seed, AppMode::wifi));
    TestApp::await(WifiConfig::setServerUrl(seed, baseUrl));
    WifiUserModel user;
    user.userCode = QStringLiteral("U01");
    TestApp::await(WifiConfig::setUser(seed, user));
    WifiWarehouseModel warehouse;
    warehouse.whouseCode = QStringLiteral("01");
    warehouse.whouseName = QStringLiteral("หน้าร้าน");
    TestApp::await(WifiConfig::setWarehouse(seed, warehouse));
    return start();
}

bool RunningApp::startSignedInCloud(const QString &baseUrl)
{
    AppContext &seed = app.context();
    TestApp::await(WifiConfig::setAppMode(seed, AppMode::cloud));
    app.store(QStringLiteral("cloud_api_endpoint"), baseUrl);
    ApiCompanyModel company;
    company.email = QStringLiteral("shop@example.com");
    company.companyName = QStringLiteral("ร้านทดสอบ");
    TestApp::await(Config::setCompanyRegister(seed, company));
    ApiUserModel user;
    user.userCode = QStringLiteral("U1");
    user.apiKey = QStringLiteral("KEY-123");
    user.userGroupCode = QStringLiteral("01");
    TestApp::await(Config::setUserSignedIn(seed, user));
    TestApp::await(Config::setWarehouseActive(seed, ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหน้าร้าน")}));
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
