/*
 * Holds the cloud shell's page state: the fixed menu, the selected entry, the header texts and the
 * version line, and it runs sign-out. The constructor copies each menu entry that has a view into
 * the list model. opened wires app-state changes to headerChanged and starts loading the version,
 * and select swaps the selected entry. The header getters read the app state on each call, so
 * emitting headerChanged is all the frame needs to refresh. Sign-out asks first, then signs the
 * run out, resets the dashboard, moves to login if the shell is shown, and updates the store last.
 */
#include "tabs_screen_state.h"

#include "app/shown_text.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/sign_out_store.h"
#include "config/config.h"
#include "platform/package_info.h"
#include "platform/plugin_registry.h"
#include "providers/app_state.h"
#include "providers/dashboard_providers.h"
#include "theme/app_tokens.h"

#include <QPointer>

namespace quelmar {

const std::vector<CloudMenu> &TabsScreenState::menuTable()
{
    // Built once on the first call and shared by every instance. The first row is the dashboard,
    // which a new shell starts on and which select falls back to. The last row, with no view, is
    // sign-out.
    static const std::vector<CloudMenu> table{
        {QStringLiteral("Main"), QStringLiteral("สรุปข้อมูล"), QStringLiteral("dashboard"), QStringLiteral("MainScreen")},
        {QStringLiteral("StockBalance"), QStringLiteral("สินค้าคงเหลือ"), QStringLiteral("inventory"), QStringLiteral("StockBalance")},
        {QStringLiteral("ItemMovement"), QStringLiteral("สินค้าเคลื่อนไหว"), QStringLiteral("summarize"),
         QStringLiteral("ItemMovementScreen")},
        {QStringLiteral("ItemInfo"), QStringLiteral("สแกนตรวจสอบ"), QStringLiteral("qr_code"), QStringLiteral("ItemInfoScreen")},
        {QStringLiteral("ReceiveHistory"), QStringLiteral("ประวัติการรับ"), QStringLiteral("history"),
         QStringLiteral("ReceiveHistoryScreen")},
        {QStringLiteral("IssueHistory"), QStringLiteral("ประวัติการเบิก/ขาย"), QStringLiteral("shopping_cart"),
         QStringLiteral("IssueHistoryScreen")},
        {QStringLiteral("Logout"), QStringLiteral("ออกจากระบบ"), QStringLiteral("logout"), QString()},
    };
    return table;
}

TabsScreenState::TabsScreenState(QObject *parent)
    : CloudCheckScreenState(parent)
{
    std::vector<CloudMenu> shown;
    for (const CloudMenu &menu : menuTable()) {
        // Entries without a view, which here means sign-out, are left out of the menu model.
        if (!menu.view.isEmpty())
            shown.push_back(menu);
    }
    m_menus.setRows(std::move(shown));
}

void TabsScreenState::opened()
{
    AppState &state = context().state();
    // Each of these four app-state changes can alter a header text, and each one re-emits
    // headerChanged.
    for (auto signal : {&AppState::registerCompanyChanged, &AppState::warehouseChanged, &AppState::userLoginChanged,
                        &AppState::versionChanged})
        connect(&state, signal, this, &TabsScreenState::headerChanged);
    // Emitted once straight away, so the header shows state that was set before the page opened.
    Q_EMIT headerChanged();
    // Started without being awaited; its result reaches the header through the app state's
    // version.
    _getVersion();
}

QString TabsScreenState::companyName() const
{
    // Without a context every header text is empty.
    return hasContext() ? ShownText::of(context().state().companyName()) : QString();
}

QString TabsScreenState::warehouseName() const
{
    if (!hasContext() || !context().state().warehouse())
        return {};
    return ShownText::of(context().state().warehouse()->whouseName.value_or(QString()));
}

QString TabsScreenState::userLine() const
{
    if (!hasContext() || !context().state().userLogin())
        return {};
    const ApiUserModel &user = *context().state().userLogin();
    // For example, user code U1 and first name N give "ผู้ใช้: U1  N". A missing code shows as a
    // dash and a missing name leaves the tail empty.
    return ShownText::of(QStringLiteral("ผู้ใช้: ") + ShownText::of(user.userCode.value_or(QStringLiteral("-")))
                         + QStringLiteral("  ") + ShownText::of(user.firstName.value_or(QString())));
}

QString TabsScreenState::versionText() const
{
    return hasContext() ? context().state().version() : QString();
}

void TabsScreenState::select(const QString &id)
{
    // Starting from the dashboard means an unknown id, or sign-out's id, lands there.
    CloudMenu chosen = menuTable().front();
    for (const CloudMenu &menu : menuTable()) {
        if (menu.id == id && !menu.view.isEmpty())
            chosen = menu;
    }
    // Selecting the current entry again emits nothing.
    if (chosen.id == m_selected.id)
        return;
    m_selected = chosen;
    Q_EMIT selectionChanged();
}

QCoro::Task<> TabsScreenState::_getVersion()
{
    AppContext &context = this->context();
    QString version;
    try {
        version = co_await context.registry().service<PackageInfo>().version();
    } catch (...) {
        co_return; // the version line stays empty
    }
    // Stored in the app state, which is where versionText reads it.
    context.state().setVersion(QStringLiteral("version ") + version);
}

QCoro::Task<> TabsScreenState::_logout()
{
    // Lets the code check after the dialog whether the shell still exists.
    QPointer self(this);
    AppContext &context = this->context();
    ConfirmRequest question{QColor::fromRgba(AppTokens::success), QStringLiteral("warning"), logoutQuestion};
    const bool yes = co_await context.dialogs().confirm(std::move(question));
    // A declined question, or a shell destroyed while the dialog was open, leaves the sign-in
    // untouched.
    if (!yes || !self)
        co_return;
    // The run is signed out at once, whatever the store does after: on a shared shop PC the
    // next person must not go on working as this user.
    Config::signOutOfRun(context);
    // Also outdates the dashboard loads still running, so none writes into the next sign-in.
    resetDashboard(context.state());
    // Only a shell that is still on screen moves the navigation to login.
    if (isShown())
        context.navigator().replaceAll(QStringLiteral("LoginScreen"));
    // The stored sign-in is removed and storeSignOut awaits the outcome; this runs even when the
    // shell is no longer shown.
    co_await storeSignOut(context, Config::removeStoredSignIn(context));
}

} // namespace quelmar
