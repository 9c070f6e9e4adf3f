/*
 * Keeps the dashboard's cards, limit lists, monthly sales and loaded flag for the run, and builds
 * the cards from a warehouse's totals. Each setter replaces its value whole and emits its own
 * signal, even when the value is unchanged. The minimum and maximum lists sit behind shared
 * pointers, so a reader that took one through limitListNow keeps that list while a newer one is
 * installed. resetDashboard outdates every running load before it empties the lists and clears the
 * loaded flag.
 */
#include "dashboard_providers.h"

#include "app/background_discard.h"
#include "providers/app_state.h"
#include "text/safe_number_format.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace quelmar {

namespace {

// The pattern groups thousands and keeps two decimals, so 1234.5 becomes "1,234.50".
QString money(double value)
{
    return SafeNumberFormat::safe(value, QStringLiteral("#,##0.00"));
}

} // namespace

void DashboardProviders::replaceList(std::shared_ptr<const std::optional<MinMaxList>> &list, std::optional<MinMaxList> items)
{
    // std::exchange installs the new list and hands back the previous one in a single step. A
    // previous list that holds more than backgroundDiscardRows items goes to discardInBackground
    // instead of being freed here. A none list is never handed over.
    std::shared_ptr<const std::optional<MinMaxList>> old =
        std::exchange(list, std::make_shared<const std::optional<MinMaxList>>(std::move(items)));
    // The list a reload replaces may hold thousands of items.
    if (*old && (*old)->size() > backgroundDiscardRows)
        discardInBackground(std::move(old));
}

DashboardProviders::DashboardProviders(QObject *parent)
    : QObject(parent)
{
}

void DashboardProviders::setDashboardSummary(std::optional<DashboardCards> cards)
{
    m_summary = std::move(cards);
    // The QML side reads the new value only through this signal, so it fires on every set.
    Q_EMIT dashboardSummaryChanged();
}

void DashboardProviders::setDashboardMix(std::optional<MinMaxList> items)
{
    // replaceList swaps the pointer rather than the list in place, so a list shared with another
    // thread is never changed under it.
    replaceList(m_mix, std::move(items));
    Q_EMIT dashboardMixChanged();
}

void DashboardProviders::setDashboardMax(std::optional<MinMaxList> items)
{
    replaceList(m_max, std::move(items));
    Q_EMIT dashboardMaxChanged();
}

void DashboardProviders::setDashboardMonthlySales(std::optional<MonthlySalesList> months)
{
    m_monthlySales = std::move(months);
    Q_EMIT dashboardMonthlySalesChanged();
}

void DashboardProviders::setDashboardLoaded(bool loaded)
{
    m_loaded = loaded;
    Q_EMIT isDashboardLoadedChanged();
}

namespace {

// Each model goes through its JSON text to produce a QVariantMap under the API's keys. A none list
// and an empty list both come out as an empty QVariantList.
template<class Model>
QVariantList asMaps(const std::optional<std::vector<Model>> &list)
{
    QVariantList out;
    if (!list)
        return out;
    for (const Model &item : *list)
        out.append(QJsonDocument::fromJson(dumpJson(item.toJson())).object().toVariantMap());
    return out;
}

} // namespace

QVariantList DashboardProviders::monthlySales() const
{
    return asMaps(m_monthlySales);
}

void DashboardProviders::outdateLoads()
{
    // Moves each of the three sections' sequences on, so no ticket handed out earlier is the
    // latest any more.
    for (CallSequence &loads : m_loads)
        loads.next();
}

void updateDashboardSummary(AppState &state, double quantity, double cost, double saleValue, double saleToday,
                            double grossProfit)
{
    // With nobody signed in, admin is false and every card shows "--".
    const bool admin = state.userLogin() && state.userLogin()->isAdmin();
    const auto shown = [admin](double value) { return admin ? money(value) : QStringLiteral("--"); };

    QString todayTitle = QStringLiteral("เบิก/ขายวันนี้ ");
    // Only the administrator's today title gets a second line with the gross profit.
    if (admin)
        todayTitle += QStringLiteral("\nกำไร : ") + money(grossProfit);

    // The four cards are built in a fixed order, and only the cost card uses an outlined icon.
    DashboardCards cards{
        {QStringLiteral("จำนวนสินค้า"), QStringLiteral("inventory"), false, shown(quantity)},
        {QStringLiteral("ต้นทุน"), QStringLiteral("inventory_2"), true, shown(cost)},
        {QStringLiteral("มูลค่ารวม"), QStringLiteral("payments"), false, shown(saleValue)},
        {todayTitle, QStringLiteral("shopping_cart"), false, shown(saleToday)},
    };
    state.dashboard().setDashboardSummary(std::move(cards));
}

void resetDashboard(AppState &state)
{
    updateDashboardSummary(state, 0, 0, 0, 0, 0);
    DashboardProviders &dashboard = state.dashboard();
    // Outdating comes before the lists are emptied, so a load that is still running cannot count
    // as the latest after the reset.
    dashboard.outdateLoads();
    // These are empty vectors, not none, so the lists read as empty rather than never loaded.
    dashboard.setDashboardMix(MinMaxList{});
    dashboard.setDashboardMax(MinMaxList{});
    dashboard.setDashboardMonthlySales(MonthlySalesList{});
    dashboard.setDashboardLoaded(false);
}

} // namespace quelmar
