#include "dashboard_widget_state.h"

#include "app/shown_text.h"

#include "app/app_context.h"
#include "app/background_discard.h"
#include "text/module.h"
#include "network/services/network_service.h"
#include "providers/app_state.h"
#include "network/services/cloud_failure_text.h"

#include <QFuture>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <utility>
#include <vector>

namespace quelmar {

namespace {
const QString failedTitle = QStringLiteral("ล้มเหลว");
} // namespace

void DashboardWidgetState::opened()
{
    AppState &state = context().state();
    connect(&state, &AppState::warehouseChanged, this, &DashboardWidgetState::titleChanged);
    connect(&state, &AppState::userLoginChanged, this, &DashboardWidgetState::userChanged);
    DashboardProviders &figures = state.dashboard();
    connect(&figures, &DashboardProviders::dashboardSummaryChanged, this, &DashboardWidgetState::showCards);
    connect(&figures, &DashboardProviders::dashboardMixChanged, this, &DashboardWidgetState::showMinimum);
    connect(&figures, &DashboardProviders::dashboardMaxChanged, this, &DashboardWidgetState::showMaximum);
    showCards();
    showMinimum();
    showMaximum();
    // The view bound these before the state knew its run.
    Q_EMIT titleChanged();
    Q_EMIT userChanged();
    // After the page's first frame.
    QTimer::singleShot(0, this, &DashboardWidgetState::startFirstLoad);
}

std::vector<RowListModel<StockLimitLine>::Role> DashboardWidgetState::limitRoles()
{
    using Model = RowListModel<StockLimitLine>;
    return {Model::field("code", &StockLimitLine::code),
            Model::field("tableName", &StockLimitLine::tableName),
            Model::field("cardName", &StockLimitLine::cardName),
            Model::field("group", &StockLimitLine::group),
            Model::field("quantityText", &StockLimitLine::quantityText),
            Model::field("statusColor", &StockLimitLine::statusColor),
            Model::field("statusWord", &StockLimitLine::statusWord),
            Model::field("severity", &StockLimitLine::severity),
            Model::field("barColor", &StockLimitLine::barColor),
            Model::field("deltaText", &StockLimitLine::deltaText),
            Model::field("thresholdText", &StockLimitLine::thresholdText)};
}

void DashboardWidgetState::showCards()
{
    const std::optional<DashboardCards> &cards = context().state().dashboard().dashboardSummary();
    m_cards.setRows(cards ? *cards : DashboardCards());
}

namespace {

using SharedList = std::shared_ptr<const std::optional<MinMaxList>>;

// A plain function: GCC 12 destroys a capturing lambda made inside a coroutine twice. The lines
// come back behind a pointer: awaiting a future copies its result, thousands of rows on the UI
// thread. None when the items are those the rows shown were made from (a reload of the same list).
QFuture<std::shared_ptr<std::vector<StockLimitLine>>> linesInBackground(SharedList items, SharedList shownFrom, bool isMin)
{
    return QtConcurrent::run([items = std::move(items), shownFrom = std::move(shownFrom), isMin] {
        if (shownFrom && *shownFrom && **shownFrom == **items)
            return std::shared_ptr<std::vector<StockLimitLine>>();
        return std::make_shared<std::vector<StockLimitLine>>(StockLimitRules::linesOf(**items, isMin));
    });
}

bool isLong(const SharedList &items)
{
    return items && *items && (*items)->size() > backgroundDiscardRows;
}

// A few rows shown are matched by key; thousands are replaced at once (matching them one by one
// would hold up a frame) and freed off the UI thread.
void showRows(RowListModel<StockLimitLine> &rows, std::vector<StockLimitLine> lines)
{
    if (rows.rows().size() <= backgroundDiscardRows)
        rows.setRows(std::move(lines));
    else
        discardInBackground(rows.replaceRows(std::move(lines)));
}

int sizeOf(const std::optional<MinMaxList> &items)
{
    return items ? int(items->size()) : 0;
}

} // namespace

void DashboardWidgetState::rowsMadeFrom(bool isMin, std::shared_ptr<const std::optional<MinMaxList>> items)
{
    std::shared_ptr<const std::optional<MinMaxList>> &madeFrom = m_rowsMadeFrom[isMin ? 0 : 1];
    // The provider may have let go of the list before: its last holder frees it off the UI thread.
    if (isLong(madeFrom))
        discardInBackground(std::exchange(madeFrom, std::move(items)));
    else
        madeFrom = std::move(items);
}

QCoro::Task<> DashboardWidgetState::_showLimits(bool isMin)
{
    QPointer self(this);
    SharedList items = context().state().dashboard().limitListNow(isMin);
    RowListModel<StockLimitLine> &rows = isMin ? m_minItems : m_maxItems;
    const CallTicket build = m_lineBuilds[isMin ? 0 : 1].next();
    Q_EMIT limitCountsChanged();
    if (!*items || (*items)->size() <= backgroundLineCount) {
        showRows(rows, *items ? StockLimitRules::linesOf(**items, isMin) : std::vector<StockLimitLine>());
        rowsMadeFrom(isMin, std::move(items));
        co_return;
    }
    // The rows shown so far stay until the new ones are ready, and for good when they would be the same.
    QFuture<std::shared_ptr<std::vector<StockLimitLine>>> building = linesInBackground(items, m_rowsMadeFrom[isMin ? 0 : 1], isMin);
    const std::shared_ptr<std::vector<StockLimitLine>> lines = co_await building;
    if (!self || !build.isLatest())
        co_return;
    if (lines)
        showRows(rows, std::move(*lines));
    rowsMadeFrom(isMin, std::move(items));
}

int DashboardWidgetState::minCount() const
{
    return hasContext() ? sizeOf(context().state().dashboard().dashboardMix()) : 0;
}

int DashboardWidgetState::maxCount() const
{
    return hasContext() ? sizeOf(context().state().dashboard().dashboardMax()) : 0;
}

QString DashboardWidgetState::title() const
{
    if (!hasContext() || !context().state().warehouse())
        return QStringLiteral("Dashboard");
    const QString name = context().state().warehouse()->whouseName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("Dashboard") : ShownText::of(name);
}

QString DashboardWidgetState::dateText() const
{
    return kCurrentDateString();
}

bool DashboardWidgetState::isAdmin() const
{
    return hasContext() && context().state().userLogin() && context().state().userLogin()->isAdmin();
}

void DashboardWidgetState::startFirstLoad()
{
    DashboardProviders &dashboard = context().state().dashboard();
    if (dashboard.isDashboardLoaded())
        return;
    _loadSummary();
    _loadChart();
    _loadMinMax();
    dashboard.setDashboardLoaded(true);
}

QString DashboardWidgetState::failureText(const std::exception_ptr &failure, const QString &fallback) const
{
    // The section's own message alone; cloudFailureText puts what went wrong in the log.
    (void)cloudFailureText(failure, fallback);
    return fallback;
}

namespace {

bool isAdminOf(const AppState &state)
{
    return state.userLogin() && state.userLogin()->isAdmin();
}

QCoro::Task<> allOf(std::vector<QCoro::Task<>> tasks)
{
    for (QCoro::Task<> &task : tasks)
        co_await std::move(task);
}

} // namespace

QCoro::Task<> DashboardWidgetState::fillSummary(AppContext &context, CallTicket load)
{
    AppState &state = context.state();
    // Only a readable answer replaces the figures shown: a failure leaves the last ones.
    if (!isAdminOf(state)) {
        updateDashboardSummary(state, 0, 0, 0, 0, 0); // "--" on every card
        co_return;
    }
    const QString warehouse = CloudSignIn::of(context).warehouseCode;
    const ApiDashboardModel figures = co_await NetworkService(context.api()).getDashboard(warehouse);
    if (!load.isLatest())
        co_return;
    updateDashboardSummary(state, figures.totalInventQuantity, figures.totalCost, figures.totalSaleValue,
                           figures.totalSaleToday, figures.totalGrossProfit);
}

QCoro::Task<> DashboardWidgetState::fillChart(AppContext &context, CallTicket load)
{
    AppState &state = context.state();
    if (!isAdminOf(state)) {
        state.dashboard().setDashboardMonthlySales(MonthlySalesList{});
        co_return;
    }
    const QString warehouse = CloudSignIn::of(context).warehouseCode;
    MonthlySalesList months = co_await NetworkService(context.api()).getMonthlySales(warehouse);
    if (load.isLatest())
        state.dashboard().setDashboardMonthlySales(std::move(months));
}

QCoro::Task<> DashboardWidgetState::fillMinMax(AppContext &context, CallTicket load)
{
    // Each list is replaced by its own answer; a failure leaves the one shown before.
    DashboardProviders &dashboard = context.state().dashboard();
    const QString warehouse = CloudSignIn::of(context).warehouseCode;
    MinMaxList low = co_await NetworkService(context.api()).getMinStock(warehouse);
    if (!load.isLatest())
        co_return;
    dashboard.setDashboardMix(std::move(low));
    MinMaxList high = co_await NetworkService(context.api()).getMaxStock(warehouse);
    if (load.isLatest())
        dashboard.setDashboardMax(std::move(high));
}

QCoro::Task<> DashboardWidgetState::load(Section section, Fill fill, QString failedMessage)
{
    QPointer self(this);
    AppContext &context = this->context();
    // A later load of the section (or a sign-out) takes over: it settles the section.
    const CallScope latest{&m_loading[int(section)], context.state().dashboard().loads(section).next()};
    // The section stays busy until its alert is closed.
    CallFailure failure{std::move(failedMessage), failedTitle, true};
    const bool filled = co_await guarded(fill(context, latest.ticket), std::move(failure), latest);
    if (!self || !filled || m_loaded[int(section)])
        co_return;
    m_loaded[int(section)] = true;
    Q_EMIT sectionsChanged();
}

QCoro::Task<> DashboardWidgetState::_loadSummary()
{
    co_await load(Section::summary, &DashboardWidgetState::fillSummary, summaryFailedMessage);
}

QCoro::Task<> DashboardWidgetState::_loadChart()
{
    co_await load(Section::chart, &DashboardWidgetState::fillChart, chartFailedMessage);
}

QCoro::Task<> DashboardWidgetState::_loadMinMax()
{
    co_await load(Section::minMax, &DashboardWidgetState::fillMinMax, minMaxFailedMessage);
}

QCoro::Task<> DashboardWidgetState::_reloadLoaded()
{
    std::vector<QCoro::Task<>> running;
    if (summaryLoaded())
        running.push_back(_loadSummary());
    if (chartLoaded())
        running.push_back(_loadChart());
    if (minMaxLoaded())
        running.push_back(_loadMinMax());
    // Each section shows its own failure; the spinner lasts until the latest reload has ended.
    const CallScope latest{&m_reloading, m_reloads.next()};
    CallFailure failure;
    co_await guarded(allOf(std::move(running)), std::move(failure), latest);
}

} // namespace quelmar
