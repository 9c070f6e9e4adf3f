#include "dashboard_widget_state.h"

#include "app/app_context.h"
#include "module/module.h"
#include "network/services/network_service.h"
#include "providers/app_state.h"
#include "app/check_alert.h"

#include <QPointer>
#include <QTimer>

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
    connect(&figures, &DashboardProviders::dashboardMixChanged, this, &DashboardWidgetState::showLimits);
    connect(&figures, &DashboardProviders::dashboardMaxChanged, this, &DashboardWidgetState::showLimits);
    showCards();
    showLimits();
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

void DashboardWidgetState::showLimits()
{
    const DashboardProviders &figures = context().state().dashboard();
    const auto linesOf = [](const std::optional<MinMaxList> &items, bool isMin) {
        std::vector<StockLimitLine> lines;
        if (items) {
            lines.reserve(items->size());
            for (const ApiMinMaxModel &item : *items)
                lines.push_back(StockLimitRules::lineOf(item, isMin));
        }
        return lines;
    };
    m_minItems.setRows(linesOf(figures.dashboardMix(), true));
    m_maxItems.setRows(linesOf(figures.dashboardMax(), false));
}

QString DashboardWidgetState::title() const
{
    if (!hasContext() || !context().state().warehouse())
        return QStringLiteral("Dashboard");
    const QString name = context().state().warehouse()->whouseName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("Dashboard") : name;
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

void DashboardWidgetState::setLoading(Section section, bool loading)
{
    if (m_loading[int(section)] == loading)
        return;
    m_loading[int(section)] = loading;
    Q_EMIT sectionsChanged();
}

QCoro::Task<> DashboardWidgetState::fillSummary(AppContext &context, quint64 load)
{
    AppState &state = context.state();
    updateDashboardSummary(state, 0, 0, 0, 0, 0);
    const CloudSignIn creds = CloudSignIn::of(context);
    if (!state.userLogin() || !state.userLogin()->isAdmin())
        co_return;
    const ApiDashboardModel figures = co_await NetworkService(context.api()).getDashboard(creds.email, creds.apiKey,
                                                                                         creds.warehouseCode);
    if (!state.dashboard().isLatestLoad(Section::summary, load))
        co_return;
    updateDashboardSummary(state, figures.totalInventQuantity, figures.totalCost, figures.totalSaleValue,
                           figures.totalSaleToday, figures.totalGrossProfit);
}

QCoro::Task<> DashboardWidgetState::fillChart(AppContext &context, quint64 load)
{
    AppState &state = context.state();
    state.dashboard().setDashboardMonthlySales(MonthlySalesList{});
    const CloudSignIn creds = CloudSignIn::of(context);
    if (!state.userLogin() || !state.userLogin()->isAdmin())
        co_return;
    MonthlySalesList months = co_await NetworkService(context.api()).getMonthlySales(creds.email, creds.apiKey,
                                                                                    creds.warehouseCode);
    if (state.dashboard().isLatestLoad(Section::chart, load))
        state.dashboard().setDashboardMonthlySales(std::move(months));
}

QCoro::Task<> DashboardWidgetState::fillMinMax(AppContext &context, quint64 load)
{
    AppState &state = context.state();
    DashboardProviders &dashboard = state.dashboard();
    dashboard.setDashboardMix(MinMaxList{});
    dashboard.setDashboardMax(MinMaxList{});
    const CloudSignIn creds = CloudSignIn::of(context);
    MinMaxList low = co_await NetworkService(context.api()).getMinStock(creds.email, creds.apiKey, creds.warehouseCode);
    if (!dashboard.isLatestLoad(Section::minMax, load))
        co_return;
    dashboard.setDashboardMix(std::move(low));
    MinMaxList high = co_await NetworkService(context.api()).getMaxStock(creds.email, creds.apiKey, creds.warehouseCode);
    if (dashboard.isLatestLoad(Section::minMax, load))
        dashboard.setDashboardMax(std::move(high));
}

QCoro::Task<> DashboardWidgetState::load(Section section, Fill fill, QString failedMessage)
{
    QPointer self(this);
    AppContext &context = this->context();
    DashboardProviders &dashboard = context.state().dashboard();
    const quint64 number = dashboard.beginLoad(section);
    setLoading(section, true);
    std::exception_ptr failure;
    try {
        co_await fill(context, number);
    } catch (...) {
        failure = std::current_exception();
    }
    // A later load of the section (or a sign-out) took over: it settles the section.
    if (!self || !dashboard.isLatestLoad(section, number))
        co_return;
    if (!failure) {
        if (isShown() && !m_loaded[int(section)]) {
            m_loaded[int(section)] = true;
            Q_EMIT sectionsChanged();
        }
    } else if (isShown()) {
        // The section stays busy until the alert is closed.
        co_await wifiCheckAlert(context, failedMessage, failedTitle);
        if (!self)
            co_return;
    }
    if (dashboard.isLatestLoad(section, number))
        setLoading(section, false);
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
    QPointer self(this);
    std::vector<QCoro::Task<>> running;
    if (summaryLoaded())
        running.push_back(_loadSummary());
    if (chartLoaded())
        running.push_back(_loadChart());
    if (minMaxLoaded())
        running.push_back(_loadMinMax());
    ++m_reloads;
    Q_EMIT sectionsChanged();
    for (QCoro::Task<> &task : running)
        co_await std::move(task);
    if (!self)
        co_return;
    --m_reloads;
    Q_EMIT sectionsChanged();
}

} // namespace quelmar
