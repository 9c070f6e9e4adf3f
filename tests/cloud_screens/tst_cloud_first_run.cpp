// A first run as a new user makes it, on the real pages against the sample cloud API started
// as its own program: mode chooser, company e-mail and sign-in, warehouse, dashboard, sign-out
// and a second sign-in without the e-mail field.
#include "test_app.h"
#include "user_input.h"
#include "transitions.h"

#include "app/stack_navigator.h"
#include "main/main.h"
#include "providers/app_state.h"
#include "screens/cloud/dashboard_widget_state.h"

#include <QProcess>
#include <QQuickView>
#include <QTcpServer>
#include <QtTest>

using namespace quelmar;

class CloudFirstRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromTheChooserToTheDashboardAndBack();
};

void CloudFirstRunTest::fromTheChooserToTheDashboardAndBack()
{
    quint16 port = 0;
    {
        // Listening on port 0 makes the system pick a free port; the probe closes at the end of
        // this block so the sample program can bind that port.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    QProcess sample;
    sample.setProcessChannelMode(QProcess::MergedChannels);
    // The path of the sample program comes from the SAMPLE_CLOUD_API macro, and the port is its
    // only argument.
    sample.start(QStringLiteral(SAMPLE_CLOUD_API), {QString::number(port)});
    QVERIFY2(sample.waitForStarted(10000), qPrintable(sample.errorString()));
    QByteArray said;
    // Output is collected until the sample prints its "cloud API at" banner or stops running.
    // Channels are merged, so errors land in the same text.
    QTRY_VERIFY_WITH_TIMEOUT((said += sample.readAll()).contains("cloud API at") || sample.state() != QProcess::Running, 10000);
    // If the sample exited instead of starting, its collected output becomes the failure message.
    QVERIFY2(sample.state() == QProcess::Running, said.constData());
    // The guard kills the sample on every way out of the test, including a failed check that
    // returns early.
    const auto stop = qScopeGuard([&sample] {
        sample.kill();
        sample.waitForFinished(5000);
    });

    TestApp app;
    // The endpoint is stored before main runs, so the app talks to the sample on the probed port.
    app.store(QStringLiteral("cloud_api_endpoint"), QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
    QQuickView window;
    window.resize(500, 900);
    AppContext *context = TestApp::await(quelmar::main(app.registry(), window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The cast gives access to the current page, which every lookup below searches.
    auto *nav = qobject_cast<StackNavigator *>(&context->navigator());
    auto page = [nav] { return nav->currentPage(); };
    // Searches only the current page and yields null while no page is shown.
    auto child = [&](const QString &name) { return page() ? findItem(page(), name) : nullptr; };
    auto click = [&](QQuickItem *item) { QVERIFY(quelmar::click(window, item)); };
    // Keys go to the focused item, so typing starts only once the clicked field has active focus.
    auto typeInto = [&](const QString &field, const char *text) {
        click(child(field));
        QTRY_VERIFY(child(field)->hasActiveFocus());
        QVERIFY(typeKeys(window, QString::fromLatin1(text)));
    };
    auto isPage = [&](const char *name) { return page() && page()->objectName() == QLatin1String(name); };

    // The mode chooser, then the cloud sign-in that asks for the shop's e-mail.
    QTRY_VERIFY(isPage("FirstScreen"));
    click(child(QStringLiteral("cloudCard")));
    QTRY_VERIFY(isPage("LoginScreen"));
    // Clicks are made only after transitions end, so they land on items in their final place.
    QVERIFY(transitionsEnded(window.rootObject()));
    QVERIFY(child(QStringLiteral("companyEmailField"))->isVisible());
    typeInto(QStringLiteral("companyEmailField"), "shop@example.com");
    typeInto(QStringLiteral("userCodeField"), "admin");
    typeInto(QStringLiteral("passwordField"), "demo");
    click(child(QStringLiteral("loginButton")));

    // The warehouse choice.
    QTRY_VERIFY_WITH_TIMEOUT(isPage("SelectWarehouseScreen"), 10000);
    // Signing in with the e-mail field stores that e-mail as the registered company.
    QCOMPARE(context->state().registerCompany()->email, std::optional<QString>(QStringLiteral("shop@example.com")));
    // The first warehouse card appears once the warehouse list has loaded.
    QTRY_VERIFY_WITH_TIMEOUT(child(QStringLiteral("warehouseCard0")), 10000);
    QVERIFY(transitionsEnded(window.rootObject()));
    click(child(QStringLiteral("warehouseCard0")));

    // The shell opens on the dashboard, which loads its three sections with the chosen warehouse.
    QTRY_VERIFY_WITH_TIMEOUT(isPage("TabsScreen"), 10000);
    QCOMPARE(context->state().warehouse()->whouseCode, std::optional<QString>(QStringLiteral("WH01")));
    auto *dashboard = page()->findChild<DashboardWidgetState *>();
    QVERIFY(dashboard);
    QTRY_VERIFY_WITH_TIMEOUT(dashboard->summaryLoaded() && dashboard->chartLoaded() && dashboard->minMaxLoaded(), 10000);
    QTRY_VERIFY(!dashboard->loadingSummary() && !dashboard->loadingChart() && !dashboard->loadingMinMax());
    // The first KPI value must differ from "0.00" and "--", so it shows a loaded quantity.
    const QString quantity = findItem(child(QStringLiteral("kpiCard0")), QStringLiteral("kpiValue"))->property("text").toString();
    QVERIFY2(quantity != u"0.00" && quantity != u"--", qPrintable(quantity));
    QVERIFY(child(QStringLiteral("salesChart"))->isVisible());
    QVERIFY(!context->state().dashboard().dashboardMix().value_or(MinMaxList()).empty());
    QVERIFY(!context->state().dashboard().dashboardMax().value_or(MinMaxList()).empty());
    // The min table's count label must read the number of entries in dashboardMix followed by
    // "รายการ".
    QCOMPARE(findItem(child(QStringLiteral("minTable")), QStringLiteral("itemCount"))->property("text").toString(),
             QStringLiteral("%1 รายการ").arg(context->state().dashboard().dashboardMix()->size()));

    // Sign-out from the overflow sheet of the narrow bar.
    click(child(QStringLiteral("barItem_4")));
    QQuickItem *signOut = nullptr;
    QTRY_VERIFY((signOut = findItem(window.contentItem(), QStringLiteral("sheetLogout"))) && signOut->isVisible());
    QVERIFY(transitionsEnded(window.rootObject()));
    click(signOut);
    QQuickItem *yes = nullptr;
    QTRY_VERIFY((yes = findItem(window.contentItem(), QStringLiteral("yesButton"))) && yes->isVisible());
    QVERIFY(transitionsEnded(window.rootObject()));
    click(yes);
    QTRY_VERIFY_WITH_TIMEOUT(isPage("LoginScreen"), 10000);
    // Sign-out clears the user login and unloads the dashboard.
    QVERIFY(!context->state().userLogin());
    QVERIFY(!context->state().dashboard().isDashboardLoaded());

    // The company stays: the second sign-in asks only for the user.
    QVERIFY(transitionsEnded(window.rootObject()));
    // With the company kept, the e-mail field is hidden and its value is shown as text instead.
    QVERIFY(!child(QStringLiteral("companyEmailField"))->isVisible());
    QCOMPARE(child(QStringLiteral("companyEmail"))->property("text").toString(), QStringLiteral("shop@example.com"));
    typeInto(QStringLiteral("userCodeField"), "admin");
    typeInto(QStringLiteral("passwordField"), "demo");
    click(child(QStringLiteral("loginButton")));
    QTRY_VERIFY_WITH_TIMEOUT(isPage("SelectWarehouseScreen"), 10000);
}

QTEST_MAIN(CloudFirstRunTest)
#include "tst_cloud_first_run.moc"
