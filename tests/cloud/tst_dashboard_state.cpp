// The dashboard's key-figure cards and sign-out's reset of the dashboard providers.
#include "test_app.h"

#include "providers/app_state.h"
#include "providers/dashboard_providers.h"
#include "screens/cloud/dashboard_widget_state.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quelmar;

namespace {
// Turns a data row's group text into the sign-in it stands for. "none" means nobody is signed in.
// An empty text gives user U1 with no group code. Any other text gives U1 with that group code.
std::optional<ApiUserModel> userOfGroup(const QString &group)
{
    if (group == u"none")
        return std::nullopt;
    ApiUserModel user;
    user.userCode = QStringLiteral("U1");
    // The group code is left unset for an empty text, which is the case of a user without a group.
    if (!group.isEmpty())
        user.userGroupCode = group;
    return user;
}
} // namespace

class DashboardStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void providersStartAsNone();
    void cards_data();
    void cards();
    void signOutResetEmptiesTheListsAndHidesTheFigures();
};

// A fresh app has no dashboard data. Each provider is an empty optional rather than an empty list,
// and the loaded flag is off.
void DashboardStateTest::providersStartAsNone()
{
    TestApp app;
    const DashboardProviders &dashboard = app.state().dashboard();
    QVERIFY(!dashboard.dashboardSummary());
    QVERIFY(!dashboard.dashboardMix());
    QVERIFY(!dashboard.dashboardMax());
    QVERIFY(!dashboard.dashboardMonthlySales());
    QVERIFY(!dashboard.isDashboardLoaded());
}

void DashboardStateTest::cards_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QList<double>>("figures"); // quantity, cost, saleValue, saleToday, grossProfit
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("todayTitle");

    // The administrator rows use group "01"; every other case expects the four hidden values.
    const QList<double> zeros{0, 0, 0, 0, 0};
    const QStringList hidden{"--", "--", "--", "--"};
    // For the administrator, every value has two decimals, and the fourth title gains a profit
    // line taken from the fifth figure.
    QTest::newRow("administrator, zeros") << "01" << zeros << QStringList{"0.00", "0.00", "0.00", "0.00"}
                                          << QStringLiteral("เบิก/ขายวันนี้ \nกำไร : 0.00");
    // Worked through: the four cards take quantity, cost, saleValue and saleToday in that order,
    // and grossProfit goes only into the title. So 1234567.891 is shown as "1,234,567.89", 0.005
    // as "0.01" and 12.345 as "12.35" after "กำไร : ".
    QTest::newRow("administrator, grouping and rounding")
        << "01" << QList<double>{1234567.891, 0.005, -1500.5, 999.994, 12.345}
        << QStringList{"1,234,567.89", "0.01", "-1,500.50", "999.99"} << QStringLiteral("เบิก/ขายวันนี้ \nกำไร : 12.35");
    // Without administrator rights, the figures 1 to 5 are hidden as "--" and the today title
    // keeps only its trailing space. The same holds for group "02", an empty group and nobody
    // signed in.
    QTest::newRow("other group") << "02" << QList<double>{1, 2, 3, 4, 5} << hidden << QStringLiteral("เบิก/ขายวันนี้ ");
    QTest::newRow("user without a group") << "" << QList<double>{1, 2, 3, 4, 5} << hidden << QStringLiteral("เบิก/ขายวันนี้ ");
    QTest::newRow("nobody signed in") << "none" << QList<double>{1, 2, 3, 4, 5} << hidden << QStringLiteral("เบิก/ขายวันนี้ ");
}

void DashboardStateTest::cards()
{
    QFETCH(QString, group);
    QFETCH(QList<double>, figures);
    QFETCH(QStringList, values);
    QFETCH(QString, todayTitle);

    TestApp app;
    // The user is set before the update, because the cards that come out depend on the group of
    // whoever is signed in when updateDashboardSummary runs.
    app.state().setUserLogin(userOfGroup(group));
    QSignalSpy changed(&app.state().dashboard(), &DashboardProviders::dashboardSummaryChanged);
    updateDashboardSummary(app.state(), figures[0], figures[1], figures[2], figures[3], figures[4]);
    // One update emits exactly one dashboardSummaryChanged, whichever group is signed in.
    QCOMPARE(changed.size(), 1);

    const auto &cards = app.state().dashboard().dashboardSummary();
    QVERIFY(cards);
    // There are always four cards: hidden figures still give a card with "--" rather than dropping
    // it.
    QCOMPARE(cards->size(), size_t(4));
    const QStringList titles{QStringLiteral("จำนวนสินค้า"), QStringLiteral("ต้นทุน"), QStringLiteral("มูลค่ารวม"), todayTitle};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE((*cards)[i].title, titles[i]);
        QCOMPARE((*cards)[i].value, values[i]);
        // Every card carries an icon, shown or hidden.
        QVERIFY(!(*cards)[i].icon.isEmpty());
    }
    // The cards as the dashboard page hands them to its view.
    DashboardWidgetState page;
    // After attach, the page exposes the same cards as a list model. The fourth row's "title" role
    // must equal the provider's today title.
    page.attach(&app.context());
    QAbstractListModel *forViews = page.summaryCards();
    QCOMPARE(forViews->rowCount(), 4);
    // The role number is looked up by its name through roleNames(), so the check does not depend
    // on the role's numeric value.
    QCOMPARE(forViews->data(forViews->index(3), forViews->roleNames().key("title")).toString(), todayTitle);
}

void DashboardStateTest::signOutResetEmptiesTheListsAndHidesTheFigures()
{
    TestApp app;
    // This signs in as an administrator so that real figures are written before the reset.
    app.state().setUserLogin(userOfGroup(QStringLiteral("01")));
    DashboardProviders &dashboard = app.state().dashboard();
    updateDashboardSummary(app.state(), 1, 2, 3, 4, 5);
    // Every provider is filled (one minimum item, two maximum items, one month) so that the reset
    // has something to empty.
    dashboard.setDashboardMix(MinMaxList{ApiMinMaxModel{}});
    dashboard.setDashboardMax(MinMaxList{ApiMinMaxModel{}, ApiMinMaxModel{}});
    dashboard.setDashboardMonthlySales(MonthlySalesList{ApiMonthlySalesModel{QStringLiteral("ม.ค."), 10}});
    dashboard.setDashboardLoaded(true);

    // Sign-out removes the user first, then resets.
    app.state().setUserLogin(std::nullopt);
    // The reset runs after the user is gone. The cards rebuilt here therefore take the hidden
    // form.
    resetDashboard(app.state());

    // After a reset the lists are present but empty, unlike the empty optionals a fresh app starts
    // with.
    QVERIFY(dashboard.dashboardMix() && dashboard.dashboardMix()->empty());
    QVERIFY(dashboard.dashboardMax() && dashboard.dashboardMax()->empty());
    QVERIFY(dashboard.dashboardMonthlySales() && dashboard.dashboardMonthlySales()->empty());
    QVERIFY(!dashboard.isDashboardLoaded());
    // The summary is not cleared to none: it holds four cards, each with "--".
    QVERIFY(dashboard.dashboardSummary());
    for (const auto &card : *dashboard.dashboardSummary())
        QCOMPARE(card.value, QStringLiteral("--"));
    // The last card's title has no profit line, since nobody is signed in.
    QCOMPARE(dashboard.dashboardSummary()->back().title, QStringLiteral("เบิก/ขายวันนี้ "));
}

QTEST_MAIN(DashboardStateTest)
#include "tst_dashboard_state.moc"
