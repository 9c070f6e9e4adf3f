// The cloud screens with a sample cloud API on loopback: sign-in, warehouse choice, the shell
// at a phone, a tablet and a desktop width, and the dashboard for both kinds of user.
#include "scene_registry.h"

#include "config/config.h"
#include "fake_cloud_api.h"
#include "network/api_service.h"
#include "providers/app_state.h"
#include "screens/cloud/dashboard_widget_state.h"
#include "screens/cloud/select_warehouse_screen_state.h"
#include "screens/cloud/tabs_screen_state.h"
#include "test_app.h"

#include <QQuickItem>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace quelmar {
namespace {

// Builds one row for the min and max stock lists; the unit is always "EA". A null group leaves out
// the ItemGroupName key entirely, so the ITM-1013 row below has no group at all.
Json minMax(const char *code, const char *name, const char *group, double quantity, double minStock, double maxStock)
{
    Json item{{"ItemCode", code}, {"ItemDescription", name}, {"Quantity", quantity}, {"MinStock", minStock},
              {"MaxStock", maxStock}, {"UnitCode", "EA"}};
    if (group)
        item["ItemGroupName"] = group;
    return item;
}

/** The sample cloud API shared by the scenes of one run. */
FakeCloudApi &cloud()
{
    // The immediately invoked lambda runs once, on the first call from any scene. It builds the
    // server with new and never deletes it, so every later scene of the run gets the same
    // listening server, base URL and replies.
    static FakeCloudApi *server = [] {
        auto *s = new FakeCloudApi;
        s->listenLocal();
        // The third warehouse has only a code and no WhouseName, so the choice list also shows an
        // entry without a name.
        s->reply(QStringLiteral("getUserWarehouses"),
                 FakeCloudReply::ok(Json::array({Json{{"WhouseCode", "WH01"}, {"WhouseName", "คลังหลัก"}},
                                                 Json{{"WhouseCode", "WH02"}, {"WhouseName", "สาขาเชียงใหม่"}},
                                                 Json{{"WhouseCode", "WH03"}}})));
        s->reply(QStringLiteral("getDashboard"),
                 FakeCloudReply::ok(Json{{"TotalInventQuantity", 12480.0}, {"TotalSaleValue", 1845230.5},
                                         {"TotalCost", 1264100.0}, {"TotalSaleToday", 38450.0},
                                         {"TotalDiscount", 0.0}, {"TotalGrossProfit", 9120.75}}));
        // Twelve month labels, one for each value of m in the loop below.
        const char *const names[] = {"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.", "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.", "พ.ย.", "ธ.ค."};
        Json months = Json::array();
        // Each month's sales value is a sine wave on a rising line, rounded to a whole number. For
        // m = 0: 42000 + 0 + 0 = 42000. For m = 2: 9000 × sin(1) ≈ 7573.2, plus 2 × 1250.5 = 2501,
        // gives 52074.2, which rounds to 52074.
        for (int m = 0; m < 12; ++m)
            months.push_back(Json{{"month", names[m]}, {"sales", std::round(42000.0 + 9000.0 * std::sin(m / 2.0) + m * 1250.5)}});
        s->reply(QStringLiteral("getMonthlySales"), FakeCloudReply::ok(months));
        // The low-stock quantities cover several cases against their minimum. They are 4 (below
        // the minimum of 20), 20 (exactly at it), -3 (negative, and with no group) and 13.7 (a
        // fraction).
        s->reply(QStringLiteral("getMinStock"),
                 FakeCloudReply::ok(Json::array({minMax("ITM-1001", "น้ำดื่ม 600 มล.", "เครื่องดื่ม", 4, 20, 120),
                                                 minMax("ITM-1007", "บะหมี่กึ่งสำเร็จรูป", "อาหารแห้ง", 20, 20, 120),
                                                 minMax("ITM-1013", "ไข่ไก่ แผง 30 ฟอง", nullptr, -3, 10, 60),
                                                 minMax("ITM-1019", "กระดาษทิชชู่", "ของใช้ในบ้าน", 13.7, 20, 120)})));
        // The high-stock quantities are 150 and 260 (above the maximum of 120) and 120 (exactly at
        // it).
        s->reply(QStringLiteral("getMaxStock"),
                 FakeCloudReply::ok(Json::array({minMax("ITM-1002", "น้ำอัดลม กระป๋อง", "เครื่องดื่ม", 150, 20, 120),
                                                 minMax("ITM-1011", "น้ำมันพืช 1 ลิตร", "อาหารแห้ง", 260, 20, 120),
                                                 minMax("ITM-1016", "แชมพู 400 มล.", "ของใช้ในบ้าน", 120, 20, 120)})));
        return s;
    }();
    return *server;
}

// Set by each scene's prepare step and read later by its act step, which receives only the root
// item. An act step depends on its prepare step having run first.
TestApp *currentRun = nullptr;

// Signs in against the sample cloud. The second character of @p group picks the user, so "01"
// gives the admin user and anything else gives staff. The group is also stored as the user's group
// code, so it needs at least two characters. The steps store the company, then the user, then
// warehouse WH01, then the company again.
void signIn(TestApp &run, const char *group)
{
    currentRun = &run;
    run.context().api().setBaseUrl(cloud().baseUrl());
    ApiCompanyModel company;
    company.email = QStringLiteral("shop@example.com");
    company.companyName = QStringLiteral("บริษัท ตัวอย่างค้าปลีก จำกัด");
    TestApp::await(Config::setCompanyRegister(run.context(), company));
    ApiUserModel user;
    user.userCode = QString::fromLatin1(group[1] == '1' ? "admin" : "staff");
    user.firstName = QString::fromUtf8(group[1] == '1' ? "สมศรี" : "วิชัย");
    user.userGroupCode = QString::fromLatin1(group);
    user.apiKey = QStringLiteral("sample-key");
    TestApp::await(Config::setUserSignedIn(run.context(), user));
    TestApp::await(Config::setWarehouseActive(run.context(), ApiWarehouseModel{QStringLiteral("WH01"), QStringLiteral("คลังหลัก")}));
    TestApp::await(Config::setCompanyRegister(run.context(), company));
    // Leaves the shell as the only screen on the navigator.
    run.navigator().replaceAll(QStringLiteral("TabsScreen"));
}

/** The page's states are tied to the shell on top, and the dashboard loads as it does when shown. */
void showDashboard(QQuickItem *root)
{
    // The shells are shown before the dashboards. Each dashboard then loads its summary, chart and
    // min/max lists directly, so its data comes from the sample cloud without waiting for a tab
    // switch.
    for (auto *shell : root->findChildren<TabsScreenState *>())
        currentRun->navigator().showState(shell);
    for (auto *dashboard : root->findChildren<DashboardWidgetState *>()) {
        currentRun->navigator().showState(dashboard);
        dashboard->loadSummary();
        dashboard->loadChart();
        dashboard->loadMinMax();
    }
}

// Builds a scene around the tabbed shell: it signs in as @p group, shows and loads the dashboard,
// and then runs @p then if it is given. The group pointer is kept inside the prepare lambda, so
// callers pass string literals that live for the whole run.
Scene shell(const QString &name, QSize size, const char *group, std::function<void(QQuickItem *)> then = {})
{
    Scene scene;
    scene.name = name;
    scene.size = size;
    scene.qml = QByteArrayLiteral("import Quelmar\nTabsScreen {}\n");
    scene.prepare = [group](TestApp &run) { signIn(run, group); };
    scene.act = [then](QQuickItem *root) {
        showDashboard(root);
        if (then)
            then(root);
    };
    scene.settleMs = 700;
    return scene;
}

// Emits the clicked signal of the item named "barItem_4". If there is no such item, nothing
// happens and the shot shows the shell as it is.
void openMore(QQuickItem *root)
{
    if (QQuickItem *more = findItem(root, QStringLiteral("barItem_4")))
        QMetaObject::invokeMethod(more, "clicked");
}

// Switches the shell to the StockBalance page through its state. With no shell state, the
// dashboard stays in view.
void selectStockBalance(QQuickItem *root)
{
    if (auto *shell = root->findChild<TabsScreenState *>())
        shell->select(QStringLiteral("StockBalance"));
}

// Fields in order: name, size, QML, prepare, act and settle time. This scene has no prepare step,
// so no company is stored and the login screen appears as on a first run.
const RegisterScene firstLogin(Scene{QStringLiteral("cloud_login_first_run"), QSize(420, 860),
                                     QByteArrayLiteral("import Quelmar\nLoginScreen {}\n"), {}, {}, 300});

// Stores only the company and no user, so the login screen opens with the company already known.
const RegisterScene login(Scene{QStringLiteral("cloud_login"), QSize(420, 820),
                                QByteArrayLiteral("import Quelmar\nLoginScreen {}\n"),
                                [](TestApp &run) {
                                    ApiCompanyModel company;
                                    company.email = QStringLiteral("shop@example.com");
                                    company.companyName = QStringLiteral("บริษัท ตัวอย่างค้าปลีก จำกัด");
                                    TestApp::await(Config::setCompanyRegister(run.context(), company));
                                },
                                {}, 300});

// Sets the credentials on the API directly, without storing a signed-in user. The act step then
// loads the list from the three warehouses of getUserWarehouses.
const RegisterScene warehouses(Scene{QStringLiteral("cloud_select_warehouse"), QSize(420, 640),
                                     QByteArrayLiteral("import Quelmar\nSelectWarehouseScreen {}\n"),
                                     [](TestApp &run) {
                                         currentRun = &run;
                                         run.context().api().setBaseUrl(cloud().baseUrl());
                                         run.context().api().setCredentials(QStringLiteral("shop@example.com"),
                                                                            QStringLiteral("sample-key"));
                                         run.navigator().replaceAll(QStringLiteral("SelectWarehouseScreen"));
                                     },
                                     [](QQuickItem *root) {
                                         if (auto *state = root->findChild<SelectWarehouseScreenState *>()) {
                                             currentRun->navigator().showState(state);
                                             state->load();
                                         }
                                     },
                                     500});

// Group "01" signs in as the admin user, and the width decides the layout: 500 and 800 here.
const RegisterScene phone(shell(QStringLiteral("cloud_shell_500"), QSize(500, 1000), "01"));
const RegisterScene phoneMore(shell(QStringLiteral("cloud_shell_500_more"), QSize(500, 1000), "01", openMore));
const RegisterScene phoneStock(shell(QStringLiteral("cloud_shell_500_stock_balance"), QSize(500, 700), "01", selectStockBalance));
const RegisterScene tablet(shell(QStringLiteral("cloud_shell_800"), QSize(800, 1000), "01"));
// Laptop screens at scale 1.5 and 2 under a panel: the rail scrolls to its last entry, the
// sign-out below it; the sheet on a low phone-wide window.
const RegisterScene railLow(shell(QStringLiteral("cloud_shell_rail_850x420"), QSize(850, 420), "01", [](QQuickItem *root) {
    // Scrolls the rail to its end: contentY = max(0, contentHeight − height). For example, with a
    // content height of 600 and a height of 420, contentY is 180. When the entries fit, the result
    // is clamped to 0.
    if (QQuickItem *rail = findItem(root, QStringLiteral("railEntries")))
        rail->setProperty("contentY", std::max(0.0, rail->property("contentHeight").toReal() - rail->height()));
}));
const RegisterScene railLower(shell(QStringLiteral("cloud_shell_rail_680x330"), QSize(680, 330), "01"));
const RegisterScene sheetLow(shell(QStringLiteral("cloud_shell_more_510x330"), QSize(510, 330), "01", openMore));
const RegisterScene desktop(shell(QStringLiteral("cloud_shell_1400"), QSize(1400, 1400), "01"));
// A laptop's width: the sidebar, and the chart with every month labelled up to the last.
const RegisterScene laptop(shell(QStringLiteral("cloud_shell_1280"), QSize(1280, 900), "01"));
// The dashboard alone in a 1,400 window: each table's card is wide enough for the table layout.
Scene wideTables()
{
    // Keeps the shell's sign-in and act steps but loads MainScreen instead of TabsScreen.
    // showDashboard then finds no TabsScreenState and only shows and loads the dashboards.
    Scene scene = shell(QStringLiteral("cloud_dashboard_tables_1400"), QSize(1400, 1500), "01");
    scene.qml = QByteArrayLiteral("import Quelmar\nMainScreen {}\n");
    return scene;
}
const RegisterScene tables(wideTables());
// The dashboard opened again after another page, its chart loaded by the load card: the total
// stands right of the title, the other sections show their load cards.
void leaveAndReloadTheChart(QQuickItem *root)
{
    // If either the shell state or the page loader is missing, the scene stops here and the first
    // dashboard stays in view.
    auto *shell = root->findChild<TabsScreenState *>();
    QQuickItem *loader = findItem(root, QStringLiteral("pageLoader"));
    if (!shell || !loader)
        return;
    // Returns the object name of the loader's current page, or an empty string while no page is
    // loaded.
    const auto shownPage = [loader] {
        auto *page = loader->property("item").value<QQuickItem *>();
        return page ? page->objectName() : QString();
    };
    // The first dashboard page is kept so the later wait can tell a newly created page from the
    // old one.
    auto *first = loader->property("item").value<QQuickItem *>();
    shell->select(QStringLiteral("StockBalance"));
    // qWaitFor gives up after its default timeout. Either wait failing ends the scene early, with
    // whatever page is shown at that moment.
    if (!QTest::qWaitFor([&] { return shownPage() == u"StockBalance"; }))
        return;
    shell->select(QStringLiteral("Main"));
    // The page must carry the name MainScreen and also be a different object from the first, so
    // the dashboard being checked was built anew after leaving.
    if (!QTest::qWaitFor([&] { return shownPage() == u"MainScreen" && loader->property("item").value<QQuickItem *>() != first; }))
        return;
    // The wait above has just confirmed a page, so the loader's item is not null here.
    auto *dashboard = loader->property("item").value<QQuickItem *>()->findChild<DashboardWidgetState *>();
    if (!dashboard)
        return;
    currentRun->navigator().showState(dashboard);
    // Only the chart is loaded again; the summary and min/max sections are left to show their load
    // cards.
    dashboard->loadChart();
    // A timeout here is only reported on stderr. The scene still goes on and its shot is taken.
    if (!QTest::qWaitFor([dashboard] { return dashboard->chartLoaded() && !dashboard->loadingChart(); }))
        std::fprintf(stderr, "the chart did not load again\n");
}
const RegisterScene chartReloaded(shell(QStringLiteral("cloud_dashboard_chart_reloaded_1280"), QSize(1280, 900), "01",
                                        leaveAndReloadTheChart));
// Group "02" signs in as staff, with a tall window so the whole staff dashboard fits.
const RegisterScene staff(shell(QStringLiteral("cloud_dashboard_staff_420"), QSize(420, 1700), "02"));

} // namespace
} // namespace quelmar
